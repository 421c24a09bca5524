#pragma once

#include <QList>
#include <QPair>
#include <QString>
#include <QVariant>

class ControlAccess;
class DeviceTree;
class ModelSelection;
class SettingsStore;
struct MainSettingKey;

// The keys of the section "Settings" that the window saves and restores as a whole, as the
// key list of main_setting_keys.h gives them: the model chosen in the device tree, the packed
// "安全锁" choice, the port (its device path), the success beep, the Re-Download pause, the
// success counter, the RS-485 and external-watchdog pins of the user's board and the watchdog
// prescaler. Their controls are reached by name.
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
    void save(const MainSettingKey &key);
    void load(const MainSettingKey &key);
    void load_security_lock(const QString &stored, const QList<QPair<QString, int>> &groups);
    QVariant get(const QPair<QString, int> &control, const QString &property) const;
    void set(const QPair<QString, int> &control, const QString &property, const QVariant &value);

    SettingsStore &store_;
    ControlAccess &controls_;
    DeviceTree &tree_;
    ModelSelection &selection_;
};
