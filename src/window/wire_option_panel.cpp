#include "options/chip_test_labels.h"
#include "options/option_panel_layout_fit.h"
#include "options/option_panel_widgets.h"
#include "window/files_area.h"
#include "window/frm_main.h"
#include "window/options_area.h"
#include "window/save_arming.h"

#include <QComboBox>
#include <QPlainTextEdit>

// The chip options in the window: the option panel's controls on the Step-4 frame and the
// options page, the result labels of the chip-test page, the ISP-DEMO user-code box and the
// handlers of their changes, tied to the model selection (which arranges the panel) and to
// the deferred save (which the handlers arm). The table is filled at start-up.
void frmMain::wire_option_panel()
{
    FilesArea &f = *files_;
    options_ = std::make_unique<OptionsArea>(f.selection.selected_MCU, chip_status, UI_state,
                                             registry_, named_controls_, pane_, prompter_);
    OptionsArea &o = *options_;
    const OptionPanelWidgets panel_widgets =
        build_option_panel(registry_.control(QStringLiteral("Frame2")), page(QStringLiteral("Frame12")));
    build_LabLock(page(QStringLiteral("Frame4")));
    QPlainTextEdit *user_code = build_DEMO_user_code_box(page(QStringLiteral("Frame11")));
    connect_option_panel(panel_widgets, user_code, &option_panel_connections_, o.option_panel,
                         o.option_panel_handlers);

    const auto arrange = [this] { arrange_option_panel(); };
    f.selection.hooks.arrange_option_panel = arrange;
    f.tree.hooks.arrange_option_panel = arrange;
    f.selection.hooks.clear_LabLock = [&o] { o.mcu_info_display.clear_LabLock(); };
    o.option_panel.hooks.has_data_flash_area = [&f] { return f.selection.has_data_flash_area(); };
    o.option_panel.hooks.enable_data_file_controls = [&f](bool on) {
        f.selection.enable_data_file_controls(on);
    };
    const auto arm_save = [&f] { f.deferred_save.arm(); };
    o.option_panel_handlers.hooks.arm_deferred_save = arm_save;
    // The port and the Re-Download pause have no handler but the save's.
    new SaveArming(findChild<QComboBox *>(QStringLiteral("combCommPort")), arm_save, true,
                   {QEvent::FocusIn, QEvent::FocusOut}, &option_panel_connections_);
    new SaveArming(findChild<QComboBox *>(QStringLiteral("comDalay_ReDownLoad")), arm_save, false,
                   {QEvent::FocusOut}, &option_panel_connections_);
    f.deferred_save.hooks.opt_485_pin_Click = [&o](qint16) {
        o.option_panel_handlers.opt_485_pin_Click();
    };
    f.deferred_save.hooks.opt_External_WDT_Click = [&o](qint16) {
        o.option_panel_handlers.opt_External_WDT_Click();
    };
}

void frmMain::arrange_option_panel()
{
    options_->option_panel.arrange_option_panel();
    fit_option_texts(registry_.control(QStringLiteral("Frame2")));
    fit_option_texts(page(QStringLiteral("Frame12")));
}
