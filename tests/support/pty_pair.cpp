#include "support/pty_pair.h"

#include <QElapsedTimer>

#include <cerrno>
#include <fcntl.h>
#include <poll.h>
#include <pty.h>
#include <sys/ioctl.h>
#include <termios.h>
#include <unistd.h>

#if defined(__linux__)
// The kernel's termios with the numeric line rates; <asm/termbits.h> cannot be included
// beside <termios.h>, so its layout is spelled out here for TCGETS2.
struct termios2 {
    tcflag_t c_iflag;
    tcflag_t c_oflag;
    tcflag_t c_cflag;
    tcflag_t c_lflag;
    cc_t c_line;
    cc_t c_cc[19];
    speed_t c_ispeed;
    speed_t c_ospeed;
};
#endif

PtyPair::PtyPair()
{
    int master = -1;
    int slave = -1;
    if (::openpty(&master, &slave, nullptr, nullptr, nullptr) != 0)
        return;
    termios raw{};
    ::tcgetattr(slave, &raw);
    ::cfmakeraw(&raw);
    ::tcsetattr(slave, TCSANOW, &raw);
    master_ = master;
    spare_slave_ = slave;
    slave_path_ = QString::fromLocal8Bit(::ptsname(master));
}

PtyPair::~PtyPair()
{
    if (spare_slave_ >= 0)
        ::close(spare_slave_);
    if (master_ >= 0)
        ::close(master_);
}

bool PtyPair::write(const QByteArray &bytes)
{
    qint64 done = 0;
    while (done < bytes.size()) {
        const ssize_t n = ::write(master_, bytes.constData() + done, size_t(bytes.size() - done));
        if (n < 0 && errno != EINTR)
            return false;
        if (n > 0)
            done += n;
    }
    return true;
}

QByteArray PtyPair::read(int count, int timeout_ms)
{
    QByteArray got;
    QElapsedTimer clock;
    clock.start();
    while (got.size() < count) {
        const qint64 left = timeout_ms - clock.elapsed();
        if (left <= 0)
            break;
        pollfd p{master_, POLLIN, 0};
        const int ready = ::poll(&p, 1, int(left));
        if (ready < 0 && errno == EINTR)
            continue;
        if (ready <= 0 || !(p.revents & POLLIN))
            break;
        char buffer[4096];
        const ssize_t n = ::read(master_, buffer, size_t(qMin<qint64>(count - got.size(), 4096)));
        if (n > 0)
            got.append(buffer, int(n));
    }
    return got;
}

qint32 PtyPair::line_rate() const
{
#if defined(__linux__) && defined(TCGETS2)
    termios2 t{};
    if (::ioctl(spare_slave_, TCGETS2, &t) == 0)
        return qint32(t.c_ospeed);
#endif
    return 0;
}
