#pragma once
#include "platform/settings_store.h"
#include "support/recording_ui.h"
#include "support/scripted_file_dialogs.h"

#include <QTemporaryDir>

// What the main window takes from outside, as tests give it: a settings store in a folder of
// its own, recorded message boxes and scripted file dialogs.
struct WindowServices {
    QTemporaryDir folder;
    IniSettingsStore settings{folder.path()};
    RecordingPrompter prompter;
    ScriptedFileDialogs dialogs;
};
