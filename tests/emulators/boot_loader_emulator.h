#pragma once
#include "emulators/boot_loader_frames.h"
#include "emulators/boot_loader_profile.h"
#include "emulators/pty_line.h"

#include <QByteArray>
#include <QList>
#include <QObject>

#include <atomic>
#include <chrono>
#include <deque>
#include <functional>
#include <map>
#include <mutex>
#include <optional>
#include <thread>

// The chip's memories and what its boot loader was told, which command handlers read and
// write.
struct ChipState {
    QByteArray flash;         // erased bytes are FF
    ChipOptions option_bytes; // reported in the status frame after the next power cycle
    int baud = 0;             // the rate its UART was set to (8E); 0: the one it powered up at
    int WDT_pin = -1;         // the external-watchdog pin it was told (86); -1: none yet
    int finishes = 0;         // closing commands (52) received
};

// What a command handler gets: the chip it works on and a place for its answers.
struct CommandContext {
    const BootLoaderProfile &profile;
    ChipState &chip;
    QList<QByteArray> replies; // sent in order once the handler returns
    // The rate the replies go out at; the tool hears them only while its side of the line is
    // set to (about) that rate. 0: whatever rate the line is set to.
    int reply_baud = 0;

    void reply(quint8 code, const QByteArray &payload = {})
    {
        replies.append(reply_frame(code, payload));
    }
};

// How the answers to one command misbehave. Each count is of answers still to come; -1
// means every one.
struct AnswerFaults {
    int drop = 0;        // not sent at all
    int refuse = 0;      // the code byte off by one (sum still right): the command refused, a
                         // data frame acknowledged with 81 instead of 80
    int bad_sum = 0;     // sent with the frame's sum off by one
    int bad_payload = 0; // the first payload byte off by one (sum still right): a data
                         // acknowledgement then echoes a wrong data sum
    int delay_ms = 0;    // sent this much later than the reply delay says
};

// A chip's boot loader on the far end of a pseudo-terminal, served from a thread of its own
// so the test's event loop is never blocked. After power-on it waits for two 7F in a row
// and answers once with its status frame; after that it passes every well-formed request
// frame to the handler registered for its command byte (the boot loader's commands are
// registered from the start, see boot_loader_commands.h; a test may replace any). Replies get
// 46 B9 in front when the profile's flags ask for it (never the status frame). A reply bound
// to a rate waits for the tool to set its side of the line to that rate and is lost when the
// tool does not within half a second. Everything received is logged.
class BootLoaderEmulator : public QObject {
    Q_OBJECT
public:
    static constexpr int flash_size = 128 * 1024;

    // Runs on the emulator's thread with the chip locked: it must not call back into the
    // emulator.
    using CommandHandler = std::function<void(const RequestFrame &, CommandContext &)>;

    explicit BootLoaderEmulator(const BootLoaderProfile &profile = {}, QObject *parent = nullptr);
    ~BootLoaderEmulator() override;

    // The device the tool opens.
    QString slave_path() const { return line_.slave_path(); }
    // The line itself: its device link, when it went away, what came after.
    PtyLine &line() { return line_; }
    // The rate the tool has set the line to.
    int line_baud() const { return line_.baud(); }

    void set_command_handler(quint8 cmd, CommandHandler handler);

    // The log, the memories: copies taken under the lock.
    QByteArray received_bytes() const;
    // What arrived while the chip waited for the sync (whatever an application sent it before
    // its boot loader took the line, and the sync itself), with the line's settings then.
    QList<LineBytes> bytes_before_sync() const;
    QList<RequestFrame> request_frames() const;
    QList<RequestFrame> request_frames(quint8 cmd) const; // those with this command byte
    QByteArray flash() const;
    ChipOptions option_bytes() const;

    // Back to power-on: waits for the sync again; replies not yet sent are lost.
    void power_cycle();

    // Misbehaviour. A silent chip neither syncs nor answers.
    void set_silent(bool silent);
    // The next frame sent (status or reply) carries a sum off by one.
    void corrupt_next_sum();
    // The next count status frames go out with a sum off by one, and after each the chip
    // listens for the sync again, as a chip does that greets anew after a glitch.
    void garble_greetings(int count);
    // The next greeting is preceded by a late answer with this code, as from a chip that
    // finished a command (an erase) after the tool had given up on it; the status frame
    // follows gap_ms later (0: right behind it, so both may arrive in one read).
    void answer_late_before_greeting(quint8 code, int gap_ms);
    // The line goes away (both ends of the pseudo-terminal closed, as when the adapter is
    // unplugged) once the count-th frame with command cmd has come in, before any answer.
    void vanish_when_sent(quint8 cmd, int count = 1);
    // The line goes away when the sync comes in, instead of the greeting.
    void vanish_at_sync();
    // Every sync gets a greeting, also after the first, as from a chip that starts again and
    // again.
    void greet_at_every_sync(bool on);
    // Replies go out without the 46 B9 that the status frame's flags announce.
    void omit_header(bool omit);
    // Every frame goes out this long after what caused it.
    void set_reply_delay_ms(int delay_ms);
    // The answers to cmd from now on.
    void set_answer_faults(quint8 cmd, const AnswerFaults &faults);
    // What the command handlers left in the chip's state.
    ChipState chip_state() const;
    // Both directions at the line's rate (10 bits a byte): the chip sends no faster, and takes
    // a byte the tool wrote only once the line could have carried it, instead of as fast as
    // the pipe goes.
    void set_pacing(bool on);

signals:
    // Bytes arrived (and were logged). Emitted in the thread the emulator lives in, so a
    // test waiting on the log wakes up.
    void logged();

private:
    using Clock = std::chrono::steady_clock;
    struct Pending {
        Clock::time_point due; // when its next byte may go
        QByteArray bytes;
        int baud = 0;         // the rate it goes at; 0: any
        bool started = false; // some of its bytes went already
    };

    void run();
    // The calls below expect the lock held.
    void take_in(const QByteArray &bytes);
    // Paced: bytes wait in the inbox until the line could have carried them.
    void queue_input(const QByteArray &bytes);
    void take_in_due();
    // Ten bit times at the rate the tool set; 0 unpaced.
    std::chrono::nanoseconds byte_time() const;
    // When the loop must wake up for the inbox or a reply not yet due at now, if at all.
    std::optional<Clock::time_point> next_wake(Clock::time_point now) const;
    // Answers the sync with the status frame (garbled while garble_greetings says so).
    void greet();
    void send(QByteArray frame, bool with_header, int baud = 0, int extra_delay_ms = 0);
    void answer(quint8 cmd, CommandContext &context);
    void write_due();
    bool front_due(Clock::time_point now = Clock::now()) const;
    // The front is due but bound to a rate the line is not set to (yet).
    bool front_waits_for_rate(Clock::time_point now = Clock::now()) const;

    PtyLine line_;
    const BootLoaderProfile profile_;

    mutable std::mutex mutex_;
    ChipState chip_;
    std::map<quint8, CommandHandler> handlers_;
    std::map<quint8, AnswerFaults> faults_;
    QByteArray received_;
    QList<LineBytes> before_sync_;
    QList<RequestFrame> frames_;
    RequestFrameParser parser_;
    bool synced_ = false;
    bool last_was_sync_byte_ = false;
    bool silent_ = false;
    bool corrupt_next_sum_ = false;
    int garbled_greetings_ = 0;
    std::optional<quint8> vanish_cmd_; // vanish_when_sent
    int vanish_count_ = 0;
    bool vanish_at_sync_ = false;
    bool greets_at_every_sync_ = false;
    bool vanished_ = false;
    std::optional<quint8> late_answer_; // sent ahead of the next greeting
    int late_answer_gap_ms_ = 0;
    bool header_omitted_ = false;
    int reply_delay_ms_ = 0;
    bool pacing_ = false;
    std::deque<Pending> outbox_;
    QByteArray inbox_;              // arrived from the tool, not yet through the paced line
    Clock::time_point inbox_due_{}; // when the inbox's first byte has come through
    Clock::time_point in_free_{};   // when the last byte taken in had come through

    int wake_fd_ = -1;
    std::atomic<bool> stopping_{false};
    std::thread thread_;
};
