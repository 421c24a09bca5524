#pragma once
#include "emulators/isp_demo_frames.h"
#include "emulators/pty_line.h"

#include <QByteArray>
#include <QList>
#include <QString>

#include <atomic>
#include <mutex>
#include <optional>
#include <thread>

// How the B5 answer misbehaves.
enum class B5Fault {
    none,
    short_answer, // the option byte left out: 11 bytes, sum right
    bad_sum,      // the whole answer, its sum off by one
};

// An ISP-DEMO program resident in the user's application, on the far end of a
// pseudo-terminal and served from a thread of its own. It answers B0 (connect), B5 (its model
// code and the chip's option byte), B2 (erases the application area to FF), B3 and B4 (writes
// the data at the frame's address and echoes the data's plain sum) and takes B1 without an
// answer. Frames with a wrong sum or end byte, and unknown commands, get no answer. Every
// frame and every loose byte is logged.
class IspDemoEmulator {
public:
    static constexpr int flash_size = 64 * 1024;

    explicit IspDemoEmulator(quint16 model_code = 0x4001, quint8 option_byte = 0x00);
    ~IspDemoEmulator();
    IspDemoEmulator(const IspDemoEmulator &) = delete;
    IspDemoEmulator &operator=(const IspDemoEmulator &) = delete;

    // The device the tool opens, and the settings the tool has set it to.
    QString slave_path() const { return line_.slave_path(); }
    // The line itself: its device link, when it went away, what came after.
    PtyLine &line() { return line_; }
    QString line_settings() const { return line_.settings_text(); }

    // The log and the memory: copies taken under the lock. Loose bytes that came in one go
    // at the same settings are one entry.
    QList<LineBytes> loose_bytes() const;
    QList<DemoFrame> frames() const;
    QList<DemoFrame> frames(quint8 cmd) const; // those with this command byte
    QByteArray flash() const;

    // What it answers. A silent program answers nothing at all.
    void set_model(quint16 model_code, quint8 option_byte);
    void set_silent(bool silent);
    // Answers the first B0 it gets and no B0 after it.
    void answer_only_first_B0(bool only_first);
    void set_B5_fault(B5Fault fault);
    void leave_B2_unanswered(bool unanswered);
    // The next count B3/B4 acknowledgements echo a sum off by one; -1: every one.
    void set_wrong_sums(int count);
    // The line goes away (both ends of the pseudo-terminal closed, as when the adapter is
    // unplugged) once the count-th frame with command cmd has come in, before any answer.
    void vanish_when_sent(quint8 cmd, int count = 1);

private:
    void run();
    // The calls below expect the lock held.
    void take_in(const QByteArray &bytes);
    void answer(const DemoFrame &frame);
    QByteArray B5_answer() const;
    void program(const DemoFrame &frame);
    void write_pending();

    PtyLine line_;

    mutable std::mutex mutex_;
    QByteArray flash_;
    quint16 model_code_;
    quint8 option_byte_;
    bool silent_ = false;
    bool only_first_B0_ = false;
    int B0_received_ = 0;
    B5Fault B5_fault_ = B5Fault::none;
    bool B2_unanswered_ = false;
    int wrong_sums_ = 0;
    std::optional<quint8> vanish_cmd_; // vanish_when_sent
    int vanish_count_ = 0;
    bool vanished_ = false;
    QList<LineBytes> loose_;
    QList<DemoFrame> frames_;
    DemoFrameParser parser_;
    QByteArray outbox_; // answers not yet taken by the line

    std::atomic<bool> stopping_{false};
    std::thread thread_;
};
