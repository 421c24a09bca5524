/*
 * Builds the boxes, header strips and scroll bar of one hex view and gives the box its behaviour.
 * HexViewBox keeps the dump text with CR LF next to a document that holds each line end as one
 * character. It converts every position passed in or out, so callers work only in dump positions.
 * Input events leave as signals, ordered around the base handling as each handler needs.
 */
#include "buffers/hex_view_box.h"
#include "platform/design_controls.h"

#include <QFontDatabase>
#include <QKeyEvent>
#include <QLineEdit>
#include <QScrollBar>

namespace {

QFont dump_font()
{
    QFont font = QFontDatabase::systemFont(QFontDatabase::FixedFont);
    font.setPixelSize(10); // 16 bytes and the address fit the box's width, a row its 194 twips
    return font;
}

int vb_key_code(int key)
{
    switch (key) {
    case Qt::Key_PageUp: return 33;
    case Qt::Key_PageDown: return 34;
    case Qt::Key_Up: return 38;
    case Qt::Key_Down: return 40;
    default: return 0;
    }
}

// A one-line heading over the view: light green, never focused, never edited.
void add_header(QWidget *frame, int index, const TwipsRect &rect, const QString &text,
                Qt::Alignment alignment)
{
    // Indices 0 and 1 name the program view's headers, and 2 and 3 the data view's.
    const QByteArray name = "txtBufferAddress_" + QByteArray::number(index);
    auto *header = add_control<QLineEdit>(frame, name.constData(), rect);
    header->setText(text);
    header->setAlignment(alignment);
    header->setReadOnly(true);
    header->setFrame(false);
    header->setFocusPolicy(Qt::NoFocus);
    header->setFont(dump_font());
    QPalette palette = header->palette();
    palette.setColor(QPalette::Base, QColor(0xC0, 0xFF, 0xC0));
    header->setPalette(palette);
}

} // namespace

HexViewBox::HexViewBox(QWidget *parent) : QPlainTextEdit(parent)
{
    // Read-only stops only the user's typing: replace_selection still edits through the cursor,
    // and the selectable flags keep a caret for the keys to move.
    setReadOnly(true);
    setTextInteractionFlags(Qt::TextSelectableByMouse | Qt::TextSelectableByKeyboard);
    setFocusPolicy(Qt::StrongFocus);
    setLineWrapMode(QPlainTextEdit::NoWrap);
    // Scrolling goes through the separate bar that build_hex_view adds, so the box never scrolls
    // itself.
    setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    setFont(dump_font());
}

void HexViewBox::set_text(const QString &text)
{
    text_ = text;
    // text_ keeps the CR LF pairs so positions match the dump's, while the document gets each line
    // end as a single LF.
    setPlainText(QString(text).remove(QLatin1Char('\r')));
}

int HexViewBox::sel_start() const
{
    return text_position(textCursor().selectionStart());
}

int HexViewBox::sel_length() const
{
    const QTextCursor cursor = textCursor();
    return text_position(cursor.selectionEnd()) - text_position(cursor.selectionStart());
}

void HexViewBox::select(int start, int length)
{
    const int from = qBound(0, start, int(text_.size()));
    const int to = qBound(from, from + length, int(text_.size()));
    QTextCursor cursor = textCursor();
    cursor.setPosition(document_position(from));
    cursor.setPosition(document_position(to), QTextCursor::KeepAnchor);
    setTextCursor(cursor);
}

void HexViewBox::replace_selection(QChar character)
{
    const int start = sel_start();
    // Both copies change under the same selection, so they stay aligned; insertText replaces the
    // document's selected character.
    text_.replace(start, sel_length(), character);
    QTextCursor cursor = textCursor();
    cursor.insertText(QString(character));
    setTextCursor(cursor);
}

// The document holds a line end as one character.
int HexViewBox::document_position(int position) const
{
    // Example: position 4, the first row's leading blank after the two empty lines, is document
    // position 4 - 2 = 2.
    return position - int(text_.left(position).count(QLatin1Char('\r')));
}

// A document position on a line end stands for the CR of the pair.
int HexViewBox::text_position(int document_position) const
{
    int counted = 0;
    for (int position = 0; position < text_.size(); ++position) {
        // Document position 1, the second empty line, maps to text position 2, its CR. A position
        // past the document's end gives the text's size.
        if (counted == document_position)
            return position;
        if (text_.at(position) != QLatin1Char('\r'))
            ++counted;
    }
    return int(text_.size());
}

void HexViewBox::keyPressEvent(QKeyEvent *event)
{
    // These signals go out before the base handler moves the caret, so scroll_buffer_by_key sees
    // the caret where it stood when the key was pressed.
    emit key_down(vb_key_code(event->key()));
    if (!event->text().isEmpty())
        emit key_press(event->text().at(0));
    QPlainTextEdit::keyPressEvent(event); // moves the caret; the locked box takes no typing
}

void HexViewBox::mousePressEvent(QMouseEvent *event)
{
    QPlainTextEdit::mousePressEvent(event);
    emit mouse_down();
}

void HexViewBox::focusInEvent(QFocusEvent *event)
{
    QPlainTextEdit::focusInEvent(event);
    emit got_focus();
}

void HexViewBox::resizeEvent(QResizeEvent *event)
{
    // The base handler runs first, so height() already gives the new size when fit_rows counts the
    // rows.
    QPlainTextEdit::resizeEvent(event);
    emit resized();
}

HexViewControls build_hex_view(QWidget *frame, qint16 Index)
{
    const bool program = Index == 0;
    constexpr TwipsRect box_rect{80, 200, 5680, 3755};
    auto *drawing = add_control<HexViewBox>(frame, program ? "txtBuffer" : "txtDataFlash1", box_rect);
    // The hidden box only stages a drawing and its selection; vscFile_Change copies both to the
    // view.
    drawing->hide();
    auto *view = add_control<HexViewBox>(frame, program ? "txtBuffer2" : "tetDataFlash2", box_rect);
    view->setToolTip(QStringLiteral("点击, 当一个字符高亮时可以修改缓冲区"));
    const int header = program ? 0 : 2;
    add_header(frame, header, {180, 220, 615, 180}, QStringLiteral("地 址"), Qt::AlignCenter);
    add_header(frame, header + 1, {930, 220, 4455, 195},
               QStringLiteral(" 00 01 02 03 04 05 06 07 08 09 0A 0B 0C 0D 0E 0F "),
               Qt::AlignLeft);
    const QByteArray bar_name = "vscFile_" + QByteArray::number(Index);
    auto *bar = add_control<QScrollBar>(frame, bar_name.constData(), {5480, 210, 255, 3705});
    // This is the same range that show_emptied_buffer restores: one position per row, and a page
    // of 16 rows.
    bar->setRange(0, 64);
    bar->setSingleStep(1);
    bar->setPageStep(16);
    return {drawing, view, bar};
}
