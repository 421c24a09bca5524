#pragma once

#include <QString>

class ControlAccess;
class DeviceTree;
class ModelSelection;
class SettingsStore;

// The keys of the section "Settings" that the window saves and restores as a whole: the model
// chosen in the device tree, the packed "安全锁" choice, the port (its device path), the success
// beep, the Re-Download pause, the success counter, the RS-485 and external-watchdog pins of
// the user's board and the watchdog prescaler.
class MainSettings {
public:
    // Everything passed must outlive the settings.
    MainSettings(SettingsStore &store, ControlAccess &controls, DeviceTree &tree,
                 ModelSelection &selection);

    // Writes every key, changed or not, in one write of the store; computes the application
    // range on the way.
    void save_settings();

    // Start-up: selects the saved model's node in the tree and applies it as a click would,
    // then restores the other keys; a stored value that does not fit its control leaves the
    // control as it was. Setting a control runs its handlers as a user's change would.
    void load_settings();

private:
    void save(const char *key, const QString &value);
    void save_list_position(const char *key, const char *list);
    void save_choice(const char *key, const char *buttons);
    QString stored(const char *key, const QString &fallback) const;
    void load_security_lock();
    void load_list_position(const char *key, const char *list, int fallback);
    void load_choice(const char *key, const char *buttons);

    SettingsStore &store_;
    ControlAccess &controls_;
    DeviceTree &tree_;
    ModelSelection &selection_;
};
