#pragma once
#include "records/option_bytes.h"

#include <QByteArray>
#include <QList>
#include <QtGlobal>

class ControlAccess;
class MessagePane;
class OptionByteEngine;
class SerialLink;
struct MCU_info;
struct MCU_status;

// Writes the option bytes of the panel into the chip after its program: one option frame
// (command 8D) of the family's layout, acknowledged by the boot loader, then read back
// through the information request and, for families 2, 3, 4 and 6, compared with what was
// sent. A chip that already holds the wanted bytes is not written. The outcome for the run is
// the link's reply_OK: true lets the download go on, false ends it.
class OptionWriter {
public:
    // Everything must outlive the writer. controls gives txtDevice and the double-speed
    // button Option0(0).
    OptionWriter(SerialLink &link, MCU_status &chip_status, const MCU_info &selected_MCU,
                 OptionByteEngine &options, MessagePane &textMsg, ControlAccess &controls);

    // The whole option write for the selected family; families 1 and 5 send nothing and
    // leave reply_OK as it was.
    void write_options();
    // Family 0's option byte: 0x40 (0x20 for the BKH models), 0x08 added when Option0(0)
    // chooses double speed; 255 for every other family.
    qint16 get_family0_option_byte() const;
    // Three beeps, "Config option are error! / 设置选项失败。", reply_OK false.
    void show_config_option_error();

private:
    void write_family0();
    void write_family2();
    // Families 3, 4 and 6: the chip answers 80 (accepted), 81 (send again) or anything else.
    void write_acknowledged(const QList<int> &elements, int oscillator_byte);
    // One attempt: the receive state cleared, the frame sent, its own acknowledgement awaited.
    void attempt(const QByteArray &frame, int timeout_ms);
    // The chip reports the wanted value for every element.
    bool chip_holds(const QList<int> &elements, const OptionByteColumn &wanted) const;
    // The option bytes of elements, in that order, as the frame carries them.
    static QByteArray bytes_of(const QList<int> &elements, const OptionByteColumn &wanted);
    // Skips the write: the chip holds the bytes already; the exchange is closed.
    void skip_write();
    // How long family 0 waits for its acknowledgement at the port's rate.
    int family0_ack_timeout(const QByteArray &frame) const;
    bool double_speed_chosen() const;
    void report(const QString &line);

    SerialLink &link_;
    MCU_status &chip_status_;
    const MCU_info &selected_MCU_;
    OptionByteEngine &options_;
    MessagePane &textMsg_;
    ControlAccess &controls_;
};
