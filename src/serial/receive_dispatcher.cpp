#include "serial/receive_dispatcher.h"
#include "serial/checksums.h"

namespace {

constexpr quint8 end_byte = 0x16;
} // namespace

// The bytes of one receive event, read one at a time or all at once as the port would hand
// them over.
class ReceiveDispatcher::Input {
public:
    explicit Input(const QByteArray &bytes) : bytes_(bytes) {}
    bool waiting() const { return at_ < bytes_.size(); }
    quint8 read_one() { return waiting() ? quint8(bytes_[at_++]) : 0; }
    QByteArray read_all()
    {
        const QByteArray rest = bytes_.mid(at_);
        at_ = bytes_.size();
        return rest;
    }
    // Hands back bytes taken with read_all that are to be read again.
    void put_back(const QByteArray &bytes)
    {
        bytes_ = bytes;
        at_ = 0;
    }

private:
    QByteArray bytes_;
    qsizetype at_ = 0;
};

void ReceiveDispatcher::MSComm1_OnComm(const QByteArray &input)
{
    if (input.isEmpty())
        return; // a receive event brings at least one byte
    Input in(input);
    if (DEMO_frames)
        DEMO_mode(in);
    else
        default_mode(in);
}

void ReceiveDispatcher::begin_download_receive()
{
    DEMO_frames = true;
}

void ReceiveDispatcher::stop_download_receive()
{
    DEMO_frames = false;
}

void ReceiveDispatcher::get_receive_frame(qint32 &count, ReceiveBuffer &frame) const
{
    count = rx_count;
    frame = rx_buffer;
}

void ReceiveDispatcher::clear_comm_buffers()
{
    rx_count = 0;
    reply_OK = false;
    header1_seen = false;
}

void ReceiveDispatcher::reset()
{
    reply_OK = false;
    DEMO_reply_OK = false;
    rx_count = 0;
    header1_seen = false;
    header2_seen = false;
}

void ReceiveDispatcher::append(const QByteArray &bytes, qsizetype from)
{
    for (qsizetype i = from; i < bytes.size(); ++i) {
        // Beyond the buffer a byte is counted, not stored.
        if (rx_count >= 0 && rx_count < rx_buffer_size)
            rx_buffer[rx_count] = quint8(bytes[i]);
        ++rx_count;
    }
}

int ReceiveDispatcher::declared_length(int len_at) const
{
    // A length from an earlier frame must not judge this one: it counts once it has come.
    if (rx_count < len_at + 2)
        return 0;
    return rx_buffer[len_at] * 256 + rx_buffer[len_at + 1];
}

// --- Boot loader and offline board.

void ReceiveDispatcher::default_mode(Input &in)
{
    for (;;) {
        if (header_sync && rx_count == 0 && !(header1_seen && header2_seen)) {
            const quint8 byte = in.read_one();
            if (!header1_seen) {
                if (byte == 0x46) {
                    header1_seen = true;
                    header2_seen = false;
                }
            } else if (byte == 0xB9) {
                header2_seen = true;
            } else {
                header1_seen = false;
                header2_seen = false;
            }
            if (in.waiting())
                continue;
            return;
        }

        QByteArray bytes = in.read_all();
        if (!expect_reply)
            return;
        if (rx_count == 0) {
            const qsizetype start = bytes.indexOf('\x68');
            bytes = start < 0 ? QByteArray() : bytes.mid(start);
        }
        const qint32 count_before = rx_count;
        append(bytes);

        const int len = declared_length(1);
        if (len > rx_buffer_size) {
            // A frame longer than the buffer can never be checked.
            reset();
            return;
        }
        if (len > 0 && rx_count >= len) {
            check_default_frame(len);
            if (reply_OK || rx_count != 0)
                return; // a good frame (or a CRC frame kept for its sender) keeps what follows
            // A frame dropped by its check takes only its own bytes: one that came right
            // behind it in the same read (a chip greeting again after a damaged status frame)
            // is looked at on its own. Dropping it too would leave the sync waiting for a
            // greeting the chip, already synced, never sends again.
            const qsizetype frame_bytes_here = qMax<qsizetype>(1, len - count_before);
            in.put_back(bytes.mid(frame_bytes_here));
            if (!in.waiting())
                return;
            continue;
        }
        if (!in.waiting())
            return;
    }
}

void ReceiveDispatcher::check_default_frame(int len)
{
    if (rx_buffer[len - 1] != end_byte) {
        rx_buffer[0] = 0;
        rx_count = 0;
        reset();
        return;
    }
    if (CRC_mode) {
        const auto crc = CRC16_table(rx_buffer.data(), rx_buffer_size, 0, qMax(len - 3, 0));
        if (len >= 3 && rx_buffer[len - 3] == crc[0] && rx_buffer[len - 2] == crc[1])
            reply_OK = true;
        else
            Timer2_expired = true; // the collected bytes stay until the next sender clears them
        return;
    }
    if (len >= 2 && rx_buffer[len - 2] == byte_sum8(rx_buffer.data(), rx_buffer_size, 0, len - 2)) {
        reply_OK = true;
        header1_seen = false;
        header2_seen = false;
        return;
    }
    Timer2_expired = true;
    reset();
}

// --- ISP-DEMO program.

void ReceiveDispatcher::DEMO_mode(Input &in)
{
    for (;;) {
        if (rx_count == 0 || rx_count == 1) {
            const quint8 byte = in.read_one();
            if (rx_count == 0 && byte == 0x5A) {
                rx_buffer[0] = byte;
                rx_count = 1;
            } else if (rx_count == 1) {
                if (byte == 0xA5) {
                    rx_buffer[1] = byte;
                    rx_count = 2;
                } else {
                    rx_count = 0; // the 5A goes with it
                }
            }
            if (in.waiting())
                continue;
            return;
        }

        append(in.read_all());
        const int len = declared_length(2);
        if (len > rx_buffer_size) {
            reset();
            return;
        }
        if (len > 0 && rx_count >= len) {
            if (rx_buffer[len - 1] != end_byte) {
                clear_comm_buffers();
                rx_buffer[0] = 0;
                rx_count = 0;
                reset();
                return;
            }
            qint32 sum = 0;
            for (int i = 0; i <= len - 4; ++i)
                sum += rx_buffer[i];
            if (len >= 3 && rx_buffer[len - 3] == sum / 256 && rx_buffer[len - 2] == sum % 256)
                DEMO_reply_OK = true; // the collected bytes stay for the reader
            else
                reset();
            return;
        }
        if (!in.waiting())
            return;
    }
}
