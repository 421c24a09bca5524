/*
 * Holds the offline download board's three help pages as title and text pairs and shows them in
 * order through the prompter. The first page covers loading an application onto the board from the
 * PC. The second covers programming chips with the board alone. The third gives what the LED
 * patterns mean. Each page is built from a list of UTF-8 lines by page.
 */
#include "offline/board_help.h"
#include "platform/prompter.h"

#include <QStringList>

#include <initializer_list>

namespace {

// One page: its lines are joined by CR LF, with no line break after the last.
BoardHelpPage page(const char *title, std::initializer_list<const char *> lines)
{
    QStringList texts;
    for (const char *line : lines)
        texts.append(QString::fromUtf8(line));
    // Empty entries in the list become blank lines inside the text; the text ends right after the
    // last line, with no CR LF.
    return {QString::fromUtf8(title), texts.join(QStringLiteral("\r\n"))};
}

} // namespace

QVector<BoardHelpPage> board_help_pages()
{
    // The order of this list is the order the pages are shown. The LED rows on the third page are
    // lined up with spaces, so how their columns look depends on the font the prompter uses.
    return {
        // Loading the board from the PC.
        page("脱机下载板下载帮助, 第一页，共三页",
             {
                 "1  功能: 脱机下载板可脱离计算机进行下载工作 , 用于批量生产或现场升级应用程序。使用时",
                 "    必须先将应用程序下载到脱机下载板 , 再由脱机下载板下载到目的单片机中。",
                 "1.1 应用范围:QVX32/WN8xxJK/JT+系列单片机、2.0以上固件版本。",
                 "    脱机下载板固件版本 V1.4 可下载的用户程序最高地址 <= 0CBFFH(51K), 其他版本请看产品使用说明。",
                 "2   将应用程序下载到脱机下载板",
                 "2.1 在计算机上运行 V2.9 Bate8 以上版本的 QVX-ISP.EXE 下载程序。",
                 "2.2 选择单片机型号: 您使用哪种QVX单片机就选择那种QVX单片机型号。",
                 "2.3 打开文件、正确设置步骤3、4 的内容。",
                 "2.4 正确设置右下方卡片第 1 页“选项”中的内容。",
                 "2.5 脱机下载板上的 JP1、JP2 这两个跳线接在5V端。",
                 "2.6 拔掉脱机下载板上右下角 CN4 的2个跳线（不是JP1，JP2）, 通讯线缆连接在 USB2，暂时不要给脱机",
                 "    下载板上电，即不要按下 SW1 电源按钮。",
                 "2.7 点击右下方卡片“脱机下载”，输入脱机下载板下载数限量(1～1000000)。",
                 "2.8 点击“下载用户应用程序”按钮，出现上电提示后给下载板上电。",
                 "2.9 下载完毕后先断电，移除通讯电缆，重新接上右下角 CN4 的2个跳线。",
                 "",
                 "                                         按确定继续",
             }),
        // Programming chips with the board alone.
        page("脱机下载板下载帮助, 第二页，共三页",
             {
                 "3   脱机下载",
                 "3.1 JP1、JP2这两个跳线根据目的MCU型号接在5V或3.3V端。",
                 "3.2 将目的 MCU 放入锁紧座U1-Socket并锁紧。",
                 "3.3 从电源插座 J1 输入 9V 以上电源，不能连接任何通讯线缆。如果用下载板专用",
                 "    电缆从电脑 USB 口直接供 5V 电源，不要将 RS232 通讯插头插入电脑 RS232 插座。",
                 "3.4 按下 SW1 电源按钮即刻上电进行脱机下载。",
                 "",
                 "4  脱机下载过程中 LED 显示",
                 "4.1 下载运行正常时: 灯总是有闪烁的。下载成功后, 中间的灯长亮两端各一个灯闪烁。",
                 "",
                 "                                 按确定继续",
             }),
        // What the seven LEDs show: "*" blinks, "@" is lit steadily.
        page("脱机下载板下载帮助-发光二极管显示, 第三页，共三页",
             {
                 "正在连接                           *           *     LED 闪烁,",
                 "收到从 MCU 第一帧回应后            *         *       LED 闪烁",
                 "试测新波特率                         *     *         LED 闪烁",
                 "用新的波特率通讯成功,正在擦除AP区      * *           LED 闪烁",
                 "下载成功                           * @ @ @ @ @ *     中间5个灯长亮，两端的灯闪烁",
                 "下载中                             7个灯模拟进程条   闪烁, 每个灯代表 8K 程序",
                 "禁止下载                           @ @ @ @ @ @ @     7个灯长亮,下载限量已减为0",
                 "自检错                                         @     长亮不闪烁",
                 "连接失败                                     @       长亮不闪烁",
                 "删除 AP 区失败                             @         长亮不闪烁",
                 "下载失败                                 @           长亮不闪烁",
                 "下载选项失败                           @             长亮不闪烁",
                 "版本号过低(支持2.0以上版本)          @               长亮不闪烁",
                 "单片机型号不符                     @                 长亮不闪烁",
             }),
    };
}

void com_TJXZ_help_Click(Prompter &prompter)
{
    // Each page is its own inform call with its title, one call per page, in the order
    // board_help_pages returns them.
    for (const BoardHelpPage &page : board_help_pages())
        prompter.inform(page.text, page.title);
}
