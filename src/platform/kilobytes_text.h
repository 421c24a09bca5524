#pragma once
#include <QString>
#include <QtGlobal>

// A byte count as kilobytes for the progress label: bytes / 1024 with three decimals and no
// digit before the point below 1, then "K" is the caller's: 512 bytes are ".500", 8192 bytes
// "8.000".
QString kilobytes_text(qint64 bytes);
