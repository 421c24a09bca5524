#pragma once
#include <QList>
#include <QRectF>
#include <QRegion>
#include <QString>

class QWidget;

// A text a widget paints: the room the widget gives it and where its ink lands, both in the
// widget's coordinates. A rich text's ink is its laid-out document's rectangle.
struct PlacedText {
    QString text;
    QRectF room;
    QRectF ink;
};

// The texts a widget paints itself (not its children's): a label's text, a button's, check
// box's or option button's caption, a group box's title, a combo box's current text, a line
// edit's text where it is scrolled to, each tab's text. Empty for other widgets and for a
// label that shows a picture. An editable combo box's text is its line edit's.
QList<PlacedText> widget_texts(const QWidget *widget);

// What the widget itself paints, in its coordinates (children not included): nothing for a
// plain container, the frame for a bare frame, ink, indicator and frame lines for labels,
// check and option buttons and group boxes, the tabs for a tab bar, and the whole rectangle
// for a widget that fills its background or is of any other kind.
QRegion painted_region(const QWidget *widget);

// The part of the widget's rectangle that its ancestors do not clip, in its coordinates.
QRect visible_rect(const QWidget *widget);
