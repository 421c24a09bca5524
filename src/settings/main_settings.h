#pragma once

class ControlAccess;
class DeviceTree;
class ModelSelection;
class SettingsStore;

// The keys of the section "Settings" that the window saves and restores as a whole:
// "DeviceProducts" (the model chosen in the device tree), "COM_port" (the port's device
// path) and "Write_OK_Count" (the download success counter).
class MainSettings {
public:
    // Everything passed must outlive the settings.
    MainSettings(SettingsStore &store, ControlAccess &controls, DeviceTree &tree,
                 ModelSelection &selection);

    // Writes every key; computes the application range on the way.
    void save_settings();

    // Start-up: selects the saved model's node in the tree and applies it as a click would,
    // then restores the port and the success counter.
    void load_settings();

private:
    SettingsStore &store_;
    ControlAccess &controls_;
    DeviceTree &tree_;
    ModelSelection &selection_;
};
