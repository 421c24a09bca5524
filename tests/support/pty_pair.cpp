/*
 * Blocking helpers over the non-blocking master end of a pseudo-terminal. write loops until every
 * byte is taken, waiting in polls of up to 100 ms while the line is full. read polls against one
 * deadline counted from its start.
 */
#include "support/pty_pair.h"

#include <QElapsedTimer>

#include <cerrno>
#include <poll.h>
#include <unistd.h>

bool PtyPair::write(const QByteArray &bytes)
{
    qint64 done = 0;
    while (done < bytes.size()) {
        const ssize_t n =
            ::write(line_.master(), bytes.constData() + done, size_t(bytes.size() - done));
        if (n < 0 && (errno == EAGAIN || errno == EWOULDBLOCK)) {
            // The master is non-blocking; wait until the line takes more.
            pollfd p{line_.master(), POLLOUT, 0};
            ::poll(&p, 1, 100);
            continue;
        }
        // An interrupted write is retried, and so is a write of zero bytes; any other error fails
        // the whole write.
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
        // The wait left shrinks with each pass, so the total never exceeds timeout_ms. On timeout
        // a short result is returned.
        if (left <= 0)
            break;
        pollfd p{line_.master(), POLLIN, 0};
        const int ready = ::poll(&p, 1, int(left));
        if (ready < 0 && errno == EINTR)
            continue;
        // A poll timeout, or a wake-up without readable data such as a hang-up, ends the read
        // early with what came.
        if (ready <= 0 || !(p.revents & POLLIN))
            break;
        char buffer[4096];
        // Each read is capped at the bytes still wanted, so nothing past count is consumed from
        // the line.
        const ssize_t n = ::read(line_.master(), buffer, size_t(qMin<qint64>(count - got.size(), 4096)));
        if (n > 0)
            got.append(buffer, int(n));
    }
    return got;
}
