#pragma once
#include "emulators/boot_loader_frames.h"
#include "emulators/pty_line.h"

#include <QByteArray>
#include <QList>

#include <atomic>
#include <map>
#include <mutex>
#include <optional>
#include <thread>

// What the emulated board reports about itself.
struct OfflineBoardProfile {
    quint8 version = 0x14;   // firmware version X.Y as the two hexadecimal digits XY
    quint8 capacity_kb = 64; // answered to 0E, in kilobytes
    bool extended = false;   // the capacity flag answered to 0E
    bool reply_header = false; // replies go out behind 46 B9
};

// The requests the board tells apart; faults are set per kind.
enum class BoardRequest { sync, link, version, capacity, erase, end_pass, pass_link, data };

// How the answers to one kind of request misbehave. Each count is of answers still to come
// (-1: every one); `after` answers go out well before the faults apply.
struct BoardFaults {
    int after = 0;
    int drop = 0;          // not sent at all
    int bad_crc = 0;       // the CRC's low byte off by one
    int no_end_byte = 0;   // 15 where the closing 16 belongs
    int other_command = 0; // the command byte off by one (CRC still right)
};

// One frame the board received.
struct BoardFrame {
    BoardRequest kind = BoardRequest::data;
    quint8 cmd = 0;
    quint8 param = 0;    // command frames: the parameter byte
    quint8 family = 0;   // command frames: the family byte
    qint32 address = 0;  // data frames
    QByteArray data;     // data frames
    bool crc_ok = false; // and the frame well formed
    int pass = 1;        // data frames: the pass they were written in
    QByteArray raw;
};

// An offline download board on the far end of a pseudo-terminal, served from a thread of its
// own. Each connection (from the start and after each power cycle) it answers the first AA
// sync byte once (again at the next AA when a fault spoiled or dropped that answer); from then on it answers command frames (46 B9 6A 00 0B Cmd family Param 36
// 01, CRC-16, 16) and data frames (46 B9 6A, L, 00 or 30, address, N, data, CRC-16, 16) whose
// CRC holds, with board replies 68, Len, Cmd, payload, CRC-16 (low byte first), 16:
// - 80/F3 (link) and 80/F1 (pass link) answered 80;
// - 0C the version, 0E the capacity flag and the capacity in KB;
// - 84 erases both memories to FF and starts at pass 1; 86 ends the first pass: later data
//   frames go to the second pass's memory, kept apart;
// - data frames are stored at their address and acknowledged 80.
// A frame whose CRC fails, or whose length disagrees with its count, gets no answer.
class OfflineBoardEmulator {
public:
    static constexpr int memory_size = 0x10000;

    explicit OfflineBoardEmulator(const OfflineBoardProfile &profile = {});
    ~OfflineBoardEmulator();
    OfflineBoardEmulator(const OfflineBoardEmulator &) = delete;
    OfflineBoardEmulator &operator=(const OfflineBoardEmulator &) = delete;

    QString slave_path() const { return line_.slave_path(); }
    // The line itself: its device link, when it went away, what came after.
    PtyLine &line() { return line_; }

    // What the board received and holds: copies taken under the lock.
    QList<BoardFrame> frames() const;
    QList<BoardFrame> frames(BoardRequest kind) const;
    QByteArray memory() const;             // written by the first pass
    QByteArray second_pass_memory() const; // written after 86
    int sync_answers() const;

    // A new connection: the next AA is answered again. The memories stay.
    void power_cycle();
    // The sync byte gets no answer (a board without power, or a wrong line).
    void set_silent_at_sync(bool silent);
    void set_faults(BoardRequest kind, const BoardFaults &faults);
    // The line goes away (both ends of the pseudo-terminal closed, as when the adapter is
    // unplugged) once the count-th request of the kind has come in (a sync byte counts as
    // one), before any answer.
    void vanish_when_sent(BoardRequest kind, int count = 1);

private:
    void run();
    // The calls below expect the lock held.
    // Counts a request of the kind against vanish_when_sent: true once the line is to go.
    bool vanishes_at(BoardRequest kind);
    void take_in(const QByteArray &bytes);
    void handle(const RequestFrame &frame);
    BoardFrame decode(const RequestFrame &frame) const;
    // Queues the answer as the kind's faults make it; true when it goes out unharmed.
    bool answer(BoardRequest kind, quint8 cmd, const QByteArray &payload = {});
    void write_pending();

    PtyLine line_;
    const OfflineBoardProfile profile_;

    mutable std::mutex mutex_;
    QList<BoardFrame> frames_;
    RequestFrameParser parser_;
    QByteArray memory_;
    QByteArray second_memory_;
    int pass_ = 1;
    bool synced_ = false;
    bool silent_at_sync_ = false;
    int sync_answers_ = 0;
    std::map<BoardRequest, BoardFaults> faults_;
    std::optional<BoardRequest> vanish_kind_; // vanish_when_sent
    int vanish_count_ = 0;
    bool vanished_ = false;
    QByteArray outbox_;

    int wake_fd_ = -1;
    std::atomic<bool> stopping_{false};
    std::thread thread_;
};

// A board reply: 68, Len (the whole frame, high byte first), cmd, payload, CRC-16 of all that
// (low byte first), 16.
QByteArray board_reply_frame(quint8 cmd, const QByteArray &payload = {});
