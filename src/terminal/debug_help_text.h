#pragma once
#include <QString>

// The usage notes of the serial debugging assistant, which the button comDebugHelp index 0
// ("使用说明") puts into the receive box in place of what it showed: 42 lines, each ending in
// CR LF.
QString debug_help_text();
