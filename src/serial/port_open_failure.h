#pragma once
#include "serial/port_fault.h"

#include <QString>

#include <sys/types.h>

#include <vector>

// A device node's owner, group and permission bits.
struct NodeRights {
    uid_t owner = 0;
    gid_t group = 0;
    mode_t mode = 0;
};

// Whether joining the node's group would let a process of this user and these groups read
// and write the node: the group may read and write it, it is not root's group (no group to
// join), the user is not its owner (whose own bits decide) and not in the group already.
bool joining_group_grants_access(const NodeRights &node, uid_t user,
                                 const std::vector<gid_t> &groups);

// Looks at a device that Qt refused to open with a permission error, a reason it gives alike
// for missing rights, an exclusive open elsewhere and a lock another process holds: busy (with
// the program holding its lock, when one does), no_access (with the group to join, when
// joining one would help), or not_opened when the device opens now.
PortFault diagnose_refused_open(const QString &device);

// The failure's lines, in English and in Chinese: the device and the system's reason; for a
// refusal, the group to join when joining one would help; for a busy device, that another
// program uses it.
QString open_failure_text(const QString &device, const QString &reason,
                          const PortFault &fault = {});
