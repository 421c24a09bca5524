#pragma once
#include <QList>

class QString;
class QTabBar;
class QWidget;

// The two tab strips on the right of the window and their page frames. Page n of a strip
// belongs to the tab at position n; a tab's key is its tab data (none for a tab without key).
struct TabPages {
    QTabBar *TabStrip2;              // upper strip: file buffer, debugging assistant, project
    QList<QWidget *> upper_pages;    // Frame7, fraDebug, fra_Batch_quantity
    QWidget *frmDataFlash;           // the data-file twin of Frame7, on the same place
    QTabBar *TabStrip1;              // lower strip: nine pages of options and functions
    QWidget *Picture1;               // holds the lower pages over the lower strip
    QList<QWidget *> lower_pages;    // Frame12 ... Frame10

    // A page frame of either strip by name, or nullptr.
    QWidget *page(const QString &name) const;
};

TabPages build_tab_pages(QWidget *window);

// The position of the strip's tab with the key; -1 when no tab has it.
int tab_with_key(const QTabBar *strip, const QString &key);

// Hides the strip's pages and shows the page of its selected tab in front. A tab captioned
// "_no_" opens no page: the page shown stays, its tab is selected again, and the result is
// false.
bool show_selected_page(QTabBar *strip, const QList<QWidget *> &pages);
