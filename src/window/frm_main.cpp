#include "window/frm_main.h"
#include "platform/app_info.h"
#include "window/twips_geometry.h"

#include <QTabBar>

frmMain::frmMain(QWidget *parent)
    : QWidget(parent),
      steps_(build_step_frames(this)),
      tabs_(build_tab_pages(this)),
      pane_(steps_.textMsg)
{
    setObjectName(QStringLiteral("frmMain"));
    setWindowTitle(QString::fromLatin1(app_name));
    QFont design_font = font();
    design_font.setPixelSize(12); // the 9-point font the twips positions were made for
    setFont(design_font);
    // The start-up size; the layout that follows the window's size comes later.
    resize(twips_to_px(12000), twips_to_px(9045));

    connect(tabs_.TabStrip1, &QTabBar::currentChanged, this, &frmMain::TabStrip1_Click);
    connect(tabs_.TabStrip2, &QTabBar::currentChanged, this, &frmMain::TabStrip2_Click);
    TabStrip1_Click();
    TabStrip2_Click();
    wire_option_panel();
}

void frmMain::TabStrip1_Click()
{
    show_selected_page(tabs_.TabStrip1, tabs_.lower_pages);
}

void frmMain::TabStrip2_Click()
{
    show_selected_page(tabs_.TabStrip2, tabs_.upper_pages);
}

#include "moc_frm_main.cpp" // compiled here, so linking the window pulls in no other moc code
