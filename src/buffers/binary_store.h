#pragma once

class FileBuffers;
class FileDialogs;
class Prompter;
class SettingsStore;
class StorePageControls;

// Storing a slice of the program buffer as a raw binary file, from the start and length typed
// on the store page (hexadecimal).
class BinaryStore {
public:
    // Everything passed must outlive the store.
    BinaryStore(const FileBuffers &buffers, StorePageControls &page, FileDialogs &dialogs,
                SettingsStore &settings, Prompter &prompter);

    // Checks the slice, asks for the file name and writes the bytes; a slice that is not
    // within 0 to FFFF, or a failed write, is reported and leaves any existing file whole.
    void comStoreFile_Click();

    // The store button is enabled when both boxes hold text.
    void txt_Start_Address_Change();

private:
    const FileBuffers &buffers_;
    StorePageControls &page_;
    FileDialogs &dialogs_;
    SettingsStore &settings_;
    Prompter &prompter_;
};
