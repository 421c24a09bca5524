/*
 * Picks the project dialogs' start folder, falling back to the app data location when the program
 * folder is not a writable directory.
 */
#include "settings/project_folder.h"

#include <QDir>
#include <QFileInfo>
#include <QStandardPaths>

QString project_folder(const QString &program_folder)
{
    const QFileInfo beside(program_folder);
    const QString base = beside.isDir() && beside.isWritable()
        ? program_folder
        : QStandardPaths::writableLocation(QStandardPaths::AppDataLocation);
    return QDir(base).filePath(project_folder_name);
}
