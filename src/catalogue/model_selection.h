#pragma once
#include "records/mcu_info.h"

#include <QString>

#include <functional>

class McuCatalogue;
class ModelSelectionControls;
class TabStrips;

// The selected model: the record selected_MCU and what the window shows of it (tab captions,
// the data-file controls, the debug-monitor button, the application range).
class ModelSelection {
public:
    // Calls into subsystems that are wired later; an empty hook is skipped.
    struct Hooks {
        std::function<void()> init_debug_SFR_list;  // rebuilds the assistant's register list
        std::function<void()> clear_LabLock;        // resets the chip-option report labels
        std::function<void()> arrange_option_panel; // arranges the option panel for the family
        std::function<void()> arm_deferred_save;    // switches Timer3 on: settings saved soon
    };

    // All three must outlive the selection.
    ModelSelection(McuCatalogue &catalogue, ModelSelectionControls &controls, TabStrips &tabs);

    MCU_info selected_MCU;
    Hooks hooks;

    // Makes the model named in the model box the selected model and sets the window for its
    // family. Returns the name, or "" when the catalogue has no such model; a failed lookup
    // leaves the previous model and the window exactly as they were.
    QString apply_MCU_selection();

    // The model has a data-flash area of its own (a data file can be loaded for it).
    bool has_data_flash_area() const;

    // Enables the data-file controls when flag is set and the data serial numbers are off;
    // disables them otherwise.
    void enable_data_file_controls(bool flag);

    // Computes selected_MCU.AP_limit and shows the application range as four hex digits.
    void show_ISP_range();

private:
    void set_tab_captions_for_family();

    McuCatalogue &catalogue_;
    ModelSelectionControls &controls_;
    TabStrips &tabs_;
};
