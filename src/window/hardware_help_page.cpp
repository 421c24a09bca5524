/*
 * Builds the hardware-help page. A fixed table of lines gives each point in Chinese, then in
 * English, with empty entries between points. The lines are joined into one read-only plain-text
 * control, which a vertical layout with small margins stretches over the page.
 */
#include "window/hardware_help_page.h"
#include "platform/design_controls.h"

#include <QPlainTextEdit>
#include <QVBoxLayout>

namespace {

// Each point in Chinese, then in English.
const char *const help_lines[] = {
    "串口接线 (USB 转串口转换器) / Serial wiring (USB-serial adapter)",
    "",
    "1. 收发交叉: 单片机 P3.1/TxD 接转换器 RXD, 单片机 P3.0/RxD 接转换器 TXD。",
    "Cross the lines: the chip's P3.1/TxD to the adapter's RXD, the chip's P3.0/RxD to the "
    "adapter's TXD.",
    "",
    "2. 共地: 单片机 GND 接转换器 GND。",
    "Common ground: the chip's GND to the adapter's GND.",
    "",
    "3. 电平: 转换器的 I/O 电压须与单片机的电源电压相同。RS-232 电平不可直接接单片机引脚, "
    "须经电平转换。",
    "Logic level: the adapter's I/O voltage must match the chip's supply voltage. Never put "
    "RS-232 levels on the chip's pins directly; use a level converter.",
    "",
    "4. 下载 (ISP): 先点 \"Download/下载\", 再给单片机上电 (先断电, 再上电: 冷启动)。"
    "单片机只在刚上电时等待下载命令。",
    "Download (ISP): click \"Download/下载\" first, then power the chip up (off, then on: a "
    "cold start). The boot loader listens only just after power-up.",
    "若步骤4选择了下次冷启动 P1.0,P1.1 等于 0,0 才可下载, 上电时 P1.0、P1.1 须接地。",
    "If Step 4 asks for P1.0,P1.1 = 0,0 at the next cold start, hold both at ground while "
    "powering up.",
    "",
    "5. 设备 (Linux): 转换器出现为 /dev/ttyUSB0 或 /dev/ttyACM0 (序号可能不同); 不变的名字在 "
    "/dev/serial/by-id/ 下。在步骤3的 \"COM:\" 框中选择或输入该路径。",
    "Device (Linux): the adapter appears as /dev/ttyUSB0 or /dev/ttyACM0 (the number may "
    "differ); a name that stays the same is under /dev/serial/by-id/. Choose or type that path "
    "in the \"COM:\" box of Step 3.",
    "",
    "6. 权限: 用户须属于 dialout 组。执行 sudo usermod -aG dialout $USER, 然后注销并重新登录。",
    "Permission: your user must be in the group dialout. Run sudo usermod -aG dialout $USER, "
    "then log out and log in again.",
};

} // namespace

void build_hardware_help_page(QWidget *fraAboutHardWare)
{
    auto *help = add_control<QPlainTextEdit>(fraAboutHardWare, "txtAboutHardWare", {});
    help->setReadOnly(true);
    help->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff); // the lines wrap
    QStringList lines;
    for (const char *line : help_lines)
        lines << QString::fromUtf8(line);
    // The lines are joined by single newlines with none at the end, so each empty entry shows as a
    // blank line between two points.
    help->setPlainText(lines.join(QLatin1Char('\n')));
    // The page's size follows the window; the text fills it and wraps at its width.
    auto *layout = new QVBoxLayout(fraAboutHardWare);
    layout->setContentsMargins(4, 4, 4, 4);
    layout->addWidget(help);
}
