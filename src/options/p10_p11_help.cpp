/*
 * Puts the fixed explanation of the P1.0/P1.1 download condition, held as UTF-8 lines, into the
 * message pane in a single call.
 */
#include "options/p10_p11_help.h"
#include "platform/message_pane.h"

#include <QStringList>

#include <iterator>

namespace {

// Seven paragraphs, a note and a closing remark; each paragraph opens with four blanks.
constexpr const char *help_lines[] = {
    "    单片机出厂时的缺省设置是“P1.0,P1.1”与下载无关，",
    "用户只需用一个 RS-232 转换器将单片机的",
    "P3.0/RxD, P3.1/TxD 连接到电脑的串口,",
    "就可以将用户程序下载到单片机的应用程序区。",
    "    如用户板在正常工作时 P3.0/RxD 上接有",
    "RS-485 或 RS-232 电路, 建议在步骤4中选择",
    "“下次冷启动 P1.0,P1.1 等于0,0才可下载”。",
    "",
    "    单片机冷启动(先停电, 再上电)后, 首先",
    "运行系统 ISP 监控程序, 监控程序首先判断",
    "是否需要 P1.0, P1.1 等于0,0 才继续执行",
    "下载流程。",
    "    如已设置该条件, 而冷启动时 P1.0, P1.1",
    "不同时为0, 监控程序立即结束, 软复位到",
    "用户应用程序区, 开始执行用户程序,",
    "不再检测下载命令。",
    "    如已设置该条件, 且 P1.0, P1.1 同时为0,",
    "单片机在 P3.0/RxD 上检测有无合法的下载",
    "命令流(几百个字节)。",
    "如有合法的下载命令流, 就进行下载;",
    "如没有, 就结束监控程序, 软复位到用户",
    "应用程序区, 开始执行用户程序。",
    "    冷启动后, 如 P3.0/RxD 上有大量杂波,",
    "监控程序会识别为非法的下载命令流, 但",
    "这会延长单片机开始执行用户程序的时间,",
    "有些用户会误以为是单片机复位时间",
    "过长。",
    "    设置该条件的好处是: 单片机冷启动后",
    "到开始执行用户程序的时间小于 50 微秒,",
    "相对于阻容(R/C)复位电路毫秒级的",
    "误差而言, 这个时间很短,",
    "可以忽略不计。",
    "",
    "注: 1 毫秒 = 1000 微秒。",
    "",
    "大多数用户使用出厂时的缺省设置,",
    "        即“P1.0,P1.1”与下载无关。",
};

// This ties the array to the 37 lines the header promises, so adding or dropping a line breaks the
// build until the two agree again.
static_assert(std::size(help_lines) == 37, "the help has 37 lines");

} // namespace

void show_P10_P11_help(MessagePane &textMsg)
{
    QStringList lines;
    // Each literal is decoded as UTF-8. Empty entries become empty lines, which separate the
    // sections.
    for (const char *line : help_lines)
        lines << QString::fromUtf8(line);
    // join puts CR LF only between lines, so nothing follows the last one. set_text replaces the
    // whole pane text.
    textMsg.set_text(lines.join(QStringLiteral("\r\n")));
}
