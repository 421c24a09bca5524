#pragma once

class ControlAccess;
class FileBuffers;
class FileDialogs;
class Prompter;
class SettingsStore;

// Storing a slice of the program buffer as a raw binary file: start txt_Start_Address and
// length txt_length (hexadecimal), the button comStoreFile.
class BinaryStore {
public:
    // Everything passed must outlive the store.
    BinaryStore(const FileBuffers &buffers, ControlAccess &controls, FileDialogs &dialogs,
                SettingsStore &settings, Prompter &prompter);

    // Checks the slice, asks for the file name and writes the bytes; a slice that is not
    // within 0 to FFFF, or a failed write, is reported and leaves any existing file whole.
    void comStoreFile_Click();

    // comStoreFile is enabled when both boxes hold text.
    void txt_Start_Address_Change();

private:
    const FileBuffers &buffers_;
    ControlAccess &controls_;
    FileDialogs &dialogs_;
    SettingsStore &settings_;
    Prompter &prompter_;
};
