/*
 * Finds an image file by a case-insensitive name across an ordered list of folders, records every
 * folder looked in for the not-found message, and reads a file's leading bytes. The lookup result
 * feeds both the read and, when the path is empty, file_not_found_message.
 */
#include "offline/image_files.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QStandardPaths>

namespace {

// The entry of folder that is called name in some case; the exact spelling first.
QString match_in(const QDir &folder, const QString &name)
{
    // The exact spelling is tried first, so it wins when several case variants exist. The other
    // entries are then scanned in name order.
    if (QFileInfo(folder, name).isFile())
        return folder.filePath(name);
    const QStringList entries = folder.entryList(QDir::Files | QDir::Hidden, QDir::Name);
    for (const QString &entry : entries)
        if (entry.compare(name, Qt::CaseInsensitive) == 0)
            return folder.filePath(entry);
    return {};
}

} // namespace

FileLookup find_file_in_folders(const QStringList &folders, const QString &name)
{
    FileLookup lookup;
    for (const QString &folder : folders) {
        lookup.searched.append(QDir::toNativeSeparators(folder));
        // Each folder is added to searched before it is tried, so the message lists every folder
        // up to and including the one that held the file. With an empty name, that means all of
        // them.
        if (!name.isEmpty())
            lookup.path = match_in(QDir(folder), name);
        if (!lookup.path.isEmpty())
            break;
    }
    return lookup;
}

QStringList image_file_folders()
{
    QStringList folders{QCoreApplication::applicationDirPath(),
                        QStandardPaths::writableLocation(QStandardPaths::AppDataLocation)};
    // This drops an empty location, and a second path equal to the first.
    folders.removeAll(QString());
    folders.removeDuplicates();
    return folders;
}

QString file_not_found_message(const FileLookup &lookup, const QString &name)
{
    QStringList lines;
    for (const QString &folder : lookup.searched)
        lines.append(QStringLiteral("找不到文件 ")
                     + QDir::toNativeSeparators(QDir(folder).filePath(name)));
    return lines.join(QLatin1Char('\n'));
}

std::optional<QByteArray> read_file_head(const QString &path, qint64 count, QString *reason)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) {
        if (reason)
            *reason = file.errorString();
        return std::nullopt;
    }
    // read returns fewer bytes for a shorter file. Only an error state, not a short count, counts
    // as failure.
    const QByteArray bytes = file.read(count);
    if (file.error() != QFileDevice::NoError) {
        if (reason)
            *reason = file.errorString();
        return std::nullopt;
    }
    return bytes;
}
