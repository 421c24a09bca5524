#pragma once
#include <QDateTime>
#include <QString>

// The connection and stage flags that the stages of a download share. Each stage clears or
// sets its own flag; the run tests it after the stage returns.
struct DownloadState {
    bool connected_OK = false;  // a download-mode connection with a matching chip is open
    bool program_OK = false;    // programming and verification succeeded
    bool status_has_ID = false; // the status frame carried an identification
    qint16 packet_size = 128;   // payload bytes of one data frame; the run sets it every time
    QDateTime program_start_time; // when programming began (the report's duration)
    QString partial_note;         // the note the report adds when the file was cut short
};
