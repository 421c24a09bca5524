#include "window/step_frames.h"
#include "platform/design_controls.h"
#include "window/port_combo_box.h"
#include "window/port_state_icon.h"

#include <QCheckBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QProgressBar>
#include <QPushButton>

// Frame positions are those of the window at its start-up size, 12000 x 9045 twips, until the
// window is laid out for its size (main_layout.h). Positions inside the frames are fixed: the
// design's, moved or widened where a text in the tool's font needs more room (the model and
// range boxes 45 lower, clear of the labels above them; the port box wide enough for a device
// path; the checksum box for all its digits).

namespace {

QString text(const char *utf8)
{
    return QString::fromUtf8(utf8);
}

void build_Frame1(QWidget *window)
{
    auto *frame = add_control<QGroupBox>(window, "Frame1", {180, 120, 5595, 810},
                                         text("Step1/步骤1: Select MCU Type  选择单片机型号"));
    add_control<QLabel>(frame, "Label2_3", {225, 225, 1035, 210}, text("MCU Type"));
    // The model is chosen in the tree only: the box takes no typed text.
    add_control<QLineEdit>(frame, "txtDevice", {120, 450, 3255, 264})->setReadOnly(true);
    add_control<QPushButton>(frame, "Command3", {2980, 477, 375, 230}, text("▼"));
    add_control<QLabel>(frame, "Label3_0", {4020, 225, 1140, 210}, text("AP Memory"));
    add_control<QLineEdit>(frame, "txtISP_reange_0", {3720, 450, 630, 264});
    add_control<QLabel>(frame, "Label1_5", {4410, 495, 135, 210}, text("-"));
    add_control<QLineEdit>(frame, "txtISP_reange_1", {4560, 450, 630, 264});
}

void build_Frame5(QWidget *window)
{
    auto *frame = add_control<QGroupBox>(
        window, "Frame5", {180, 1030, 5595, 1080},
        text("Step2/步骤2: Open File / 打开文件(文件范围内未用区域填00)"));
    add_control<QLabel>(frame, "Label2_0", {240, 360, 1215, 240}, text("起始地址(HEX)"));
    add_control<QLineEdit>(frame, "txtAP_FileStart", {420, 660, 735, 225});
    add_control<QLabel>(frame, "LabFileCheckSum", {1980, 360, 630, 240}, text("校验和"));
    add_control<QLineEdit>(frame, "txtFileCheckSum", {1620, 660, 1230, 225});
    add_control<QCheckBox>(frame, "cheClearAP_Buffer", {3240, 360, 1950, 180},
                           text("打开文件前清0缓冲"));
    add_control<QPushButton>(frame, "comLoadFile", {3120, 660, 2100, 270},
                             text("Open File / 打开文件"));
}

PortStateIcon *build_Frame3(QWidget *window)
{
    auto *frame = add_control<QGroupBox>(
        window, "Frame3", {180, 2210, 5595, 825},
        text("Step3/步骤3: Select COM Port,Max Baud/选择串行口,最高波特率"));
    add_control<QLabel>(frame, "LabCOM", {180, 270, 480, 255}, text("COM:"));
    add_control<PortComboBox>(frame, "combCommPort", {690, 225, 1680, 300});
    auto *icon = add_control<PortStateIcon>(frame, "imgOpen_sys", {2445, 270, 150, 150});
    add_control<QLabel>(frame, "LabMaxBaud_0", {2700, 270, 960, 255}, text("Max Buad:"));
    auto *rates = add_control<QComboBox>(frame, "cobBaudMax", {3720, 225, 1095, 300});
    rates->addItems({"115200", "57600", "38400", "28800", "19200", "14400", "12800", "11520",
                     "9600", "4800", "2400", "1200"});
    add_control<QLabel>(frame, "LabMaxBaud_1", {180, 540, 5220, 210},
                        text("下载失败时请选用较低的最高波特率 / Lower Max Baud if it fails"));
    // While ticked the rate test takes its timing from the clock; hidden and never ticked.
    add_control<QCheckBox>(frame, "cheTL", {4860, 270, 495, 255}, text("TL"))->hide();
    return icon;
}

// The option panel fills this frame and sets its caption per MCU family.
void build_Frame2(QWidget *window)
{
    add_control<QGroupBox>(window, "Frame2", {180, 3135, 5595, 2050});
}

QPlainTextEdit *build_Frame6(QWidget *window)
{
    auto *frame = add_control<QGroupBox>(
        window, "Frame6", {180, 5285, 5595, 2920},
        text("Step5/步骤5: Download/下载  先点下载按钮再MCU上电复位-冷启动"));
    add_control<QPushButton>(frame, "comDownload_0", {240, 240, 1425, 315},
                             text("Download/下载"));
    add_control<QPushButton>(frame, "comStop_Download", {1890, 240, 1200, 315},
                             text("Stop/停止"));
    add_control<QPushButton>(frame, "comDownload_1", {3330, 240, 2055, 315},
                             text("Re-Download/重复下载"));
    add_control<QCheckBox>(frame, "cekReloadFile", {315, 600, 5070, 255},
                           text("每次下载前重新调入已打开在缓冲区的文件，方便调试使用"));
    add_control<QCheckBox>(frame, "cekReloadFileWhileFileChange", {315, 840, 5070, 255},
                           text("当目标代码发生变化后自动调入文件, 并立即发送下载命令"));
    add_control<QLabel>(frame, "labKbyte", {90, 1125, 795, 255}, text("0.000K"));
    auto *progress = add_control<QProgressBar>(frame, "ProgressBar1", {765, 1125, 4695, 210});
    progress->setTextVisible(false);
    auto *pane = add_control<QPlainTextEdit>(frame, "textMsg", {120, 1410, 5355, 1390});
    pane->setReadOnly(true);
    pane->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    return pane;
}

void build_counter_row(QWidget *window)
{
    add_control<QLabel>(window, "labWrite_OK_Count", {120, 8245, 765, 210}, text("成功计数"));
    add_control<QLineEdit>(window, "txtWrite_OK_Count", {845, 8215, 825, 270});
    add_control<QPushButton>(window, "comClear_OK_Count", {1690, 8215, 600, 285}, text("Clear"));
    add_control<QLabel>(window, "LabUpdataVersion", {2390, 8245, 3420, 210},
                        text("新版本见 QVX 网站 / Updates at QVX site"));
}

} // namespace

StepFrames build_step_frames(QWidget *window)
{
    build_Frame1(window);
    build_Frame5(window);
    PortStateIcon *icon = build_Frame3(window);
    build_Frame2(window);
    QPlainTextEdit *pane = build_Frame6(window);
    build_counter_row(window);
    return {pane, icon};
}
