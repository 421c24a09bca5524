#pragma once
#include <QString>

// The window's controls that the code buffers, their files and their serial numbers read and
// set, as interfaces the window implements. Each buffer has its side of the window.
enum class BufferSide { program, data };

template <class Record>
BufferSide side_of(const Record &record)
{
    return record.is_program() ? BufferSide::program : BufferSide::data;
}

// Loading a file into a buffer and naming it.
class BufferControls {
public:
    virtual ~BufferControls() = default;

    // The load address typed for the side (hexadecimal text).
    virtual QString load_address_text(BufferSide side) const = 0;
    // Whether the side's buffer is emptied before a file is loaded into it.
    virtual bool clear_before_load(BufferSide side) const = 0;
    // Shows the checksum text of the side's file.
    virtual void show_checksum(BufferSide side, const QString &text) = 0;
    // Shows the caption of the side's buffer: its name and the file in it.
    virtual void show_buffer_caption(BufferSide side, const QString &caption) = 0;
    // The text of the model box.
    virtual QString model_box_text() const = 0;
    // The last application address as the range box shows it.
    virtual QString shown_AP_end() const = 0;
    // The side's serial-number switch; setting it runs its handler as the user's click would.
    virtual bool serial_numbers_ticked(BufferSide side) const = 0;
    virtual void tick_serial_numbers(BufferSide side, bool ticked) = 0;
};

// The program-file watcher's two switches.
class ReloadBoxes {
public:
    virtual ~ReloadBoxes() = default;
    // Reload a changed program file and download it.
    virtual bool reload_and_download() const = 0;
    // Reload a changed program file and send the user's command before the download.
    virtual bool reload_and_send_user_code() const = 0;
};

// The page that stores a slice of the program buffer.
class StorePageControls {
public:
    virtual ~StorePageControls() = default;
    virtual QString store_start_text() const = 0;  // hexadecimal
    virtual QString store_length_text() const = 0; // hexadecimal
    virtual void show_store_length(const QString &text) = 0;
    virtual void enable_store(bool enabled) = 0; // the button that stores
};

// The serial-number page: per side the four boxes (0 address, 1 bytes, 2 next value,
// 3 increment), the three numeral systems (0 HEX, 1 BCD, 2 ASCII) and the switch.
class SerialNumberControls {
public:
    virtual ~SerialNumberControls() = default;
    virtual QString serial_number_box(BufferSide side, int box) const = 0;
    virtual void set_serial_number_box(BufferSide side, int box, const QString &text) = 0;
    virtual bool numeral_system_chosen(BufferSide side, int system) const = 0;
    virtual void choose_numeral_system(BufferSide side, int system) = 0;
    virtual bool serial_numbers_ticked(BufferSide side) const = 0;
    // Enables or disables the side's boxes and numeral systems.
    virtual void enable_serial_number_inputs(BufferSide side, bool enabled) = 0;
};
