#pragma once
#include "buffers/hex_view_box.h"
#include "records/auto_increase.h"
#include "records/file_buffer.h"
#include "records/ui_state.h"

#include <QElapsedTimer>
#include <QObject>

#include <functional>
#include <optional>

class FileBuffers;
class Prompter;
class QLabel;
class QProgressBar;
class SerialNumbers;
class StorePageControls;

// The hex views of the two buffers: the program view (Index 0: AP_file, AP_auto_increase,
// txtBuffer/txtBuffer2, vscFile(0)) and the data view (Index 1: data_file,
// data_auto_increase, txtDataFlash1/tetDataFlash2, vscFile(1)). A view shows only the rows
// that fit into its box and is drawn again from the buffer at every scroll; it highlights the
// serial-number field, answers Page Up/Down and the arrows at its edges, and lets the user
// overwrite a byte's digits once the edit was confirmed. The confirmation holds until 20
// seconds after the last edit, and only while the window is idle: like the file's own controls,
// the views change no byte while the options are locked or an operation runs. A view box that
// changes its size is filled with rows at once.
class HexViews {
public:
    // Everything passed must outlive the views. A drawing resets the download's progress
    // display, the bar ProgressBar1 and its label labKbyte (either may be null), and shows the
    // buffer's length on the store page. UI_state is the window's interface state.
    HexViews(const HexViewControls &program, const HexViewControls &data, FileBuffers &buffers,
             SerialNumbers &serial_numbers, StorePageControls &store_page, Prompter &prompter,
             QProgressBar *ProgressBar1, QLabel *labKbyte, const UiState &UI_state);

    static constexpr qint64 Timer11_interval = 20000; // ms the confirmation lasts after an edit

    bool buffer_edit_OK = false; // the user's confirmation to edit holds
    // Milliseconds on a steady clock: measures how long the confirmation has held. Tests put
    // their own clock here.
    std::function<qint64()> clock;

    // Draws the rows from the row of first up to last into the view's boxes, with record's
    // highlight recorded in record, and resets the progress display.
    void fill_buffer_view(const QByteArray &buffer, qint64 first, qint64 last, qint16 Index,
                          auto_increase &record);
    // Draws the view at its scroll bar's position, with the highlight when the side shows it;
    // shows the buffer's end + 1 as the store page's length.
    void vscFile_Change(qint16 Index);
    // Widens file's range by its last file and, when record is active, by record's field; sets
    // the scroll bar's range from it and draws.
    void set_buffer_scroll(file_buffer &file, auto_increase &record);
    // Puts the view at row, unless its scroll bar does not offer that row, and draws it.
    void scroll_view_to_row(qint16 Index, qint32 row);
    // The view of an emptied record: addresses from 0 on, scroll range 0 to 64.
    void show_emptied_buffer(const file_buffer &record);

    // The view box's handlers; name is the buffer's name and picks the view.
    void scroll_buffer_by_key(int KeyCode, const QString &name);
    void snap_buffer_cursor(qint16 Index);
    void edit_buffer_key(QChar KeyAscii, const QString &name);
    void view_box_GotFocus(qint16 Index);
    // The confirmation ends.
    void Timer11_Timer();
    // The view box took a new size: as many rows as it holds now, from the same first row,
    // and the caret where it was; neither the focus nor the progress display changes.
    void fit_rows(qint16 Index);

private:
    struct View {
        file_buffer &file;
        auto_increase &record;
        HexViewControls controls;
    };
    View view(qint16 Index);
    static int rows_fitting(const HexViewBox *box);
    static qint16 index_of(const QString &name);
    bool highlight_shown(qint16 Index) const;
    bool set_bar_value(QScrollBar *bar, int value);
    void edit_confirmed_byte(qint16 Index, QChar key);

    HexViewControls program_;
    HexViewControls data_;
    FileBuffers &buffers_;
    SerialNumbers &serial_numbers_;
    StorePageControls &store_page_;
    Prompter &prompter_;
    QProgressBar *ProgressBar1_;
    QLabel *labKbyte_;
    const UiState &UI_state_;
    // The addresses of the last drawing of each view, which a new size draws again.
    struct Drawn {
        qint64 first;
        qint64 last;
    };
    std::optional<Drawn> drawn_[2];
    QElapsedTimer steady_;
    std::optional<qint64> Timer11_due_; // when the confirmation ends; none until an edit
    // Context of the boxes' and bars' connections; declared last, so that it drops them first.
    QObject connections_;
};
