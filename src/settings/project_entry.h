#pragma once
#include <QString>

#include <optional>

// One header line of a project file: the text before the first colon, and the value after it.
struct ProjectEntry {
    QString key;
    QString value;

    bool operator==(const ProjectEntry &other) const
    {
        return key == other.key && value == other.value;
    }
};

// Splits a header line at its first colon: the key is the text before it as it stands (keys
// are compared case-sensitively), the value the rest without leading and trailing blanks, so
// a value that holds colons itself (a path) survives. A line without a colon is no entry.
std::optional<ProjectEntry> split_project_line(const QString &line);
