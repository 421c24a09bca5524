#pragma once
#include <QString>

// A control name the window lacks, or a property its control lacks, reached in a test: a
// programming error that ends the test program with the message. FakeControls reports here,
// and WindowServices makes the window's registry report here.
[[noreturn]] void fail_on_unknown_control(const QString &what);
