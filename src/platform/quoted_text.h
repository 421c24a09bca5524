#pragma once
#include <QString>

// A text taken from a file, as a message or a box quotes it: a long one is cut to its first
// quoted_text_length characters and "…". A damaged file may hold a megabyte on one line, and
// a box that lays that out leaves the window without answer for many seconds.
constexpr qsizetype quoted_text_length = 64;

inline QString quoted_text(const QString &text)
{
    if (text.size() <= quoted_text_length)
        return text;
    qsizetype cut = quoted_text_length;
    if (text.at(cut - 1).isHighSurrogate())
        --cut; // the character stays whole or goes whole
    return text.left(cut) + QStringLiteral("…");
}
