#include "window/user_code_pages.h"
#include "platform/design_controls.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QStringList>
#include <QTextDocument>

// Places in twips inside the page, which has the height of every lower page (3390 twips) and
// at least the width it has in the window at its least size (8250 twips).

namespace {

const QStringList user_code_rates = {"115200", "57600", "38400", "28800", "19200", "14400",
                                     "12800",  "11520", "9600",  "4800",  "2400",  "1200"};
const QStringList DEMO_rates = {"115200", "57600", "38400", "28800", "19200",
                                "14400",  "9600",  "4800",  "2400"};
const QStringList parities = {"Even", "Odd", "None"};
const QStringList data_bits = {"8", "7", "6", "5"};
const QStringList stop_bits = {"1", "1.5", "2"};

constexpr int column_width = 1050; // a port-setting list and its heading
constexpr int column_step = 1080;

void add_label(QWidget *page, const TwipsRect &rect, const char *text)
{
    add_control<QLabel>(page, "", rect, QString::fromUtf8(text));
}

// A list of fixed entries showing the one at position, as at a first start.
void add_list(QWidget *page, const char *name, const TwipsRect &rect, const QStringList &entries,
              int position)
{
    auto *list = add_control<QComboBox>(page, name, rect);
    list->addItems(entries);
    list->setCurrentIndex(position);
}

// The four lists of a group of port settings side by side from left, at top.
void add_port_lists(QWidget *page, int left, int top, const char *const (&names)[4],
                    const QStringList &rates, const int (&positions)[4])
{
    const QStringList *entries[] = {&rates, &parities, &data_bits, &stop_bits};
    for (int i = 0; i < 4; ++i)
        add_list(page, names[i],
                 {double(left + i * column_step), double(top), double(column_width), 330},
                 *entries[i], positions[i]);
}

void add_headings(QWidget *page, int left, int top)
{
    const char *const headings[] = {"波特率", "奇偶位", "数据位", "停止位"};
    for (int i = 0; i < 4; ++i)
        add_label(page, {double(left + i * column_step), double(top), double(column_width), 240},
                  headings[i]);
}

} // namespace

void build_user_code_page(QWidget *Frame8)
{
    write_control_property(Frame8, QStringLiteral("Caption"),
                           QStringLiteral("自定义下载是为了实现用户程序运行中,不停电下载,无需冷启动"));
    add_label(Frame8, {120, 300, 930, 240}, "自定义下载");
    add_label(Frame8, {1080, 300, 930, 240}, "命令(HEX)");
    // One row shows; further rows scroll into it as the caret moves there.
    auto *command = add_control<QPlainTextEdit>(Frame8, "txtUserCode", {2040, 255, 5160, 360});
    command->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    command->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    command->setLineWrapMode(QPlainTextEdit::NoWrap);
    command->document()->setDocumentMargin(2);
    command->setPlainText(QStringLiteral("12 34 56 78 90 AB CD EF 1234567890ABCDEF\n"));
    add_control<QPushButton>(Frame8, "comSendUserCode", {7290, 255, 840, 360},
                             QStringLiteral("发送"));
    // Each list behind its heading, in one row.
    const char *const headings[] = {"波特率", "奇偶位", "数据位", "停止位"};
    const char *const names[] = {"cobUserCodeBaud", "cobUserCodeParity", "cobUserCodeDataBits",
                                 "cobUserCodeStopBits"};
    const QStringList *entries[] = {&user_code_rates, &parities, &data_bits, &stop_bits};
    const int list_widths[] = {1050, 990, 810, 810};
    const int positions[] = {2, 2, 0, 0};
    double left = 120;
    for (int i = 0; i < 4; ++i) {
        add_label(Frame8, {left, 690, 600, 240}, headings[i]);
        add_list(Frame8, names[i], {left + 630, 660, double(list_widths[i]), 330}, *entries[i],
                 positions[i]);
        left += 630 + list_widths[i] + 120;
    }
    add_control<QCheckBox>(Frame8, "cekReloadFileWhileFileChange1", {120, 1050, 6600, 270},
                           QStringLiteral("当目标代码发生变化后自动调入文件,并立即发送自定义下载命令"));
    const char *const contract[] = {
        "1.首先在用户应用程序中添加接收自定义下载命令的程序",
        "2.用户程序收到自定义下载命令后延时1秒,再软复位到系统ISP程序区",
        "3.软复位到系统ISP区命令:MOV ISP_CONTR,#60H;ISP_CONTR地址在E7H",
        "4.含自定义下载命令用户程序,先用老方式下载(注意前1页选项设置)",
        "5.如上次下载已经设置成冷启动不需要P1.0,P1.1同时接地就能ISP",
        "下载的单片机, 不需要关心POF的值 ",
        "6.如已设置成下次冷启动需P1.0,P1.1同时接地才能ISP下载的单片机",
        "a)如自定义下载不需P1.0,P1.1=0,0 则在软复位到ISP程序区之前",
        "先将上电标志位POF清为0. b) 如自定义下载需P1.0,P1.1=0,0 ",
        "则在软复位到ISP程序区之前应保持上电标志位POF置为1",
    };
    // Lines as close as their ink allows, so the page keeps the height of the others.
    double top = 1350;
    for (const char *line : contract) {
        add_label(Frame8, {120, top, 6600, 210}, line);
        top += 195;
    }
}

void build_DEMO_page(QWidget *Frame11)
{
    add_control<QCheckBox>(Frame11, "che_Demo_DownLoad", {120, 300, 2700, 270},
                           QStringLiteral("发送自定义下载命令"));
    // txt_DEMO_UserCode, built with the option panel's handlers, stands below the box.
    add_headings(Frame11, 1440, 1200);
    add_label(Frame11, {120, 1470, 1290, 240}, "自定义命令");
    add_port_lists(Frame11, 1440, 1440,
                   {"cob_DEMO_UserCode_Baud", "cob_DEMO_UserCode_Parity",
                    "cob_DEMO_UserCode_DataBits", "cob_DEMO_UserCode_StopBits"},
                   DEMO_rates, {2, 0, 0, 0});
    add_label(Frame11, {120, 1860, 1290, 240}, "ISP-DEMO下载");
    add_port_lists(Frame11, 1440, 1830,
                   {"cob_DEMO_DownLoad_Baud", "cob_DEMO_DownLoad_Parity",
                    "cob_DEMO_DownLoad_DataBits", "cob_DEMO_DownLoad_StopBits"},
                   DEMO_rates, {2, 0, 0, 0});
    add_control<QPushButton>(Frame11, "com_Demo_DownLoad", {120, 2310, 1500, 420},
                             QStringLiteral("下  载"));
    add_control<QPushButton>(Frame11, "com_Demo_Re_DownLoad", {1740, 2310, 1500, 420},
                             QStringLiteral("重复下载"));
    auto *stop = add_control<QPushButton>(Frame11, "com_Demo_Stop", {3360, 2310, 1500, 420},
                                          QStringLiteral("停  止"));
    stop->setEnabled(false); // enabled only while a run goes on
}
