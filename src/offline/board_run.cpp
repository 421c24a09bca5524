// The offline board run: the checks before the line, the connection and the image.
#include "offline/board_run.h"
#include "buffers/file_buffers.h"
#include "download/operation_stop.h"
#include "offline/board_choices.h"
#include "offline/board_image.h"
#include "offline/pass_plan.h"
#include "options/option_byte_engine.h"
#include "platform/hex_text.h"
#include "platform/message_pane.h"
#include "platform/operation_guard.h"
#include "platform/progress_display.h"
#include "platform/prompter.h"
#include "records/form_flags.h"
#include "records/mcu_info.h"
#include "serial/serial_link.h"

namespace {

const QString CRLF = QStringLiteral("\r\n");
// 115200 Bd, no parity, 8 data bits, 1 stop bit.
const QString board_settings = QStringLiteral("115200,n,8,1");

constexpr int link_command = 0x80;
constexpr int link_parameter = 0xF3;
constexpr int link_exchanges = 11;
// Each of the eleven link exchanges is tried up to 201 times while the pane asks for the board's
// power.
constexpr int link_tries = 201;
constexpr int version_query = 0x0C;
constexpr int capacity_query = 0x0E;
constexpr int query_tries = 4;

} // namespace

BoardRun::BoardRun(SerialLink &link, OperationStop &stop, FileBuffers &files,
                   const MCU_info &selected_MCU, McuCatalogue &catalogue, OptionByteEngine &options,
                   const BoardChoices &choices, MessagePane &textMsg, Prompter &prompter,
                   ProgressDisplay &progress, FormFlags &flags)
    : link_(link), stop_(stop), files_(files), selected_MCU_(selected_MCU), catalogue_(catalogue),
      options_(options), choices_(choices), textMsg_(textMsg), prompter_(prompter),
      progress_(progress), flags_(flags)
{
}

void BoardRun::comTJXZ_Click()
{
    OperationScope operation(flags_.operation);
    // began() is false when another operation already holds flags_.operation; the run then does
    // nothing.
    if (!operation.began())
        return; // another operation drives the port
    TJXZ_download();
}

void BoardRun::TJXZ_download()
{
    if (hooks.imgOpen_Click)
        hooks.imgOpen_Click(0);
    textMsg_.clear();
    progress_.hide_progress_bar(); // a stopped run left its bar and kilobytes standing
    if (!files_.file_loaded) {
        prompter_.inform(QStringLiteral("    Please open file./请打开文件。    "));
        return;
    }
    // What the image cannot take is refused before the board is contacted.
    BoardImageInput input = image_input();
    if (const QString refusal = board_image_refusal(input, catalogue_); !refusal.isEmpty()) {
        prompter_.inform(refusal);
        stop_.comStop_Download_Click();
        return;
    }
    if (hooks.set_ui_state)
        hooks.set_ui_state(UiState::running);
    link_.set_CRC_mode(true);
    // Port and handshake, then capacity, then version, stopping at the first failure, which has
    // already reported itself. CRC mode is switched off again on every exit from here on.
    if (!TJXZ_open_port() || !TJXZ_read_capacity() || !TJXZ_read_version()) {
        link_.set_CRC_mode(false);
        stop_.comStop_Download_Click();
        return;
    }
    textMsg_.append_text(CRLF + QStringLiteral("Connect OK. / 连接成功。") + CRLF);
    textMsg_.scroll_to_end();
    enable_stop(false); // no stop while the image is built

    // The capacity as reported; build_board_image lowers it to the family ceiling, and the lowered
    // value is stored back below.
    input.capacity = board_info.capacity;
    const BoardImage image = build_board_image(input, catalogue_);
    for (const QString &notice : image.message_boxes)
        prompter_.inform(notice);
    if (image.outcome != BoardImageOutcome::built) {
        // The serial numbers would overflow within the limit.
        stop_.comStop_Download_Click();
        link_.set_CRC_mode(false);
        report_stop();
        return;
    }
    // Stored back lowered, so the board record holds the capacity the image was built for.
    board_info.capacity = image.capacity;
    append(image.pane_lines);
    enable_stop(true);

    // A board that would get the program with a hole is not erased.
    const BoardPassPlan plan = board_pass_plan(board_version, board_info.extended);
    // Checked against the last placed address before any erase, so a refused plan leaves the board
    // untouched.
    if (const QStringList refusal = pass_plan_refusal(plan, image.last_program_address);
        !refusal.isEmpty()) {
        append(refusal);
        link_.set_CRC_mode(false);
        stop_.comStop_Download_Click();
        return;
    }
    TJXZ_erase_and_download(image, plan);
    // Whatever TJXZ_erase_and_download reported, CRC mode is switched off and the stop routine
    // ends the run.
    link_.set_CRC_mode(false);
    stop_.comStop_Download_Click();
}

BoardImageInput BoardRun::image_input() const
{
    BoardImageInput input;
    input.selected_MCU = selected_MCU_;
    input.model_box_text = choices_.model_box_text();
    input.program = files_.AP_file.buffer;
    input.program_end = files_.AP_file.buffer_end;
    input.serial_numbers = choices_.serial_numbers();
    // Recalculated first, so column 0 carries the current option settings.
    options_.calculate_option_bytes();
    input.option_bytes = options_.OptionBytes[0];
    input.download_max_text = choices_.download_max_text();
    return input;
}

bool BoardRun::TJXZ_open_port()
{
    enable_stop(true);
    QString reason;
    if (!link_.open_board_port(board_settings, reason)) {
        append({QStringLiteral("Open COM port is failure!"),
                QStringLiteral("The COM port opened by another Program or no the COM port."),
                reason, QString(), QStringLiteral("打开串口失败!"),
                QStringLiteral("串口已被其它程序打开或不存在。")});
        return false;
    }
    textMsg_.set_text(QStringLiteral("We are connecting ... "));
    append({QStringLiteral("正在连接..."), QStringLiteral("Please turn power on."),
            QStringLiteral("请给脱机下载板上电。")});
    textMsg_.append_text(CRLF);
    textMsg_.scroll_to_end();

    // TJXZ_handshake returns true on failure; the stop flag is checked first so that a stop is not
    // reported as a lost connection.
    const bool failed = TJXZ_handshake(timing.link_reply_ms, link_parameter);
    if (flags_.stop_download) {
        report_stop();
        return false;
    }
    if (failed) {
        report_no_connection();
        return false;
    }
    return true;
}

bool BoardRun::TJXZ_handshake(int timeout_ms, int param)
{
    // The board must answer the sync before any link exchange is tried.
    if (!link_.sync_with_board(timing.sync_cycle_ms, timing.sync_limit_ms).answered())
        return true;
    // All eleven 80/F3 exchanges must be answered; the first silent one fails the handshake.
    for (int exchange = 0; exchange < link_exchanges; ++exchange)
        if (!command(link_command, timeout_ms, param, link_tries).answered())
            return true;

    board_version = QStringLiteral("0");
    // A reply counts as the version only when byte 3 echoes the 0x0C query.
    const auto is_version = [](const ExchangeResult &reply) {
        return reply.at(3) == version_query;
    };
    // Up to four tries; command may still return an answered reply that is_version rejected, so
    // the check below tests it again.
    const ExchangeResult version =
        command(version_query, timing.version_reply_ms, 0, query_tries, is_version);
    // Connected from here, whether the version came or not.
    if (flags_.stop_download || !version.answered() || !is_version(version))
        return false;
    board_version = hex2(version.at(4)); // "14" is version 1.4
    const QString shown = board_version.left(1) + QLatin1Char('.') + board_version.mid(1, 1);
    textMsg_.append_text(QStringLiteral("Version: ") + shown + CRLF
                         + QStringLiteral("脱机下载固件版本号: ") + shown + CRLF);
    textMsg_.scroll_to_end();
    return false;
}

bool BoardRun::TJXZ_read_capacity()
{
    ExchangeResult reply;
    if (!query(capacity_query, reply))
        return false;
    // Byte 5 counts kilobytes, so 60 gives 61440 bytes; any non-zero byte 4 marks the board as
    // extended.
    board_info.capacity = reply.at(5) * 1024;
    board_info.extended = reply.at(4) != 0;
    return true;
}

bool BoardRun::TJXZ_read_version()
{
    // Cleared first, so an unanswered query leaves it empty rather than stale.
    board_info.version.clear();
    ExchangeResult reply;
    if (!query(version_query, reply))
        return false;
    board_info.version = hex2(reply.at(4));
    return true;
}

bool BoardRun::query(int cmd, ExchangeResult &reply)
{
    reply = command(cmd, timing.query_reply_ms, 0, query_tries);
    // The stop is checked before the answer, so a stopped query reports the stop instead of a lost
    // connection.
    if (flags_.stop_download) {
        report_stop();
        return false;
    }
    if (!reply.answered()) {
        report_no_connection();
        return false;
    }
    return true;
}

ExchangeResult BoardRun::command(int cmd, int timeout_ms, int param, int tries,
                                 const std::function<bool(const ExchangeResult &)> &taken)
{
    ExchangeResult reply;
    // Ends on a stop, on an answered reply the taken test accepts, or after tries attempts; the
    // last reply is returned in each case.
    for (int attempt = 0; attempt < tries && !flags_.stop_download; ++attempt) {
        reply = link_.send_command(cmd, timeout_ms, param);
        if (reply.answered() && (!taken || taken(reply)))
            break;
    }
    return reply;
}

void BoardRun::report_no_connection()
{
    append({QStringLiteral("Communication is failure!"), QStringLiteral("连接失败。")});
    link_.close_COM_port();
}

void BoardRun::report_stop()
{
    link_.report_stop(1, {QStringLiteral("Operation is stop."), QStringLiteral("操作被停止.")});
    // The stop routine runs after the link's stop report; callers return right after, sending
    // nothing more.
    stop_.comStop_Download_Click();
}

void BoardRun::append(const QStringList &lines)
{
    for (const QString &line : lines)
        textMsg_.append_line(line);
    // One scroll after all the lines, not one per line.
    textMsg_.scroll_to_end();
}

void BoardRun::enable_stop(bool enabled)
{
    if (hooks.enable_stop)
        hooks.enable_stop(enabled);
}
