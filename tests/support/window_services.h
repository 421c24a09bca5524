#pragma once
#include "platform/settings_store.h"
#include "platform/tool_font.h"
#include "support/recording_ui.h"
#include "support/scripted_file_dialogs.h"
#include "support/unknown_control.h"
#include "window/control_registry.h"

#include <QApplication>
#include <QTemporaryDir>

// What the main window takes from outside, as tests give it: the tool's font (set first, so
// the window is built and measured with the font users see), a settings store in a folder of
// its own, recorded message boxes and scripted file dialogs. A control name the window lacks
// ends the test program.
struct WindowServices {
    bool tool_font_applied = apply_tool_font(*qApp);
    bool strict_control_names = [] {
        ControlRegistry::set_unknown_control_handler(fail_on_unknown_control);
        return true;
    }();
    QTemporaryDir folder;
    IniSettingsStore settings{folder.path()};
    RecordingPrompter prompter;
    ScriptedFileDialogs dialogs;
};
