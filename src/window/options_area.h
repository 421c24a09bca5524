#pragma once
#include "download/mcu_info_display.h"
#include "options/chip_option_listing.h"
#include "options/chip_option_readback.h"
#include "options/option_byte_engine.h"
#include "options/option_panel.h"
#include "options/option_panel_handlers.h"
#include "options/option_table.h"
#include "window/lab_lock_labels.h"
#include "window/window_controls.h"

// The chip options as the main window composes them: the option table, the panel arranged
// from it, the handlers of its controls, the option bytes computed from the panel or decoded
// from a chip, and the report of a chip's options. Members are built in the order of their
// dependencies; everything passed in must outlive the area.
struct OptionsArea {
    OptionsArea(const MCU_info &selected_MCU, MCU_status &chip_status, const UiState &UI_state,
                ControlAccess &controls, WindowControls &named, MessagePane &textMsg,
                Prompter &prompter)
        : option_table(selected_MCU, controls),
          option_bytes(option_table, selected_MCU, chip_status),
          chip_option_readback(option_table, chip_status),
          LabLock(controls),
          chip_option_listing(chip_option_readback, chip_status, textMsg, LabLock),
          mcu_info_display(chip_status, selected_MCU, chip_option_listing, textMsg, LabLock),
          option_panel(option_table, selected_MCU, UI_state, controls, textMsg),
          option_panel_handlers(named, &prompter)
    {
    }

    OptionTable option_table;
    OptionByteEngine option_bytes;
    ChipOptionReadback chip_option_readback;
    LabLockLabels LabLock;
    ChipOptionListing chip_option_listing;
    McuInfoDisplay mcu_info_display;
    OptionPanel option_panel;
    OptionPanelHandlers option_panel_handlers;
};
