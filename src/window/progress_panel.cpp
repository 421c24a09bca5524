/*
 * Drives ProgressBar1 and labKbyte through the control registry by name and property, so the panel
 * holds no widget pointers.
 */
#include "window/progress_panel.h"
#include "platform/control_access.h"

namespace {

const QString bar = QStringLiteral("ProgressBar1");
const QString label = QStringLiteral("labKbyte");
constexpr int bar_left = 840;

} // namespace

ProgressPanel::ProgressPanel(ControlAccess &controls) : controls_(controls) {}

void ProgressPanel::show_progress_bar()
{
    using namespace control_property;
    const QString button = QStringLiteral("comDownload");
    // Element 1 of comDownload gives the right edge. With Left 4000 and Width 1200 the edge is
    // 5200, so the bar is 4360 wide.
    const int right =
            controls_.get(button, 1, Left).toInt() + controls_.get(button, 1, Width).toInt();
    controls_.set(bar, -1, Left, bar_left);
    controls_.set(bar, -1, Width, right - bar_left);
    controls_.set(bar, -1, Visible, true);
}

void ProgressPanel::hide_progress_bar()
{
    // Hiding also clears the caption.
    controls_.set(label, -1, control_property::Caption, QString());
    controls_.set(bar, -1, control_property::Visible, false);
}

void ProgressPanel::set_scale(qint32 minimum, qint32 maximum)
{
    const QString Min = QStringLiteral("Min");
    const QString Max = QStringLiteral("Max");
    // With old 100..200 and new 10..50, setting Max to 50 first would put it below the old Min of
    // 100. Through 0..1 the steps are Max 1, then 50, then Min 10, and each stays in order.
    controls_.set(bar, -1, Min, 0);
    controls_.set(bar, -1, Max, 1);
    controls_.set(bar, -1, Max, maximum);
    controls_.set(bar, -1, Min, minimum);
}

void ProgressPanel::set_value(qint32 value)
{
    controls_.set(bar, -1, control_property::Value, value);
}

void ProgressPanel::set_caption(const QString &caption)
{
    controls_.set(label, -1, control_property::Caption, caption);
}
