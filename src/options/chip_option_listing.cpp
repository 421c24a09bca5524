/*
 * Lists a chip's reported options after the readback has marked them in the option table. The
 * marked rows of the family's plane go to the message pane. The model and firmware line, followed
 * by the marked readback lines in row order, fill result labels 1 to 13. Family 2 sends only rows
 * from 10 on to the labels, while family 4 sends all its rows.
 */
#include "options/chip_option_listing.h"
#include "options/chip_option_readback.h"
#include "options/option_layout.h"
#include "platform/message_pane.h"
#include "platform/result_labels.h"

#include <QStringList>

namespace {

// Label i is placed at top 640 + 240 × (i − 1), so label 1 sits at 640 and label 9 at 2560; only
// labels 1 to 9 are repositioned here.
constexpr double first_label_top = 640;
constexpr double label_step = 240;
constexpr double label_left = 800;
constexpr double label_width = 4900;
constexpr int last_label = 13; // there is no label 14; 15 and 16 are fixed notes

} // namespace

ChipOptionListing::ChipOptionListing(ChipOptionReadback &readback, const MCU_status &chip_status,
                                     MessagePane &textMsg, ResultLabels &labels)
    : readback_(readback), chip_status_(chip_status), textMsg_(textMsg), labels_(labels)
{
}

void ChipOptionListing::show_chip_options_family2()
{
    readback_.mark_chip_options_family2();
    // Double speed and the oscillator gain (rows 0 to 9) stand only in the pane.
    list(2, option_layout(2).row_count - 1, 10, QStringLiteral("MCU: "));
}

void ChipOptionListing::show_chip_options_family4()
{
    readback_.mark_chip_options_family4();
    list(4, option_layout(4).row_count - 1, 0, QStringLiteral("     MCU: "));
}

void ChipOptionListing::list(int plane, int last, int label_first, const QString &model_prefix)
{
    for (const QString &line : readback_.marked_readback_texts(plane, 0, last))
        textMsg_.append_line(line);
    show_in_LabLock(plane, label_first, last, model_prefix);
}

void ChipOptionListing::show_in_LabLock(int plane, int label_first, int last,
                                        const QString &model_prefix)
{
    labels_.set_caption(1, model_prefix + chip_status_.model_name
                               + QStringLiteral("    固件版本号: ") + chip_status_.firmware_version
                               + chip_status_.revision);
    for (int i = 1; i <= 9; ++i) {
        labels_.set_top(i, first_label_top + label_step * (i - 1));
        labels_.set_left(i, label_left);
        labels_.set_width(i, label_width);
    }
    labels_.set_enabled(1, true);
    labels_.set_visible(1, true);
    for (int i = 10; i <= last_label; ++i)
        labels_.set_visible(i, false);

    // Label 1 holds the model line, so option lines start at label 2 and at most 12 of them show.
    // Lines beyond that appear in the pane only.
    int k = 2;
    for (const QString &line : readback_.marked_readback_texts(plane, label_first, last)) {
        if (k > last_label)
            break; // never overwrite the fixed notes
        labels_.set_caption(k, line);
        labels_.set_enabled(k, true);
        labels_.set_visible(k, true);
        ++k;
    }
}
