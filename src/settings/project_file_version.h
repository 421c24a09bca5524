#pragma once
#include <QString>

// How a project file's first line dates it.
enum class ProjectFileVersion {
    current,       // "VER: 1.1" or later
    older_version, // "VER" with a lower value, or one that is no number: read as current
    older_format,  // no "VER" line: the older labels, converted on opening
};

// The first line of every file written now.
inline const QString project_file_version_line = QStringLiteral("VER: 1.1");

// The verdict on a file's first line (the key "VER" is case-sensitive; an empty first line or
// one without a colon is of the older format).
ProjectFileVersion project_file_version(const QString &first_line);

// The notice an opening shows for a file of that version; empty for a current one.
QString project_version_message(ProjectFileVersion version);
