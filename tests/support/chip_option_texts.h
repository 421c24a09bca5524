#pragma once
#include <QString>
#include <QStringList>

// The sentences that list a chip's options, in listing order, for a family-2 chip and a
// family-3/4 chip that report the panel's default choices; the tests of the chip report and
// of the readback expect them.

inline QString blanks(int n)
{
    return QString(n, QLatin1Char(' '));
}

inline const QString prescaler_on = QStringLiteral("冷启动后内部看门狗预分频数:") + blanks(12);
inline const QString prescaler_off =
        QStringLiteral("冷启动后内部看门狗预分频数(未启用):") + blanks(5);

inline const QStringList family2_lines = {
    QStringLiteral("Double speed / 双倍速:") + blanks(10) + QStringLiteral("12T/单倍速"),
    QStringLiteral("振荡放大器增益:") + blanks(18) + QStringLiteral("full gain"),
    QStringLiteral("下次下载时 P1.0, P1.1 与下载无关"),
    QStringLiteral("内部扩展AUX-RAM:") + blanks(8) + QStringLiteral("允许访问(强烈推荐)"),
    QStringLiteral("下次下载用户应用程序时将数据Flash区擦除: NO"),
    QStringLiteral("用户软件启动内部看门狗后:") + blanks(5) + QStringLiteral("复位关看门狗"),
};

inline const QStringList family4_lines = {
    QStringLiteral("下次冷启动后使用 内部 RC 振荡器") + blanks(9) + QStringLiteral("NO"),
    QStringLiteral("下次下载时 P1.0, P1.1 与下载无关"),
    QStringLiteral("下次下载用户应用程序时将数据Flash区清0:  NO"),
    QString(), // the host-side fill choice has no readback text
    QStringLiteral("启动内部看门狗后禁止改看门狗分频数") + blanks(6) + QStringLiteral("NO"),
    QStringLiteral("下次上电自动用有关参数启动内部看门狗") + blanks(4) + QStringLiteral("NO"),
    QStringLiteral("Idle(空闲)状态时内部看门狗停止计数") + blanks(6) + QStringLiteral("NO"),
    prescaler_off + QStringLiteral("256"),
};
