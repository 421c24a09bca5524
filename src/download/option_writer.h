#pragma once
#include "download/stage_outcome.h"
#include "records/option_bytes.h"
#include "serial/exchange_result.h"

#include <QByteArray>
#include <QList>
#include <QtGlobal>

class DownloadChoices;
class MessagePane;
class OptionByteEngine;
class SerialLink;
struct FormFlags;
struct MCU_info;
struct MCU_status;

// Writes the option bytes of the panel into the chip after its program: one option frame
// (command 8D) of the family's layout, acknowledged by the boot loader, then read back
// through the information request and, for families 2, 3, 4 and 6, compared with what was
// sent. A chip that already holds the wanted bytes is not written. Done lets the download go
// on; anything else has been reported and ends it.
class OptionWriter {
public:
    // Everything must outlive the writer. choices gives the model box's text and the
    // double-speed choice Option0(0); flags the stop request.
    OptionWriter(SerialLink &link, MCU_status &chip_status, const MCU_info &selected_MCU,
                 OptionByteEngine &options, MessagePane &textMsg, const DownloadChoices &choices,
                 const FormFlags &flags);

    // The whole option write for the selected family; families 1 and 5 send nothing (done).
    StageOutcome write_options();
    // Family 0's option byte: 0x40 (0x20 for the BKH models), 0x08 added when Option0(0)
    // chooses double speed; 255 for every other family.
    qint16 get_family0_option_byte() const;
    // Three beeps and "Config option are error! / 设置选项失败。": failed; when a stop was
    // requested, the stop's ending instead: stopped.
    StageOutcome show_config_option_error();

private:
    StageOutcome write_family0();
    StageOutcome write_family2();
    // Boot firmware of families 3 and 4 up to 3.6 is given 255 in option byte 3 (the
    // watchdog settings), whatever the panel says.
    bool firmware_without_watchdog_byte() const;
    // Families 3, 4 and 6: the chip answers 80 (accepted), 81 (send again) or anything else.
    StageOutcome write_acknowledged(const QList<int> &elements, int oscillator_byte);
    // One attempt: the receive state cleared, the frame sent, its own acknowledgement awaited.
    ExchangeResult attempt(const QByteArray &frame, int timeout_ms);
    // The chip reports the wanted value for every element.
    bool chip_holds(const QList<int> &elements, const OptionByteColumn &wanted) const;
    // The option bytes of elements, in that order, as the frame carries them.
    static QByteArray bytes_of(const QList<int> &elements, const OptionByteColumn &wanted);
    // Skips the write: the chip holds the bytes already; the exchange is closed.
    StageOutcome skip_write();
    // How long family 0 waits for its acknowledgement at the port's rate.
    int family0_ack_timeout(const QByteArray &frame) const;
    void report(const QString &line);

    SerialLink &link_;
    MCU_status &chip_status_;
    const MCU_info &selected_MCU_;
    OptionByteEngine &options_;
    MessagePane &textMsg_;
    const DownloadChoices &choices_;
    const FormFlags &flags_;
};
