/*
 * Table-driven Qt tests for the send-cycle helpers. They cover how a period text becomes a
 * starting period or a refusal, the period a typed change gives, the two fixed refusal texts, and
 * how the spread cycle picks the next filled row from the stored rows and a spread index. The last
 * test chains next_spread_row and spread_index_after the way repeated ticks would, so the index
 * each send leaves decides which row goes next.
 */
#include "terminal/send_cycles.h"

#include <QtTest>

class TestSendCycles : public QObject {
    Q_OBJECT
private slots:
    void periods_data();
    void periods();
    void refusal_texts();
    void stored_rows_data();
    void stored_rows();
    void spread_index_after_a_send();
};

void TestSendCycles::periods_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<int>("at_start"); // -1: refused, the cycle does not start
    QTest::addColumn<int>("typed");    // the period a change of the text gives

    QTest::newRow("default") << "1000" << 1000 << 1000;
    QTest::newRow("1") << "1" << 1 << 1;
    // Together with the next row this shows halves rounding to the even neighbour: 1.5 goes up to
    // 2 and 2.5 goes down to 2.
    QTest::newRow("1.5 rounds to 2") << "1.5" << 2 << 2;
    QTest::newRow("2.5 rounds to 2") << "2.5" << 2 << 2;
    QTest::newRow("0") << "0" << -1 << 0;
    // 0.9 is refused at start yet gives 1 when typed, so the start check looks at the value before
    // rounding, while the typed period is the rounded one.
    QTest::newRow("0.9: below 1") << "0.9" << -1 << 1;
    QTest::newRow("0.5 rounds to 0") << "0.5" << -1 << 0;
    QTest::newRow("no number") << "abc" << -1 << 0;
    QTest::newRow("empty") << "" << -1 << 0;
    QTest::newRow("negative") << "-20" << -1 << 0;
    // Only the leading number is read, so the trailing "ms" is dropped.
    QTest::newRow("leading number") << "250ms" << 250 << 250;
    QTest::newRow("largest") << "65535" << 65535 << 65535;
    // Values above 65535 are clamped to 65535 on both paths, not refused.
    QTest::newRow("above the largest") << "70000" << 65535 << 65535;
    QTest::newRow("far above") << "1e300" << 65535 << 65535;
}

void TestSendCycles::periods()
{
    QFETCH(QString, text);
    QFETCH(int, at_start);
    QFETCH(int, typed);

    // value_or(-1) turns an empty optional into -1, so refused rows compare against -1.
    QCOMPARE(cycle_start_period(text).value_or(-1), at_start);
    QCOMPARE(cycle_period(text), typed);
}

void TestSendCycles::refusal_texts()
{
    QCOMPARE(single_cycle_period_too_small(), QStringLiteral("自动发送周期太小"));
    QCOMPARE(spread_cycle_period_too_small(), QStringLiteral("间隔时间太短"));
}

void TestSendCycles::stored_rows_data()
{
    QTest::addColumn<QList<int>>("filled"); // rows with text; the others are empty or blanks
    QTest::addColumn<int>("spread_index");
    QTest::addColumn<int>("row"); // -1: none, the cycle stops

    QTest::newRow("from the index itself") << QList<int>{3, 10} << 3 << 3;
    QTest::newRow("on to the next filled") << QList<int>{3, 10} << 4 << 10;
    QTest::newRow("wraps to the first") << QList<int>{3, 10} << 11 << 3;
    QTest::newRow("last row") << QList<int>{24} << 0 << 24;
    QTest::newRow("only the row before the index") << QList<int>{6} << 7 << 6;
    QTest::newRow("index out of range counts as 0") << QList<int>{1, 20} << 25 << 1;
    QTest::newRow("negative index counts as 0") << QList<int>{1, 20} << -3 << 1;
    QTest::newRow("all blank") << QList<int>{} << 5 << -1;
}

void TestSendCycles::stored_rows()
{
    QFETCH(QList<int>, filled);
    QFETCH(int, spread_index);
    QFETCH(int, row);

    QStringList rows;
    // Filled rows hold text with spaces around it. The other odd rows hold only blanks and the
    // even ones are empty, so next_spread_row must treat all-blank text as empty.
    for (int i = 0; i < spread_rows; ++i)
        rows << (filled.contains(i) ? QStringLiteral(" x ") : i % 2 ? QStringLiteral("   ") : QString());
    QCOMPARE(next_spread_row(rows, spread_index).value_or(-1), row);
}

void TestSendCycles::spread_index_after_a_send()
{
    // Rows "4" and "11" (indexes 3 and 10) filled: the cycle sends them alternately, and
    // after a click on "11" the next tick sends "4".
    QStringList rows(spread_rows);
    rows[3] = "four";
    rows[10] = "eleven";
    int spread_index = 0;
    QList<int> sent;
    // With index 0 the first tick sends row 3 and leaves index 4. That finds row 10 and leaves
    // index 11, which wraps round to row 3.
    for (int tick = 0; tick < 3; ++tick) {
        const int row = next_spread_row(rows, spread_index).value();
        sent << row;
        spread_index = spread_index_after(row);
    }
    QCOMPARE(sent, (QList<int>{3, 10, 3}));
    spread_index = spread_index_after(10); // the button "11"
    QCOMPARE(next_spread_row(rows, spread_index).value(), 3);
    // After the last row (24) the index wraps to 0.
    QCOMPARE(spread_index_after(24), 0);
}

// Needs no QApplication, since these tests build no widgets.
QTEST_APPLESS_MAIN(TestSendCycles)
#include "test_send_cycles.moc"
