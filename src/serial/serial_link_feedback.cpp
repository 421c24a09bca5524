// Beeps and the connection hints.
#include "platform/beeper.h"
#include "platform/message_pane.h"
#include "records/form_flags.h"
#include "serial/serial_link.h"
#include "serial/wait.h"

#include <QStringList>

void SerialLink::arm_connection_hints()
{
    // Enabling starts the countdown; Timer9_Timer shows the hints when it fires.
    Timer9.set_interval(connection_hint_ms);
    Timer9.set_enabled(true);
}

void SerialLink::disarm_connection_hints()
{
    Timer9.set_enabled(false);
}

void SerialLink::Timer9_Timer()
{
    beep_times(2);
    // The timer is disabled in the handler itself, so each arming gives at most one set of hints.
    Timer9.set_enabled(false); // once per arming
    QStringList hints;
    // In ISP-DEMO mode only the Chinese hints are shown; otherwise the English list comes first,
    // followed by the Chinese one.
    if (rx_.DEMO_frames) {
        hints = {
            QStringLiteral("连接失败，请尝试以下操作："),
            QStringLiteral(" 1.重新选择 RS-232 串口, 接好电缆，打开电源。"),
            QStringLiteral(" 2.检查波特率、奇偶位、数据位、停止位是否正确。"),
            QStringLiteral(" 3.因 PLCC、PQFP 转换座引线过长而引起时钟振荡不对，请调整参数。"),
            QStringLiteral(" 4.可能要升级电脑端的 QVX ISP.exe 软件。"),
            QStringLiteral(" 5.若仍然不成功，可能 MCU/单片机内无 ISP 系统引导码，"),
            QStringLiteral("   或需退回升级，或 MCU 已损坏。"),
            QStringLiteral(" 仍在连接中, 请给 MCU 上电..."),
        };
    } else {
        hints = {
            QStringLiteral("Connection is failure. You can try:"),
            QStringLiteral(" 1.Give your MCU Power On Reset."),
            QStringLiteral(" 2.Stop operation, then re-select COM Port."),
            QStringLiteral(" 3.Because PLCC-DIP/PQFP-DIP Socket trace too long."),
            QStringLiteral(" 4.Update the QVX ISP.exe version."),
            QStringLiteral(" 5.If still error, your MCU Firmware is error"),
            QStringLiteral("   or null."),
            QStringLiteral("Chinese:连接失败，请尝试以下操作："),
            QStringLiteral(" 1.给 MCU/单片机上电复位(冷启动，先没有电，再上电)。"),
            QStringLiteral(" 2.停止下载，重新选择 RS-232 串口, 接好电缆。"),
            QStringLiteral(" 3.因 PLCC、PQFP 转换座引线过长而引起时钟振荡不对，请调整参数。"),
            QStringLiteral(" 4.可能要升级电脑端的 QVX ISP.exe 软件。"),
            QStringLiteral(" 5.若仍然不成功，可能 MCU/单片机内无 ISP 系统引导码，"),
            QStringLiteral("   或需退回升级，或 MCU 已损坏。"),
            QStringLiteral(" 仍在连接中, 请给 MCU 上电..."),
        };
    }
    for (const QString &line : std::as_const(hints))
        textMsg_.append_line(line);
    textMsg_.scroll_to_end();
}

void SerialLink::beep_times(int n)
{
    for (int i = 0; i < n; ++i) {
        beeper_.beep();
        // Each beep waits until Timer_beep is no longer enabled, which spaces the beeps apart.
        Timer_beep.set_enabled(true);
        wait_until([this] { return !Timer_beep.enabled(); });
    }
}

const QString SerialLink::stop_line = QStringLiteral("Operation is stop. / 操作被停止.");

void SerialLink::report_stop(int beeps, const QStringList &lines)
{
    // A port failure report takes the place of the stop report. stop_reported keeps the report to
    // once.
    if (report_port_failure() || flags_.stop_reported)
        return;
    flags_.stop_reported = true;
    // A single beep skips the Timer_beep wait; a beep count of 0 gives no sound.
    if (beeps == 1)
        beeper_.beep();
    else
        beep_times(beeps);
    for (const QString &line : lines)
        textMsg_.append_line(line);
    textMsg_.scroll_to_end();
}

bool SerialLink::report_stop_if_raised()
{
    if (!flags_.stop_download)
        return false;
    // Reports with report_stop's default arguments.
    report_stop();
    return true;
}

bool SerialLink::report_port_failure()
{
    if (flags_.port_failure.isEmpty())
        return false;
    // Returns true even when the failure was already reported, so that report_stop stays silent.
    if (flags_.stop_reported)
        return true;
    flags_.stop_reported = true;
    beep_times(3);
    textMsg_.append_line(QStringLiteral("The COM port failed! / 串口出错!"));
    textMsg_.append_line(flags_.port_failure);
    textMsg_.scroll_to_end();
    return true;
}
