#pragma once
#include "buffers/file_loader.h"

// The checks after a load, which both readers run: they cut record.file_end to what the
// model can take, clear the bytes they report as cleared or lost, and return the outcome with
// the checksum text and the notice.
LoadOutcome check_loaded_range(file_buffer &record, const LoadTarget &target, bool hex_file);
