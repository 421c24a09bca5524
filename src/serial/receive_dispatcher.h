#pragma once
#include <QByteArray>
#include <QtGlobal>

#include <array>

// The frame being assembled, indexes 0..2100; also the type of a reply's copy.
using ReceiveBuffer = std::array<quint8, 2101>;

// The receive handler of the download port and the state it keeps. Every byte from the port
// passes through MSComm1_OnComm, which assembles frames in rx_buffer, checks them and signals
// a good one through a flag. The routing flag chooses the mode: ISP-DEMO replies
// (DEMO_frames), or by default boot-loader and offline-board replies. The serial debugging
// assistant has a port and a receive path of its own (terminal/). It touches no port itself:
// whoever owns the port hands it the bytes.
class ReceiveDispatcher {
public:
    static constexpr int rx_buffer_size = 2101;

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
    bool header1_seen = false;   // 46 seen
    bool header2_seen = false;   // B9 seen
    bool DEMO_frames = false;    // routing: ISP-DEMO mode
    bool CRC_mode = false;       // offline-board replies carry a CRC-16 (set by the board link)

    // One receive event: input is every byte waiting at the port, all of which it consumes.
    void MSComm1_OnComm(const QByteArray &input);

    // Routing.
    void begin_download_receive(); // ISP-DEMO mode
    void stop_download_receive();  // back to the default mode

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

    void reset();
    void append(const QByteArray &bytes, qsizetype from = 0);
    // The declared length once the length field has arrived (its high byte at len_at), else 0.
    int declared_length(int len_at) const;
};
