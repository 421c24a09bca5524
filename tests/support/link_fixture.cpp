/*
 * Sets up the family's default panel, the option wiring and the highest rate at construction. It
 * connects to an emulated chip by opening the handshake port on the chip's line, syncing under a 3
 * s stop timer and measuring the clock from the status reply.
 */
#include "support/link_fixture.h"
#include "download/status_frame.h"
#include "window/wire_option_bytes.h"

#include <QTimer>

LinkFixture::LinkFixture(int family)
{
    show_default_panel(family);
    wire_option_bytes(link, engine);
    set_highest_rate(QStringLiteral("115200"));
}

void LinkFixture::use_port(const QString &device)
{
    controls.set(QStringLiteral("combCommPort"), -1, QStringLiteral("Text"), device);
}

void LinkFixture::set_highest_rate(const QString &rate)
{
    controls.set(QStringLiteral("cobBaudMax"), -1, QStringLiteral("Text"), rate);
}

bool LinkFixture::connect_to(const BootLoaderEmulator &chip)
{
    use_port(chip.slave_path());
    QString reason;
    if (!link.open_handshake_port(reason))
        return false;
    QTimer give_up;
    give_up.setSingleShot(true);
    // On timeout the stop request is raised, and nothing here lowers it again.
    QObject::connect(&give_up, &QTimer::timeout, [this] { flags.stop_download = true; });
    give_up.start(3000);
    const ExchangeResult status = link.sync_with_boot_loader();
    if (!status.answered())
        return false;
    // The clock is measured from the reply's status frame, taken at the handshake rate.
    chip_status.clock_Hz = float(measure_clock_Hz(status_buffer(status.reply), SerialLink::handshake_rate));
    return true;
}
