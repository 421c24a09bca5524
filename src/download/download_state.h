#pragma once
#include <QDateTime>
#include <QString>

// What the stages of a download hand each other besides their outcomes.
struct DownloadState {
    bool status_has_ID = false; // the status frame carried an identification
    qint16 packet_size = 128;   // payload bytes of one data frame; the run sets it every time
    QDateTime program_start_time; // when programming began (the report's duration)
    QString partial_note;         // the note the report adds when the file was cut short
};

// partial_note when some of the file was not written, and the words the report's English half
// carries then.
inline const QString partial_download_note = QStringLiteral("(有一部分数据未下载)。");
inline const QString partial_download_note_english = QStringLiteral(" (part of the file not downloaded)");
