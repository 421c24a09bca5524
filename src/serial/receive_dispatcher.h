#pragma once
#include "platform/form_timer.h"

#include <QByteArray>
#include <QtGlobal>

#include <array>
#include <functional>

// The frame being assembled, indexes 0..2100; also the type of a reply's copy.
using ReceiveBuffer = std::array<quint8, 2101>;

// Calls of the receive handler into the serial debugging assistant, which a later part of
// the tool provides; an empty hook is skipped.
struct DebugReceiveHooks {
    // Show a good debug-monitor frame of type 0 (registers and SFRs), 1 (internal RAM),
    // 2 (external RAM) or 3 (the 512-byte memory window) from where it lies in rx_buffer.
    std::function<void()> show_debug_SFR;
    std::function<void()> show_debug_DATA;
    std::function<void()> show_debug_XRAM;
    std::function<void()> show_debug_window;
    // Write the 4-byte command FE AA cmd sum to the monitor (50 acknowledges a frame).
    std::function<void(qint16 cmd)> send_debug_command;
    // che_disable_Debug_SFR_232 is ticked: good frames are not acknowledged. Empty: they are.
    std::function<bool()> answers_silenced;
};

// The one receive handler of the tool and the state it keeps. Every byte from the port passes
// through MSComm1_OnComm, which assembles frames in rx_buffer, checks them and signals a good
// one through a flag. The routing flags choose the mode: ISP-DEMO replies (DEMO_frames), the
// debugging assistant's stream (debug_receive), or by default boot-loader and offline-board
// replies. It touches no port itself: whoever owns the port hands it the bytes.
class ReceiveDispatcher {
public:
    static constexpr int rx_buffer_size = 2101;
    static constexpr int debug_ring_size = 20480; // positions 0..20479

    ReceiveDispatcher() = default;
    ReceiveDispatcher(const ReceiveDispatcher &) = delete;
    ReceiveDispatcher &operator=(const ReceiveDispatcher &) = delete;

    // Receive state. The exchanges clear it before they send and read it after their wait.
    ReceiveBuffer rx_buffer{};
    qint32 rx_count = 0;         // bytes collected, also those beyond index 2100
    bool reply_OK = false;       // a boot-loader or offline-board reply passed its checks
    bool DEMO_reply_OK = false;  // an ISP-DEMO reply passed its checks
    bool Timer2_expired = false; // a boot-loader or offline-board reply failed its check
    bool expect_reply = false;   // set by the exchanges; while false boot-loader input is dropped
    bool header_sync = false;    // boot-loader replies come behind 46 B9 (set by the handshake)
    bool header1_seen = false;   // 46 (A5 in the assistant mode) seen
    bool header2_seen = false;   // B9 (5A) seen
    bool DEMO_frames = false;    // routing: ISP-DEMO mode
    bool debug_receive = false;  // routing: assistant mode
    bool CRC_mode = false;       // offline-board replies carry a CRC-16 (set by the board link)

    // The assistant's terminal ring: this handler writes at ring_write, the display reads at
    // ring_read; equal means empty.
    std::array<quint8, debug_ring_size + 1> debug_ring{};
    qint32 ring_read = 0;
    qint32 ring_write = 0;
    qint32 receive_count = 0;  // bytes received in the assistant mode
    qint16 debug_retries = 0;  // resend requests left for a debug-monitor frame

    // The debug-monitor frame time-out and the terminal display tick; the assistant connects
    // their ticks (TimerDebug_Timer, display_debug_receive).
    FormTimer TimerDebug{1000};
    FormTimer TimerDebugDisplay{35};

    DebugReceiveHooks debug_hooks;

    // One receive event: input is every byte waiting at the port, all of which it consumes.
    void MSComm1_OnComm(const QByteArray &input);

    // Routing: each sets both flags.
    void begin_download_receive(); // ISP-DEMO mode
    void stop_download_receive();  // back to the default mode
    void begin_debug_receive();    // assistant mode
    void stop_debug_receive();     // back to the default mode

    // Hands a reply to its reader: the bytes collected and a copy of the whole buffer.
    void get_receive_frame(qint32 &count, ReceiveBuffer &frame) const;

    // Empties the default-mode receive state before a frame is sent: rx_count 0, reply_OK and
    // header1_seen false. The port's owner flushes the port as well.
    void clear_comm_buffers();

private:
    class Input;

    void default_mode(Input &input);
    void check_default_frame(int len);
    void DEMO_mode(Input &input);
    void debug_mode(Input &input);
    void debug_parse(const QByteArray &bytes);
    void check_debug_frame(int len);
    void put_into_ring(const QByteArray &bytes);

    void reset();
    void append(const QByteArray &bytes, qsizetype from = 0);
    // The declared length once the length field has arrived (its high byte at len_at), else 0.
    int declared_length(int len_at) const;
};
