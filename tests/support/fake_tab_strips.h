#pragma once
#include "platform/tab_strips.h"

#include <QHash>
#include <QPair>

// Tab strips for logic tests: captions by (strip, key), the selected key of each strip, and
// how often each strip's click handler ran.
class FakeTabStrips : public TabStrips {
public:
    QHash<QPair<QString, QString>, QString> captions;
    QHash<QString, QString> selected;
    int TabStrip1_clicks = 0;
    int TabStrip2_clicks = 0;

    QString caption(const QString &strip, const QString &key) const
    {
        return captions.value({strip, key});
    }

    void set_tab_caption(const QString &strip, const QString &key, const QString &caption) override
    {
        captions.insert({strip, key}, caption);
    }
    void select_tab(const QString &strip, const QString &key) override { selected[strip] = key; }
    void TabStrip1_Click() override { ++TabStrip1_clicks; }
    void TabStrip2_Click() override { ++TabStrip2_clicks; }
};
