#pragma once
#include "catalogue/mcu_info.h"
#include "download/mcu_info_display.h"
#include "download/mcu_status.h"
#include "options/chip_option_listing.h"
#include "options/chip_option_readback.h"
#include "options/option_panel.h"
#include "options/option_panel_handlers.h"
#include "options/option_table.h"
#include "platform/prompter.h"
#include "window/control_registry.h"
#include "window/step_frames.h"
#include "window/tab_pages.h"
#include "window/text_msg_pane.h"

#include <QWidget>

class PortStateIcon;

// The main window: the step frames down the left, the success-counter row, and the two tab
// strips with their pages on the right. Subsystems reach its controls through the registry
// and its message pane; panels of later subsystems add their controls into the page frames.
class frmMain : public QWidget {
    Q_OBJECT
public:
    explicit frmMain(QWidget *parent = nullptr);

    ControlRegistry &controls() { return registry_; }
    MessagePane &message_pane() { return pane_; }
    PortStateIcon *port_state_icon() const { return steps_.imgOpen_sys; }

    // A page frame of either tab strip by name (Frame7, frmDataFlash, fraDebug,
    // fra_Batch_quantity, Frame12, Frame8, ... Frame10), or nullptr.
    QWidget *page(const QString &name) const { return tabs_.page(name); }

    QTabBar *TabStrip1() const { return tabs_.TabStrip1; }
    QTabBar *TabStrip2() const { return tabs_.TabStrip2; }

    // A tab chosen on either strip shows its page and hides the strip's other pages.
    void TabStrip1_Click();
    void TabStrip2_Click();

private:
    void wire_option_panel();

    ControlRegistry registry_{this};
    StepFrames steps_;
    TabPages tabs_;
    TextMsgPane pane_;
    MessageBoxPrompter message_boxes_;

public:
    // Interface state: 0 idle, 1 operation running, 2 options locked, 3 running while locked.
    qint16 UI_state = 0;
    MCU_info selected_MCU;  // the model chosen in the device tree
    MCU_status chip_status; // what the connected chip reported
    OptionTable option_table{selected_MCU, registry_};
    ChipOptionReadback chip_option_readback{option_table, chip_status};
    ChipOptionListing chip_option_listing{chip_option_readback, chip_status, pane_, registry_};
    McuInfoDisplay mcu_info_display{chip_status, selected_MCU, chip_option_listing, pane_,
                                    registry_};
    OptionPanel option_panel{option_table, selected_MCU, UI_state, registry_, pane_};
    OptionPanelHandlers option_panel_handlers{registry_, &message_boxes_};

private:
    // Context of the option panel's signal connections; declared last, so that it drops them
    // before the panel and its handlers go.
    QObject option_panel_connections_;
};
