/*
 * Turns a QVariant into a double: a real Boolean first, then its trimmed text as True or False in
 * any case, then as a number.
 */
#include "platform/number_or_boolean.h"

std::optional<double> number_or_boolean(const QVariant &value)
{
    if (value.typeId() == QMetaType::Bool)
        return value.toBool() ? 1.0 : 0.0;
    const QString text = value.toString().trimmed();
    if (text.compare(QLatin1String("True"), Qt::CaseInsensitive) == 0)
        return 1.0;
    if (text.compare(QLatin1String("False"), Qt::CaseInsensitive) == 0)
        return 0.0;
    bool ok = false;
    const double number = text.toDouble(&ok);
    if (!ok)
        return std::nullopt;
    return number;
}
