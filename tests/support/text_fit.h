#pragma once
#include "support/layout_finding.h"

#include <QList>
#include <QRectF>

// Whether the texts a widget shows fit the room it gives them, by the rule for the widget's
// class (labels, check and option buttons, push buttons, group boxes, combo boxes, line edits,
// tab bars). Other widgets give no findings. To cover a new kind of widget, add its rule to
// the table in text_fit.cpp.
QList<LayoutFinding> text_fit_findings(const QWidget *widget);

// "x 2..57.5, y 0..14": a rectangle's extent, for a finding's numbers.
QString extent(const QRectF &rect);
