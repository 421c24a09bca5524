/*
 * Checks the offline board's pass planning. board_version_number reads a version text as a number,
 * and board_pass_plan turns the version and the extended flag into one or two address passes plus
 * a highest program address. pass_plan_refusal words a too-high program end in English and
 * Chinese, and pass_image builds the bytes a pass sends. Tables give the expected plan per
 * version, and the last test checks that the extended second pass copies program bytes into a new
 * image.
 */
#include "offline/pass_plan.h"

#include <QtTest>

class TestPassPlan : public QObject {
    Q_OBJECT
private slots:
    void version_numbers_data();
    void version_numbers();
    void plans_data();
    void plans();
    void refusals_data();
    void refusals();
    void extended_pass_carries_the_program_copy();
};

void TestPassPlan::version_numbers_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<int>("number");
    // Only leading decimal digits count: "1A" reads as 1, and a text that starts with a letter, or
    // is empty, reads as 0.
    QTest::newRow("17") << "17" << 17;
    QTest::newRow("1A counts as 1") << "1A" << 1;
    QTest::newRow("no version read") << "0" << 0;
    QTest::newRow("no leading digit") << "A1" << 0;
    QTest::newRow("empty") << "" << 0;
}

void TestPassPlan::version_numbers()
{
    QFETCH(QString, text);
    QFETCH(int, number);
    QCOMPARE(board_version_number(text), number);
}

void TestPassPlan::plans_data()
{
    QTest::addColumn<QString>("version");
    QTest::addColumn<bool>("extended");
    QTest::addColumn<qint32>("first_last");   // the first pass runs from image 0x4000
    QTest::addColumn<qint32>("second_first"); // -1: no second pass
    QTest::addColumn<qint32>("second_last");
    QTest::addColumn<bool>("program_copy");
    QTest::addColumn<qint32>("highest");

    // From the rows: 15, 17 and 20 plan one pass, while 14, 16, 1 and 0 add a second pass over
    // 0x2000..0x3FFF and raise the highest address to 0xCBFF. From 17 on, the first pass ends at
    // 0xF7FF instead of 0xF3FF. Every extended row adds 0x4000..0x8BFF with the program copy and
    // reaches 0xF7FF, whatever the version.
    QTest::newRow("15: one pass") << "15" << false << 0xF3FF << -1 << 0 << false << 0xABFF;
    QTest::newRow("14: upper window second") << "14" << false << 0xF3FF << 0x2000 << 0x3FFF
                                             << false << 0xCBFF;
    QTest::newRow("16: upper window second") << "16" << false << 0xF3FF << 0x2000 << 0x3FFF
                                             << false << 0xCBFF;
    QTest::newRow("1A counts as 1") << "1A" << false << 0xF3FF << 0x2000 << 0x3FFF << false
                                    << 0xCBFF;
    QTest::newRow("17: one long pass") << "17" << false << 0xF7FF << -1 << 0 << false << 0xABFF;
    QTest::newRow("20: one long pass") << "20" << false << 0xF7FF << -1 << 0 << false << 0xABFF;
    QTest::newRow("no version read") << "0" << false << 0xF3FF << 0x2000 << 0x3FFF << false
                                     << 0xCBFF;
    QTest::newRow("17 extended") << "17" << true << 0xF7FF << 0x4000 << 0x8BFF << true << 0xF7FF;
    QTest::newRow("15 extended") << "15" << true << 0xF3FF << 0x4000 << 0x8BFF << true << 0xF7FF;
    QTest::newRow("no version, extended") << "0" << true << 0xF3FF << 0x4000 << 0x8BFF << true
                                          << 0xF7FF;
}

void TestPassPlan::plans()
{
    QFETCH(QString, version);
    QFETCH(bool, extended);
    QFETCH(qint32, first_last);
    QFETCH(qint32, second_first);
    QFETCH(qint32, second_last);
    QFETCH(bool, program_copy);
    QFETCH(qint32, highest);

    const BoardPassPlan plan = board_pass_plan(version, extended);
    QCOMPARE(plan.first_pass.first, 0x4000);
    QCOMPARE(plan.first_pass.last, first_last);
    QVERIFY(!plan.first_pass.program_copy);
    // A second_first of -1 marks a plan without a second pass, and the second pass's fields are
    // compared only when that pass exists.
    QCOMPARE(plan.second_pass, second_first >= 0);
    if (plan.second_pass) {
        QCOMPARE(plan.second.first, second_first);
        QCOMPARE(plan.second.last, second_last);
        QCOMPARE(plan.second.program_copy, program_copy);
    }
    QCOMPARE(plan.highest_program_address, highest);
}

void TestPassPlan::refusals_data()
{
    QTest::addColumn<QString>("version");
    QTest::addColumn<bool>("extended");
    QTest::addColumn<qint32>("P");
    QTest::addColumn<QStringList>("lines");

    // An empty list means the program end is accepted. One byte past the highest address gets two
    // lines, each writing the address with a leading 0 and an H suffix, e.g. 0xCC00 as 0CC00H.
    QTest::newRow("14 takes CBFF") << "14" << false << 0xCBFF << QStringList();
    QTest::newRow("14 refuses CC00")
            << "14" << false << 0xCC00
            << QStringList({"The program reaches 0CC00H, beyond the highest address this offline "
                            "board takes: 0CBFFH.",
                            "程序到达 0CC00H, 超出此脱机下载板可下载的最高地址 0CBFFH。"});
    QTest::newRow("15 refuses AC00")
            << "15" << false << 0xAC00
            << QStringList({"The program reaches 0AC00H, beyond the highest address this offline "
                            "board takes: 0ABFFH.",
                            "程序到达 0AC00H, 超出此脱机下载板可下载的最高地址 0ABFFH。"});
    QTest::newRow("17 takes ABFF") << "17" << false << 0xABFF << QStringList();
    QTest::newRow("extended takes F7FF") << "17" << true << 0xF7FF << QStringList();
}

void TestPassPlan::refusals()
{
    QFETCH(QString, version);
    QFETCH(bool, extended);
    QFETCH(qint32, P);
    QFETCH(QStringList, lines);
    QCOMPARE(pass_plan_refusal(board_pass_plan(version, extended), P), lines);
}

// The extended second pass sends program bytes AC00-F7FF from image 0x4000-0x8BFF; the image
// the run keeps is not changed by it, and the first pass sends the image as it is.
void TestPassPlan::extended_pass_carries_the_program_copy()
{
    // The image is all 0x11, and neighbouring 16-byte blocks of the program differ (i >> 4), so a
    // shifted copy would show. The program is 0x12001 bytes long and so reaches past 0xF7FF.
    QByteArray image(0x10000, '\x11');
    QByteArray program(0x12001, '\0');
    for (int i = 0; i < program.size(); ++i)
        program[i] = char(i >> 4);
    const BoardPassPlan plan = board_pass_plan(QStringLiteral("17"), true);

    const QByteArray sent = pass_image(plan.second, image, program);
    // 0x4C00 is 0x8BFF - 0x4000 + 1. Program bytes 0xAC00..0xF7FF land at image 0x4000..0x8BFF,
    // and the rest of the image is unchanged.
    QCOMPARE(sent.mid(0x4000, 0x4C00), program.mid(0xAC00, 0x4C00));
    QCOMPARE(sent.left(0x4000), image.left(0x4000));
    QCOMPARE(sent.mid(0x8C00), image.mid(0x8C00));
    // The image passed in stays as it was, so pass_image works on a copy.
    QCOMPARE(image, QByteArray(0x10000, '\x11'));
    QCOMPARE(pass_image(plan.first_pass, image, program), image);
}

QTEST_GUILESS_MAIN(TestPassPlan)
#include "test_pass_plan.moc"
