#pragma once
#include "records/download_plan.h"

#include <QString>
#include <QtGlobal>

// What the erase command asks of the chip: how many 512-byte sectors, and for revisions "D"
// to "G" which addresses.

// The sector count (1..255) by the chip's revision letter, its firmware version index and,
// where named, the exact model text of txtDevice; revision "C" from version 2.8 on sizes the
// erase by buffer_end, the highest address used in the program buffer.
qint16 get_erase_sector_count(const QString &revision, int version_index, const QString &model,
                              qint32 buffer_end);

struct EraseRange {
    qint32 start = 0;
    qint32 end = 0;
};

// True for the revisions whose erase frame carries addresses ("D" to "G").
bool erase_carries_addresses(const QString &revision);

// The start and end address of the erase frame for revisions "D" to "G", from the plan and
// the chip's option byte 8 (bit 1 clear: the data flash is cleared at the next download);
// 0x10000 for both for any other revision.
EraseRange get_erase_address_range(const QString &revision, const download_plan &download_range,
                                   qint16 option_byte_8);
