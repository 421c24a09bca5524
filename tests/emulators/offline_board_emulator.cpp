/*
 * Emulates an offline download board on the master end of a pseudo-terminal, served by a thread
 * that the constructor starts. run polls the master and an eventfd, then passes the bytes that
 * arrived to take_in. take_in answers AA until the sync succeeds, then feeds bytes to the frame
 * parser. handle decodes and logs each frame, updates the memories and the pass, and calls answer.
 * answer shapes the reply by the kind's BoardFaults and queues it in outbox_ for write_pending.
 * The thread and the test's calls share every field under mutex_.
 */
#include "emulators/offline_board_emulator.h"
#include "serial/checksums.h"

#include <poll.h>
#include <sys/eventfd.h>
#include <unistd.h>

#include <cerrno>
#include <cstdint>
#include <optional>

namespace {

constexpr quint8 sync_byte = 0xAA;
constexpr quint8 acknowledgement = 0x80;
constexpr int command_frame_size = 13;
constexpr int data_header_size = 12;
const QByteArray reply_header("\x46\xB9", 2);

// Uses up one of a fault's counts: true when this answer misbehaves.
bool take(int &count)
{
    if (count == 0)
        return false;
    if (count > 0)
        --count;
    return true;
}

quint8 byte_at(const QByteArray &bytes, int index)
{
    return quint8(bytes[index]);
}

bool crc_holds(const QByteArray &raw)
{
    const qsizetype size = raw.size();
    // The CRC is taken from index 2, past 46 B9, over the size - 5 bytes that come before the two
    // CRC bytes and the 16.
    const auto crc = CRC16_table(raw, 2, size - 5);
    return byte_at(raw, int(size) - 3) == crc[0] && byte_at(raw, int(size) - 2) == crc[1]
            && byte_at(raw, int(size) - 1) == 0x16;
}

void put_crc(QByteArray &frame, qsizetype crc_at)
{
    const auto crc = CRC16_table(frame, 0, crc_at);
    frame[crc_at] = char(crc[0]);
    frame[crc_at + 1] = char(crc[1]);
}

} // namespace

QByteArray board_reply_frame(quint8 cmd, const QByteArray &payload)
{
    // The frame is 68, two length bytes, the command, the payload, two CRC bytes and 16, so an
    // empty payload gives length 7 with the CRC at index 4.
    const qsizetype length = payload.size() + 7;
    QByteArray frame;
    frame.append('\x68');
    frame.append(char(length >> 8));
    frame.append(char(length));
    frame.append(char(cmd));
    frame.append(payload);
    frame.append(2, '\0');
    frame.append('\x16');
    // The CRC covers the length - 3 bytes from the 68 onward; its two placeholder bytes are
    // overwritten here.
    put_crc(frame, length - 3);
    return frame;
}

OfflineBoardEmulator::OfflineBoardEmulator(const OfflineBoardProfile &profile)
    : profile_(profile),
      memory_(memory_size, '\xFF'),
      second_memory_(memory_size, '\xFF')
{
    // The eventfd exists only so the destructor can wake the thread's poll(), which otherwise
    // waits with no timeout.
    wake_fd_ = eventfd(0, EFD_NONBLOCK | EFD_CLOEXEC);
    thread_ = std::thread([this] { run(); });
}

OfflineBoardEmulator::~OfflineBoardEmulator()
{
    // The flag is set before the wake-up, so the loop sees it as soon as poll() returns.
    stopping_ = true;
    const std::uint64_t one = 1;
    (void)::write(wake_fd_, &one, sizeof one);
    thread_.join();
    ::close(wake_fd_);
}

QList<BoardFrame> OfflineBoardEmulator::frames() const
{
    std::lock_guard lock(mutex_);
    return frames_;
}

// The copy is taken under the lock inside frames(), and filtering then runs without holding the
// lock.
QList<BoardFrame> OfflineBoardEmulator::frames(BoardRequest kind) const
{
    QList<BoardFrame> found;
    for (const BoardFrame &frame : frames())
        if (frame.kind == kind)
            found.append(frame);
    return found;
}

QByteArray OfflineBoardEmulator::memory() const
{
    std::lock_guard lock(mutex_);
    return memory_;
}

QByteArray OfflineBoardEmulator::second_pass_memory() const
{
    std::lock_guard lock(mutex_);
    return second_memory_;
}

int OfflineBoardEmulator::sync_answers() const
{
    std::lock_guard lock(mutex_);
    return sync_answers_;
}

// Resetting the parser drops a half-received frame, and clearing outbox_ loses replies that were
// never written. The memories and the frame log are kept.
void OfflineBoardEmulator::power_cycle()
{
    std::lock_guard lock(mutex_);
    synced_ = false;
    pass_ = 1;
    parser_ = RequestFrameParser();
    outbox_.clear();
}

void OfflineBoardEmulator::set_silent_at_sync(bool silent)
{
    std::lock_guard lock(mutex_);
    silent_at_sync_ = silent;
}

void OfflineBoardEmulator::set_faults(BoardRequest kind, const BoardFaults &faults)
{
    std::lock_guard lock(mutex_);
    faults_[kind] = faults;
}

void OfflineBoardEmulator::vanish_when_sent(BoardRequest kind, int count)
{
    std::lock_guard lock(mutex_);
    vanish_kind_ = kind;
    vanish_count_ = count;
}

// Only requests of the chosen kind count down. Once vanished_ is set it stays set, so every later
// call returns true. With no kind chosen, nothing ever matches.
bool OfflineBoardEmulator::vanishes_at(BoardRequest kind)
{
    if (vanish_kind_ == kind && --vanish_count_ == 0)
        vanished_ = true;
    return vanished_;
}

void OfflineBoardEmulator::run()
{
    char buffer[4096];
    // POLLOUT is asked for only while replies wait in outbox_; asking for it always would make
    // poll() return at once on every pass.
    while (!stopping_) {
        pollfd fds[2] = {{line_.master(), POLLIN, 0}, {wake_fd_, POLLIN, 0}};
        {
            std::lock_guard lock(mutex_);
            if (!outbox_.isEmpty())
                fds[0].events |= POLLOUT;
        }
        // Any poll() error other than an interrupted call ends the thread for good.
        if (::poll(fds, 2, -1) < 0 && errno != EINTR)
            return;
        QByteArray arrived;
        if (fds[0].revents & POLLIN) {
            // The read happens outside the lock; the master is non-blocking, so it returns at
            // once.
            const ssize_t n = ::read(line_.master(), buffer, sizeof buffer);
            if (n > 0)
                arrived = QByteArray(buffer, int(n));
        }
        std::lock_guard lock(mutex_);
        if (!arrived.isEmpty())
            take_in(arrived);
        // This check comes after take_in and before write_pending, so nothing queued afterward
        // goes out, and the line closes on this same pass.
        if (vanished_) {
            line_.close();
            return;
        }
        write_pending();
    }
}

void OfflineBoardEmulator::take_in(const QByteArray &bytes)
{
    for (const char c : bytes) {
        // Once the line is to go, the rest of the read is discarded.
        if (vanished_)
            return;
        const auto byte = quint8(c);
        if (!synced_) {
            // Until the sync everything is AA bytes; the first one gets the answer.
            // An answer that went out damaged leaves the board waiting for the next AA.
            if (byte == sync_byte && vanishes_at(BoardRequest::sync))
                return;
            if (byte == sync_byte && !silent_at_sync_) {
                ++sync_answers_;
                // synced_ becomes true only when answer reports the reply unharmed. A dropped or
                // damaged reply leaves synced_ false, so the next AA is answered again and
                // sync_answers_ counts both.
                synced_ = answer(BoardRequest::sync, acknowledgement);
            }
            continue;
        }
        if (const std::optional<RequestFrame> frame = parser_.feed(byte))
            handle(*frame);
    }
}

BoardFrame OfflineBoardEmulator::decode(const RequestFrame &frame) const
{
    BoardFrame board;
    board.raw = frame.raw;
    board.cmd = frame.cmd;
    board.crc_ok = crc_holds(frame.raw);
    // Commands 00 and 30 are data frames, with the address in bytes 8–9, the count N in bytes
    // 10–11, and the data from byte 12.
    if (frame.cmd == 0x00 || frame.cmd == 0x30) {
        board.kind = BoardRequest::data;
        // A frame too short to hold the header plus CRC and 16 is marked bad without reading an
        // address.
        if (frame.raw.size() < data_header_size + 3) {
            board.crc_ok = false;
            return board;
        }
        board.address = (byte_at(frame.raw, 8) << 8) | byte_at(frame.raw, 9);
        const int count = (byte_at(frame.raw, 10) << 8) | byte_at(frame.raw, 11);
        board.data = frame.raw.mid(data_header_size, count);
        // The size must match the count exactly. N = 4 requires 12 + 4 + 3 = 19 bytes; otherwise
        // the frame gets no answer.
        board.crc_ok = board.crc_ok && frame.raw.size() == data_header_size + count + 3;
        // The pass is recorded at decode time, so the log shows whether the frame arrived before
        // or after 86.
        board.pass = pass_;
        return board;
    }
    // Command frames are well formed only at exactly 13 bytes. Family and parameter are read when
    // the frame is at least that long.
    board.crc_ok = board.crc_ok && frame.raw.size() == command_frame_size;
    if (frame.raw.size() >= command_frame_size) {
        board.family = byte_at(frame.raw, 6);
        board.param = byte_at(frame.raw, 7);
    }
    switch (frame.cmd) {
    // 80 with parameter F1 is the pass link; any other parameter counts as a plain link.
    case 0x80: board.kind = board.param == 0xF1 ? BoardRequest::pass_link : BoardRequest::link; break;
    case 0x0C: board.kind = BoardRequest::version; break;
    case 0x0E: board.kind = BoardRequest::capacity; break;
    case 0x84: board.kind = BoardRequest::erase; break;
    case 0x86: board.kind = BoardRequest::end_pass; break;
    // An unknown command keeps the default kind, data, so it is logged and counted against a data
    // vanish, but it never gets an answer.
    default: board.crc_ok = false; // no command of the board's
    }
    return board;
}

void OfflineBoardEmulator::handle(const RequestFrame &frame)
{
    const BoardFrame board = decode(frame);
    // Every frame is logged, including bad ones. The vanish count is checked before the CRC, so a
    // damaged frame of the kind still counts.
    frames_.append(board);
    if (vanishes_at(board.kind) || !board.crc_ok)
        return;
    switch (board.kind) {
    case BoardRequest::version:
        answer(board.kind, board.cmd, QByteArray(1, char(profile_.version)));
        break;
    case BoardRequest::capacity: {
        QByteArray payload;
        payload.append(char(profile_.extended ? 1 : 0));
        payload.append(char(profile_.capacity_kb));
        answer(board.kind, board.cmd, payload);
        break;
    }
    case BoardRequest::erase:
        memory_.fill('\xFF');
        second_memory_.fill('\xFF');
        pass_ = 1;
        answer(board.kind, board.cmd);
        break;
    case BoardRequest::end_pass:
        pass_ = 2;
        answer(board.kind, board.cmd);
        break;
    case BoardRequest::data: {
        // pass_ selects the target memory. Bytes that would land at memory_size or beyond are cut
        // off, and the acknowledgement still goes out.
        QByteArray &target = pass_ == 1 ? memory_ : second_memory_;
        for (int i = 0; i < board.data.size() && board.address + i < memory_size; ++i)
            target[board.address + i] = board.data[i];
        answer(board.kind, acknowledgement);
        break;
    }
    default:
        answer(board.kind, acknowledgement);
    }
}

bool OfflineBoardEmulator::answer(BoardRequest kind, quint8 cmd, const QByteArray &payload)
{
    // Kinds never given faults get a default entry here, and a default entry spoils nothing.
    BoardFaults &faults = faults_[kind];
    const QByteArray whole = board_reply_frame(cmd, payload);
    QByteArray reply = whole;
    // While after is positive, the reply goes out unharmed and the fault counts are left
    // untouched.
    if (faults.after > 0) {
        --faults.after;
    } else {
        if (take(faults.drop))
            return false;
        // With other_command the frame is rebuilt around cmd + 1, so its CRC covers the changed
        // byte and still holds.
        reply = board_reply_frame(take(faults.other_command) ? quint8(cmd + 1) : cmd, payload);
        if (take(faults.bad_crc))
            reply[reply.size() - 3] = char(reply[reply.size() - 3] + 1);
        if (take(faults.no_end_byte))
            reply[reply.size() - 1] = '\x15';
    }
    // The 46 B9 header is added after the faults are applied, so no fault touches it.
    outbox_.append(profile_.reply_header ? reply_header + reply : reply);
    // The result compares against the unharmed frame; a dropped reply has already returned false.
    return reply == whole;
}

void OfflineBoardEmulator::write_pending()
{
    if (outbox_.isEmpty())
        return;
    // A partial write leaves the remaining bytes for the next time poll() reports POLLOUT.
    const ssize_t written = ::write(line_.master(), outbox_.constData(), size_t(outbox_.size()));
    if (written > 0)
        outbox_.remove(0, written);
}
