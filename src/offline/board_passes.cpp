// The offline board's erase and the passes that load its image.
#include "download/operation_stop.h"
#include "offline/board_image.h"
#include "offline/board_run.h"
#include "offline/board_transfer.h"
#include "offline/link_board_exchange.h"
#include "offline/pass_plan.h"
#include "offline/transfer_on_display.h"
#include "platform/message_pane.h"
#include "records/form_flags.h"
#include "serial/serial_link.h"

namespace {

// Command codes sent through command(): 0x84 erases, 0x86 ends a pass, and 0x80 with 0xF1 links
// the second pass.
constexpr int erase_command = 0x84;
constexpr int end_pass_command = 0x86;
constexpr int pass_link_command = 0x80;
constexpr int pass_link_parameter = 0xF1;
constexpr int pass_link_exchanges = 6;
constexpr int command_tries = 6;

const QString download_OK = QStringLiteral("Download OK. / 下载成功。");
const QStringList download_failed = {QStringLiteral("Download is failure!"),
                                     QStringLiteral("下载失败。")};
const QStringList second_pass_refused = {QStringLiteral("Erase application is failed."),
                                         QStringLiteral("下载失败。")};

} // namespace

// After every board step the stop flag is checked before that step's own result, so a stopped run
// is reported as a stop, not a failure. The caller then clears CRC mode and runs the stop routine,
// whatever happened here.
void BoardRun::TJXZ_erase_and_download(const BoardImage &image, const BoardPassPlan &plan)
{
    textMsg_.append_line(QStringLiteral("We are erasing all ..."));
    textMsg_.append_line(QStringLiteral("正在擦除全片内容..."));
    const bool erase_failed = TJXZ_erase();
    if (flags_.stop_download)
        return report_stop();
    if (erase_failed) {
        append({QStringLiteral("Erase application is failed."), QStringLiteral("擦除失败")});
        return stop_.comStop_Download_Click();
    }
    append({QStringLiteral("We are download ..."), QStringLiteral("正在下载 ...")});

    LinkBoardExchange board(link_);
    TransferOnDisplay progress(progress_);
    // One transfer object serves both passes and the same progress display.
    BoardTransfer transfer(board, progress, timing.data_reply_ms);
    const BoardPass &first = plan.first_pass;
    const TransferOutcome first_sent =
        transfer.TJXZ_program_area(image.image, first.first, first.last);
    if (flags_.stop_download)
        return report_stop();
    if (first_sent != TransferOutcome::done) {
        // A failed first pass closes the port here; the second pass closes it further down, before
        // its stop check.
        link_.beep_times(3);
        append(download_failed);
        link_.close_COM_port();
        return;
    }
    // A single-pass plan ends as soon as the first pass is done, without the end-download command.
    if (!plan.second_pass)
        return append({download_OK});

    const bool end_failed = TJXZ_end_download();
    if (flags_.stop_download)
        return report_stop();
    if (end_failed) {
        append(second_pass_refused);
        return stop_.comStop_Download_Click();
    }
    const bool linked = link_second_pass();
    if (flags_.stop_download)
        return report_stop();
    if (!linked) {
        append(second_pass_refused);
        return stop_.comStop_Download_Click();
    }
    const BoardPass &second = plan.second;
    const TransferOutcome second_sent = transfer.TJXZ_program_area(
        pass_image(second, image.image, image.program), second.first, second.last);
    // Closed before the stop check, so the port is closed on success, failure and stop alike.
    link_.close_COM_port();
    if (flags_.stop_download)
        return report_stop();
    if (second_sent == TransferOutcome::done)
        return append({download_OK});
    link_.beep_times(3);
    append(download_failed);
}

bool BoardRun::TJXZ_erase()
{
    // Up to six tries, each waiting erase_reply_ms; the flag is true only when none of them was
    // answered.
    return !command(erase_command, timing.erase_reply_ms, 0, command_tries).answered();
}

bool BoardRun::TJXZ_end_download()
{
    return !command(end_pass_command, timing.data_reply_ms, 0, command_tries).answered();
}

bool BoardRun::link_second_pass()
{
    // Six exchanges, each with up to six tries; the first exchange left unanswered ends the link
    // at once.
    for (int exchange = 0; exchange < pass_link_exchanges; ++exchange)
        if (!command(pass_link_command, timing.pass_link_reply_ms, pass_link_parameter,
                     command_tries)
                 .answered())
            return false;
    return true;
}
