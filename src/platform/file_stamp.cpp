/*
 * Stamps are read uncached, so comparing two shows whether the file changed.
 */
#include "platform/file_stamp.h"

#include <QFileInfo>

FileStamp FileStamp::of(const QString &path)
{
    QFileInfo info(path);
    info.setCaching(false);
    if (path.isEmpty() || !info.isFile())
        return {path, false, {}, 0};
    return {path, true, info.lastModified(), info.size()};
}
