#pragma once
#include "offline/demo_download.h"
#include "offline/user_code_command.h"
#include "window/auxiliary_control_choices.h"

#include <QObject>

class Beeper;
class ControlAccess;
class MessagePane;
class Prompter;
class SerialNumberControls;
struct DownloadArea;
struct FilesArea;
struct FormFlags;
struct MCU_status;
struct OptionsArea;
struct SerialNumbersArea;

// The downloads beside the ISP download as the main window composes them: the user-code
// command and the ISP-DEMO download, with the choices of their pages. Everything they use
// belongs to the areas of the files, the options, the serial numbers and the download.
struct AuxiliaryArea {
    AuxiliaryArea(ControlAccess &controls, DownloadArea &download, FilesArea &files,
                  OptionsArea &options, SerialNumbersArea &serial_numbers,
                  const SerialNumberControls &serial_boxes, MCU_status &chip_status,
                  const UiState &UI_state, MessagePane &textMsg, Prompter &prompter,
                  Beeper &beeper, FormFlags &flags);

    AuxiliaryControlChoices choices;
    UserCodeCommand user_code;
    DemoDownload demo;
    // Owns what arms the deferred save from the pages' lists, so that nothing arms it once the
    // window is being taken apart (a list that loses the focus then).
    QObject save_arming;
};
