#pragma once
#include <QString>

class SettingsStore;

// A path remembered under a key of the section "Settings"; the program's folder when none is.
QString remembered_path(const SettingsStore &settings, const QString &key);

// Where a dialog opens for a remembered path: a file opens in its folder with its name preset;
// anything else is taken as the folder, with no name.
struct DialogStart {
    QString folder;
    QString file_name;
};
DialogStart dialog_start(const QString &path);
