#pragma once
#include "buffers/hex_views.h"
#include "buffers/serial_numbers.h"
#include "window/window_controls.h"

#include <QObject>

// The serial numbers and the hex views of both buffers, as the main window composes them on
// top of the files. Everything passed must outlive the area.
struct SerialNumbersArea {
    SerialNumbersArea(FileBuffers &buffers, const MCU_info &selected_MCU,
                      const HexViewControls &program_view, const HexViewControls &data_view,
                      WindowControls &controls, Prompter &prompter, SettingsStore &settings,
                      QProgressBar *ProgressBar1, QLabel *labKbyte, const UiState &UI_state)
        : serial_numbers(buffers, selected_MCU, controls, prompter, settings),
          hex_views(program_view, data_view, buffers, serial_numbers, controls, prompter,
                    ProgressBar1, labKbyte, UI_state)
    {
    }

    SerialNumbers serial_numbers;
    HexViews hex_views;
    // Context of the serial-number page's connections; declared last, so that it drops them
    // first.
    QObject page_connections;
};
