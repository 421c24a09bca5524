#pragma once
#include <QString>

// Removes leading and trailing blanks (U+0020) only; tabs and inner runs of blanks stay.
inline QString trim_blanks(const QString &text)
{
    int first = 0;
    int last = text.size();
    while (first < last && text.at(first) == QLatin1Char(' '))
        ++first;
    while (last > first && text.at(last - 1) == QLatin1Char(' '))
        --last;
    return text.mid(first, last - first);
}
