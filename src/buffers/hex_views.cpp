/*
 * Connects the program and data hex views to their buffers and keeps them drawn. Index 0 is the
 * program view with AP_file and AP_auto_increase, and any other index is the data view. A redraw
 * is driven by the bar's position: fill_buffer_view draws into the hidden box, the highlight is
 * staged there, and text and selection are copied to the visible box. A typed hex digit overwrites
 * the shown digit and the byte in the buffer once the user agrees. That agreement lapses
 * Timer11_interval after the last edit, checked against clock on the next key.
 */
#include "buffers/hex_views.h"
#include "buffers/buffer_controls.h"
#include "buffers/file_buffers.h"
#include "buffers/hex_dump.h"
#include "buffers/serial_numbers.h"
#include "platform/hex_text.h"
#include "platform/prompter.h"
#include "platform/twips.h"

#include <QLabel>
#include <QProgressBar>
#include <QScrollBar>
#include <QSignalBlocker>

#include <algorithm>
#include <limits>

HexViews::HexViews(const HexViewControls &program, const HexViewControls &data,
                   FileBuffers &buffers, SerialNumbers &serial_numbers,
                   StorePageControls &store_page, Prompter &prompter, QProgressBar *ProgressBar1,
                   QLabel *labKbyte, const UiState &UI_state)
    : program_(program),
      data_(data),
      buffers_(buffers),
      serial_numbers_(serial_numbers),
      store_page_(store_page),
      prompter_(prompter),
      ProgressBar1_(ProgressBar1),
      labKbyte_(labKbyte),
      UI_state_(UI_state)
{
    steady_.start();
    // clock counts milliseconds since construction; edit_buffer_key compares it with Timer11_due_
    // in place of a running timer.
    clock = [this] { return steady_.elapsed(); };
    for (qint16 Index : {0, 1}) {
        const HexViewControls &c = Index == 0 ? program_ : data_;
        const QString name = Index == 0 ? buffers_.AP_file.name : buffers_.data_file.name;
        // connections_ is the context of every connection, so the handlers stop when it is
        // destroyed.
        QObject::connect(c.bar, &QScrollBar::valueChanged, &connections_,
                         [this, Index] { vscFile_Change(Index); });
        QObject::connect(c.view, &HexViewBox::key_down, &connections_,
                         [this, name](int KeyCode) { scroll_buffer_by_key(KeyCode, name); });
        QObject::connect(c.view, &HexViewBox::key_press, &connections_,
                         [this, name](QChar key) { edit_buffer_key(key, name); });
        QObject::connect(c.view, &HexViewBox::mouse_down, &connections_,
                         [this, Index] { snap_buffer_cursor(Index); });
        QObject::connect(c.view, &HexViewBox::got_focus, &connections_,
                         [this, Index] { view_box_GotFocus(Index); });
        QObject::connect(c.view, &HexViewBox::resized, &connections_,
                         [this, Index] { fit_rows(Index); });
    }
}

HexViews::View HexViews::view(qint16 Index)
{
    if (Index == 0)
        return {buffers_.AP_file, serial_numbers_.AP_auto_increase, program_};
    return {buffers_.data_file, serial_numbers_.data_auto_increase, data_};
}

qint16 HexViews::index_of(const QString &name)
{
    return name.toUpper() == QLatin1String("AP_FILE") ? 0 : 1;
}

// The program view shows the field while its check box is ticked; the data view while its
// side is active.
bool HexViews::highlight_shown(qint16 Index) const
{
    if (Index != 0)
        return serial_numbers_.data_auto_increase.active;
    return serial_numbers_.ticked(serial_numbers_.AP_auto_increase);
}

// The rows the box holds, one per 194 twips of its height.
int HexViews::rows_fitting(const HexViewBox *box)
{
    return hex_view_rows(px_to_twips(box->height()));
}

void HexViews::fill_buffer_view(const QByteArray &buffer, qint64 first, qint64 last,
                                qint16 Index, auto_increase &record)
{
    // The settings are re-read first, so the field's address and size used for the highlight are
    // current.
    serial_numbers_.read_auto_increase_settings();
    const HexViewControls &c = view(Index).controls;
    // The range is remembered so fit_rows can redraw it for a new box height.
    drawn_[Index] = Drawn{first, last};
    const HexDrawing drawing =
        draw_hex_rows(buffer, first, last, rows_fitting(c.drawing), record.address, record.bytes);
    // When the byte before the field is off screen, the record keeps its earlier highlight;
    // vscFile_Change zeroes the length beforehand.
    if (drawing.field_drawn) {
        record.sel_start = drawing.sel_start;
        record.sel_length = drawing.sel_length;
    }
    if (ProgressBar1_)
        ProgressBar1_->setValue(ProgressBar1_->minimum());
    if (labKbyte_)
        labKbyte_->setText(QString());
    c.drawing->set_text(drawing.text);
    c.view->set_text(drawing.text);
}

void HexViews::vscFile_Change(qint16 Index)
{
    const View v = view(Index);
    const file_buffer &F = v.file;
    auto_increase &R = v.record;
    // The bar counts rows from the row that holds buffer_start. Example: buffer_start 0x1234 and
    // bar value 2 give (2 + 0x123) * 16 = 0x1250.
    qint64 first = (v.controls.bar->value() + qint64(F.buffer_start) / 16) * 16;
    if (first < F.buffer_start)
        first = (qint64(F.buffer_start) / 16) * 16;
    // At most 990 bytes, never past buffer_end; the drawing is cut further to the rows that fit.
    const qint64 last = std::min<qint64>(first + 989, F.buffer_end);
    R.sel_length = 0;
    fill_buffer_view(F.buffer, first, last, Index, R);
    HexViewBox *D = v.controls.drawing;
    // If the field is not to be shown, only a caret is left at its first digit.
    if (R.bytes > 0)
        D->select(R.sel_start, highlight_shown(Index) ? R.sel_length : 0);
    HexViewBox *V = v.controls.view;
    V->set_text(D->text());
    V->select(D->sel_start(), D->sel_length());
    if (V->isVisible())
        V->setFocus();
    store_page_.show_store_length(hex_text(qint64(F.buffer_end) + 1));
}

void HexViews::fit_rows(qint16 Index)
{
    if (!drawn_[Index])
        return; // nothing drawn yet
    const View v = view(Index);
    HexViewBox *V = v.controls.view;
    const HexDrawing drawing = draw_hex_rows(v.file.buffer, drawn_[Index]->first,
                                             drawn_[Index]->last, rows_fitting(V),
                                             v.record.address, v.record.bytes);
    if (drawing.text == V->text())
        return;
    const int start = V->sel_start();
    const int length = V->sel_length();
    v.controls.drawing->set_text(drawing.text);
    V->set_text(drawing.text);
    // The old positions are kept, clamped by select to the new text; the record's highlight is not
    // worked out again.
    V->select(start, length);
}

void HexViews::set_buffer_scroll(file_buffer &file, auto_increase &record)
{
    // Within this call, the shown range only widens to take in the file just read.
    file.buffer_start = std::min(file.buffer_start, file.file_start);
    file.buffer_end = std::max(file.buffer_end, file.file_end);
    const qint16 Index = file.is_program() ? 0 : 1;
    if (record.active) {
        file.buffer_end = std::max(file.buffer_end, record.address);
        // address - bytes is the byte before the field, which draw_hex_rows must draw to place the
        // highlight.
        file.buffer_start = std::min(file.buffer_start, qint32(record.address - record.bytes));
    }
    // The rows below the bar's first position; an empty range (nothing loaded yet) and one
    // of fewer than four rows have none.
    const qint64 span = qint64(file.buffer_end) - file.buffer_start;
    QScrollBar *bar = view(Index).controls.bar;
    {
        const QSignalBlocker quiet(bar); // drawn once, below
        // Example: a range from 0 to 0xFFFF gives 65535 / 16 - 3 = 4092 positions above 0, capped
        // at 32767.
        bar->setRange(0, int(std::clamp<qint64>(span / 16 - 3, 0,
                                                std::numeric_limits<qint16>::max())));
    }
    vscFile_Change(Index);
}

void HexViews::scroll_view_to_row(qint16 Index, qint32 row)
{
    // If the bar did not move, no valueChanged redraw comes, so the view is drawn here.
    if (!set_bar_value(view(Index).controls.bar, row))
        vscFile_Change(Index);
}

void HexViews::show_emptied_buffer(const file_buffer &record)
{
    const qint16 Index = record.is_program() ? 0 : 1;
    const View v = view(Index);
    {
        const QSignalBlocker quiet(v.controls.bar);
        // This returns the bar to build_hex_view's first state. The blocker stops a redraw before
        // the 1024 bytes below are drawn.
        v.controls.bar->setRange(0, 64);
        v.controls.bar->setValue(0);
    }
    fill_buffer_view(record.buffer, 0, 1023, Index, v.record);
}

// A value the bar does not offer is refused. True when the bar moved (and the view was drawn).
bool HexViews::set_bar_value(QScrollBar *bar, int value)
{
    if (value < bar->minimum() || value > bar->maximum() || value == bar->value())
        return false;
    bar->setValue(value);
    return true;
}

void HexViews::scroll_buffer_by_key(int KeyCode, const QString &name)
{
    const View v = view(index_of(name));
    QScrollBar *B = v.controls.bar;
    HexViewBox *V = v.controls.view;
    switch (KeyCode) {
    // A page step that would pass an end is refused whole, so the view does not stop at the last
    // position.
    case 33: set_bar_value(B, B->value() - B->pageStep()); break;
    case 34: set_bar_value(B, B->value() + B->pageStep()); break;
    case 38:
        if (V->sel_start() < 3) { // the caret is in the empty lines at the top
            const int P = V->sel_start();
            set_bar_value(B, B->value() - B->singleStep());
            // This puts back the caret that the redraw moved; the box's own handling of the key
            // then moves it from there.
            V->select(P, 0);
        }
        break;
    case 40:
        if (V->sel_start() > V->text().size() - 10) { // the caret is at the end
            const int P = V->sel_start();
            set_bar_value(B, B->value() + B->singleStep());
            V->select(P, 0);
        }
        break;
    default: break;
    }
}

void HexViews::snap_buffer_cursor(qint16 Index)
{
    HexViewBox *V = view(Index).controls.view;
    // Example: a click on a byte's blank selects the next byte's first digit; past the last byte,
    // only a caret at the text's end remains.
    const TextSelection snapped = snap_to_byte_digit(V->text(), V->sel_start());
    V->select(snapped.start, snapped.length);
}

void HexViews::edit_buffer_key(QChar KeyAscii, const QString &name)
{
    // A permission whose time has run out is withdrawn before this key is judged.
    if (buffer_edit_OK && Timer11_due_ && clock() >= *Timer11_due_)
        Timer11_Timer();
    if (UI_state_ != UiState::idle)
        return; // the buffer is the locked project's image, or an operation reads it
    const qint16 Index = index_of(name);
    HexViewBox *V = view(Index).controls.view;
    // Only a hex key over exactly one selected character, the snapped overwrite digit, edits.
    if (!is_hex_key(KeyAscii) || V->sel_length() != 1)
        return;
    if (!buffer_edit_OK) {
        if (prompter_.ask(QStringLiteral("Update the buffer? / 修改缓冲区内容吗?"),
                          PromptButtons::YesNo, PromptAnswer::No)
            != PromptAnswer::Yes)
            return;
        // A No, or no loaded file, leaves the permission off, so the question comes again on the
        // next key.
        if (!buffers_.file_loaded) {
            prompter_.inform(QStringLiteral("    Please open file./请打开文件。    "));
            return;
        }
        buffer_edit_OK = true;
    }
    edit_confirmed_byte(Index, KeyAscii);
}

// Overwrites the selected digit, when it is a digit of a drawn byte, and stores the byte its
// two digits then show; the next digit is selected.
void HexViews::edit_confirmed_byte(qint16 Index, QChar key)
{
    const View v = view(Index);
    HexViewBox *V = v.controls.view;
    const int position = V->sel_start();
    // This is checked before the replace, so a key never lands on the address, a blank or a line
    // end.
    if (!shown_byte_at(V->text(), position))
        return;
    V->replace_selection(key.toUpper());
    const std::optional<ShownByte> edited = shown_byte_at(V->text(), position);
    // A byte that the buffer does not hold changes on screen only.
    if (edited && v.file.holds(edited->address))
        v.file.buffer[edited->address] = char(edited->value);
    Timer11_due_ = clock() + Timer11_interval;
    // The search starts after the new digit. Example: an edit at column 10 selects column 11, and
    // one at column 11 skips the blank to column 13.
    snap_buffer_cursor(Index);
}

void HexViews::view_box_GotFocus(qint16 Index)
{
    const View v = view(Index);
    // Without a ticked field, focus leaves only a caret and no highlight.
    if (!serial_numbers_.ticked(v.record))
        v.controls.view->select(v.controls.view->sel_start(), 0);
}

void HexViews::Timer11_Timer()
{
    Timer11_due_.reset();
    buffer_edit_OK = false;
}
