/*
 * Fills a download plan from the chip's model areas and the buffer's end, resetting it first.
 * Revision D, and revision E up to firmware 5.0, cap the ISP area and return too_long when the
 * buffer passes that cap. Later E firmware moves ISP_start up to a 4 KB boundary. The file, free
 * and erase fields are derived from these bounds.
 */
#include "download/range_plan.h"
#include "platform/vb_number.h"
#include "records/mcu_status.h"

#include <algorithm>

bool build_download_plan(download_plan &plan, const MCU_status &chip, qint32 buffer_end,
                         bool clear_unused_AP)
{
    const QString &R = chip.revision;
    const double V = val(chip.firmware_version);
    const qint32 AE = chip.MCU.AP_end;
    const qint32 BE = buffer_end;

    plan = download_plan();
    plan.buffer_name = QStringLiteral("AP_FILE");
    plan.AP_end = AE;
    plan.file_end = BE;
    plan.ISP_start = chip.MCU.ISP_start;
    plan.ISP_end = chip.MCU.ISP_end;
    bool too_long = false;

    // Older boot firmware accepts the Block1 area only up to a fixed end; from firmware 5.1
    // on, Block1 starts at the 4 KB boundary behind the application area.
    if (R == QLatin1String("D")) {
        plan.ISP_end = 5119;
        too_long = BE > 5119;
    } else if (R == QLatin1String("E") && V <= 5.0) {
        plan.ISP_end = 12287;
        too_long = BE > 12287;
    } else if (R == QLatin1String("E")) {
        // AE 6000 gives 8192; AE 12289 gives 12290.
        plan.ISP_start = AE <= 4096 ? 4096 : AE <= 8192 ? 8192 : AE <= 12288 ? 12288 : AE + 1;
        plan.ISP_end = 28671;
    }

    plan.AP_free_start = BE < AE ? BE + 1 : AE + 1;
    plan.AP_free_end = AE;

    plan.file_in_ISP = BE > AE;
    if (plan.file_in_ISP) {
        plan.ISP_file_start = plan.ISP_start;
        plan.ISP_file_end = std::min(BE, plan.ISP_end);
    } else {
        // When no file byte lies past AE, both ends sit one past ISP_end.
        plan.ISP_file_start = plan.ISP_end + 1;
        plan.ISP_file_end = plan.ISP_end + 1;
    }
    plan.ISP_free_start = plan.file_in_ISP ? plan.ISP_file_end + 1 : plan.ISP_start;
    // A buffer reaching beyond ISP_end still leaves the free start no higher than ISP_end + 1.
    plan.ISP_free_start = std::min(plan.ISP_free_start, plan.ISP_end + 1);
    plan.ISP_free_end = plan.ISP_end;

    const bool clears_behind = R == QLatin1String("G") || AE < 14336 || clear_unused_AP;
    // Needs a single-letter revision from C to G and a buffer that ends below AE.
    plan.erase_free_AP = R.size() == 1 && R >= QLatin1String("C") && R <= QLatin1String("G")
            && BE < AE && clears_behind;
    return too_long;
}
