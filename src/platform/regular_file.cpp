#include "platform/regular_file.h"

#include <QFile>

#include <cerrno>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

RegularFileReading refused(RegularFileReading::Outcome outcome, const QString &reason = QString())
{
    RegularFileReading reading;
    reading.outcome = outcome;
    reading.reason = reason;
    return reading;
}

} // namespace

RegularFileReading read_regular_file(const QString &path, qint64 size_limit)
{
    using Outcome = RegularFileReading::Outcome;
    const QByteArray encoded = QFile::encodeName(path);
    // What is no regular file is not even opened: opening a serial device changes its control
    // lines, opening a named pipe releases a writer that waits for a reader.
    struct stat named {};
    if (::stat(encoded.constData(), &named) == 0 && !S_ISREG(named.st_mode))
        return refused(Outcome::not_regular);
    // Opened plainly, a named pipe waits for a writer; the flag changes nothing for a regular
    // file. The type and size are taken from what was opened, so nothing can be swapped in
    // between.
    const int fd = ::open(encoded.constData(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
    if (fd < 0)
        return refused(Outcome::failed, qt_error_string(errno));
    QFile file;
    if (!file.open(fd, QIODevice::ReadOnly, QFileDevice::AutoCloseHandle)) {
        ::close(fd);
        return refused(Outcome::failed, file.errorString());
    }
    struct stat status {};
    if (::fstat(fd, &status) != 0)
        return refused(Outcome::failed, qt_error_string(errno));
    if (!S_ISREG(status.st_mode))
        return refused(Outcome::not_regular);
    if (status.st_size > size_limit)
        return refused(Outcome::too_large);

    const QByteArray bytes = file.read(size_limit + 1); // one byte more tells a file that grew
    if (file.error() != QFileDevice::NoError)
        return refused(Outcome::failed, file.errorString());
    if (bytes.size() > size_limit)
        return refused(Outcome::too_large);
    RegularFileReading reading;
    reading.outcome = Outcome::read;
    reading.bytes = bytes;
    return reading;
}
