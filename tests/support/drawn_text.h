#pragma once
#include <QFont>
#include <QRectF>
#include <QString>

// Where the glyphs land when a text is drawn as QPainter::drawText(rect, flags, text) draws it
// (the way labels and styles draw their texts): the lines laid out and placed by the flags'
// alignment, word-wrapped at the rectangle's width when the flags say so, and each line's ink
// (tight bounding rectangle, not its line box) united. Null for a text without ink.
QRectF drawn_text_ink(const QFont &font, const QRectF &rect, int flags, const QString &text);

// The text as shown when '&' marks a shortcut: "&&" shows "&", any other '&' is dropped.
QString without_mnemonics(const QString &text);
