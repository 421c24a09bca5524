/*
 * Builds the auto-increase page's controls and wires them to SerialNumbers. build_side fills one
 * frame with a check box, four labelled line edits, a format label and three option buttons, and
 * names each control from the side's prefix. The page holds a program side and a data side, and
 * the data side's frame starts hidden. connect_auto_increase_page takes the page that was built,
 * so it always runs after the building.
 */
#include "buffers/serial_number_page.h"
#include "buffers/serial_numbers.h"
#include "platform/design_controls.h"

#include <QCheckBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QRadioButton>

#include <functional>

namespace {

// The literals passed here are UTF-8 text.
QString text(const char *utf8)
{
    return QString::fromUtf8(utf8);
}

QByteArray element(const QByteArray &name, int index)
{
    // For "texAuto_Increase" and 2 this gives "texAuto_Increase_2".
    return name + '_' + QByteArray::number(index);
}

// The controls of one side in its frame, named with its prefix: che<prefix>,
// tex<prefix>(0..3), opt<prefix>(0..2) and the labels lab<prefix>(0..3) and lab<prefix>_Format.
SerialNumberSide build_side(QGroupBox *frame, const QByteArray &prefix)
{
    SerialNumberSide side;
    side.check_box = add_control<QCheckBox>(frame, ("che" + prefix).constData(),
                                            {240, 300, 1800, 240}, text("启用自动增量"));
    struct Box {
        const char *label;
        double left;
        double width;
    };
    // The array order is the box index that the change handlers receive: 0 address, 1 byte count,
    // 2 next value, 3 increment.
    const Box boxes[] = {{"存放地址(HEX)", 240, 1200},
                         {"字节数", 1560, 700},
                         {"下一个值(10进制)", 2380, 1700},
                         {"增量", 4200, 700}};
    for (int index = 0; index <= 3; ++index) {
        const Box &box = boxes[index];
        add_control<QLabel>(frame, element("lab" + prefix, index).constData(),
                            {box.left, 600, box.width + 100, 210}, text(box.label));
        side.boxes[index] = add_control<QLineEdit>(
            frame, element("tex" + prefix, index).constData(), {box.left, 840, box.width, 285});
    }
    add_control<QLabel>(frame, ("lab" + prefix + "_Format").constData(), {240, 1140, 1700, 210},
                        text("下一个值存储格式:"));
    const char *systems[] = {"16进制", "十进制", "ASCII码"};
    // The option buttons sit side by side, 1050 apart, with indexes 0 to 2 in the order of their
    // labels.
    for (int index = 0; index <= 2; ++index)
        side.systems[index] = add_control<QRadioButton>(
            frame, element("opt" + prefix, index).constData(),
            {2000.0 + 1050 * index, 1140, 1050, 210}, text(systems[index]));
    // The first option is checked before any connection exists, so no option handler is called for
    // it.
    side.systems[0]->setChecked(true);
    return side;
}

void on_check_box(QCheckBox *box, QObject *context, std::function<void()> handler)
{
    // The toggled state is dropped: the handler runs on both checking and unchecking, and the
    // connection ends with context.
    QObject::connect(box, &QCheckBox::toggled, context, [handler] { handler(); });
}

void on_box_changes(const SerialNumberSide &side, QObject *context,
                    std::function<void(qint16)> handler)
{
    // Each box's index is captured by value, so a change reports which box it came from.
    for (qint16 index = 0; index <= 3; ++index)
        QObject::connect(side.boxes[index], &QLineEdit::textChanged, context,
                         [handler, index] { handler(index); });
}

} // namespace

SerialNumberPage build_auto_increase_page(QWidget *fraAuto_Increase)
{
    add_control<QLabel>(fraAuto_Increase, "labAuto_Increase_Note_0", {240, 240, 2700, 210},
                        text("自动增量可以给 MCU 及产品编号"));
    add_control<QLabel>(fraAuto_Increase, "labAuto_Increase_Note_1", {3000, 240, 2600, 210},
                        text("改变以下参数后请重新打开文件"));
    SerialNumberPage page;
    page.program = build_side(add_control<QGroupBox>(fraAuto_Increase, "frmAP_FileIncrease",
                                                     {120, 540, 5490, 1380},
                                                     text("程序文件自动增量")),
                              "Auto_Increase");
    auto *data = add_control<QGroupBox>(fraAuto_Increase, "frmDtat_FileIncrease",
                                        {120, 1980, 5490, 1380}, text("数据文件自动增量"));
    page.data = build_side(data, "Data_Auto_Increase");
    // The data side's check box and boxes still get handlers, although its frame is hidden.
    data->hide();
    return page;
}

void connect_auto_increase_page(const SerialNumberPage &page, QObject *context,
                                SerialNumbers &serial_numbers)
{
    SerialNumbers &s = serial_numbers;
    // The handlers hold s by reference, so serial_numbers must outlive context.
    on_check_box(page.program.check_box, context, [&s] { s.cheAuto_Increase_Click(); });
    on_check_box(page.data.check_box, context, [&s] { s.cheData_Auto_Increase_Click(); });
    on_box_changes(page.program, context, [&s](qint16 index) { s.texAuto_Increase_Change(index); });
    on_box_changes(page.data, context, [&s](qint16 index) { s.texData_Auto_Increase_Change(index); });
    // The data side's option buttons have no handler.
    for (qint16 index = 0; index <= 2; ++index)
        QObject::connect(page.program.systems[index], &QRadioButton::toggled, context,
                         [&s, index](bool chosen) {
                             // A new choice toggles two buttons, one off and one on. Only the one
                             // turned on calls the handler.
                             if (chosen)
                                 s.optAuto_Increase_Click(index);
                         });
}
