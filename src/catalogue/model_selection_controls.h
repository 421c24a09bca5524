#pragma once
#include <QString>

// What the model selection reads and sets in the window; the window implements it.
class ModelSelectionControls {
public:
    virtual ~ModelSelectionControls() = default;

    // The text of the model box.
    virtual QString model_box_text() const = 0;
    // Shows the application range's first and last address (four hex digits each).
    virtual void show_ISP_range(const QString &first, const QString &last) = 0;
    // Enables or disables the debug-monitor download button.
    virtual void enable_debug_monitor_download(bool enabled) = 0;
    // Whether the data buffer's serial numbers are switched on.
    virtual bool data_serial_numbers_ticked() const = 0;
    // Switches them off, as the user's click on their box would.
    virtual void untick_data_serial_numbers() = 0;
    // Enables or disables the twelve controls of a separate data file and its serial numbers.
    virtual void enable_data_file_controls(bool enabled) = 0;
};
