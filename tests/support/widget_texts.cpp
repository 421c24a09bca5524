/*
 * Works out, without painting, where each supported widget draws its text and which part of its
 * rectangle it marks, for the layout checks. widget_texts dispatches on the widget's class to a
 * routine that rebuilds the style option the widget paints with, asks its style for the text's
 * room, and measures the ink with drawn_text_ink or font metrics. painted_region reuses those ink
 * rectangles, adding frames and indicators, to approximate the pixels a widget covers.
 * visible_rect clips a widget's rectangle by every ancestor up to its window. Widgets of other
 * classes give no texts and mostly count as painting their whole rectangle.
 */
#include "support/widget_texts.h"
#include "support/drawn_text.h"
#include "support/widget_access.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPicture>
#include <QPushButton>
#include <QRadioButton>
#include <QStackedWidget>
#include <QStyle>
#include <QTextDocument>

namespace {

// Mirrors a horizontal alignment for a right-to-left widget unless it is absolute, so the flags
// match where the text is really drawn.
int visual(const QWidget *widget, int alignment)
{
    return int(QStyle::visualAlignment(widget->layoutDirection(), Qt::Alignment(alignment)));
}

// A text drawn into a room as QPainter::drawText draws it; nothing for an empty text.
QList<PlacedText> drawn_in(const QWidget *widget, const QString &text, const QRectF &room,
                           int flags)
{
    if (text.isEmpty())
        return {};
    return {{text, room, drawn_text_ink(widget->font(), room, flags, text)}};
}

bool is_text_label(const QLabel *label)
{
    // Only a label with no pixmap, picture or movie paints its text.
    return label->pixmap().isNull() && label->picture().isNull() && !label->movie();
}

// The rectangle QLabel lays its text into: the contents less margin, less the indent on the
// sides the text is aligned to (half an 'x' when a framed label sets none).
QRect label_room(const QLabel *label)
{
    // The margin comes off all four sides: contents x 0..99 with margin 3 give room x 3..96.
    const int margin = label->margin();
    QRect room = label->contentsRect().adjusted(margin, margin, -margin, -margin);
    const int align = visual(label, label->alignment());
    int indent = label->indent();
    // A negative indent means none was set; only a framed label then gets the automatic one, e.g.
    // an 'x' advance of 7 and margin 0 give 3 px by integer division.
    if (indent < 0 && label->frameWidth())
        indent = label->fontMetrics().horizontalAdvance(u'x') / 2 - margin;
    // The indent only trims the sides the text is aligned to, so centred text loses none on that
    // axis.
    if (indent > 0) {
        if (align & Qt::AlignLeft)
            room.setLeft(room.left() + indent);
        if (align & Qt::AlignRight)
            room.setRight(room.right() - indent);
        if (align & Qt::AlignTop)
            room.setTop(room.top() + indent);
        if (align & Qt::AlignBottom)
            room.setBottom(room.bottom() - indent);
    }
    return room;
}

bool shows_rich_text(const QLabel *label)
{
    switch (label->textFormat()) {
    case Qt::RichText:
    case Qt::MarkdownText:
        return true;
    // AutoText follows Qt's own guess from the text.
    case Qt::AutoText:
        return Qt::mightBeRichText(label->text());
    default:
        return false;
    }
}

QList<PlacedText> label_texts(const QLabel *label)
{
    if (!is_text_label(label) || label->text().isEmpty())
        return {};
    const QRectF room = label_room(label);
    if (shows_rich_text(label)) {
        // Rich text is laid out in a document with the label's font and no document margin, so the
        // document's size stands for the ink.
        QTextDocument document;
        document.setDefaultFont(label->font());
        document.setDocumentMargin(0);
        if (label->textFormat() == Qt::MarkdownText)
            document.setMarkdown(label->text());
        else
            document.setHtml(label->text());
        if (label->wordWrap())
            document.setTextWidth(room.width());
        // idealWidth is the widest line actually laid out, so text without wrapping may report
        // more than the room and show as cut off.
        const QSizeF size(document.idealWidth(), document.size().height());
        // Placed as QLabel places its document: at the left, vertically by the alignment
        // while it fits, else from the top.
        qreal top = 0;
        if (label->alignment() & Qt::AlignVCenter)
            top = qMax<qreal>((room.height() - size.height()) / 2, 0);
        else if (label->alignment() & Qt::AlignBottom)
            top = qMax<qreal>(room.height() - size.height(), 0);
        return {{label->text(), room, QRectF(room.topLeft() + QPointF(0, top), size)}};
    }
    int flags = visual(label, label->alignment());
    if (label->wordWrap())
        flags |= Qt::TextWordWrap;
    // Mnemonic handling only with a buddy, so an '&' is measured the way the label shows it.
    if (label->buddy())
        flags |= Qt::TextShowMnemonic;
    return drawn_in(label, label->text(), room, flags);
}

QStyleOptionButton indicator_button_option(const QAbstractButton *button)
{
    // Every caller passes a check box or a radio button, so anything that is not a check box is
    // taken as a radio button.
    if (const auto *check = qobject_cast<const QCheckBox *>(button))
        return style_option<QCheckBox, QStyleOptionButton>(check);
    return style_option<QRadioButton, QStyleOptionButton>(static_cast<const QRadioButton *>(button));
}

// Check and option buttons draw their caption at the left of the contents, after the icon.
QList<PlacedText> indicator_button_texts(const QAbstractButton *button,
                                         QStyle::SubElement contents)
{
    const QStyleOptionButton option = indicator_button_option(button);
    QRect room = button->style()->subElementRect(contents, &option, button);
    // The caption starts after the icon and a 4 px gap.
    if (!option.icon.isNull())
        room.setLeft(room.left() + option.iconSize.width() + 4);
    const int flags = visual(button, Qt::AlignLeft | Qt::AlignVCenter) | Qt::TextShowMnemonic;
    return drawn_in(button, option.text, room, flags);
}

QList<PlacedText> push_button_texts(const QPushButton *button)
{
    const auto option = style_option<QPushButton, QStyleOptionButton>(button);
    const QRect room = button->style()->subElementRect(QStyle::SE_PushButtonContents, &option,
                                                       button);
    return drawn_in(button, option.text, room, Qt::AlignCenter | Qt::TextShowMnemonic);
}

QList<PlacedText> group_box_texts(const QGroupBox *box)
{
    const auto option = style_option<QGroupBox, QStyleOptionGroupBox>(box);
    const QRect room = box->style()->subControlRect(QStyle::CC_GroupBox, &option,
                                                    QStyle::SC_GroupBoxLabel, box);
    const int flags = Qt::TextShowMnemonic | Qt::AlignHCenter | int(option.textAlignment);
    return drawn_in(box, option.text, room, flags);
}

QList<PlacedText> combo_box_texts(const QComboBox *combo)
{
    // An editable combo box shows its text in its own line edit, which line_edit_texts measures.
    if (combo->isEditable())
        return {};
    const auto option = style_option<QComboBox, QStyleOptionComboBox>(combo);
    QRect room = combo->style()->subControlRect(QStyle::CC_ComboBox, &option,
                                                QStyle::SC_ComboBoxEditField, combo);
    if (!option.currentIcon.isNull())
        room.setLeft(room.left() + option.iconSize.width() + 4);
    const int flags = visual(combo, Qt::AlignLeft | Qt::AlignVCenter);
    return drawn_in(combo, option.currentText, room, flags);
}

QList<PlacedText> line_edit_texts(const QLineEdit *edit)
{
    // displayText is what the box shows, so a password box is measured by its mask characters.
    const QString shown = edit->displayText();
    if (shown.isEmpty())
        return {};
    const auto option = style_option<QLineEdit, QStyleOptionFrame>(edit);
    const QRect room = edit->style()
                           ->subElementRect(QStyle::SE_LineEditContents, &option, edit)
                           .marginsRemoved(edit->textMargins());
    // The line edit scrolls its text to keep the cursor in view; the cursor's line stands in
    // the middle of the cursor rectangle, so the text starts that far left of it.
    const QFontMetricsF metrics(edit->font());
    const QRect cursor = line_edit_cursor_rect(edit);
    // For example, a cursor rectangle at left 40, width 2, after 30 px of text before the cursor,
    // puts the text's start at 11.
    const qreal start = cursor.left() + cursor.width() / 2
                        - metrics.horizontalAdvance(shown.left(edit->cursorPosition()));
    // The line is centred vertically in the room, and the ink is the tight box of the glyphs on
    // that baseline.
    const qreal top = room.top() + (room.height() - metrics.height()) / 2;
    const QRectF ink = metrics.tightBoundingRect(shown).translated(start, top + metrics.ascent());
    return {{shown, room, ink}};
}

QList<PlacedText> tab_bar_texts(const QTabBar *bar)
{
    QList<PlacedText> texts;
    for (int i = 0; i < bar->count(); ++i) {
        if (!bar->isTabVisible(i))
            continue;
        const QStyleOptionTab option = tab_style_option(bar, i);
        const QRect room = bar->style()->subElementRect(QStyle::SE_TabBarTabText, &option, bar);
        texts += drawn_in(bar, option.text, room, Qt::AlignCenter | Qt::TextShowMnemonic);
    }
    return texts;
}

// The band a frame's lines cover along the inside of its rectangle.
QRegion frame_band(const QRect &rect, int width)
{
    // For example, a 100x50 rectangle with width 2 gives the 2 px ring around an inner 96x46
    // rectangle.
    return QRegion(rect).subtracted(QRegion(rect.adjusted(width, width, -width, -width)));
}

QRegion ink_region(const QList<PlacedText> &texts)
{
    QRegion region;
    for (const PlacedText &text : texts)
        region += text.ink.toAlignedRect();
    return region;
}

QRegion group_box_paint(const QGroupBox *box)
{
    const auto option = style_option<QGroupBox, QStyleOptionGroupBox>(box);
    QStyle *style = box->style();
    const QRect frame = style->subControlRect(QStyle::CC_GroupBox, &option,
                                              QStyle::SC_GroupBoxFrame, box);
    // The frame is a line with a contrast line inside it; a flat box draws only its top.
    QRegion paint = box->isFlat() ? QRegion(frame.left(), frame.top(), frame.width(), 2)
                                  : frame_band(frame, 2);
    if (box->isCheckable())
        paint += style->subControlRect(QStyle::CC_GroupBox, &option,
                                       QStyle::SC_GroupBoxCheckBox, box);
    return paint + ink_region(group_box_texts(box));
}

QRegion indicator_button_paint(const QAbstractButton *button, QStyle::SubElement indicator)
{
    const QStyleOptionButton option = indicator_button_option(button);
    // Only the indicator and the caption's ink count as painted for check and option buttons.
    return QRegion(button->style()->subElementRect(indicator, &option, button))
           + ink_region(widget_texts(button));
}

} // namespace

QList<PlacedText> widget_texts(const QWidget *widget)
{
    // Each widget is judged by the first of these classes it is or derives from.
    if (const auto *label = qobject_cast<const QLabel *>(widget))
        return label_texts(label);
    if (const auto *check = qobject_cast<const QCheckBox *>(widget))
        return indicator_button_texts(check, QStyle::SE_CheckBoxContents);
    if (const auto *radio = qobject_cast<const QRadioButton *>(widget))
        return indicator_button_texts(radio, QStyle::SE_RadioButtonContents);
    if (const auto *button = qobject_cast<const QPushButton *>(widget))
        return push_button_texts(button);
    if (const auto *box = qobject_cast<const QGroupBox *>(widget))
        return group_box_texts(box);
    if (const auto *combo = qobject_cast<const QComboBox *>(widget))
        return combo_box_texts(combo);
    if (const auto *edit = qobject_cast<const QLineEdit *>(widget))
        return line_edit_texts(edit);
    if (const auto *bar = qobject_cast<const QTabBar *>(widget))
        return tab_bar_texts(bar);
    return {};
}

QRegion painted_region(const QWidget *widget)
{
    const QRect whole = widget->rect();
    // A widget that fills its background marks its whole rectangle.
    if (widget->autoFillBackground())
        return whole;
    if (const auto *label = qobject_cast<const QLabel *>(widget)) {
        // A label marks its frame ring, plus its text's ink, or its whole contents when it shows
        // an image or movie.
        const QRegion frame = frame_band(label->frameRect(), label->frameWidth());
        return frame + (is_text_label(label) ? ink_region(label_texts(label))
                                             : QRegion(label->contentsRect()));
    }
    if (const auto *check = qobject_cast<const QCheckBox *>(widget))
        return indicator_button_paint(check, QStyle::SE_CheckBoxIndicator);
    if (const auto *radio = qobject_cast<const QRadioButton *>(widget))
        return indicator_button_paint(radio, QStyle::SE_RadioButtonIndicator);
    if (const auto *box = qobject_cast<const QGroupBox *>(widget))
        return group_box_paint(box);
    if (const auto *bar = qobject_cast<const QTabBar *>(widget)) {
        QRegion tabs;
        for (int i = 0; i < bar->count(); ++i)
            if (bar->isTabVisible(i))
                tabs += bar->tabRect(i);
        return tabs & whole;
    }
    // Only an exact QWidget paints nothing of its own; its subclasses go on below.
    if (widget->metaObject() == &QWidget::staticMetaObject)
        return {};
    // Only an exact QFrame or QStackedWidget paints just its frame lines; other subclasses mark
    // their whole rectangle.
    if (widget->metaObject() == &QFrame::staticMetaObject
        || widget->metaObject() == &QStackedWidget::staticMetaObject) {
        const auto *frame = static_cast<const QFrame *>(widget);
        return frame_band(frame->frameRect(), frame->frameWidth());
    }
    return whole;
}

QRect visible_rect(const QWidget *widget)
{
    QRect visible = widget->rect();
    QPoint offset; // the widget's origin in the coordinates of the parent reached so far
    // The walk stops at the window or at a widget with no parent.
    for (const QWidget *child = widget; !child->isWindow() && child->parentWidget();
         child = child->parentWidget()) {
        offset += child->pos();
        // Each ancestor's rectangle, moved into the widget's coordinates, trims the visible part:
        // a child 100 wide at x 80 in a parent 150 wide keeps x 0..69.
        visible &= child->parentWidget()->rect().translated(-offset);
    }
    return visible;
}
