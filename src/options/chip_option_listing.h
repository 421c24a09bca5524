#pragma once
#include "records/mcu_status.h"

#include <QString>

class ChipOptionReadback;
class MessagePane;
class ResultLabels;

// Lists the options a chip reported: marks them in the option table, appends one line per
// chosen option to the message pane and writes the model, firmware version and the same lines
// into the result labels 1 to 13 of the chip-test page. Family 2 is the chip
// revision "C"; families 3 and 4 the revisions "D" to "F".
class ChipOptionListing {
public:
    // Everything must outlive the listing.
    ChipOptionListing(ChipOptionReadback &readback, const MCU_status &chip_status,
                      MessagePane &textMsg, ResultLabels &labels);

    void show_chip_options_family2();
    void show_chip_options_family4();

private:
    // Appends the marked rows 0..last of plane to the pane, then fills the labels from the
    // marked rows label_first..last.
    void list(int plane, int last, int label_first, const QString &model_prefix);
    void show_in_LabLock(int plane, int label_first, int last, const QString &model_prefix);

    ChipOptionReadback &readback_;
    const MCU_status &chip_status_;
    MessagePane &textMsg_;
    ResultLabels &labels_;
};
