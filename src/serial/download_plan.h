#pragma once
#include <QtGlobal>

// The address plan of one download, as far as the erase reads it. The download's range plan
// fills it (with the rest of its plan) before each erase; the serial link only reads it.
struct download_plan {
    qint32 file_end = 0;       // highest used address of the program buffer (AP_file.buffer_end)
    qint32 ISP_start = 0;      // first and last address of the ISP/Block1 area for this download
    qint32 ISP_end = 0;
    qint32 AP_free_start = 0;  // first application address behind the file
    bool erase_free_AP = false; // erase the application space behind the file
    qint32 ISP_file_end = 0;   // last file address inside the ISP/Block1 area
    bool file_in_ISP = false;  // the file reaches past AP_end
};
