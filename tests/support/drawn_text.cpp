/*
 * Works out the ink of text drawn through a painter. Mnemonics are stripped and newlines become
 * line separators so QTextLayout breaks there. Lines are laid out at the wrap width or at a huge
 * width, stacked with the font's leading, and shifted by the vertical and horizontal alignment.
 * Each line's tight glyph rectangle is then moved to its baseline and united with the others.
 */
#include "support/drawn_text.h"

#include <QFontMetricsF>
#include <QTextLayout>
#include <QtMath>

QString without_mnemonics(const QString &text)
{
    QString shown;
    // Example: "a&&b&c" gives "a&bc". A lone trailing '&' is kept, because the i + 1 check fails.
    for (int i = 0; i < text.size(); ++i) {
        if (text.at(i) == u'&' && i + 1 < text.size())
            ++i;
        shown += text.at(i);
    }
    return shown;
}

QRectF drawn_text_ink(const QFont &font, const QRectF &rect, int flags, const QString &text)
{
    QString shown = flags & (Qt::TextShowMnemonic | Qt::TextHideMnemonic)
                        ? without_mnemonics(text)
                        : text;
    shown.replace(u'\n', QChar::LineSeparator);
    const QFontMetricsF metrics(font);
    QTextLayout layout(shown, font);
    QTextOption option;
    option.setWrapMode(flags & Qt::TextWordWrap ? QTextOption::WordWrap : QTextOption::ManualWrap);
    layout.setTextOption(option);

    // Lines stacked as the painter stacks them: whole-pixel tops, the font's leading between.
    const qreal line_width = flags & Qt::TextWordWrap ? qMax<qreal>(0, rect.width()) : 0x01000000;
    qreal height = -metrics.leading();
    layout.beginLayout();
    for (QTextLine line = layout.createLine(); line.isValid(); line = layout.createLine()) {
        line.setLineWidth(line_width);
        height = qCeil(height + metrics.leading());
        line.setPosition(QPointF(0, height));
        height += line.height();
    }
    layout.endLayout();

    // Top alignment keeps 0. The offset goes negative when the text is taller than the rectangle.
    qreal y_offset = 0;
    if (flags & Qt::AlignBottom)
        y_offset = rect.height() - height;
    else if (flags & Qt::AlignVCenter)
        y_offset = (rect.height() - height) / 2;
    QRectF ink;
    for (int i = 0; i < layout.lineCount(); ++i) {
        const QTextLine line = layout.lineAt(i);
        const QString line_text = shown.mid(line.textStart(), line.textLength());
        const QRectF glyphs = metrics.tightBoundingRect(line_text);
        // Blank or all-space lines have no ink and are skipped, so they never widen the union. If
        // every line is skipped, the result stays null.
        if (glyphs.isEmpty())
            continue;
        const qreal advance = line.horizontalAdvance();
        qreal x_offset = 0;
        if (flags & Qt::AlignRight)
            x_offset = rect.width() - advance;
        else if (flags & Qt::AlignHCenter)
            x_offset = (rect.width() - advance) / 2;
        const QPointF baseline(rect.x() + x_offset + line.x(),
                               rect.y() + y_offset + line.y() + line.ascent());
        // The tight rectangle is relative to the baseline origin, so translating it by the
        // baseline point places it.
        ink |= glyphs.translated(baseline);
    }
    return ink;
}
