#pragma once
#include <QByteArray>
#include <QtGlobal>

#include <array>
#include <functional>

// The two answers the assistant gives a debug monitor on the chip.
enum class DebugCommand : quint8 {
    acknowledge = 0x50, // a frame whose sum holds: FE AA 50 FA
    resend = 0x52,      // a frame stayed incomplete, broken or wrong: FE AA 52 FC
};

// The four bytes of an answer: FE, AA, the code, and AA + code modulo 256.
QByteArray debug_command_frame(DebugCommand code);

// What the assembler does to the world: write an answer to the port, and run the resend
// timer TimerDebug (one second; its tick calls TimerDebug_Timer). All three must be set.
struct DebugMonitorLine {
    // Writes raw bytes to the assistant's port; a failure is the port's business.
    std::function<void(const QByteArray &)> write;
    // Starts the one-second countdown afresh from now, also when it runs already.
    std::function<void()> start_resend_timer;
    std::function<void()> stop_resend_timer;
};

// Finds a debug monitor's frames in the assistant's terminal stream and answers them.
//
// On the line a frame is A5 5A, then the frame proper: AA, its length L (big-endian, AA
// through the sum byte), the type, a payload and the low byte of the sum of the bytes before
// it. A frame whose sum holds is acknowledged at once; one that stays incomplete, broken or
// wrong for one second of silence is dropped with a resend request, and so up to three times.
// Frames are only tested and answered, never interpreted. While the answers are silenced
// (che_disable_Debug_SFR_232 ticked, as at every start) nothing is written, but frames are
// assembled, tested and dropped all the same.
//
// The state lasts across receive events until reset(), which the assistant calls when it
// lets go of its port, so no resend request is written into another run's exchange.
class DebugFrameAssembler {
public:
    static constexpr int rx_buffer_size = 2101;
    // A frame proper of more held bytes than this is discarded unanswered.
    static constexpr int frame_limit = 1099;
    static constexpr int resend_period_ms = 1000;
    static constexpr int max_retries = 3;

    explicit DebugFrameAssembler(DebugMonitorLine line);

    // che_disable_Debug_SFR_232: ticked silences both answers.
    void set_answers_silenced(bool silenced) { answers_silenced_ = silenced; }

    // One receive event: every byte that was waiting at the port, in one read.
    void receive(const QByteArray &read);
    // The resend timer's tick.
    void TimerDebug_Timer();
    // Back to searching with nothing held, the resend timer stopped.
    void reset();

    // What is held of the frame in progress, for tests and diagnostics.
    bool collecting() const { return header2_seen_; }
    qint32 rx_count() const { return rx_count_; }

private:
    void append(const QByteArray &read, qsizetype from);
    // L once the length field is held, else 0: a length from an earlier frame never counts.
    int frame_length() const;
    // A complete frame: true when its sum holds (then it is acknowledged and dropped).
    bool check_frame(int length);
    void drop_frame();
    // Unless the answers are silenced, send_debug_command.
    void answer(DebugCommand code);
    // Writes the answer's four bytes; not counted as sent by the user.
    void send_debug_command(DebugCommand code);

    DebugMonitorLine line_;
    bool answers_silenced_ = true;
    std::array<quint8, rx_buffer_size> rx_buffer_{};
    qint32 rx_count_ = 0;
    bool header1_seen_ = false; // an A5 came
    bool header2_seen_ = false; // the 5A after it came: collecting
    qint16 debug_retries_ = 0;
};
