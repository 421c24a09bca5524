#include "support/connection_fixture.h"

#include <QTimer>

ConnectionFixture::ConnectionFixture(int family, const QString &model) : LinkFixture(family)
{
    catalogue.setMCU_AP_ISP_range_all();
    select_model(model);
    buffers.file_loaded = true;

    link.hooks.show_MCU_info = [this](qint16 letter, qint16 option) {
        display.show_MCU_info(letter, option);
    };
    link.hooks.show_MCU_options_in_LabLock = [this](qint16 version, qint16 letter,
                                                    qint16 option, qint16 fourth) {
        display.show_MCU_options_in_LabLock(version, letter, option, fourth);
    };
    stop.hooks.set_ui_state = [this](UiState new_state) { set_ui_state(new_state); };
    // Both hooks share one handler, so states set by the stop routine and by the connection land
    // in order in the same ui_states list.
    connection.hooks.set_ui_state = stop.hooks.set_ui_state;
}

ConnectionFixture::ConnectionFixture(const FamilyProfile &chip, const BootLoaderEmulator &line)
    : ConnectionFixture(chip.profile.family, chip.model)
{
    use_port(line.slave_path());
}

void ConnectionFixture::select_model(const QString &model)
{
    controls.set(QStringLiteral("txtDevice"), -1, QStringLiteral("Text"), model);
    catalogue.get_MCU_info_by_name(model, selected_MCU);
}

QString ConnectionFixture::text(const QString &name) const
{
    return controls.get(name, -1, QStringLiteral("Text")).toString();
}

void ConnectionFixture::set_ui_state(UiState new_state)
{
    UI_state = new_state;
    ui_states.append(qint16(new_state));
}

void ConnectionFixture::press_stop_after(int ms)
{
    // The callback fires only when an event loop turns, so it lands nested in a wait of the code
    // under test.
    QTimer::singleShot(ms, &timers, [this] { stop.comStop_Download_Click(); });
}

void ConnectionFixture::press_stop_once_sent(const BootLoaderEmulator &chip, quint8 cmd)
{
    auto *watch = new QTimer(&timers);
    // The chip is captured by reference and must outlive the timer. It is polled every 2 ms, and
    // the timer stops at the first frame with cmd, so the handler runs once.
    QObject::connect(watch, &QTimer::timeout, [this, watch, &chip, cmd] {
        if (chip.request_frames(cmd).isEmpty())
            return;
        watch->stop();
        stop.comStop_Download_Click();
    });
    watch->start(2);
}

