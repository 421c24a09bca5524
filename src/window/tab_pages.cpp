#include "window/tab_pages.h"
#include "platform/design_controls.h"
#include "window/hardware_help_page.h"
#include "window/shrunk_mode.h"

#include <QFrame>
#include <QGroupBox>
#include <QProxyStyle>
#include <QSignalBlocker>
#include <QTabBar>

// Places are those of the window at its start-up size, 12000 x 9045 twips, until the window
// is laid out for its size (main_layout.h).

namespace {

struct TabDesign {
    const char *caption;
    const char *key; // nullptr: the tab has no key
    const char *page;
};

const TabDesign upper_tabs[] = {
    {"文件缓冲区", "tab_file", "Frame7"},
    {"串口调试助手", "Debug_COM", "fraDebug"},
    {"工程文件", "Batch_quantity", "fra_Batch_quantity"},
};

const TabDesign lower_tabs[] = {
    {"选项", "options", "Frame12"},
    {"自定义下载", "user_code", "Frame8"},
    {"脱机下载", "TJXZ", "Frame18"},
    {"检查MCU选项", nullptr, "Frame4"},
    {"自动增量", nullptr, "fraAuto_Increase"},
    {"ISP DEMO", "ISP DEMO", "Frame11"},
    {"存储文件", "store_buffer", "Frame9"},
    {"硬件帮助", nullptr, "fraAboutHardWare"},
    {"仿真芯片", "softICE", "Frame10"},
};

constexpr TwipsRect upper_page_rect{5940, 400, 5810, 4055};
constexpr TwipsRect lower_page_rect{65, 30, 5730, 3390}; // inside Picture1

// Tabs with half the style's room beside their text: the lower strip's nine tabs then stand
// side by side, whole, in a window that fits a screen 1024 pixels wide.
class CompactTabStyle : public QProxyStyle {
public:
    int pixelMetric(PixelMetric metric, const QStyleOption *option,
                    const QWidget *widget) const override
    {
        const int value = QProxyStyle::pixelMetric(metric, option, widget);
        return metric == PM_TabBarTabHSpace ? value / 2 : value;
    }
};

template <class Tabs>
QTabBar *build_strip(QWidget *window, const char *name, const TwipsRect &rect, const Tabs &tabs)
{
    auto *strip = add_control<QTabBar>(window, name, rect);
    auto *style = new CompactTabStyle;
    style->setParent(strip);
    strip->setStyle(style);
    strip->setExpanding(false);
    for (const TabDesign &tab : tabs) {
        const int position = strip->addTab(QString::fromUtf8(tab.caption));
        if (tab.key)
            strip->setTabData(position, QString::fromUtf8(tab.key));
    }
    return strip;
}

// The pages are created after their strip, so that they lie in front of it.
template <class Tabs>
QList<QWidget *> build_pages(QWidget *parent, const Tabs &tabs, const TwipsRect &rect)
{
    QList<QWidget *> pages;
    for (const TabDesign &tab : tabs)
        pages << add_control<QGroupBox>(parent, tab.page, rect);
    return pages;
}

} // namespace

QWidget *TabPages::page(const QString &name) const
{
    if (frmDataFlash->objectName() == name)
        return frmDataFlash;
    for (const QList<QWidget *> *list : {&upper_pages, &lower_pages})
        for (QWidget *page : *list)
            if (page->objectName() == name)
                return page;
    return nullptr;
}

TabPages build_tab_pages(QWidget *window)
{
    TabPages tabs{};
    tabs.TabStrip2 = build_strip(window, "TabStrip2", {5890, 100, 5910, 4405}, upper_tabs);
    tabs.upper_pages = build_pages(window, upper_tabs, upper_page_rect);
    tabs.frmDataFlash = add_control<QGroupBox>(window, "frmDataFlash", upper_page_rect);
    tabs.frmDataFlash->hide(); // the data-file twin of Frame7 starts hidden
    build_picSpreadWindow(tabs.page(QStringLiteral("fraDebug")));

    tabs.TabStrip1 = build_strip(window, "TabStrip1", {5890, 4605, 5910, 3840}, lower_tabs);
    tabs.Picture1 = add_control<QFrame>(window, "Picture1", {5915, 4925, 5860, 3490});
    tabs.lower_pages = build_pages(tabs.Picture1, lower_tabs, lower_page_rect);
    build_hardware_help_page(tabs.page(QStringLiteral("fraAboutHardWare")));
    return tabs;
}

int tab_with_key(const QTabBar *strip, const QString &key)
{
    for (int position = 0; position < strip->count(); ++position)
        if (strip->tabData(position).toString() == key)
            return position;
    return -1;
}

bool show_selected_page(QTabBar *strip, const QList<QWidget *> &pages)
{
    if (strip->tabText(strip->currentIndex()) == QLatin1String("_no_")) {
        for (int position = 0; position < pages.size(); ++position) {
            if (!pages.at(position)->isHidden()) {
                const QSignalBlocker quiet(strip);
                strip->setCurrentIndex(position);
            }
        }
        return false;
    }
    for (QWidget *page : pages)
        page->hide();
    QWidget *selected = pages.value(strip->currentIndex());
    if (selected) {
        selected->show();
        selected->raise();
    }
    return true;
}
