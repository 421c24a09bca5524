/*
 * Sets up a run over an emulated chip's line. The constructor picks the port, marks no file
 * loaded, routes UI-state changes and view redraws into the fixture and sets the beep, reload,
 * delay and success-count boxes. It then loads the auto-increase settings. use_serial_number fills
 * the serial-number boxes, and after_each_success reports each new success by polling the counter.
 */
#include "support/run_fixture.h"
#include "platform/vb_number.h"
#include "support/stage_fixture.h"

#include <QTimer>

#include <memory>

// Takes the family and model from the profile and the port from the emulator's line.
RunFixture::RunFixture(const FamilyProfile &chip, const BootLoaderEmulator &line)
    : RunFixture(chip.profile.family, chip.model, line.slave_path())
{
}

RunFixture::RunFixture(int family, const QString &model, const QString &device)
    : ConnectionFixture(family, model)
{
    use_port(device);
    buffers.file_loaded = false;
    run.hooks.set_ui_state = [this](UiState new_state) { set_ui_state(new_state); };
    run.hooks.vscFile_Change = [this](qint16 Index) { views_redrawn.append(Index); };
    set_value(QStringLiteral("optBeepYes"), true);
    set_value(QStringLiteral("cekReloadFile"), 0);
    set_text(QStringLiteral("comDalay_ReDownLoad"), QStringLiteral("0"));
    set_text(QStringLiteral("txtWrite_OK_Count"), QStringLiteral("0"));
    // This runs after the boxes above are set.
    serials.load_auto_increase_settings();
}

void RunFixture::load_program(const QByteArray &image)
{
    ::load_program(buffers, 0, image);
}

void RunFixture::use_serial_number(const QString &address, int bytes, const QString &next_value,
                                   qint16 system)
{
    const QString boxes = QStringLiteral("texAuto_Increase");
    // The boxes are reached by index: 0 is the address, 1 the byte count, 2 the next value, and 3
    // is set to "1".
    controls.set(boxes, 0, QStringLiteral("Text"), address);
    controls.set(boxes, 1, QStringLiteral("Text"), QString::number(bytes));
    controls.set(boxes, 2, QStringLiteral("Text"), next_value);
    controls.set(boxes, 3, QStringLiteral("Text"), QStringLiteral("1"));
    // Exactly one option button is ticked, the one at index system; system 1 ticks index 1 and
    // clears 0 and 2.
    for (int index = 0; index <= 2; ++index)
        controls.set(QStringLiteral("optAuto_Increase"), index, QStringLiteral("Value"),
                     index == system);
    set_value(QStringLiteral("cheAuto_Increase"), 1);
    serials.AP_auto_increase.active = false; // the boxes changed: the run checks them again
}

void RunFixture::set_text(const QString &name, const QString &text)
{
    controls.set(name, -1, QStringLiteral("Text"), text);
}

void RunFixture::set_value(const QString &name, const QVariant &value)
{
    controls.set(name, -1, QStringLiteral("Value"), value);
}

void RunFixture::after_each_success(std::function<void(int n)> then)
{
    // The timer is a child of timers, so it goes with the fixture, even mid-run.
    auto *watch = new QTimer(&timers);
    // The count starts at the current box value, so earlier successes are not reported. The shared
    // pointer lets every copy of the lambda share one count.
    auto seen = std::make_shared<int>(int(val(text(QStringLiteral("txtWrite_OK_Count")))));
    QObject::connect(watch, &QTimer::timeout, [this, then, seen] {
        const int counted = int(val(text(QStringLiteral("txtWrite_OK_Count"))));
        // Several successes between ticks each get a call, in order: seen 2 and counted 4 call
        // then(3), then then(4).
        while (*seen < counted)
            then(++*seen);
    });
    // The timer fires every 2 ms, but only while an event loop runs.
    watch->start(2);
}
