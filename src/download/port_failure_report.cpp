/*
 * Ends any operation whose port failed to open, reporting a raised stop in place of the port
 * failure.
 */
#include "download/port_failure_report.h"
#include "platform/message_pane.h"
#include "serial/serial_link.h"

StageOutcome report_port_not_opened(SerialLink &link, MessagePane &textMsg,
                                    const QString &reason)
{
    if (link.report_stop_if_raised())
        return StageOutcome::stopped;
    link.beep_times(3);
    // The pane is scrolled after every line, so the system's reason, appended last, stays in view.
    for (const QString &line :
         {QStringLiteral("Open COM port failure! / 打开串口失败!"),
          QStringLiteral("The COM port opened by another Program or no the COM port."),
          QStringLiteral("Chinese:串口已被其它程序打开或该串口不存在。"), reason}) {
        textMsg.append_line(line);
        textMsg.scroll_to_end();
    }
    return StageOutcome::failed;
}
