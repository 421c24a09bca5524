/*
 * Works out why an open was refused and puts it into words. diagnose_refused_open first looks in
 * every lock folder for a lock file held by a running process. If none is found, it tries the
 * device itself and sorts the errno into busy or no access, adding the group to join when
 * joining_group_grants_access says that would help. open_failure_text then turns the fault and the
 * system's reason into the two lines through port_failure_lines.
 */
#include "serial/port_open_failure.h"

#include <QFile>

#include <fcntl.h>
#include <grp.h>
#include <signal.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>

namespace {

// The folders the serial port keeps its "LCK.." files in (it takes the first it can use;
// another program's lock may sit in any of them).
const char *const lock_folders[] = {"/var/lock",  "/etc/locks", "/var/spool/locks",
                                    "/var/spool/uucp", "/tmp", "/var/tmp",
                                    "/var/lock/lockdev", "/run/lock"};

// "LCK..ttyUSB0" for /dev/ttyUSB0, "LCK..pts_3" for /dev/pts/3.
QString lock_file_name(const QString &device)
{
    QString name = device;
    if (name.startsWith(QLatin1String("/dev/")))
        name.remove(0, 5);
    // Only a leading /dev/ is removed; a path outside /dev keeps all of it with its slashes turned
    // into underscores, so /tmp/x gives LCK.._tmp_x.
    name.replace(QLatin1Char('/'), QLatin1Char('_'));
    return QStringLiteral("/LCK..") + name;
}

// The process a lock file names on its first line (as Qt and the uucp convention both write
// it), or 0.
qint64 lock_owner(const QString &lock_path)
{
    QFile lock(lock_path);
    if (!lock.open(QIODevice::ReadOnly))
        return 0;
    // Reads at most 64 bytes of the first line; text that is not a number gives 0, which
    // process_runs treats as no process.
    return lock.readLine(64).trimmed().toLongLong();
}

bool process_runs(qint64 pid)
{
    // Signal 0 only probes for the process. Success, or EPERM (the process exists but may not be
    // signalled), both count as running.
    return pid > 0 && (::kill(pid_t(pid), 0) == 0 || errno == EPERM);
}

// The program holding the device's lock, "minicom, process 1234", or "" when no running
// process holds one.
QString lock_holder(const QString &device)
{
    // The first folder whose lock names a running process decides the answer; locks left by
    // processes that have ended are skipped.
    for (const char *folder : lock_folders) {
        const qint64 pid = lock_owner(QString::fromLatin1(folder) + lock_file_name(device));
        if (!process_runs(pid))
            continue;
        QFile name(QStringLiteral("/proc/%1/comm").arg(pid));
        const QString program = name.open(QIODevice::ReadOnly)
                ? QString::fromLocal8Bit(name.readAll().trimmed())
                : QString();
        const QString process = QStringLiteral("process %1").arg(pid);
        return program.isEmpty() ? process : program + QStringLiteral(", ") + process;
    }
    return QString();
}

std::vector<gid_t> process_groups()
{
    // getgroups(0, nullptr) returns the count, and a failure (-1) is clamped to 0. The second
    // call's result trims the vector, and the effective group is appended because getgroups may
    // leave it out.
    std::vector<gid_t> groups(std::max(::getgroups(0, nullptr), 0));
    groups.resize(std::max(::getgroups(int(groups.size()), groups.data()), 0));
    groups.push_back(::getegid());
    return groups;
}

QString group_name(gid_t group)
{
    const struct group *entry = ::getgrgid(group);
    return entry ? QString::fromLocal8Bit(entry->gr_name) : QString::number(group);
}

} // namespace

bool joining_group_grants_access(const NodeRights &node, uid_t user,
                                 const std::vector<gid_t> &groups)
{
    // Joining helps only when all of these hold: the group has both read and write bits, the group
    // is not 0, the user does not own the device, and the user is not in the group already. For
    // example, mode 0660 in a group the user lacks gives true.
    const bool group_reads_and_writes = (node.mode & (S_IRGRP | S_IWGRP)) == (S_IRGRP | S_IWGRP);
    const bool member = std::find(groups.begin(), groups.end(), node.group) != groups.end();
    return group_reads_and_writes && node.group != 0 && node.owner != user && !member;
}

PortFault diagnose_refused_open(const QString &device)
{
    PortFault fault;
    fault.detail = lock_holder(device);
    if (!fault.detail.isEmpty()) {
        fault.cause = PortFault::busy;
        return fault;
    }
    // No lock: try the device itself, without waiting for a modem line.
    const QByteArray path = QFile::encodeName(device);
    // O_NOCTTY keeps the device from becoming the process's controlling terminal.
    const int fd = ::open(path.constData(), O_RDWR | O_NOCTTY | O_NONBLOCK | O_CLOEXEC);
    // errno is saved at once, before close or stat can overwrite it.
    const int error = errno;
    if (fd >= 0) {
        ::close(fd);
        // The device opens now, so the cause stays not_opened with no detail, and the system's
        // words alone explain the failure.
        return fault;
    }
    // EBUSY gives busy without a named holder, so the detail stays empty.
    if (error == EBUSY) {
        fault.cause = PortFault::busy;
    } else if (error == EACCES || error == EPERM) {
        fault.cause = PortFault::no_access;
        struct stat node {};
        if (::stat(path.constData(), &node) == 0
            && joining_group_grants_access({node.st_uid, node.st_gid, node.st_mode}, ::geteuid(),
                                           process_groups()))
            fault.detail = group_name(node.st_gid);
    }
    return fault;
}

QString open_failure_text(const QString &device, const QString &reason, const PortFault &fault)
{
    // A busy fault replaces the system's reason with the in-use sentence, naming the holder only
    // when one is known.
    if (fault.cause == PortFault::busy) {
        const QString holder =
            fault.detail.isEmpty() ? QString() : QStringLiteral(" (%1)").arg(fault.detail);
        return port_failure_lines(
            QStringLiteral("Cannot open %1: it is in use by another program%2.")
                .arg(device, holder),
            device, fault);
    }
    QString text = QStringLiteral("Cannot open %1: %2").arg(device, reason);
    // The advice to join the group is added only when diagnose_refused_open found a group that
    // would grant access.
    if (fault.cause == PortFault::no_access && !fault.detail.isEmpty())
        text += QStringLiteral(". The user must be a member of the group \"%1\" that owns the "
                               "device and log in again.")
                    .arg(fault.detail);
    return port_failure_lines(text, device, fault);
}
