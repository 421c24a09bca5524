#pragma once
#include <QList>
#include <QString>

class ControlAccess;
class SettingsStore;

// How a key of the serial debugging assistant keeps its control's value.
enum class DebugSettingKind {
    port,     // com_Debug_COM's text, the device path; an empty stored text leaves the box alone
    position, // a list's position in decimal, "-1" without a selection
    tick,     // a check box, "0" or "1"
    choice,   // an option button, "True" or "False"
    text,     // a text, unchanged
};

struct DebugSettingKey {
    QString key;
    DebugSettingKind kind;
    QString control;
    int index;        // in its control array, -1 for a single control
    bool restored;    // read at start-up; the others are only written
    QString fallback; // applied when the key is missing
};

// The 61 keys of the section "Settings" that hold the assistant's port settings, its send
// texts and periods and its 25 stored strings, in the order they are written and read.
const QList<DebugSettingKey> &debug_setting_keys();

// The send text when none is stored: a hex text, as hex sending is chosen at every start.
QString default_send_text();

// Moves the assistant's keys between the store and the page's controls, reached by name.
class DebugSettings {
public:
    DebugSettings(SettingsStore &store, ControlAccess &controls);

    // Start-up: reads the keys that are restored, in order; a missing key gives its
    // fallback, a value that does not fit its control leaves the control as it was. Setting a
    // control runs its handlers as a user's change would.
    void load_debug_settings();
    // Part of every save of all settings: writes every key, changed or not.
    void save_debug_settings();

private:
    SettingsStore &store_;
    ControlAccess &controls_;
};
