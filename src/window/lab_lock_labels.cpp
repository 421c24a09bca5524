/*
 * Maps each ResultLabels call onto the window's control access, under the control-array name
 * LabLock and the caller's index. Caption, visibility, enabling and the twips geometry are set
 * there, and left and top are read back as doubles.
 */
#include "window/lab_lock_labels.h"
#include "platform/control_access.h"

namespace {

// The name is built once and shared by every call.
const QString LabLock = QStringLiteral("LabLock");

} // namespace

LabLockLabels::LabLockLabels(ControlAccess &controls) : controls_(controls) {}

void LabLockLabels::set_caption(int index, const QString &caption)
{
    controls_.set(LabLock, index, control_property::Caption, caption);
}

void LabLockLabels::set_visible(int index, bool visible)
{
    controls_.set(LabLock, index, control_property::Visible, visible);
}

void LabLockLabels::set_enabled(int index, bool enabled)
{
    controls_.set(LabLock, index, control_property::Enabled, enabled);
}

void LabLockLabels::set_left(int index, double twips)
{
    controls_.set(LabLock, index, control_property::Left, twips);
}

void LabLockLabels::set_top(int index, double twips)
{
    controls_.set(LabLock, index, control_property::Top, twips);
}

void LabLockLabels::set_width(int index, double twips)
{
    controls_.set(LabLock, index, control_property::Width, twips);
}

double LabLockLabels::left(int index) const
{
    return controls_.get(LabLock, index, control_property::Left).toDouble();
}

double LabLockLabels::top(int index) const
{
    return controls_.get(LabLock, index, control_property::Top).toDouble();
}
