/*
 * The project page's lock and unlock buttons. Locking only changes the UI state; unlocking first
 * enables the model box, file loading, the data-file controls and the serial-number controls, then
 * returns to idle.
 */
#include "window/files_area.h"
#include "window/frm_main.h"

void frmMain::comLockOptions_Click()
{
    set_ui_state(UiState::locked);
}

void frmMain::comUnlockOptions_Click()
{
    using control_property::Enabled;
    registry_.set(QStringLiteral("txtDevice"), -1, Enabled, true);
    registry_.set(QStringLiteral("comLoadFile"), -1, Enabled, true);
    ModelSelection &selection = files_->selection;
    // The data-file controls are enabled only when the chosen model has a data-flash area.
    selection.enable_data_file_controls(selection.has_data_flash_area());
    registry_.set(QStringLiteral("cheAuto_Increase"), -1, Enabled, true);
    for (int box = 0; box <= 3; ++box)
        registry_.set(QStringLiteral("texAuto_Increase"), box, Enabled, true);
    for (int system = 0; system <= 2; ++system)
        registry_.set(QStringLiteral("optAuto_Increase"), system, Enabled, true);
    set_ui_state(UiState::idle);
}
