/*
 * Shows what the handshake read about the chip, from chip_status, in the message pane and the
 * LabLock labels. The revision letter chooses the content: A reads double speed from a bit of the
 * option byte, B reports it as unknown, C hands over to one chip-option listing, and D to F to
 * another. show_MCU_info writes the pane and sets double_speed. show_MCU_options_in_LabLock, which
 * the handshake calls after it, lays out labels 1 to 3 for A and B only and leaves C to F to the
 * listing.
 */
#include "download/mcu_info_display.h"
#include "options/chip_option_listing.h"
#include "platform/message_pane.h"
#include "platform/result_labels.h"
#include "records/mcu_family.h"
#include "serial/version_tables.h"

namespace {

// An option byte of 0x0C has this bit set and reads as double speed Yes; 0x04 reads No.
constexpr int double_speed_bit = 0x08;

// Revisions C to F take their options from the chip-option listing rather than from the fixed
// lines and labels here.
bool is_options_revision(const QString &revision)
{
    return revision == QLatin1String("C") || revision == QLatin1String("D")
        || revision == QLatin1String("E") || revision == QLatin1String("F");
}

} // namespace

McuInfoDisplay::McuInfoDisplay(MCU_status &chip_status, const MCU_info &selected_MCU,
                               ChipOptionListing &listing, MessagePane &textMsg,
                               ResultLabels &LabLock)
    : chip_status_(chip_status), selected_MCU_(selected_MCU), listing_(listing),
      textMsg_(textMsg), LabLock_(LabLock)
{
}

void McuInfoDisplay::show_MCU_info(qint16 letter_byte, qint16 option_byte)
{
    Q_UNUSED(letter_byte); // the letter comes from chip_status
    // For families with version tables whose frame carried no flags, the flags are derived from
    // the firmware version, but only when that version parses as a number.
    if (has_version_tables(selected_MCU_.family) && !chip_status_.status_ext) {
        bool numeric = false;
        chip_status_.firmware_version.toDouble(&numeric);
        if (numeric)
            get_status_flag_by_version(chip_status_);
    }
    if (!chip_status_.model_name.isEmpty())
        textMsg_.append_line(QStringLiteral("MCU Type is: ") + chip_status_.model_name);
    // The revision letter is appended to the version: "6.5" with revision "A" shows as "6.5A".
    const QString version = chip_status_.firmware_version + chip_status_.revision;
    textMsg_.append_line(QStringLiteral("MCU Firmware Version: ") + version);
    textMsg_.append_line(QStringLiteral("Chinese:MCU 固件版本号: ") + version);
    textMsg_.scroll_to_end();

    const QString &revision = chip_status_.revision;
    if (revision == QLatin1String("A")) {
        chip_status_.double_speed = (option_byte & double_speed_bit) != 0;
        textMsg_.append_line(chip_status_.double_speed ? QStringLiteral("Double speed: Yes")
                                                       : QStringLiteral("Double speed: No"));
    } else if (revision == QLatin1String("B")) {
        // A revision B frame gives no way to tell, so double_speed is cleared and shown as
        // Unknown.
        chip_status_.double_speed = false;
        textMsg_.append_line(QStringLiteral("Double speed: Unknown"));
    } else if (revision == QLatin1String("C")) {
        listing_.show_chip_options_family2();
    } else if (is_options_revision(revision)) {
        listing_.show_chip_options_family4();
    }
    textMsg_.scroll_to_end();
}

void McuInfoDisplay::show_MCU_options_in_LabLock(qint16 version_byte, qint16 letter_byte,
                                                 qint16 option_byte, qint16 fourth)
{
    Q_UNUSED(version_byte);
    Q_UNUSED(letter_byte);
    Q_UNUSED(fourth);
    const QString &revision = chip_status_.revision;
    // Revisions C to F leave the labels untouched here.
    if (is_options_revision(revision))
        return; // the chip-option listing has filled the labels
    clear_LabLock();
    LabLock_.set_enabled(0, true);
    LabLock_.set_visible(0, true);
    LabLock_.set_left(0, 800);
    LabLock_.set_visible(15, true);
    // Any other revision shows only labels 0 and 15.
    if (revision != QLatin1String("A") && revision != QLatin1String("B"))
        return; // only the notes are shown

    // Labels 1 to 3 line up with label 0, which was just placed at 800.
    const double left = LabLock_.left(0);
    if (!chip_status_.model_name.isEmpty()) {
        LabLock_.set_top(1, 800);
        LabLock_.set_left(1, left);
        LabLock_.set_width(1, 5000);
        LabLock_.set_caption(1, QStringLiteral("MCU Type is:                      ")
                                        + chip_status_.model_name);
        LabLock_.set_enabled(1, true);
        LabLock_.set_visible(1, true);
    }
    if (!chip_status_.firmware_version.isEmpty()) {
        // Label 2 sits 230 below label 1's top, which is read even when label 1 was not set in
        // this call.
        LabLock_.set_top(2, LabLock_.top(1) + 230);
        LabLock_.set_left(2, left);
        LabLock_.set_width(2, 4000);
        LabLock_.set_caption(2, QStringLiteral("MCU Firmware Version / MCU 固件版本号: ")
                                        + chip_status_.firmware_version + revision);
        LabLock_.set_enabled(2, true);
        LabLock_.set_visible(2, true);
    }
    LabLock_.set_top(3, 1500);
    // Label 3 repeats the pane's double-speed answer: the same bit for A, Unknown for B.
    if (revision == QLatin1String("A"))
        LabLock_.set_caption(3, (option_byte & double_speed_bit)
                                        ? QStringLiteral("Double speed (6 clock) / 双倍速:       Yes")
                                        : QStringLiteral("Double speed (6 clock) / 双倍速:       No"));
    else
        LabLock_.set_caption(3, QStringLiteral("Double speed (6 clock) / 双倍速:     Unknown"));
    LabLock_.set_left(3, left);
    LabLock_.set_width(3, 5000);
    LabLock_.set_enabled(3, true);
    LabLock_.set_visible(3, true);
}

void McuInfoDisplay::clear_LabLock()
{
    LabLock_.set_visible(0, true);
    LabLock_.set_visible(15, true);
    // Labels 1 to 12 are hidden and disabled; labels 0 and 15 stay visible.
    for (int i = 1; i <= 12; ++i) {
        LabLock_.set_visible(i, false);
        LabLock_.set_enabled(i, false);
    }
}
