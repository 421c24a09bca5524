#include "options/chip_test_labels.h"
#include "options/option_panel_widgets.h"
#include "window/frm_main.h"

// The chip options in the window: the option table, the option panel's controls on the
// Step-4 frame and the options page, the result labels of the chip-test page, the ISP-DEMO
// user-code box and the handlers of their changes. The panel is arranged once a model is
// chosen (the model selection calls arrange_option_panel).
void frmMain::wire_option_panel()
{
    option_table.init_option_tables();
    build_option_panel(registry_.control(QStringLiteral("Frame2")), page(QStringLiteral("Frame12")));
    build_LabLock(page(QStringLiteral("Frame4")));
    build_DEMO_user_code_box(page(QStringLiteral("Frame11")));
    connect_option_panel(this, &option_panel_connections_, option_panel, option_panel_handlers);
}
