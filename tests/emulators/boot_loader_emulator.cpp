/*
 * Runs the emulated boot loader on its own thread, which polls the pseudo-terminal's master end
 * and an eventfd that only serves to wake it for shutdown. Bytes from the tool reach take_in
 * either at once or, when pacing is on, through the inbox at the line's byte rate. take_in watches
 * for the 7F 7F sync, parses request frames and passes the good ones to the handlers. Replies
 * become Pending entries in the outbox, each with a due time and an optional rate, and write_due
 * writes them once due and, if bound to a rate, only once the line is set to it. The loop holds
 * mutex_ while it chooses how long to sleep and while it handles input and output, but not while
 * it blocks in ppoll or reads the line.
 */
#include "emulators/boot_loader_emulator.h"
#include "emulators/boot_loader_commands.h"

#include <poll.h>
#include <sys/eventfd.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdint>
#include <utility>

namespace {

constexpr quint8 sync_byte = 0x7F;
constexpr quint8 header_flag = 0x80;
// Put in front of a reply, never in front of the status frame, when the profile's flags carry
// header_flag (bit 7) and omit_header is off.
const QByteArray reply_header("\x46\xB9", 2);
// How long a reply bound to a rate waits for the tool to set its side of the line to it.
constexpr std::chrono::milliseconds rate_wait(500);
// How often the line's rate is looked at meanwhile.
constexpr long rate_poll_ns = 2000000;
// How long a due byte waits for the line to say it takes bytes before it is tried again.
constexpr long write_poll_ns = 1000000;

// Uses up one of a fault's counts: true when this answer misbehaves.
bool take(int &count)
{
    // A count of 0 means the fault is used up. A positive count is spent one answer at a time,
    // while -1 stays -1 and misbehaves every time.
    if (count == 0)
        return false;
    if (count > 0)
        --count;
    return true;
}

} // namespace

BootLoaderEmulator::BootLoaderEmulator(const BootLoaderProfile &profile, QObject *parent)
    : QObject(parent), profile_(profile)
{
    chip_.flash = QByteArray(flash_size, '\xFF');
    chip_.option_bytes = profile.option_bytes;
    handlers_ = boot_loader_commands();
    wake_fd_ = eventfd(0, EFD_NONBLOCK | EFD_CLOEXEC);
    // The thread is started last because run reads every member set above, and it may handle a
    // request as soon as bytes arrive.
    thread_ = std::thread([this] { run(); });
}

BootLoaderEmulator::~BootLoaderEmulator()
{
    // Setting stopping_ alone cannot end a ppoll that has no timeout; the write to the eventfd
    // wakes it, so the loop sees the flag and join returns.
    stopping_ = true;
    const std::uint64_t one = 1;
    (void)::write(wake_fd_, &one, sizeof one);
    thread_.join();
    ::close(wake_fd_);
}

void BootLoaderEmulator::set_command_handler(quint8 cmd, CommandHandler handler)
{
    std::lock_guard lock(mutex_);
    handlers_[cmd] = std::move(handler);
}

QByteArray BootLoaderEmulator::received_bytes() const
{
    std::lock_guard lock(mutex_);
    return received_;
}

QList<LineBytes> BootLoaderEmulator::bytes_before_sync() const
{
    std::lock_guard lock(mutex_);
    return before_sync_;
}

QList<RequestFrame> BootLoaderEmulator::request_frames() const
{
    std::lock_guard lock(mutex_);
    return frames_;
}

QList<RequestFrame> BootLoaderEmulator::request_frames(quint8 cmd) const
{
    QList<RequestFrame> found;
    // request_frames() copies the list under the lock; the filtering then runs on that copy
    // without the lock.
    for (const RequestFrame &frame : request_frames())
        if (frame.cmd == cmd)
            found.append(frame);
    return found;
}

QByteArray BootLoaderEmulator::flash() const
{
    std::lock_guard lock(mutex_);
    return chip_.flash;
}

ChipOptions BootLoaderEmulator::option_bytes() const
{
    std::lock_guard lock(mutex_);
    return chip_.option_bytes;
}

ChipState BootLoaderEmulator::chip_state() const
{
    std::lock_guard lock(mutex_);
    return chip_;
}

void BootLoaderEmulator::set_answer_faults(quint8 cmd, const AnswerFaults &faults)
{
    std::lock_guard lock(mutex_);
    faults_[cmd] = faults;
}

void BootLoaderEmulator::power_cycle()
{
    std::lock_guard lock(mutex_);
    // Only the link state is reset. Flash, option bytes, WDT pin, handlers and faults survive, and
    // baud 0 makes replies go at whatever rate the line has.
    chip_.baud = 0;
    synced_ = false;
    last_was_sync_byte_ = false;
    // A frame half-parsed before the cycle must not join the bytes that come after it.
    parser_ = RequestFrameParser();
    outbox_.clear();
    inbox_.clear();
}

void BootLoaderEmulator::set_silent(bool silent)
{
    std::lock_guard lock(mutex_);
    silent_ = silent;
}

void BootLoaderEmulator::corrupt_next_sum()
{
    std::lock_guard lock(mutex_);
    corrupt_next_sum_ = true;
}

void BootLoaderEmulator::garble_greetings(int count)
{
    std::lock_guard lock(mutex_);
    garbled_greetings_ = count;
}

void BootLoaderEmulator::answer_late_before_greeting(quint8 code, int gap_ms)
{
    std::lock_guard lock(mutex_);
    late_answer_ = code;
    late_answer_gap_ms_ = gap_ms;
}

void BootLoaderEmulator::vanish_when_sent(quint8 cmd, int count)
{
    std::lock_guard lock(mutex_);
    vanish_cmd_ = cmd;
    vanish_count_ = count;
}

void BootLoaderEmulator::vanish_at_sync()
{
    std::lock_guard lock(mutex_);
    vanish_at_sync_ = true;
}

void BootLoaderEmulator::greet_at_every_sync(bool on)
{
    std::lock_guard lock(mutex_);
    greets_at_every_sync_ = on;
}

void BootLoaderEmulator::omit_header(bool omit)
{
    std::lock_guard lock(mutex_);
    header_omitted_ = omit;
}

void BootLoaderEmulator::set_reply_delay_ms(int delay_ms)
{
    std::lock_guard lock(mutex_);
    reply_delay_ms_ = delay_ms;
}

void BootLoaderEmulator::set_pacing(bool on)
{
    std::lock_guard lock(mutex_);
    pacing_ = on;
}

void BootLoaderEmulator::run()
{
    char buffer[4096];
    while (!stopping_) {
        pollfd fds[2] = {{line_.master(), POLLIN, 0}, {wake_fd_, POLLIN, 0}};
        timespec wait{};
        const timespec *timeout = nullptr; // nothing to do: sleep until bytes come
        {
            std::lock_guard lock(mutex_);
            // One reading of the clock for every choice below: a byte that fell due between
            // two readings would get neither the wait for the line nor a wake-up, and the
            // reply would stall until the tool sent again.
            const Clock::time_point now = Clock::now();
            // A due reply that waits for a rate gets no POLLOUT. The line is writable, but nothing
            // may go until the tool's rate matches, which only the 2 ms poll can notice.
            if (front_waits_for_rate(now)) {
                wait.tv_nsec = rate_poll_ns; // the tool's rate change wakes nothing here
                timeout = &wait;
            } else if (front_due(now)) {
                fds[0].events |= POLLOUT;
                wait.tv_nsec = write_poll_ns; // should the line take bytes again unannounced
                timeout = &wait;
            }
            // Shortens the sleep to the next due reply or inbox byte when that comes sooner; e.g.
            // a reply due in 0.4 ms cuts a 1 ms write poll to 0.4 ms.
            if (const auto wake = next_wake(now)) {
                const auto left = std::max(std::chrono::nanoseconds(0),
                                           std::chrono::duration_cast<std::chrono::nanoseconds>(
                                                   *wake - now));
                if (!timeout || left.count() < wait.tv_sec * 1000000000LL + wait.tv_nsec) {
                    wait.tv_sec = left.count() / 1000000000;
                    wait.tv_nsec = left.count() % 1000000000;
                    timeout = &wait;
                }
            }
        }
        // EINTR only means a signal arrived, and the loop simply goes round again; any other error
        // ends the thread.
        if (ppoll(fds, 2, timeout, nullptr) < 0 && errno != EINTR)
            return;
        if (fds[1].revents & POLLIN) {
            // The eventfd counter must be read to reset it, or it would stay readable and ppoll
            // would never sleep again.
            std::uint64_t count;
            (void)::read(wake_fd_, &count, sizeof count);
        }
        QByteArray arrived;
        if (fds[0].revents & POLLIN) {
            const ssize_t n = ::read(line_.master(), buffer, sizeof buffer);
            if (n > 0)
                arrived = QByteArray(buffer, static_cast<int>(n));
        }
        bool logged_more = false;
        {
            std::lock_guard lock(mutex_);
            const qsizetype logged_before = received_.size();
            if (!arrived.isEmpty())
                queue_input(arrived);
            // This runs on every pass, even without new bytes, so paced input whose time has come
            // is taken in after a timed wake-up.
            take_in_due();
            if (!vanished_)
                write_due();
            // Comparing the log length catches bytes taken in from the inbox as well as bytes just
            // read.
            logged_more = received_.size() != logged_before;
        }
        if (logged_more)
            QMetaObject::invokeMethod(this, [this] { emit logged(); }, Qt::QueuedConnection);
        if (vanished_) {
            // Once this returns the thread is finished, and the destructor's join returns at once.
            line_.close();
            return;
        }
    }
}

void BootLoaderEmulator::take_in(const QByteArray &bytes)
{
    received_.append(bytes);
    // Bytes are kept with the line's settings only until the sync, so a test can see at what rate
    // each attempt came.
    if (!synced_)
        log_line_bytes(before_sync_, bytes, line_.settings_text());
    for (const char c : bytes) {
        const auto byte = static_cast<quint8>(c);
        if (!synced_) {
            // When vanish_at_sync_ is set it wins over the greeting, and the rest of this chunk is
            // not parsed.
            if (byte == sync_byte && last_was_sync_byte_ && vanish_at_sync_) {
                vanished_ = true;
                return;
            }
            // A silent chip still tracks 7F bytes but never greets. greet may set synced_, and
            // then the remaining bytes of this chunk are already handled as requests.
            if (byte == sync_byte && last_was_sync_byte_ && !silent_) {
                greet();
                last_was_sync_byte_ = false; // a further greeting needs a pair of its own
            } else {
                last_was_sync_byte_ = byte == sync_byte;
            }
        }
        const std::optional<RequestFrame> frame = parser_.feed(byte);
        if (!frame)
            continue;
        frames_.append(*frame);
        // Frames with command cmd are counted whether or not their sum is good; with count 2, the
        // second such frame closes the line before any answer.
        if (vanish_cmd_ == frame->cmd && --vanish_count_ == 0) {
            vanished_ = true;
            return;
        }
        // Frames that arrive before the sync, or that have a bad sum or end, are logged only and
        // never answered.
        if (!synced_ || !frame->sum_ok || !frame->end_ok)
            continue;
        const auto handler = handlers_.find(frame->cmd);
        if (handler == handlers_.end())
            continue;
        // reply_baud starts at chip_.baud, so once 8E has set a rate every reply goes at it unless
        // the handler changes it.
        CommandContext context{profile_, chip_, {}, chip_.baud};
        handler->second(*frame, context);
        answer(frame->cmd, context);
    }
}

void BootLoaderEmulator::queue_input(const QByteArray &bytes)
{
    const auto one = byte_time();
    // Unpaced with nothing waiting, bytes are taken in at once. If bytes are still waiting (say
    // pacing was just turned off), new bytes go behind them to keep the order.
    if (one.count() == 0 && inbox_.isEmpty()) {
        take_in(bytes);
        return;
    }
    if (inbox_.isEmpty())
        inbox_due_ = std::max(Clock::now(), in_free_) + one;
    inbox_.append(bytes);
}

void BootLoaderEmulator::take_in_due()
{
    if (inbox_.isEmpty() || inbox_due_ > Clock::now())
        return;
    const auto one = byte_time();
    // Every byte whose time has come, so a late wake-up keeps the rate.
    const qsizetype count = one.count() == 0
            ? inbox_.size()
            : std::min<qsizetype>(inbox_.size(), 1 + (Clock::now() - inbox_due_) / one);
    const QByteArray due = inbox_.left(count);
    inbox_.remove(0, count);
    in_free_ = inbox_due_ + (count - 1) * one;
    inbox_due_ = in_free_ + one;
    take_in(due);
}

std::chrono::nanoseconds BootLoaderEmulator::byte_time() const
{
    const int baud = pacing_ ? line_.baud() : 0;
    // Ten bits per byte gives 1e10 ns / baud; e.g. 9600 Bd gives 1041666 ns. A line at rate 0
    // counts as unpaced.
    return std::chrono::nanoseconds(baud > 0 ? 10000000000LL / baud : 0);
}

std::optional<BootLoaderEmulator::Clock::time_point>
BootLoaderEmulator::next_wake(Clock::time_point now) const
{
    std::optional<Clock::time_point> wake;
    // A front that is already due needs no timed wake here, because run asks for POLLOUT or a rate
    // poll for it.
    if (!outbox_.empty() && !front_due(now))
        wake = outbox_.front().due;
    if (!inbox_.isEmpty() && (!wake || inbox_due_ < *wake))
        wake = inbox_due_;
    return wake;
}

void BootLoaderEmulator::greet()
{
    // The frame is built from the chip's current option bytes, so values that an 8D wrote show up
    // in the next greeting.
    QByteArray frame = status_frame(profile_, chip_.option_bytes);
    if (garbled_greetings_ > 0) {
        --garbled_greetings_;
        // The second-to-last byte is the sum. synced_ is left as it was, so the chip keeps waiting
        // for another pair of 7F.
        frame[frame.size() - 2] = static_cast<char>(frame[frame.size() - 2] + 1);
    } else {
        // With greets_at_every_sync_ on, synced_ becomes false, so request frames are logged but
        // no handler runs.
        synced_ = !greets_at_every_sync_;
    }
    int gap_ms = 0;
    if (late_answer_) {
        // The late answer goes first, following the usual header rule; the status frame then
        // follows gap_ms later.
        send(reply_frame(*late_answer_), (profile_.flags & header_flag) && !header_omitted_);
        gap_ms = late_answer_gap_ms_;
        late_answer_.reset();
    }
    send(frame, false, 0, gap_ms);
}

void BootLoaderEmulator::answer(quint8 cmd, CommandContext &context)
{
    // operator[] creates an all-zero AnswerFaults for a command that has none set, so that command
    // is answered normally.
    AnswerFaults &faults = faults_[cmd];
    // Each reply uses up its own counts, so drop 1 on a command with two replies drops only the
    // first reply.
    for (QByteArray reply : std::as_const(context.replies)) {
        if (take(faults.drop))
            continue;
        const int sum_at = reply.size() - 2;
        const auto change = [&](int index) {
            reply[index] = static_cast<char>(reply[index] + 1);
            // Recomputing the sum keeps the frame well formed, so the tool reads a valid frame
            // that carries a wrong code or payload.
            reply[sum_at] = static_cast<char>(sum8(reply, 0, sum_at));
        };
        if (take(faults.refuse))
            change(3);
        // Index 4 is only changed in replies longer than six bytes.
        if (reply.size() > 6 && take(faults.bad_payload))
            change(4);
        // This fault is applied after the others, so the sum stays wrong even when refuse or
        // bad_payload has just recomputed it.
        if (take(faults.bad_sum))
            reply[sum_at] = static_cast<char>(reply[sum_at] + 1);
        send(reply, (profile_.flags & header_flag) && !header_omitted_, context.reply_baud,
             faults.delay_ms);
    }
}

void BootLoaderEmulator::send(QByteArray frame, bool with_header, int baud, int extra_delay_ms)
{
    // Silence drops greetings, late answers and replies alike.
    if (silent_)
        return;
    if (corrupt_next_sum_) {
        // Applied before the header is prepended, so size - 2 is still the frame's own sum byte.
        frame[frame.size() - 2] = static_cast<char>(frame[frame.size() - 2] + 1);
        corrupt_next_sum_ = false;
    }
    if (with_header)
        frame.prepend(reply_header);
    const auto delay = std::chrono::milliseconds(reply_delay_ms_ + extra_delay_ms);
    // due counts from when the frame is queued; write_due later pushes it back so that frames
    // never overlap on the line.
    outbox_.push_back({Clock::now() + delay, frame, baud});
}

bool BootLoaderEmulator::front_due(Clock::time_point now) const
{
    return !outbox_.empty() && outbox_.front().due <= now;
}

bool BootLoaderEmulator::front_waits_for_rate(Clock::time_point now) const
{
    if (!front_due(now))
        return false;
    const Pending &front = outbox_.front();
    // A frame that has started keeps going at any rate, so a rate change mid-frame does not hold
    // back the rest of it.
    return !front.started && front.baud > 0 && !rates_match(line_.baud(), front.baud);
}

void BootLoaderEmulator::write_due()
{
    const auto byte_time = this->byte_time();
    while (front_due()) {
        if (front_waits_for_rate()) {
            // Sent at a rate the tool does not listen at: it hears nothing it can read.
            if (Clock::now() - outbox_.front().due < rate_wait)
                return;
            outbox_.pop_front();
            continue;
        }
        Pending &front = outbox_.front();
        front.started = true;
        qsizetype count = front.bytes.size();
        if (byte_time.count() > 0) {
            // Every byte whose time has come goes now, so a late wake-up keeps the rate.
            count = std::min<qsizetype>(count, 1 + (Clock::now() - front.due) / byte_time);
        }
        const ssize_t written = ::write(line_.master(), front.bytes.constData(), count);
        if (written <= 0)
            return; // the tool is not reading: wait until the line takes bytes again
        front.bytes.remove(0, written);
        // Unpaced, byte_time is 0 and due stays put, so after a short write the loop writes again
        // until the line refuses.
        front.due += written * byte_time;
        if (front.bytes.isEmpty()) {
            const Clock::time_point line_free = front.due;
            outbox_.pop_front();
            if (!outbox_.empty())
                outbox_.front().due = std::max(outbox_.front().due, line_free);
        }
    }
}
