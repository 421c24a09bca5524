/*
 * Builds the pane text shown between Re-Download chips: the kept report, blank-line breaks, the
 * success line, and the seconds left in both languages.
 */
#include "download/countdown_text.h"

QString countdown_text(const QString &kept, const QString &seconds_left)
{
    const QString CRLF = QStringLiteral("\r\n");
    return kept + CRLF + CRLF + QStringLiteral("Program succeed. / 下载成功.") + CRLF + CRLF
            + QStringLiteral("After a few seconds re-connect will continue.  ") + seconds_left
            + CRLF + CRLF + QStringLiteral("Chinese:几秒钟后将继续下载下一个 MCU...  ")
            + seconds_left;
}
