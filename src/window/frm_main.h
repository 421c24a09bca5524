#pragma once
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
    ControlRegistry registry_{this};
    StepFrames steps_;
    TabPages tabs_;
    TextMsgPane pane_;
};
