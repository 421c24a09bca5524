// The offline board's line: its port, the sync and the frames the board transfer builds.
#include "records/form_flags.h"
#include "serial/line_choices.h"
#include "serial/serial_link.h"
#include "serial/wait.h"

#include <QElapsedTimer>

bool SerialLink::open_board_port(const QString &settings, QString &reason)
{
    rx_.reply_OK = false;
    return open_COM_port_at(settings, reason);
}

ExchangeResult SerialLink::sync_with_board(int cycle_ms, qint64 limit_ms)
{
    static const QByteArray sync("\xAA", 1);
    clear_comm_buffers();
    begin_exchange();
    rx_.expect_reply = true;
    QElapsedTimer clock;
    clock.start();
    // The user powers the board after the click: until then every cycle sends AA, as long as
    // the output has drained, and waits a full cycle for the answer.
    while (!rx_.reply_OK && !flags_.stop_download && clock.elapsed() < limit_ms) {
        if (MSComm1.bytes_to_write() < 1)
            write_frame(sync);
        arm(Timer1, cycle_ms);
        wait_until([this] {
            return !Timer1.enabled() || rx_.reply_OK || flags_.stop_download || rx_.Timer2_expired;
        });
        // A damaged answer would hold the receive buffer and spoil every later one.
        if (rx_.Timer2_expired && !rx_.reply_OK) {
            rx_.clear_comm_buffers();
            rx_.Timer2_expired = false;
        }
    }
    Timer1.set_enabled(false);
    return result(rx_.reply_OK, flags_.stop_download);
}

ExchangeResult SerialLink::send_board_frame(const QByteArray &frame, int timeout_ms)
{
    if (flags_.stop_download)
        return {ExchangeOutcome::stopped, {}};
    clear_comm_buffers();
    begin_exchange();
    rx_.expect_reply = true;
    arm(Timer1, timeout_ms);
    write_frame(frame);
    const ExchangeResult answer = await_reply(Timer1);
    if (!answer.answered() && flags_.operation.quit_pending())
        Timer4.set_enabled(true);
    return answer;
}
