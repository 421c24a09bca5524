#pragma once
#include <QString>
#include <QtGlobal>

// The address plan of one download: where the program file ends in the application area and
// in the ISP/Block1 area behind it, and what is left free around it. The range plan builds it
// for every chip from what the chip reported; the erase reads it.
struct download_plan {
    QString buffer_name;        // "AP_FILE" once built, empty before
    qint32 AP_start = 0;        // first application address, 0
    qint32 AP_end = 0;          // last application address of the connected chip
    qint32 file_start = 0;      // first file address, 0
    qint32 file_end = 0;        // highest used address of the program buffer (AP_file.buffer_end)
    qint32 ISP_start = 0;       // first and last address of the ISP/Block1 area for this download
    qint32 ISP_end = 0;
    qint32 AP_free_start = 0;   // first application address behind the file
    qint32 AP_free_end = 0;     // equals AP_end
    bool erase_free_AP = false; // erase the application space behind the file
    qint32 ISP_file_start = 0;  // the file's part in the ISP/Block1 area; ISP_end + 1 for both
    qint32 ISP_file_end = 0;    // when the file has no such part
    bool file_in_ISP = false;   // the file reaches past AP_end
    qint32 ISP_free_start = 0;  // first ISP/Block1 address behind the file's part
    qint32 ISP_free_end = 0;    // equals ISP_end
};
