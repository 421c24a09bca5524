/*
 * Checks the pages returned by board_help_pages: how many there are, their titles, how many lines
 * each has when split on CR LF, and selected lines character for character, including blanks and
 * full-width marks.
 */
#include "offline/board_help.h"

#include <QtTest>

class TestBoardHelp : public QObject {
    Q_OBJECT
private slots:
    void pages_in_order();
};

// Three pages with their titles; the texts keep their blanks and full-width marks, end without
// a line break, and only the first two ask to go on.
void TestBoardHelp::pages_in_order()
{
    const QVector<BoardHelpPage> pages = board_help_pages();
    QCOMPARE(pages.size(), 3);
    QCOMPARE(pages[0].title, QStringLiteral("脱机下载板下载帮助, 第一页，共三页"));
    QCOMPARE(pages[1].title, QStringLiteral("脱机下载板下载帮助, 第二页，共三页"));
    QCOMPARE(pages[2].title, QStringLiteral("脱机下载板下载帮助-发光二极管显示, 第三页，共三页"));

    const QStringList one = pages[0].text.split(QStringLiteral("\r\n"));
    const QStringList two = pages[1].text.split(QStringLiteral("\r\n"));
    const QStringList three = pages[2].text.split(QStringLiteral("\r\n"));
    // A trailing line break would add an empty last element, so these counts also check that no
    // text ends with one.
    QCOMPARE(one.size(), 17);
    QCOMPARE(two.size(), 11);
    QCOMPARE(three.size(), 14);
    QCOMPARE(one[0], QStringLiteral("1  功能: 脱机下载板可脱离计算机进行下载工作 , 用于批量生产或现场升级应用程序。使用时"));
    QCOMPARE(one[3], QStringLiteral("    脱机下载板固件版本 V1.4 可下载的用户程序最高地址 <= 0CBFFH(51K), 其他版本请看产品使用说明。"));
    QCOMPARE(one[12], QStringLiteral("2.7 点击右下方卡片\u201C脱机下载\u201D\uFF0C输入脱机下载板下载数限量(1\uFF5E1000000)。"));
    // The line before the prompt is empty, not missing.
    QCOMPARE(one[15], QString());
    // The prompt's leading blanks are compared exactly: 41 on the first page and 33 on the second.
    QCOMPARE(one[16], QString(41, QLatin1Char(' ')) + QStringLiteral("按确定继续"));
    QCOMPARE(two[0], QStringLiteral("3   脱机下载"));
    QCOMPARE(two[10], QString(33, QLatin1Char(' ')) + QStringLiteral("按确定继续"));
    QCOMPARE(three[0], QStringLiteral("正在连接                           *           *     LED 闪烁,"));
    QCOMPARE(three[13], QStringLiteral("单片机型号不符                     @                 长亮不闪烁"));
    // Only the last page lacks the prompt asking to go on.
    QVERIFY(!pages[2].text.contains(QStringLiteral("按确定继续")));
}

QTEST_GUILESS_MAIN(TestBoardHelp)
#include "test_board_help.moc"
