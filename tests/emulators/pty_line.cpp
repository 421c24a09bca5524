/*
 * Builds a pseudo-terminal pair that stands in for a serial line. The master and a spare slave
 * descriptor are held in atomics, so the peer's thread can close them while the test reads
 * settings. close can first repoint device_link at a fresh spare pair, which captures whatever a
 * tool writes after reopening its device. The file also formats the slave's termios settings and
 * merges loose-byte logs.
 */
#include "emulators/pty_line.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <fcntl.h>
#include <pty.h>
#include <termios.h>
#include <unistd.h>

#include <climits>
#include <cstring>
#include <stdexcept>
#include <string>

PtyLine::PtyLine()
{
    char name[PATH_MAX] = {};
    int master = -1;
    int spare_slave = -1;
    // openpty fills name with the slave's path, which the tool later opens.
    if (openpty(&master, &spare_slave, name, nullptr, nullptr) != 0)
        throw std::runtime_error(std::string("openpty: ") + std::strerror(errno));
    master_ = master;
    spare_slave_ = spare_slave;
    slave_path_ = QString::fromLocal8Bit(name);

    // Raw from the start: a line discipline that echoes or translates would corrupt the
    // binary frames before the tool has set the line up itself.
    termios settings{};
    tcgetattr(spare_slave_, &settings);
    cfmakeraw(&settings);
    cfsetspeed(&settings, B1200);
    tcsetattr(spare_slave_, TCSANOW, &settings);

    // A non-blocking master lets the peer's loop read and write without stalling.
    fcntl(master_, F_SETFL, fcntl(master_, F_GETFL) | O_NONBLOCK);
}

PtyLine::~PtyLine()
{
    close_ends();
}

void PtyLine::close()
{
    // The link leads elsewhere before the line hangs up: a tool that reacts to the hang-up
    // by opening its device again must find the spare.
    if (link_folder_ && !spare_) {
        spare_ = std::make_unique<PtyLine>();
        const QString link = device_link();
        const QString next = link + QStringLiteral(".next");
        // The new link is made under a temporary name and then renamed over the old one, so the
        // path is replaced in a single step and never goes missing.
        QFile::link(spare_->slave_path(), next);
        ::rename(QFile::encodeName(next).constData(), QFile::encodeName(link).constData());
    }
    // The time is kept as a raw count so it fits in an atomic; 0 is reserved for not closed.
    closed_at_ = Clock::now().time_since_epoch().count();
    close_ends();
}

void PtyLine::close_ends()
{
    // exchange leaves -1 behind, so a second close, or the destructor after close, closes nothing
    // twice.
    if (const int slave = spare_slave_.exchange(-1); slave >= 0)
        ::close(slave);
    if (const int master = master_.exchange(-1); master >= 0)
        ::close(master);
}

QString PtyLine::device_link()
{
    if (!link_folder_) {
        link_folder_ = std::make_unique<QTemporaryDir>();
        QFile::link(slave_path_, link_folder_->filePath(QStringLiteral("tty")));
    }
    return link_folder_->filePath(QStringLiteral("tty"));
}

QByteArray PtyLine::written_after_close()
{
    QByteArray written;
    if (!closed_at())
        return written; // the spare is made by close(), on the peer's thread
    char buffer[4096];
    ssize_t n = 0;
    // The loop stops at the first read that returns 0 or fails, which includes the would-block
    // case on the non-blocking master.
    while (spare_ && (n = ::read(spare_->master(), buffer, sizeof buffer)) > 0)
        written.append(buffer, int(n));
    return written;
}

std::optional<PtyLine::Clock::time_point> PtyLine::closed_at() const
{
    const Clock::rep at = closed_at_;
    if (at == 0)
        return std::nullopt;
    return Clock::time_point(Clock::duration(at));
}

int PtyLine::baud() const
{
    // The rate is read through the spare slave, which stays open however often the tool closes its
    // own descriptor.
    return terminal_baud(spare_slave_);
}

QString PtyLine::settings_text() const
{
    termios settings{};
    // After close the spare descriptor is -1, so tcgetattr fails and the text comes back empty.
    if (tcgetattr(spare_slave_, &settings) != 0)
        return {};
    const tcflag_t flags = settings.c_cflag;
    const char parity = !(flags & PARENB) ? 'N' : (flags & PARODD) ? 'O' : 'E';
    int data_bits = 8;
    switch (flags & CSIZE) {
    case CS5: data_bits = 5; break;
    case CS6: data_bits = 6; break;
    case CS7: data_bits = 7; break;
    // The default case covers CS8.
    default: break;
    }
    return QStringLiteral("%1,%2,%3,%4")
            .arg(baud())
            .arg(QLatin1Char(parity))
            .arg(data_bits)
            .arg((flags & CSTOPB) ? 2 : 1);
}

void log_line_bytes(QList<LineBytes> &log, const QByteArray &bytes, const QString &settings)
{
    if (bytes.isEmpty())
        return;
    // Only the last entry is merged into. Bytes at settings that match an earlier entry but not
    // the last one start a new entry.
    if (!log.isEmpty() && log.last().line_settings == settings)
        log.last().bytes.append(bytes);
    else
        log.append({bytes, settings});
}
