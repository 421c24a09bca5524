/*
 * Builds the two-line failure text: the caller's English line, then CR LF, then a Chinese line
 * chosen by the fault's cause. Some causes add the device path and fault.detail to that line.
 */
#include "serial/port_fault.h"

namespace {

QString chinese_line(const QString &device, const PortFault &fault)
{
    const QString cannot_open = QStringLiteral("无法打开 %1: ").arg(device);
    // not_opened, and any cause value not listed here, leave the switch and get the generic line,
    // which names the device and points to the line above.
    switch (fault.cause) {
    case PortFault::not_chosen: return QStringLiteral("无法打开串口: 没有选择串口。");
    case PortFault::absent: return cannot_open + QStringLiteral("串口不存在。");
    case PortFault::no_access:
        // An empty detail gives the plain no-permission text; a group name is added to the line
        // only when one was found.
        return cannot_open
            + (fault.detail.isEmpty()
                   ? QStringLiteral("没有权限。")
                   : QStringLiteral("没有权限, 需加入 \"%1\" 组并重新登录。").arg(fault.detail));
    case PortFault::busy:
        return cannot_open + QStringLiteral("被其它程序占用")
            + (fault.detail.isEmpty() ? QString() : QStringLiteral(" (%1)").arg(fault.detail))
            + QStringLiteral("。");
    case PortFault::settings_refused:
        return QStringLiteral("%1 不支持设置 \"%2\" (原因见上一行)。").arg(device, fault.detail);
    case PortFault::hung_up: return device + QStringLiteral(": 线路已断开, 设备已拔出。");
    case PortFault::failed: return QStringLiteral("串口 %1 出错 (原因见上一行)。").arg(device);
    case PortFault::not_opened: break;
    }
    return QStringLiteral("无法打开 %1 (原因见上一行)。").arg(device);
}

} // namespace

QString port_failure_lines(const QString &english, const QString &device, const PortFault &fault)
{
    return english + QStringLiteral("\r\n") + chinese_line(device, fault);
}
