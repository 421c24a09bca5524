#pragma once
#include "records/file_buffer.h"
#include "records/mcu_info.h"

#include <QString>

#include <functional>

class BufferControls;
class Prompter;
struct LoadOutcome;

// The program and the data buffer with the files loaded into them.
class FileBuffers {
public:
    // Calls into the serial numbers and the hex view, which are wired later; an empty hook
    // is skipped.
    struct Hooks {
        // Sets the active flags of AP_auto_increase and data_auto_increase False.
        std::function<void()> deactivate_auto_increase;
        // Reads the serial-number settings from their boxes.
        std::function<void()> read_auto_increase_settings;
        // Applies the program side's serial-number check box.
        std::function<void()> cheAuto_Increase_Click;
        // Widens the record's shown range by the file just loaded and redraws its view.
        std::function<void(file_buffer &record)> set_buffer_scroll;
        // Redraws the view of an emptied record (range 0 to 1023) and resets its scroll bar.
        std::function<void(const file_buffer &record)> fill_buffer_view;
    };

    // The buffers are named and sized at once: "AP_FILE" 0 to 12000 hex, "Data_File" 0 to
    // 8000 hex. selected_MCU, controls and prompter must outlive the buffers.
    FileBuffers(const MCU_info &selected_MCU, BufferControls &controls, Prompter &prompter);

    file_buffer AP_file;
    file_buffer data_file;
    bool file_loaded = false; // a file is in either buffer
    QString file_path;        // the file chosen last; every load passes it
    Hooks hooks;

    // Loads the file at path into record: within the selected model's range, merged into the
    // buffer or into an emptied one as the clear box says, checked and reported. True when
    // the file was loaded. A file that cannot be read, or that gives no byte for the buffer,
    // is reported and changes nothing; a load address beyond the model, or a HEX load the
    // user stopped, loads nothing.
    bool open_file_into_buffer(const QString &path, file_buffer &record);

    // Reads load_offset and clear_before_load from the record's side of the window.
    void get_file_load_options(file_buffer &record);

    // Empties the record: every byte := fill, range 0 to 1023, nothing loaded.
    void clear_file_buffer(char fill, file_buffer &record);

private:
    // Reads a regular file of a bounded size whole; else tells why (a device or a named pipe
    // would hold the window or fill the memory) and gives false.
    bool read_file(const QString &path, bool program, QByteArray &bytes);
    LoadOutcome load_file(const QString &path, const QByteArray &bytes, file_buffer &record);
    qint32 last_AP_address() const;

    const MCU_info &selected_MCU_;
    BufferControls &controls_;
    Prompter &prompter_;
};
