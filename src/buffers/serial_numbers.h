#pragma once
#include "buffers/buffer_controls.h"
#include "records/auto_increase.h"
#include "records/file_buffer.h"
#include "records/mcu_info.h"

#include <functional>

class FileBuffers;
class Prompter;
class SerialNumberControls;
class SettingsStore;

// Serial numbers ("自动增量"): a decimal counter per buffer that is written into the buffer as a
// field of chosen address, length and numeral system, and stepped after each chip that was
// programmed well. The records mirror the controls of the serial-number page, one side per
// buffer. The settings live in the sections "Auto_Increase" and "Data_Auto_Increase".
//
// A download validates each side whose active flag is False by running its check-box handler
// before its first chip, and after each good chip steps each active side:
// increase_next_value, write_auto_increase_value, the view's redraw, save_auto_increase_settings,
// then active := True.
class SerialNumbers {
public:
    // Calls into the hex views, which are built on top of the serial numbers; an empty hook is
    // skipped.
    struct Hooks {
        // Widens the view of file to the field of record and redraws it.
        std::function<void(file_buffer &file, auto_increase &record)> set_buffer_scroll;
        // Puts view Index (0 program, 1 data) at row, unless its scroll bar does not offer
        // that row, and redraws the view.
        std::function<void(qint16 Index, qint32 row)> scroll_view_to_row;
    };

    // Everything passed must outlive the serial numbers.
    SerialNumbers(FileBuffers &buffers, const MCU_info &selected_MCU,
                  SerialNumberControls &controls, Prompter &prompter, SettingsStore &settings);

    auto_increase AP_auto_increase;
    auto_increase data_auto_increase;
    Hooks hooks;

    // Refreshes both records from their controls (the address box in capitals first).
    void read_auto_increase_settings();
    // True when the record's address fails against the selected model (after its message);
    // False when it passes, and the record is then active.
    bool check_auto_increase_address(auto_increase &record);
    // Writes the record's field into its side's buffer, or shows why not and writes nothing.
    // Neither the buffer's range nor its checksum changes. False when nothing was written.
    bool write_auto_increase_value(const auto_increase &record);
    // Advances the side's next-value box by its increment and reads both records again; the
    // side is then inactive until the caller sets it again. Does nothing while the record is
    // not active.
    void increase_next_value(auto_increase &record);
    // Scrolls the side's view so that the field's row is its fourth row.
    void show_auto_increase_address(const auto_increase &record);

    void load_auto_increase_settings();
    void save_auto_increase_settings(); // both sides, in one write of the store

    // The check boxes: ticked, the side's inputs are locked and its field is checked, stored
    // and shown; clear, its inputs are free again. Either way the side is not active until a
    // check passes.
    void cheAuto_Increase_Click();
    void cheData_Auto_Increase_Click();
    // Any change of a side's inputs (the program side's option buttons too) makes the next
    // download validate the side again.
    void optAuto_Increase_Click(qint16 Index);
    void texAuto_Increase_Change(qint16 Index);
    void texData_Auto_Increase_Change(qint16 Index);

    // Whether the record's side is switched on (its check box is ticked).
    bool ticked(const auto_increase &record) const;

private:
    void read_side(auto_increase &record);
    int chosen_option(BufferSide side) const;
    void check_box_click(auto_increase &record);
    file_buffer &buffer_of(const auto_increase &record);

    FileBuffers &buffers_;
    const MCU_info &selected_MCU_;
    SerialNumberControls &controls_;
    Prompter &prompter_;
    SettingsStore &settings_;
};
