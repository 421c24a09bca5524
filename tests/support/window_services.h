#pragma once
#include "platform/settings_store.h"
#include "platform/tool_font.h"
#include "support/recording_ui.h"
#include "support/scripted_file_dialogs.h"

#include <QApplication>
#include <QTemporaryDir>

// What the main window takes from outside, as tests give it: the tool's font (set first, so
// the window is built and measured with the font users see), a settings store in a folder of
// its own, recorded message boxes and scripted file dialogs.
struct WindowServices {
    bool tool_font_applied = apply_tool_font(*qApp);
    QTemporaryDir folder;
    IniSettingsStore settings{folder.path()};
    RecordingPrompter prompter;
    ScriptedFileDialogs dialogs;
};
