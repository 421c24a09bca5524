#pragma once
#include "download/program_span.h"

#include <QByteArray>
#include <QString>

class ControlAccess;
class FileBuffers;
class McuCatalogue;
class MessagePane;
class OptionByteEngine;
class SerialLink;
struct DownloadState;
struct MCU_info;
struct MCU_status;

// The range plan of a download and the programming stage: it plans the address ranges the
// erase reads, chooses per family which range of which image to write, and writes it page by
// page in data frames that the boot loader acknowledges with their data sum. A failed page is
// sent again, marked as re-sent, up to six attempts; ProgressBar1 and labKbyte show how far it
// got. Outcomes go to program_OK and the message pane.
class RangeProgrammer {
public:
    // Everything must outlive the programmer. link carries the frames and the plan
    // (download_range); catalogue gives the flash page size of the model last looked up;
    // controls reaches txtDevice, ProgressBar1 and labKbyte.
    RangeProgrammer(SerialLink &link, MCU_status &chip_status, DownloadState &state,
                    FileBuffers &files, const MCU_info &selected_MCU,
                    const McuCatalogue &catalogue, OptionByteEngine &options,
                    MessagePane &textMsg, ControlAccess &controls);

    // Empties every field of the plan.
    void clear_download_range();
    // Builds the plan afresh for the chip on the line (the run calls it for every chip).
    // True when the file reaches beyond the Block1 end the chip's firmware accepts; the run
    // warns about it itself.
    bool set_download_range();
    // The range to program holds something of the file: false, with three beeps and the
    // failure line, when nothing of it lies where this chip may be written. The run asks
    // before it erases.
    bool check_program_range();

    // The programming stage: program_OK becomes true when every page was acknowledged.
    // Every caller clears program_OK before the call.
    void program_flash();
    // Writes the bytes first to last of image page by page, cut to limit: 0 done, -1 failed or
    // stopped. split: a page takes several frames.
    qint16 program_range(bool split, const QByteArray &image, qint32 first, qint32 last,
                         qint32 limit = no_limit);
    // Sends the bytes first to last of image in data frames (at most packet_size bytes each;
    // only the first carries resend): 0 when every frame was acknowledged, -1 otherwise.
    qint16 send_range(bool split, qint32 first, qint32 last, bool resend,
                      const QByteArray &image);

private:
    // The span of the selected family with every limit that applies to this chip.
    ProgramSpan planned_span();
    // The boot firmware's size limit for this chip (reading the boot size from the
    // firmware version when the status frame did not carry it).
    qint32 firmware_size_limit();
    qint16 page_size() const;
    // Scales ProgressBar1 for the range: bytes, or 256-byte units beyond address 32767.
    void scale_progress(qint32 first, qint32 last);
    // Shows that programming reached end (the bar's value only within its scale) and the
    // kilobytes written since first.
    void show_progress(qint32 first, qint32 end, bool in_units);
    // Two beeps were given: the lines and the note of a range cut to limit.
    void report_cut(qint32 limit);

    SerialLink &link_;
    MCU_status &chip_status_;
    DownloadState &state_;
    FileBuffers &files_;
    const MCU_info &selected_MCU_;
    const McuCatalogue &catalogue_;
    OptionByteEngine &options_;
    MessagePane &textMsg_;
    ControlAccess &controls_;
    qint32 bar_min_ = 0; // ProgressBar1's scale as last set
    qint32 bar_max_ = 1;
};
