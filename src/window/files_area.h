#pragma once
#include "buffers/binary_store.h"
#include "buffers/file_buffers.h"
#include "buffers/file_selection.h"
#include "buffers/file_watcher.h"
#include "catalogue/device_tree.h"
#include "catalogue/mcu_catalogue.h"
#include "catalogue/model_selection.h"
#include "settings/deferred_save.h"
#include "settings/main_settings.h"

class ControlAccess;
class FileDialogs;
class OperationGuard;
class Prompter;
class SettingsStore;
class TabStrips;
class WindowControls;
class QWidget;

// The model selection, the code buffers with their files, and the settings they keep, as the
// main window composes them. Members are built in the order of their dependencies.
struct FilesArea {
    FilesArea(QWidget *window, const DeviceTreeControls &tree_controls, WindowControls &named,
              ControlAccess &controls, TabStrips &tabs, OperationGuard &guard,
              SettingsStore &settings, Prompter &prompter, FileDialogs &dialogs);

    McuCatalogue catalogue;
    ModelSelection selection;
    FileBuffers buffers;
    DeviceTree tree;
    FileSelection file_selection;
    ProgramFileWatcher watcher;
    BinaryStore store;
    MainSettings main_settings;
    DeferredSave deferred_save;
};
