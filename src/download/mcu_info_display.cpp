#include "download/mcu_info_display.h"
#include "options/chip_option_listing.h"
#include "platform/control_access.h"
#include "platform/message_pane.h"
#include "platform/vb_number.h"
#include "records/mcu_family.h"

#include <QVariant>

namespace {

using control_property::Caption;
using control_property::Visible;
using control_property::Enabled;
using control_property::Left;
using control_property::Top;
using control_property::Width;

const QString LabLock = QStringLiteral("LabLock");

constexpr int double_speed_bit = 0x08;

bool is_options_revision(const QString &revision)
{
    return revision == QLatin1String("C") || revision == QLatin1String("D")
        || revision == QLatin1String("E") || revision == QLatin1String("F");
}

} // namespace

McuInfoDisplay::McuInfoDisplay(MCU_status &chip_status, const MCU_info &selected_MCU,
                               ChipOptionListing &listing, MessagePane &textMsg,
                               ControlAccess &controls)
    : chip_status_(chip_status), selected_MCU_(selected_MCU), listing_(listing),
      textMsg_(textMsg), controls_(controls)
{
}

void McuInfoDisplay::show_MCU_info(qint16 letter_byte, qint16 option_byte)
{
    Q_UNUSED(letter_byte); // the letter comes from chip_status
    if (has_version_tables(selected_MCU_.family) && !chip_status_.status_ext
        && hooks.get_status_flag_by_version) {
        bool numeric = false;
        const double version = chip_status_.firmware_version.toDouble(&numeric);
        if (numeric)
            hooks.get_status_flag_by_version(qint16(round_half_even(version)));
    }
    if (!chip_status_.model_name.isEmpty())
        textMsg_.append_line(QStringLiteral("MCU Type is: ") + chip_status_.model_name);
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
    if (is_options_revision(revision))
        return; // the chip-option listing has filled the labels
    clear_LabLock();
    set_label(0, Enabled, true);
    set_label(0, Visible, true);
    set_label(0, Left, 800);
    set_label(15, Visible, true);
    if (revision != QLatin1String("A") && revision != QLatin1String("B"))
        return; // only the notes are shown

    const double left = label_position(0, Left);
    if (!chip_status_.model_name.isEmpty()) {
        set_label(1, Top, 800);
        set_label(1, Left, left);
        set_label(1, Width, 5000);
        set_label(1, Caption,
                  QStringLiteral("MCU Type is:                      ") + chip_status_.model_name);
        set_label(1, Enabled, true);
        set_label(1, Visible, true);
    }
    if (!chip_status_.firmware_version.isEmpty()) {
        set_label(2, Top, label_position(1, Top) + 230);
        set_label(2, Left, left);
        set_label(2, Width, 4000);
        set_label(2, Caption, QStringLiteral("MCU Firmware Version / MCU 固件版本号: ")
                                  + chip_status_.firmware_version + revision);
        set_label(2, Enabled, true);
        set_label(2, Visible, true);
    }
    set_label(3, Top, 1500);
    if (revision == QLatin1String("A"))
        set_label(3, Caption, (option_byte & double_speed_bit)
                                  ? QStringLiteral("Double speed (6 clock) / 双倍速:       Yes")
                                  : QStringLiteral("Double speed (6 clock) / 双倍速:       No"));
    else
        set_label(3, Caption, QStringLiteral("Double speed (6 clock) / 双倍速:     Unknown"));
    set_label(3, Left, left);
    set_label(3, Width, 5000);
    set_label(3, Enabled, true);
    set_label(3, Visible, true);
}

void McuInfoDisplay::clear_LabLock()
{
    set_label(0, Visible, true);
    set_label(15, Visible, true);
    for (int i = 1; i <= 12; ++i) {
        set_label(i, Visible, false);
        set_label(i, Enabled, false);
    }
}

void McuInfoDisplay::set_label(int index, const QString &property, const QVariant &value)
{
    controls_.set(LabLock, index, property, value);
}

double McuInfoDisplay::label_position(int index, const QString &property) const
{
    return controls_.get(LabLock, index, property).toDouble();
}
