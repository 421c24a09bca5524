#pragma once
#include <QVariant>

#include <optional>

// A number as callers and stored settings hand it over: a number, a Boolean, or the text of
// either ("1", "-2.5", "True", "false"; blanks around it are ignored). Anything else is none.
std::optional<double> number_or_boolean(const QVariant &value);
