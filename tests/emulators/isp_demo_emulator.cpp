/*
 * Emulates the device side of a flash programmer on a pseudo-terminal. A thread started by the
 * constructor polls the line, passes the bytes to a DemoFrameParser, records frames and loose
 * bytes, and queues answers in outbox_, which it writes back. Setters take mutex_ as the thread
 * does, so silence, missing or faulty answers, wrong sums and vanishing take effect from the next
 * bytes handled. flash_ mirrors what the data frames wrote.
 */
#include "emulators/isp_demo_emulator.h"

#include <poll.h>
#include <unistd.h>

#include <cerrno>

namespace {

constexpr quint8 cmd_connect = 0xB0;
constexpr quint8 cmd_finish = 0xB1;
constexpr quint8 cmd_erase = 0xB2;
constexpr quint8 cmd_data = 0xB3;
constexpr quint8 cmd_data_again = 0xB4;
constexpr quint8 cmd_identify = 0xB5;
// This is the poll timeout, so the destructor's stopping_ is seen within about this many ms even
// on a quiet line.
constexpr int stop_check_ms = 20;
// Byte 5 of the identification answer: the program's own version, which the tool ignores.
constexpr char program_version = 0x01;

// Keeps the low 16 bits, big-endian: 0x1234 gives 12 34, and any higher bits are dropped.
QByteArray be16(int value)
{
    QByteArray bytes;
    bytes.append(char((value >> 8) & 0xFF));
    bytes.append(char(value & 0xFF));
    return bytes;
}

} // namespace

IspDemoEmulator::IspDemoEmulator(quint16 model_code, quint8 option_byte)
    : flash_(flash_size, '\xFF'), model_code_(model_code), option_byte_(option_byte)
{
    // Started in the body, once every member is initialised, because run uses them right away.
    thread_ = std::thread([this] { run(); });
}

IspDemoEmulator::~IspDemoEmulator()
{
    stopping_ = true;
    thread_.join();
}

QList<LineBytes> IspDemoEmulator::loose_bytes() const
{
    std::lock_guard lock(mutex_);
    return loose_;
}

QList<DemoFrame> IspDemoEmulator::frames() const
{
    std::lock_guard lock(mutex_);
    return frames_;
}

QList<DemoFrame> IspDemoEmulator::frames(quint8 cmd) const
{
    QList<DemoFrame> found;
    for (const DemoFrame &frame : frames())
        if (frame.cmd == cmd)
            found.append(frame);
    return found;
}

QByteArray IspDemoEmulator::flash() const
{
    std::lock_guard lock(mutex_);
    return flash_;
}

void IspDemoEmulator::set_model(quint16 model_code, quint8 option_byte)
{
    std::lock_guard lock(mutex_);
    model_code_ = model_code;
    option_byte_ = option_byte;
}

void IspDemoEmulator::set_silent(bool silent)
{
    std::lock_guard lock(mutex_);
    silent_ = silent;
}

void IspDemoEmulator::answer_only_first_B0(bool only_first)
{
    std::lock_guard lock(mutex_);
    only_first_B0_ = only_first;
}

void IspDemoEmulator::set_B5_fault(B5Fault fault)
{
    std::lock_guard lock(mutex_);
    B5_fault_ = fault;
}

void IspDemoEmulator::leave_B2_unanswered(bool unanswered)
{
    std::lock_guard lock(mutex_);
    B2_unanswered_ = unanswered;
}

void IspDemoEmulator::set_wrong_sums(int count)
{
    std::lock_guard lock(mutex_);
    wrong_sums_ = count;
}

void IspDemoEmulator::vanish_when_sent(quint8 cmd, int count)
{
    std::lock_guard lock(mutex_);
    vanish_cmd_ = cmd;
    vanish_count_ = count;
}

void IspDemoEmulator::run()
{
    char buffer[4096];
    while (!stopping_) {
        pollfd line{line_.master(), POLLIN, 0};
        {
            std::lock_guard lock(mutex_);
            if (!outbox_.isEmpty())
                line.events |= POLLOUT;
        }
        // Wakes up now and then to see whether it has to end.
        if (poll(&line, 1, stop_check_ms) < 0 && errno != EINTR)
            return;
        QByteArray arrived;
        if (line.revents & POLLIN) {
            const ssize_t n = ::read(line_.master(), buffer, sizeof buffer);
            if (n > 0)
                arrived = QByteArray(buffer, int(n));
        }
        // The lock is held for the rest of the pass, covering take_in, the vanish check and the
        // write.
        std::lock_guard lock(mutex_);
        if (!arrived.isEmpty())
            take_in(arrived);
        // Once the emulator has vanished, the line is closed and the thread ends; queued answers
        // are never written.
        if (vanished_) {
            line_.close();
            return;
        }
        write_pending();
    }
}

void IspDemoEmulator::take_in(const QByteArray &bytes)
{
    // Read as the bytes come, so these are the settings the tool sent them at.
    const QString settings = line_.settings_text();
    const DemoFrameParser::Output parsed = parser_.feed(bytes);
    log_line_bytes(loose_, parsed.loose, settings);
    for (const DemoFrame &frame : parsed.frames) {
        frames_.append(frame);
        // The counter drops at each frame of vanish_cmd_. When it reaches 0, that frame goes
        // unanswered and any later frames from the same read are not logged.
        if (vanish_cmd_ == frame.cmd && --vanish_count_ == 0) {
            vanished_ = true;
            return;
        }
        // A frame with a bad sum or end byte, or any frame while silent, is still logged but gets
        // no answer.
        if (frame.sum_ok && frame.end_ok && !silent_)
            answer(frame);
    }
}

void IspDemoEmulator::answer(const DemoFrame &frame)
{
    switch (frame.cmd) {
    case cmd_connect:
        // B0_received_ counts every connect, answered or not, so with only_first_B0_ set only the
        // very first one is answered.
        if (!only_first_B0_ || B0_received_ == 0)
            outbox_.append(demo_answer_frame(cmd_connect));
        ++B0_received_;
        break;
    case cmd_identify:
        outbox_.append(B5_answer());
        break;
    case cmd_erase:
        // The flash is erased even when the answer is held back.
        flash_.fill('\xFF');
        if (!B2_unanswered_)
            outbox_.append(demo_answer_frame(cmd_erase));
        break;
    case cmd_data:
    case cmd_data_again:
        program(frame);
        break;
    case cmd_finish:
    default:
        break; // taken without an answer
    }
}

QByteArray IspDemoEmulator::B5_answer() const
{
    QByteArray payload(1, program_version);
    payload.append(be16(model_code_));
    if (B5_fault_ != B5Fault::short_answer)
        payload.append(char(option_byte_));
    QByteArray frame = demo_answer_frame(cmd_identify, payload);
    if (B5_fault_ == B5Fault::bad_sum)
        frame[frame.size() - 2] = char(frame.at(frame.size() - 2) + 1);
    return frame;
}

void IspDemoEmulator::program(const DemoFrame &frame)
{
    // The body: the 32-bit address, the count N, the N data bytes.
    const QByteArray &body = frame.body;
    // A body too short to hold the address and count is dropped without an answer.
    if (body.size() < 6)
        return;
    quint32 address = 0;
    for (int i = 0; i < 4; ++i)
        address = (address << 8) | quint8(body.at(i));
    // If fewer than N bytes follow, mid takes only those present, and only those are summed.
    const QByteArray data = body.mid(6, quint8(body.at(4)) * 256 + quint8(body.at(5)));
    int sum = 0;
    for (int i = 0; i < data.size(); ++i) {
        sum += quint8(data.at(i));
        // Bytes past flash_size are summed but not stored. Example: address 100 hex, N 2 and data
        // 01 02 store at 256 and 257 and answer the sum as 00 03.
        if (address + quint32(i) < quint32(flash_size))
            flash_[int(address) + i] = data.at(i);
    }
    // A positive count spoils that many answers, one per data frame; a negative count spoils every
    // one.
    if (wrong_sums_ != 0) {
        if (wrong_sums_ > 0)
            --wrong_sums_;
        ++sum;
    }
    outbox_.append(demo_answer_frame(frame.cmd, be16(sum)));
}

void IspDemoEmulator::write_pending()
{
    if (outbox_.isEmpty())
        return;
    const ssize_t written = ::write(line_.master(), outbox_.constData(), outbox_.size());
    // After a partial write, the rest waits for the next pass of run.
    if (written > 0)
        outbox_.remove(0, written);
}
