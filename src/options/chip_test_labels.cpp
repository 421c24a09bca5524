/*
 * Creates the chip-test page's result labels on Frame4. Label 0 and the notes 15 and 16 are shown.
 * Labels 1 to 13 are created hidden in a column starting at 640 and spaced 240 apart, the same
 * places the listing uses later.
 */
#include "options/chip_test_labels.h"
#include "platform/design_controls.h"

#include <QLabel>

namespace {

QByteArray label_name(int index)
{
    return "LabLock_" + QByteArray::number(index);
}

} // namespace

void build_LabLock(QWidget *Frame4)
{
    add_control<QLabel>(Frame4, "LabLock_0", {800, 300, 4900, 210},
                        QStringLiteral("Only test MCU Option and Firmware Version."));
    for (int index = 1; index <= 13; ++index)
        add_control<QLabel>(Frame4, label_name(index).constData(),
                            {800, 640.0 + 240 * (index - 1), 4900, 210})
            ->hide();
    add_control<QLabel>(Frame4, "LabLock_15", {300, 2850, 5300, 210},
                        QStringLiteral("仅检测单片机内部选项、固件版本号，不会擦除、修改任何单元。"));
    add_control<QLabel>(Frame4, "LabLock_16", {300, 3090, 5300, 210},
                        QStringLiteral("先点击检查按钮再给 MCU 上电复位-冷启动"));
}
