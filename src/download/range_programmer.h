#pragma once
#include "download/program_span.h"
#include "download/stage_outcome.h"
#include "records/download_plan.h"

#include <QByteArray>
#include <QString>

class DownloadChoices;
class FileBuffers;
class McuCatalogue;
class MessagePane;
class OptionByteEngine;
class ProgressDisplay;
class SerialLink;
struct DownloadState;
struct FormFlags;
struct MCU_info;
struct MCU_status;

// The range plan of a download and the programming stage: it plans the address ranges the
// erase reads, chooses per family which range of which image to write, and writes it page by
// page in data frames that the boot loader acknowledges with their data sum. A failed page is
// sent again, marked as re-sent, up to six attempts; the progress bar and its label show how
// far it got.
class RangeProgrammer {
public:
    // Everything must outlive the programmer. link carries the frames; catalogue gives the
    // flash page size of the model last looked up; choices the model box's text; flags the
    // stop request.
    RangeProgrammer(SerialLink &link, MCU_status &chip_status, DownloadState &state,
                    FileBuffers &files, const MCU_info &selected_MCU,
                    const McuCatalogue &catalogue, OptionByteEngine &options,
                    MessagePane &textMsg, const DownloadChoices &choices,
                    ProgressDisplay &progress, const FormFlags &flags);

    // The plan the erase follows.
    const download_plan &download_range() const { return download_range_; }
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

    // The programming stage: done when every page was acknowledged; a failure or a stop has
    // been reported.
    StageOutcome program_flash();
    // Writes the bytes first to last of image page by page, cut to limit. split: a page takes
    // several frames.
    StageOutcome program_range(bool split, const QByteArray &image, qint32 first, qint32 last,
                               qint32 limit = no_limit);
    // Sends the bytes first to last of image in data frames (at most packet_size bytes each;
    // only the first carries resend): done when every frame was acknowledged, stopped when a
    // stop came, failed at the first frame that was not acknowledged.
    StageOutcome send_range(bool split, qint32 first, qint32 last, bool resend,
                            const QByteArray &image);

private:
    // The span of the selected family with every limit that applies to this chip.
    ProgramSpan planned_span();
    // The boot firmware's size limit for this chip (reading the boot size from the
    // firmware version when the status frame did not carry it).
    qint32 firmware_size_limit();
    qint16 page_size() const;
    // Scales the bar for the range: bytes, or 256-byte units beyond address 32767.
    void scale_progress(qint32 first, qint32 last);
    // Shows that programming reached end (the bar's value only within its scale) and the
    // kilobytes written since first.
    void show_progress(qint32 first, qint32 end, bool in_units);
    // Two beeps were given: the lines and the note of a range cut to limit.
    void report_cut(qint32 limit);
    // Two beeps, the lines and the note of file bytes the span does not write.
    void report_left_out();

    SerialLink &link_;
    MCU_status &chip_status_;
    DownloadState &state_;
    FileBuffers &files_;
    const MCU_info &selected_MCU_;
    const McuCatalogue &catalogue_;
    OptionByteEngine &options_;
    MessagePane &textMsg_;
    const DownloadChoices &choices_;
    ProgressDisplay &progress_;
    const FormFlags &flags_;
    download_plan download_range_;
    qint32 bar_min_ = 0; // the bar's scale as last set
    qint32 bar_max_ = 1;
};
