#pragma once
#include <QString>

#include <array>

// Controls that the window does not have yet: they stand on pages that later issues build.
// The window's enabling table and code of other folders name them already; the registry lets
// a read of one give nothing and a write do nothing, as if the control were there and unused,
// while any other name the window lacks is a programming error. A test checks that none of
// them exists, so an entry goes when its page arrives.
struct PendingControl {
    const char *name; // the control, or the control array
    int issue;        // the issue that builds it
};

extern const std::array<PendingControl, 11> pending_controls;

bool is_pending_control(const QString &name);
