#pragma once
#include <QString>

class MessagePane;
class SerialLink;

// The report of a port that cannot be set up or opened, alike for every operation: three
// beeps, the three port-failure lines and the system's reason.
void report_port_failure(SerialLink &link, MessagePane &textMsg, const QString &reason);
