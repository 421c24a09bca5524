/*
 * Sends one request frame and then waits on Timer7 for a reply, with short pauses around the
 * write.
 */
#include "serial/serial_link.h"

void SerialLink::send_frame_and_wait(const QByteArray &frame, int timeout_ms)
{
    expect_reply = true;
    delay_ms(5);
    write_frame(frame);
    yield_if_sending();
    delay_ms(3);
    arm(Timer7, timeout_ms);
    reply_wait(Timer7, reply_OK, stop_download);
}
