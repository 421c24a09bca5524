/*
 * Reads a remembered path from the settings, defaulting to the program's folder, and splits it
 * into the folder and file name a dialog starts with.
 */
#include "buffers/remembered_path.h"
#include "platform/settings_store.h"

#include <QCoreApplication>
#include <QFileInfo>

QString remembered_path(const SettingsStore &settings, const QString &key)
{
    return settings.GetSetting(QStringLiteral("Settings"), key,
                               QCoreApplication::applicationDirPath());
}

DialogStart dialog_start(const QString &path)
{
    const QFileInfo info(path);
    if (info.isFile())
        return {info.absolutePath(), info.fileName()};
    return {path, QString()};
}
