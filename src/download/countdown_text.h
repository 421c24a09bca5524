#pragma once
#include <QString>

// The pane during the pause between two chips of a repeated download: the report of the
// chip before (kept), the success line and the seconds left in English and Chinese.
QString countdown_text(const QString &kept, const QString &seconds_left);
