#pragma once
#include <QString>

// What the tool knows of why a serial device failed it.
struct PortFault {
    enum Cause {
        not_opened,       // the system refused to open it, for a reason only its words tell
        not_chosen,       // no device was chosen to open
        absent,           // there is no such device
        no_access,        // the user may not open it
        busy,             // another program uses it
        settings_refused, // its driver refused the line settings
        hung_up,          // the open line hung up: the device went away
        failed,           // the open port failed otherwise
    };
    Cause cause = not_opened;
    // no_access: the group to join, when joining one would help; busy: the program that holds
    // the device, when it is known; settings_refused: the settings. Empty otherwise.
    QString detail;
};

// The failure's two lines for the pane and the boxes: english as it is, then the Chinese line
// (after CR LF). The system's own words stay in the English line; where the tool knows no
// more than they say, the Chinese line says what failed and that the reason is above.
QString port_failure_lines(const QString &english, const QString &device, const PortFault &fault);
