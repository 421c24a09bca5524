#include "emulators/boot_loader_emulator.h"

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
const QByteArray reply_header("\x46\xB9", 2);

} // namespace

BootLoaderEmulator::BootLoaderEmulator(const BootLoaderProfile &profile, QObject *parent)
    : QObject(parent), profile_(profile)
{
    chip_.flash = QByteArray(flash_size, '\xFF');
    chip_.option_bytes = profile.option_bytes;
    wake_fd_ = eventfd(0, EFD_NONBLOCK | EFD_CLOEXEC);
    thread_ = std::thread([this] { run(); });
}

BootLoaderEmulator::~BootLoaderEmulator()
{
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

QList<RequestFrame> BootLoaderEmulator::request_frames() const
{
    std::lock_guard lock(mutex_);
    return frames_;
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

void BootLoaderEmulator::power_cycle()
{
    std::lock_guard lock(mutex_);
    synced_ = false;
    last_was_sync_byte_ = false;
    parser_ = RequestFrameParser();
    outbox_.clear();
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
        const timespec *timeout = nullptr; // nothing to send: sleep until bytes come
        {
            std::lock_guard lock(mutex_);
            if (front_due()) {
                fds[0].events |= POLLOUT;
            } else if (!outbox_.empty()) {
                const auto left = std::chrono::duration_cast<std::chrono::nanoseconds>(
                    outbox_.front().due - Clock::now());
                wait.tv_sec = left.count() / 1000000000;
                wait.tv_nsec = left.count() % 1000000000;
                timeout = &wait;
            }
        }
        if (ppoll(fds, 2, timeout, nullptr) < 0 && errno != EINTR)
            return;
        if (fds[1].revents & POLLIN) {
            std::uint64_t count;
            (void)::read(wake_fd_, &count, sizeof count);
        }
        QByteArray arrived;
        if (fds[0].revents & POLLIN) {
            const ssize_t n = ::read(line_.master(), buffer, sizeof buffer);
            if (n > 0)
                arrived = QByteArray(buffer, static_cast<int>(n));
        }
        {
            std::lock_guard lock(mutex_);
            if (!arrived.isEmpty())
                take_in(arrived);
            write_due();
        }
        if (!arrived.isEmpty())
            QMetaObject::invokeMethod(this, [this] { emit logged(); }, Qt::QueuedConnection);
    }
}

void BootLoaderEmulator::take_in(const QByteArray &bytes)
{
    received_.append(bytes);
    for (const char c : bytes) {
        const auto byte = static_cast<quint8>(c);
        if (!synced_) {
            if (byte == sync_byte && last_was_sync_byte_ && !silent_) {
                synced_ = true;
                send(status_frame(profile_, chip_.option_bytes), false);
            }
            last_was_sync_byte_ = byte == sync_byte && !synced_;
        }
        const std::optional<RequestFrame> frame = parser_.feed(byte);
        if (!frame)
            continue;
        frames_.append(*frame);
        if (!synced_ || !frame->sum_ok || !frame->end_ok)
            continue;
        const auto handler = handlers_.find(frame->cmd);
        if (handler == handlers_.end())
            continue;
        CommandContext context{profile_, chip_, {}};
        handler->second(*frame, context);
        for (const QByteArray &reply : std::as_const(context.replies))
            send(reply, profile_.flags & header_flag);
    }
}

void BootLoaderEmulator::send(QByteArray frame, bool with_header)
{
    if (silent_)
        return;
    if (corrupt_next_sum_) {
        frame[frame.size() - 2] = static_cast<char>(frame[frame.size() - 2] + 1);
        corrupt_next_sum_ = false;
    }
    if (with_header)
        frame.prepend(reply_header);
    outbox_.push_back({Clock::now() + std::chrono::milliseconds(reply_delay_ms_), frame});
}

bool BootLoaderEmulator::front_due() const
{
    return !outbox_.empty() && outbox_.front().due <= Clock::now();
}

void BootLoaderEmulator::write_due()
{
    const int baud = pacing_ ? line_.baud() : 0;
    const auto byte_time = std::chrono::nanoseconds(baud > 0 ? 10000000000LL / baud : 0);
    while (front_due()) {
        Pending &front = outbox_.front();
        qsizetype count = front.bytes.size();
        if (byte_time.count() > 0) {
            // Every byte whose time has come goes now, so a late wake-up keeps the rate.
            count = std::min<qsizetype>(count, 1 + (Clock::now() - front.due) / byte_time);
        }
        const ssize_t written = ::write(line_.master(), front.bytes.constData(), count);
        if (written <= 0)
            return; // the tool is not reading: wait until the line takes bytes again
        front.bytes.remove(0, written);
        front.due += written * byte_time;
        if (front.bytes.isEmpty()) {
            const Clock::time_point line_free = front.due;
            outbox_.pop_front();
            if (!outbox_.empty())
                outbox_.front().due = std::max(outbox_.front().due, line_free);
        }
    }
}
