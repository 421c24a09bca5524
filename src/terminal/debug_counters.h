#pragma once
#include <QString>
#include <QtGlobal>

// The captions of the assistant's counters: labSendCount and labReceiveCount.

inline QString send_count_caption(qint64 send_count)
{
    return QStringLiteral("发送计数:") + QString::number(send_count);
}

inline QString receive_count_caption(qint64 receive_count)
{
    return QStringLiteral("接收计数:") + QString::number(receive_count);
}

// labSendCount right after comClearCount_Click: with a blank, unlike every other count.
inline QString cleared_send_count_caption()
{
    return QStringLiteral("发送计数: 0");
}
