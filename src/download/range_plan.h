#pragma once
#include "records/download_plan.h"

struct MCU_status;

// Fills plan afresh for the chip on the line: its revision letter, firmware version and own
// model's AP_end, ISP_start and ISP_end, the highest used address of the program buffer, and
// whether the panel asks for the unused application space to be cleared (the option state
// Clear_Unused_AP_YES). Returns true when the file reaches beyond the Block1 end that the
// chip's firmware accepts (revision "D", and "E" up to firmware 5.0); the plan is complete
// either way.
bool build_download_plan(download_plan &plan, const MCU_status &chip, qint32 buffer_end,
                         bool clear_unused_AP);
