#pragma once
#include <QString>

// The window's two tab strips, named "TabStrip1" (the lower strip) and "TabStrip2" (the upper
// one); a tab is found by its key. A key that no tab of the strip carries has no effect.
class TabStrips {
public:
    virtual ~TabStrips() = default;
    virtual void set_tab_caption(const QString &strip, const QString &key,
                                 const QString &caption) = 0;
    // Makes the tab the strip's selected tab.
    virtual void select_tab(const QString &strip, const QString &key) = 0;
    // Show the page of the strip's selected tab; a tab captioned "_no_" opens no page.
    virtual void TabStrip1_Click() = 0;
    virtual void TabStrip2_Click() = 0;
};
