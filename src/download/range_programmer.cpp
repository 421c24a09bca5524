/*
 * RangeProgrammer links the erase plan to the programming stage. set_download_range fills
 * download_range_ from the chip's status and the AP buffer's end. check_program_range and
 * program_flash both take their ProgramSpan from planned_span, which caps the family's span at the
 * boot firmware's size limit. program_flash hands the chosen image to program_range, which rounds
 * the range to pages, applies the limit and sends each page through send_range, splitting it into
 * packet_size frames when split is set. scale_progress must set bar_min_ and bar_max_ before
 * show_progress reads them for a range.
 */
#include "download/range_programmer.h"
#include "buffers/file_buffers.h"
#include "catalogue/mcu_catalogue.h"
#include "download/download_choices.h"
#include "download/download_state.h"
#include "download/range_plan.h"
#include "options/option_byte_engine.h"
#include "platform/kilobytes_text.h"
#include "platform/message_pane.h"
#include "platform/progress_display.h"
#include "platform/time_text.h"
#include "platform/vb_number.h"
#include "records/form_flags.h"
#include "records/mcu_family.h"
#include "records/mcu_status.h"
#include "serial/serial_link.h"
#include "serial/version_tables.h"

#include <QDateTime>

#include <algorithm>

namespace {

// Only these two exact model texts qualify; program_range's one-page case uses the answer to skip
// sending.
bool one_page_exempt_model(const QString &model)
{
    return model == QLatin1String("QVX32K88JT+") || model == QLatin1String("QVX32WN88JT+");
}

// Finds key in option_keys by string comparison; a key not in the list gives the list's size, one
// past its last index.
int option_key_index(const char *key)
{
    const auto found = std::find_if(option_keys.begin(), option_keys.end(),
                                    [key](const char *k) { return qstrcmp(k, key) == 0; });
    return int(found - option_keys.begin());
}

} // namespace

RangeProgrammer::RangeProgrammer(SerialLink &link, MCU_status &chip_status,
                                 DownloadState &state, FileBuffers &files,
                                 const MCU_info &selected_MCU, const McuCatalogue &catalogue,
                                 OptionByteEngine &options, MessagePane &textMsg,
                                 const DownloadChoices &choices, ProgressDisplay &progress,
                                 const FormFlags &flags)
    : link_(link),
      chip_status_(chip_status),
      state_(state),
      files_(files),
      selected_MCU_(selected_MCU),
      catalogue_(catalogue),
      options_(options),
      textMsg_(textMsg),
      choices_(choices),
      progress_(progress),
      flags_(flags)
{
}

void RangeProgrammer::clear_download_range()
{
    download_range_ = download_plan();
}

bool RangeProgrammer::set_download_range()
{
    // Computed on the first call only and reused by every later call.
    static const int clear_unused = option_key_index("Clear_Unused_AP_YES");
    // The option counts as chosen when the numeric value of its state text is above zero.
    return build_download_plan(download_range_, chip_status_, files_.AP_file.buffer_end,
                               val(options_.option_state[clear_unused]) > 0);
}

bool RangeProgrammer::check_program_range()
{
    const ProgramSpan span = planned_span();
    // A file without data counts as loaded, but its zero-filled range is nothing to write.
    const bool file_data = files_.AP_file.holds_file_data
            || (span.composite && files_.data_file.holds_file_data);
    // Both conditions must hold: some file data is loaded and the span is not empty at the current
    // page size.
    if (file_data && !span_is_empty(span, page_size()))
        return true;
    link_.beep_times(3);
    textMsg_.append_line(QStringLiteral("The program range is empty. / 下载范围内没有程序数据 (End: ")
                         + now_text() + QLatin1Char(')'));
    textMsg_.scroll_to_end();
    return false;
}

StageOutcome RangeProgrammer::program_flash()
{
    // Nothing of the file to write is a failure, never a success with nothing written.
    if (!check_program_range())
        return StageOutcome::failed;
    // Cleared here so that the note afterwards comes only from report_cut or report_left_out
    // during this run.
    state_.partial_note.clear();
    state_.program_start_time = QDateTime::currentDateTime();
    progress_.set_value(bar_min_);
    progress_.show_progress_bar();
    textMsg_.append_line(QStringLiteral("Programming.../ 正在下载... ( Begin: ") + now_text()
                         + QStringLiteral(" )"));
    textMsg_.scroll_to_end();

    const ProgramSpan span = planned_span();
    // File bytes outside the span get two beeps and the note, but programming still goes on with
    // the rest.
    if (span_leaves_bytes_out(span, selected_MCU_, files_.AP_file, files_.data_file, page_size()))
        report_left_out();
    // A composite span writes one image built from both the AP and the data file; otherwise the AP
    // buffer is written as it is.
    const QByteArray image = span.composite
            ? composite_image(selected_MCU_, files_.AP_file, files_.data_file)
            : files_.AP_file.buffer;
    const StageOutcome programmed =
            program_range(span.split, image, span.first, span.last, span.limit);
    link_.after_next_write({}); // a page's progress that no next frame showed
    if (programmed == StageOutcome::done)
        return programmed;
    // A stop flag raised while a failure was being returned is still reported and returned as a
    // stop.
    if (programmed == StageOutcome::stopped || flags_.stop_download) {
        link_.report_stop(2);
        return StageOutcome::stopped;
    }
    link_.beep_times(3);
    textMsg_.append_line(QStringLiteral("Program is failure. / 下载失败 (End: ") + now_text()
                         + QLatin1Char(')'));
    textMsg_.append_line(QStringLiteral("Try to use the lower baud. / 请尝试用稍低的波特率下载。"));
    textMsg_.scroll_to_end();
    // Here programmed is failed, reported with three beeps and the two lines.
    return programmed;
}

StageOutcome RangeProgrammer::program_range(bool split, const QByteArray &image, qint32 first,
                                            qint32 last, qint32 limit)
{
    const qint16 size = page_size();
    // last is raised to the final byte of its page before the limit is applied.
    last = page_end(last, size);
    scale_progress(first, last);
    qint32 E = programmed_end(last, size);
    // A page-rounded end past limit is cut to limit, with two beeps, a rescaled bar and the cut
    // lines.
    if (E > limit) {
        link_.beep_times(2);
        E = limit;
        scale_progress(first, E);
        report_cut(E);
    }
    // The same 32767 threshold that scale_progress uses, so show_progress's values fall on the
    // same kind of scale as the bar.
    const bool in_units = first > 32767 || E > 32767;
    // F and P are the page indexes of first and E; for example, size 512, first 0 and E 1535 give
    // F 0 and P 2, so three pages.
    const qint32 F = first / size;
    const qint32 P = E / size;
    // E lies below first's page, for example after a cut to a low limit: nothing is written, and
    // that counts as done.
    if (F > P)
        return StageOutcome::done;

    // Single page: up to three attempts, only the later ones marked as re-sent. For the two exempt
    // models with first between 2 and 32767, no frame is sent and the page counts as acknowledged.
    if (F == P) {
        const bool exempt = one_page_exempt_model(choices_.model_text()) && first >= 2
                && first <= 32767;
        for (int attempt = 0; attempt < 3; ++attempt) {
            const bool acknowledged = exempt
                    || send_range(split, first, E, attempt > 0, image) == StageOutcome::done;
            if (flags_.stop_download)
                return StageOutcome::stopped;
            if (acknowledged) {
                show_progress(first, E, in_units);
                return StageOutcome::done;
            }
        }
        // All three attempts went unacknowledged.
        return StageOutcome::failed;
    }

    progress_.show_progress_bar();
    progress_.set_value(bar_min_);
    qint32 a = first;
    // Each page runs from a to b, the last byte of page F + p, so the first page may start
    // mid-page; for example, size 512 and first 100 give 100..511, then 512..1023.
    for (qint32 p = 0; p <= P - F; ++p) {
        const qint32 b = (F + 1 + p) * size - 1;
        // Up to six attempts per page. A stop seen after any attempt ends the run as stopped, even
        // when that attempt was acknowledged.
        for (int failures = 0;;) {
            const StageOutcome sent = send_range(split, a, b, failures > 0, image);
            if (flags_.stop_download)
                return StageOutcome::stopped;
            if (sent == StageOutcome::done)
                break;
            if (++failures == 6)
                return StageOutcome::failed;
        }
        // The bar repaints once the next page's first frame is on its way, while the chip
        // writes it, rather than in the pause between two frames.
        if (p < P - F)
            link_.after_next_write([=] { show_progress(first, b, in_units); });
        else
            show_progress(first, b, in_units);
        a = b + 1;
    }
    return StageOutcome::done;
}

StageOutcome RangeProgrammer::send_range(bool split, qint32 first, qint32 last, bool resend,
                                         const QByteArray &image)
{
    // The stop check follows every frame, so a stop outranks an acknowledgement of that same
    // frame.
    const auto send = [&](qint32 address, qint32 count, bool mark) {
        const bool acknowledged =
                link_.send_data_frame(address, qint16(count), mark, image).answered();
        if (flags_.stop_download)
            return StageOutcome::stopped;
        return acknowledged ? StageOutcome::done : StageOutcome::failed;
    };
    // Unsplit: the whole range goes in one frame, its length narrowed to qint16.
    if (!split)
        return send(first, last - first + 1, resend);
    const qint32 packet = state_.packet_size;
    // A page that starts off a frame boundary goes on from the next boundary, so the first
    // frame's bytes past it go out twice, with the same values.
    for (qint32 s = first; s <= last; s = (s + packet) / packet * packet) {
        // Example with packet 128, first 100 and last 511: frames 100..227, then 128..255 (the
        // next boundary, overlapping 128..227), 256..383, and 384..511, where the condition picks
        // last - s + 1 = 128.
        const qint32 count = s + packet - 1 >= last ? last - s + 1 : packet;
        // Only the first frame of the range carries the re-sent mark.
        const StageOutcome sent = send(s, count, resend && s == first);
        // The first failure or stop ends the range immediately with that outcome.
        if (sent != StageOutcome::done)
            return sent;
    }
    return StageOutcome::done;
}

ProgramSpan RangeProgrammer::planned_span()
{
    // The firmware version text is turned into a number by val before the family's span is chosen.
    ProgramSpan span = program_span(selected_MCU_, val(chip_status_.firmware_version),
                                    files_.AP_file, files_.data_file, page_size(),
                                    state_.packet_size);
    // The tighter of the family span's own limit and the boot firmware's limit applies.
    span.limit = std::min(span.limit, firmware_size_limit());
    return span;
}

qint32 RangeProgrammer::firmware_size_limit()
{
    // A model and family without a boot size limit is not capped.
    if (!has_boot_size_limit(chip_status_.model_name, selected_MCU_.family))
        return no_limit;
    // Families with version tables whose status frame lacked the extended part get ISP_size filled
    // in from the firmware version, written into chip_status_ before it is read below.
    if (has_version_tables(selected_MCU_.family) && !chip_status_.status_ext)
        get_ISP_size_by_version(chip_status_);
    return boot_size_limit(chip_status_.ISP_size, selected_MCU_.ISP_end, link_.DEMO_frames());
}

qint16 RangeProgrammer::page_size() const
{
    // Before the catalogue has looked up any model, the selected family's page.
    if (catalogue_.page_size() > 0)
        return catalogue_.page_size();
    return flash_page_size(selected_MCU_.family);
}

void RangeProgrammer::scale_progress(qint32 first, qint32 last)
{
    // Example: first 0 and last 65535 give a scale of 0..256 in 256-byte units; first 0 and last
    // 1023 give 0..1024 in bytes.
    if (first > 32767 || last > 32767) {
        bar_max_ = last / 256 + 1;
        bar_min_ = first / 256;
    } else {
        bar_max_ = last + 1;
        bar_min_ = first;
    }
    progress_.set_scale(bar_min_, bar_max_);
}

void RangeProgrammer::show_progress(qint32 first, qint32 end, bool in_units)
{
    // In units, end + 1 is divided by 256 and rounded with halves to even: end 1535 gives 6, and
    // end 65535 gives 256, the top of the example scale above.
    const qint64 value = in_units ? round_half_even((end + 1) / 256.0) : end + 1;
    // A value beyond the scale (the 639 minimum can carry the range past it) leaves the bar
    // where it is.
    if (value >= bar_min_ && value <= bar_max_)
        progress_.set_value(qint32(value));
    // The caption counts bytes from first, not from the bar's minimum.
    progress_.set_caption(kilobytes_text(end - first + 1) + QLatin1Char('K'));
}

void RangeProgrammer::report_cut(qint32 limit)
{
    // The limit is rounded to the nearest kilobyte: 8191 gives (8191 + 511) / 1024 = 8.
    const QString N = QString::number((limit + 511) / 1024);
    textMsg_.append_line(QStringLiteral("Enable ") + N
                         + QStringLiteral("K file size for this Version firmware, your file is "
                                          "longer: the part beyond is not downloaded."));
    textMsg_.append_line(QString());
    textMsg_.append_line(QStringLiteral("Chinese:此版本固件最多可编程 ") + N
                         + QStringLiteral("K, 您的文件已超长，"));
    textMsg_.append_line(QStringLiteral("        超长部分不下载。"));
    textMsg_.append_line(QString());
    textMsg_.scroll_to_end();
    // The note stays in state_.partial_note until program_flash clears it at its next start.
    state_.partial_note = partial_download_note;
}

void RangeProgrammer::report_left_out()
{
    link_.beep_times(2);
    textMsg_.append_line(QStringLiteral("Part of the file lies where this MCU is not written "
                                        "and is not downloaded."));
    textMsg_.append_line(QStringLiteral("Chinese:文件有一部分超出此 MCU 的下载范围, 这部分不下载。"));
    textMsg_.scroll_to_end();
    // The same note as a cut range, so the run cannot tell the two causes apart from it.
    state_.partial_note = partial_download_note;
}
