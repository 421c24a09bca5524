#pragma once
#include "download/chip_connection.h"
#include "download/chip_type_check.h"
#include "download/download_run.h"
#include "download/download_state.h"
#include "download/operation_stop.h"
#include "download/option_writer.h"
#include "download/range_programmer.h"
#include "records/ui_state.h"
#include "serial/serial_link.h"
#include "window/control_choices.h"
#include "window/progress_panel.h"

class Beeper;
class ControlAccess;
class MessagePane;
class PortIndicator;
class Prompter;
class SettingsStore;
struct FilesArea;
struct FormFlags;
struct OptionsArea;
struct SerialNumbersArea;

// The ISP download as the main window composes it: the user's choices and the progress bar
// as the window's controls hold them, the serial link, the stop routine, the chip type check,
// the connection with its chip test, the range plan and programming, the option write, and
// the Download run that drives them chip after chip. Members are built in the order of their
// dependencies; everything passed in must outlive the area.
struct DownloadArea {
    DownloadArea(FilesArea &files, OptionsArea &options, SerialNumbersArea &serial_numbers,
                 MCU_status &chip_status, const UiState &UI_state, ControlAccess &controls,
                 MessagePane &textMsg, Prompter &prompter, Beeper &beeper,
                 PortIndicator &port_indicator, SettingsStore &settings, FormFlags &flags);

    ControlChoices choices;
    ProgressPanel progress;
    SerialLink link;
    DownloadState state;
    OperationStop stop;
    ChipTypeCheck type_check;
    ChipConnection connection;
    RangeProgrammer programmer;
    OptionWriter writer;
    DownloadRun run;
};
