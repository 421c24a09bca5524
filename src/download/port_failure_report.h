#pragma once
#include "download/stage_outcome.h"

#include <QString>

class MessagePane;
class SerialLink;

// The ending of an operation whose port did not open, alike for every operation. While a stop
// is raised (Stop, or the old port found gone as it closed) the port was not even tried: the
// operation's stop report, stopped. Otherwise three beeps, the three port-failure lines and
// the system's reason, failed.
StageOutcome report_port_not_opened(SerialLink &link, MessagePane &textMsg,
                                    const QString &reason);
