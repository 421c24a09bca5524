#include "terminal/debug_frame_assembler.h"
#include "serial/checksums.h"

#include <utility>

namespace {

constexpr char sync1 = '\xA5';
constexpr quint8 sync2 = 0x5A;
constexpr quint8 frame_start = 0xAA;

} // namespace

QByteArray debug_command_frame(DebugCommand code)
{
    const auto cmd = quint8(code);
    return QByteArray{"\xFE\xAA", 2} + char(cmd) + char(quint8(frame_start + cmd));
}

DebugFrameAssembler::DebugFrameAssembler(DebugMonitorLine line) : line_(std::move(line)) {}

void DebugFrameAssembler::receive(const QByteArray &read)
{
    debug_retries_ = max_retries;
    // Whether the one-second countdown runs from the end of this event: it does once the
    // event reaches the collecting state, until a frame's sum holds.
    bool countdown = false;
    const qsizetype n = read.size();
    qsizetype p = 0;
    for (;;) {
        if (!header1_seen_) {
            rx_count_ = 0;
            const qsizetype found = read.indexOf(sync1, p);
            if (found < 0)
                break;
            header1_seen_ = true;
            header2_seen_ = false;
            p = found + 1;
        }
        if (!header2_seen_) {
            if (p >= n)
                break; // the 5A may come with the next read
            if (quint8(read[p]) != sync2) {
                header1_seen_ = false; // that byte is searched again: it may be an A5
                continue;
            }
            header2_seen_ = true;
            ++p;
        }
        countdown = true;
        if (rx_count_ == 0) {
            if (p >= n)
                break; // the AA may come with the next read
            if (quint8(read[p]) != frame_start) {
                header1_seen_ = false;
                header2_seen_ = false;
                continue;
            }
        }
        append(read, p);
        if (rx_count_ > frame_limit) {
            // Discarded unanswered, before any test; the countdown asks for it again.
            drop_frame();
            break;
        }
        const int length = frame_length();
        // Whatever follows a complete frame in this read goes with it.
        if (length > 0 && rx_count_ >= length && check_frame(length))
            countdown = false;
        break;
    }
    if (countdown)
        line_.start_resend_timer();
    else
        line_.stop_resend_timer();
}

void DebugFrameAssembler::TimerDebug_Timer()
{
    if (debug_retries_ > max_retries)
        debug_retries_ = max_retries;
    if (debug_retries_ <= 0) {
        line_.stop_resend_timer();
        return;
    }
    line_.start_resend_timer();
    drop_frame();
    answer(DebugCommand::resend);
    --debug_retries_;
}

void DebugFrameAssembler::reset()
{
    drop_frame();
    line_.stop_resend_timer();
}

void DebugFrameAssembler::send_debug_command(DebugCommand code)
{
    line_.write(debug_command_frame(code));
}

void DebugFrameAssembler::append(const QByteArray &read, qsizetype from)
{
    for (qsizetype i = from; i < read.size(); ++i) {
        // Beyond the buffer a byte is counted, not stored; such a frame is discarded anyway.
        if (rx_count_ < rx_buffer_size)
            rx_buffer_[size_t(rx_count_)] = quint8(read[i]);
        ++rx_count_;
    }
}

int DebugFrameAssembler::frame_length() const
{
    if (rx_count_ < 3)
        return 0;
    return rx_buffer_[1] * 256 + rx_buffer_[2];
}

bool DebugFrameAssembler::check_frame(int length)
{
    // length <= rx_count_ <= frame_limit: every byte tested is held.
    const quint8 sum = byte_sum8(rx_buffer_.data(), rx_buffer_size, 0, length - 1);
    if (rx_buffer_[size_t(length - 1)] != sum)
        return false; // held as it is: the countdown drops it and asks for it again
    drop_frame();
    answer(DebugCommand::acknowledge);
    return true;
}

void DebugFrameAssembler::drop_frame()
{
    header1_seen_ = false;
    header2_seen_ = false;
    rx_count_ = 0;
}

void DebugFrameAssembler::answer(DebugCommand code)
{
    if (!answers_silenced_)
        send_debug_command(code);
}
