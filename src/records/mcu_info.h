#pragma once
#include <QString>

// One catalogue row in typed form. AP_limit is not a catalogue value: the model selection
// computes it for the selected model, and the lookups leave it as it was.
struct MCU_info {
    qint16 family = 0;
    QString ID;
    qint32 AP_start = 0;
    qint32 AP_end = 0;
    qint32 AP_end_alt = 0;
    qint32 ISP_start = 0;
    qint32 ISP_end = 0;
    qint32 data_start = 0;
    qint32 AP_limit = 0;
    qint32 data_end = 0;
    bool range_flag = false;
    QString name;
    QString alt_ID;
    QString ROM_file;
};
