/*
 * Builds the serial-number area from the auto-increase page and two hex views, index 0 on page
 * Frame7 and index 1 on frmDataFlash, then wires it both ways. Its own hooks hand scrolling to the
 * hex views. The file buffers' hooks call back into it, so a load can switch auto increase off,
 * reread its settings, rerun the tick-box handler and refresh the views. files_ must already be
 * set, since it is dereferenced first.
 */
#include "buffers/serial_number_page.h"
#include "window/files_area.h"
#include "window/frm_main.h"
#include "window/serial_numbers_area.h"

#include <QLabel>
#include <QProgressBar>

// The serial numbers and the hex views in the window: the page "自动增量" and the views in
// Frame7 and frmDataFlash, their handlers, and the calls the file loads make into them.
void frmMain::wire_serial_numbers()
{
    FilesArea &f = *files_;
    const SerialNumberPage serial_number_page =
        build_auto_increase_page(page(QStringLiteral("fraAuto_Increase")));
    const HexViewControls program_view = build_hex_view(page(QStringLiteral("Frame7")), 0);
    const HexViewControls data_view = build_hex_view(page(QStringLiteral("frmDataFlash")), 1);
    // The area is made before any hook is set because every lambda below captures it by reference.
    // serial_numbers_ must keep this same object for as long as the serial numbers or the file
    // buffers can call these hooks.
    serial_numbers_ = std::make_unique<SerialNumbersArea>(
        f.buffers, f.selection.selected_MCU, program_view, data_view, named_controls_, prompter_,
        settings_, findChild<QProgressBar *>(QStringLiteral("ProgressBar1")),
        findChild<QLabel *>(QStringLiteral("labKbyte")), UI_state);
    SerialNumbersArea &s = *serial_numbers_;
    connect_auto_increase_page(serial_number_page, &s.page_connections, s.serial_numbers);

    s.serial_numbers.hooks.set_buffer_scroll = [&s](file_buffer &file, auto_increase &record) {
        s.hex_views.set_buffer_scroll(file, record);
    };
    s.serial_numbers.hooks.scroll_view_to_row = [&s](qint16 Index, qint32 row) {
        s.hex_views.scroll_view_to_row(Index, row);
    };

    FileBuffers::Hooks &loads = f.buffers.hooks;
    loads.deactivate_auto_increase = [&s] {
        s.serial_numbers.AP_auto_increase.active = false;
        s.serial_numbers.data_auto_increase.active = false;
    };
    loads.read_auto_increase_settings = [&s] { s.serial_numbers.read_auto_increase_settings(); };
    loads.cheAuto_Increase_Click = [&s] { s.serial_numbers.cheAuto_Increase_Click(); };
    // The record chooses the counter: a program buffer scrolls by AP_auto_increase, and any other
    // buffer by data_auto_increase.
    loads.set_buffer_scroll = [&s](file_buffer &record) {
        s.hex_views.set_buffer_scroll(record, record.is_program()
                                                  ? s.serial_numbers.AP_auto_increase
                                                  : s.serial_numbers.data_auto_increase);
    };
    loads.fill_buffer_view = [&s](const file_buffer &record) {
        s.hex_views.show_emptied_buffer(record);
    };
}
