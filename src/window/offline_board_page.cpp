/*
 * Builds the offline-board page's controls on Frame18 at fixed twip rectangles, and reads the
 * run's choices back from the window's controls by name and property. The builder hands back only
 * the two buttons that need wiring; the quantity box, its label and the instruction lines are
 * found later by their object names alone. So the names given here must stay those that
 * BoardPageChoices reads, such as "txt_download_max".
 */
#include "window/offline_board_page.h"
#include "platform/control_access.h"
#include "platform/design_controls.h"

#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

namespace {

QString text(const char *utf8)
{
    return QString::fromUtf8(utf8);
}

// One instruction line: its text and its rectangle in Frame18, in twips.
struct Line {
    const char *text;
    TwipsRect rect;
};

// The order sets each label's name: the first entry becomes labTJXZ_0 and the eleventh labTJXZ_10.
const Line labTJXZ[] = {
    {"用于批量生产或现场升级应用程序。使用时必须先将应用程序", {405, 900, 4995, 210}},
    {"和选项下载到脱机下载板,再由脱机下载板下载到目的单片机中。", {405, 1125, 5175, 210}},
    {"1.先选择(目的)单片机型号,打开文件和正确设置步骤3、4 的内容。", {180, 1335, 5400, 210}},
    {"2.正确设置本文件夹“选项”页(第一页)的内容。", {180, 1560, 4500, 210}},
    {"3.输入本页的下载数限量。", {180, 1785, 2520, 210}},
    {"4.拔掉脱机下载板上右下角的2个跳线(CN4),接好通讯电缆(USB2)。", {180, 1995, 5475, 210}},
    {"暂时不要给脱机下载板上电。", {360, 2220, 2655, 210}},
    {"5.点击本页\"下载用户应用程序\"按钮,出现上电提示后给下载板上电。", {180, 2445, 5490, 210}},
    {"6.下载完毕后先断电，移除通讯电缆，重新接上右下角的2个跳线。", {180, 2655, 5400, 210}},
    {"7.将目的单片机安装到锁紧座上(U1-Socket),上电(不能接通讯电缆)", {180, 2880, 5535, 210}},
    {"8.请用户注意对脱机下载板的管理。", {180, 3105, 4320, 210}},
};

} // namespace

OfflineBoardPage build_offline_board_page(QWidget *Frame18)
{
    write_control_property(Frame18, control_property::Caption,
                           text("脱机下载板可代替计算机进行下载工作"));
    add_control<QLabel>(Frame18, "Label8", {450, 405, 1950, 240}, text("脱机下载板下载数限量:"));
    // The limit starts at 1.
    add_control<QLineEdit>(Frame18, "txt_download_max", {2430, 360, 825, 285})
        ->setText(QStringLiteral("1"));
    // Value-initialised, so both button pointers stay null until they are set just below.
    OfflineBoardPage page{};
    page.comTJXZ = add_control<QPushButton>(Frame18, "comTJXZ", {3375, 360, 1965, 330},
                                            text("下载用户应用程序"));
    page.com_TJXZ_help = add_control<QPushButton>(Frame18, "com_TJXZ_help", {3825, 3105, 1500, 285},
                                                  text("详细帮助"));
    int index = 0;
    for (const Line &line : labTJXZ) {
        // The suffix counts up from 0 in table order.
        const QByteArray name = "labTJXZ_" + QByteArray::number(index++);
        add_control<QLabel>(Frame18, name.constData(), line.rect, text(line.text));
    }
    return page;
}

QString BoardPageChoices::text(const char *name, int index) const
{
    // The default index -1 is the one used here for single controls; the array texAuto_Increase is
    // read at 0 to 3.
    return controls_.get(QString::fromLatin1(name), index, control_property::Text).toString();
}

QString BoardPageChoices::download_max_text() const
{
    return text("txt_download_max");
}

QString BoardPageChoices::model_box_text() const
{
    return text("txtDevice");
}

BoardSerialNumbers BoardPageChoices::serial_numbers() const
{
    BoardSerialNumbers serial;
    // Ticked means any nonzero Value.
    serial.on =
        controls_.get(QStringLiteral("cheAuto_Increase"), -1, control_property::Value).toInt() != 0;
    serial.address_text = text("texAuto_Increase", 0);
    serial.bytes_text = text("texAuto_Increase", 1);
    serial.next_value = text("texAuto_Increase", 2);
    serial.increment_text = text("texAuto_Increase", 3);
    // The loop runs only while numeral_option is negative, so it keeps its starting value when
    // none of options 0 to 2 is set. It takes the first set option: with 1 and 2 both true, the
    // result is 1.
    for (int index = 0; index <= 2 && serial.numeral_option < 0; ++index)
        if (controls_.get(QStringLiteral("optAuto_Increase"), index, control_property::Value)
                .toBool())
            serial.numeral_option = index;
    return serial;
}
