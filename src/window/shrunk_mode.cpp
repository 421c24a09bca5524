#include "window/shrunk_mode.h"
#include "platform/design_controls.h"
#include "window/frm_main.h"

#include <QFrame>
#include <QPushButton>

namespace {

const QString shrink_caption = QString::fromUtf8("收缩主窗体");
const QString restore_caption = QString::fromUtf8("恢复主窗体");

} // namespace

void build_picSpreadWindow(QWidget *fraDebug)
{
    auto *strip = add_control<QFrame>(fraDebug, "picSpreadWindow", {10, 0, 5640, 330});
    add_control<QPushButton>(strip, "comMastWindow", {60, 15, 1245, 300}, shrink_caption);
}

// A shrink narrows the window by the left column and moves it right by as much, so that its
// right edge and the upper strip stay where they were on the screen; a restore undoes it with
// the width kept from the shrink. The window's least size follows the mode: lowered before a
// shrink, raised after a restore (which widens a window that would be too narrow). A
// maximised or minimised window keeps its size and place; the mode changes all the same.
void frmMain::comMastWindow_Click()
{
    auto *button = findChild<QPushButton *>(QStringLiteral("comMastWindow"));
    const bool shrink = button->text() == shrink_caption;
    window_shrunk = shrink;
    button->setText(shrink ? restore_caption : shrink_caption);
    if (shrink) {
        shrink_delta_ = static_cast<int>(shrink_delta(layout_.sizes()));
        apply_minimum_size();
    }
    const int delta = twips_to_px(shrink ? -shrink_delta_ : shrink_delta_);
    if (!isMaximized() && !isMinimized() && !isFullScreen()) {
        resize(width() + delta, height());
        move(x() - delta, y());
    }
    if (!shrink)
        apply_minimum_size();
    Form_Resize();
    for (const char *name : {"comClear_OK_Count", "txtWrite_OK_Count"})
        registry_.control(QString::fromLatin1(name))->setVisible(!shrink);
}
