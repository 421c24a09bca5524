#include "support/link_fixture.h"
#include "platform/vb_number.h"
#include "serial/wait.h"
#include "window/wire_option_bytes.h"

#include <QElapsedTimer>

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
    link.handshake_baud = QStringLiteral("1200");
    if (!link.MSComm1.set_settings(QStringLiteral("1200,n,8,1")) || !link.open_COM_port())
        return false;
    link.clear_comm_buffers();
    link.expect_reply = true;
    QElapsedTimer since;
    since.start();
    while (!link.reply_OK && since.elapsed() < 3000) {
        link.MSComm1.write(QByteArray("\x7F\x7F"));
        wait_until([this] { return link.reply_OK; }, 10);
    }
    if (!link.reply_OK)
        return false;
    // The eight clock counts from byte 4, as the handshake measures them at 1200 Bd.
    qint32 sum = 0;
    for (int i = 0; i < 8; ++i)
        sum += link.rx_buffer[4 + 2 * i] * 256 + link.rx_buffer[5 + 2 * i];
    link.MCU_clock_Hz = float((round_half_even(sum / 8.0) + 6) * 2061);
    return true;
}
