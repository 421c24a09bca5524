#pragma once
#include <QVector>

#include <optional>

// What the option panel shows for the selected family, row by row of the family's option
// layout: all that the option bytes are computed from.
struct OptionChoices {
    // Per row: whether the row's option button is chosen; nothing for a row without an
    // option code and for a control that cannot be read.
    QVector<std::optional<bool>> chosen;
    // The watchdog prescaler's position in its list, -1 for a text the list lacks; nothing
    // for a family without the prescaler or a box that cannot be read.
    std::optional<int> prescaler_position;
};
