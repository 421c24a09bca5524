/*
 * Resets the chip status and turns the boot loader's version byte into display text and into a
 * comparable index.
 */
#include "records/mcu_status.h"
#include "platform/vb_number.h"

#include <cmath>

void MCU_status::reset()
{
    *this = MCU_status();
}

void MCU_status::format_firmware_version(qint16 version)
{
    double_speed = false;
    // The "00" prefix lets right(2) always find two digits: 0x0A gives "A", then "00A", then "0A".
    const QString hex = QStringLiteral("00")
        + QString::number(quint16(version), 16).toUpper();
    const QString digits = hex.right(2);
    const QString text = digits.left(1) + QLatin1Char('.') + digits.mid(1);
    firmware_version = text == QLatin1String("0.0") ? QString() : text;
}

int MCU_status::firmware_version_index() const
{
    return int(std::trunc(val(firmware_version) * 10 + 0.5));
}
