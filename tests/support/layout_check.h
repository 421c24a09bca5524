#pragma once
#include "support/layout_finding.h"

#include <QList>
#include <QStringList>

class QWidget;

// Checks that every text of a shown window can be read: it walks every widget that is not
// hidden (not the items inside item views) and reports
// - a text cut off: it needs more room than its widget gives it (text_fit.h, rule per class);
// - a read-only or not-edited line edit scrolled so that its text's start is out of view;
// - a tab cut short or (partly) outside its bar's visible part;
// - a text whose ink a widget painted after it covers: a later sibling, or a later sibling of
//   an ancestor, or a child of a group box over its title, each counted with what it really
//   paints (widget_texts.h);
// - a widget that is not inside its parent's rectangle.
// Give it the window shown (offscreen is fine), resized, with its events processed; it paints
// the window once itself so that line edits have scrolled as they do on screen.
QList<LayoutFinding> layout_check(QWidget *top);

// The same, one line per finding, for a test's message: QCOMPARE(layout_findings(&w), {}).
QStringList layout_findings(QWidget *top);
