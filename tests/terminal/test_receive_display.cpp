/*
 * Tests the receive side's pieces. The display turns each pass of received bytes into text to
 * append, in hex or text mode, and carries a split character or a CR across passes. The ring holds
 * received bytes up to a fixed capacity while counting all of them. The rest are the cut that
 * shortens the receive box, the counter captions, and the help text's size and layout.
 */
#include "terminal/debug_counters.h"
#include "terminal/debug_help_text.h"
#include "terminal/debug_receive_ring.h"
#include "terminal/receive_display.h"

#include <QtTest>

class TestReceiveDisplay : public QObject {
    Q_OBJECT
private slots:
    void passes_data();
    void passes();
    void ring_keeps_counting_what_it_cannot_hold();
    void box_cut_data();
    void box_cut();
    void counter_captions();
    void help_text();
};

// Each row: the display passes in order, "h:" or "t:" (hex or text display; "!" for the colon
// when bytes were dropped after them) and the bytes in hex; the texts they append, joined.
void TestReceiveDisplay::passes_data()
{
    QTest::addColumn<QStringList>("passes");
    QTest::addColumn<QString>("shown");

    QTest::newRow("hex") << QStringList{"h:41420D0A"} << "41 42 0D 0A ";
    // Hex mode writes each byte as two uppercase digits and a blank, whatever case the row used.
    QTest::newRow("hex, every value") << QStringList{"h:00FF7fa0"} << "00 FF 7F A0 ";
    QTest::newRow("text") << QStringList{"t:41420D0A"} << "AB\n";
    // CR followed by LF is one break even across passes. CR CR LF gives two breaks: the first CR
    // alone, then the CR LF pair.
    QTest::newRow("lone LF and lone CR break lines too") << QStringList{"t:410A420D43"} << "A\nB\nC";
    QTest::newRow("CR LF split over two passes: one break")
            << QStringList{"t:410D", "t:0A42"} << "A\nB";
    QTest::newRow("CR CR LF: two breaks") << QStringList{"t:0D0D0A"} << "\n\n";
    QTest::newRow("a character whole in one pass") << QStringList{"t:E4B8B2"} << "串";
    QTest::newRow("a character split over two passes")
            << QStringList{"t:41E4", "t:B8B242"} << "A串B";
    QTest::newRow("a character split over three passes")
            << QStringList{"t:F09F", "t:98", "t:80"} << "😀";
    QTest::newRow("a bad byte shown as such") << QStringList{"t:41FF42"} << "A\uFFFDB";
    QTest::newRow("a character cut short by another")
            << QStringList{"t:E4", "t:41"} << "\uFFFDA";
    // A character's first bytes waiting at a switch to hex are shown there, oldest first.
    QTest::newRow("switch to hex with a character waiting")
            << QStringList{"t:41E4B8", "h:B2"} << "AE4 B8 B2 ";
    // Switching modes carries nothing over: 41 shows as hex, then B as text.
    QTest::newRow("switch back to text") << QStringList{"h:41", "t:42"} << "41 B";
    // A character cut by a drop, at either end, shows as one U+FFFD, never joined into a
    // character that never came.
    QTest::newRow("a drop cuts a character and the next pass begins inside one")
        << QStringList{"t!41F09F98", "t:988042"} << "A\uFFFD\uFFFDB";
    QTest::newRow("a drop cuts 中 and the next pass begins inside 中")
        << QStringList{"t!41E4", "t:B8AD42"} << "A\uFFFD\uFFFDB";
    QTest::newRow("a drop between whole characters") << QStringList{"t!41", "t:E4B8AD"} << "A中";
    QTest::newRow("a drop, then an empty pass")
        << QStringList{"t!41E4", "t:", "t:AD42"} << "A\uFFFD\uFFFDB";
    // A drop marked after a hex pass still affects the next text pass: its leading continuation
    // bytes show as one U+FFFD.
    QTest::newRow("a drop after hex") << QStringList{"h!41E4", "t:B8AD42"} << "41 E4 \uFFFDB";
    // A then the cut E4 gives A and U+FFFD; AD in hex stays AD; AD in text, being a stray
    // continuation byte, gives U+FFFD.
    QTest::newRow("hex shows what follows a drop as it is")
        << QStringList{"t!41E4", "h:AD", "t:AD"} << "A\uFFFDAD \uFFFD";
}

void TestReceiveDisplay::passes()
{
    QFETCH(QStringList, passes);
    QFETCH(QString, shown);

    DebugReceiveDisplay display;
    QString text;
    // A row's first character picks hex or text, its second marks a drop after the pass, and the
    // rest is the bytes in hex.
    for (const QString &pass : passes)
        text += display.pass_text(QByteArray::fromHex(pass.mid(2).toLatin1()), pass.startsWith('h'),
                                  pass.at(1) == '!');
    QCOMPARE(text, shown);
}

void TestReceiveDisplay::ring_keeps_counting_what_it_cannot_hold()
{
    DebugReceiveRing ring;
    // 21000 bytes go in: the count keeps them all, while take returns only ring_capacity bytes,
    // ending in the newest b's.
    ring.put(QByteArray(20000, 'a'));
    ring.put(QByteArray(1000, 'b'));
    QCOMPARE(ring.receive_count(), qint64(21000));
    const QByteArray taken = ring.take();
    QCOMPARE(taken.size(), DebugReceiveRing::ring_capacity);
    QCOMPARE(taken.right(479), QByteArray(479, 'b'));
    QVERIFY(ring.empty());
    QVERIFY(!ring.gap_follows());

    // Filling exactly to capacity drops nothing. One more byte sets gap_follows, and take clears
    // it again.
    ring.put(QByteArray(DebugReceiveRing::ring_capacity, 'c')); // full, nothing dropped
    QVERIFY(!ring.gap_follows());
    ring.put("d");
    QVERIFY(ring.gap_follows());
    QCOMPARE(ring.take(), QByteArray(DebugReceiveRing::ring_capacity, 'c'));
    QVERIFY(!ring.gap_follows());

    ring.put("xy");
    // Clearing resets only the count; the held bytes stay for take.
    ring.clear_count();
    QCOMPARE(ring.receive_count(), qint64(0));
    QCOMPARE(ring.take(), QByteArray("xy")); // clearing the count leaves the bytes
}

void TestReceiveDisplay::box_cut_data()
{
    QTest::addColumn<qsizetype>("length");
    QTest::addColumn<qsizetype>("cut");

    // receive_box_cut gives how many leading characters to remove. Up to 65000 it removes none;
    // above that it keeps the last 30720, so 65001 gives 34281.
    QTest::newRow("empty") << qsizetype(0) << qsizetype(0);
    QTest::newRow("exactly 65000") << qsizetype(65000) << qsizetype(0);
    QTest::newRow("65001: keeps its last 30720") << qsizetype(65001) << qsizetype(65001 - 30720);
    QTest::newRow("far above") << qsizetype(200000) << qsizetype(200000 - 30720);
}

void TestReceiveDisplay::box_cut()
{
    QFETCH(qsizetype, length);
    QFETCH(qsizetype, cut);
    QCOMPARE(receive_box_cut(length), cut);
}

void TestReceiveDisplay::counter_captions()
{
    // The number follows the colon with no blank. Only the cleared send caption has a blank after
    // the colon.
    QCOMPARE(send_count_caption(0), QStringLiteral("发送计数:0"));
    QCOMPARE(send_count_caption(1234567), QStringLiteral("发送计数:1234567"));
    QCOMPARE(receive_count_caption(0), QStringLiteral("接收计数:0"));
    QCOMPARE(receive_count_caption(3000000000), QStringLiteral("接收计数:3000000000"));
    QCOMPARE(cleared_send_count_caption(), QStringLiteral("发送计数: 0"));
}

void TestReceiveDisplay::help_text()
{
    const QString text = debug_help_text();
    // Size and line layout are pinned, so any edit to the help text shows up here.
    QCOMPARE(text.size(), 1429);
    QVERIFY(text.endsWith("\r\n"));
    const QStringList lines = text.split("\r\n");
    QCOMPARE(lines.size(), 43); // 42 lines and the empty rest after the last line end
    QCOMPARE(lines.first(), QStringLiteral("    串口调试助手使用说明"));
    // lines[41] is the 42nd and last line of text.
    QCOMPARE(lines[41].left(7), QStringLiteral("    若您想"));
    // The ideographic spaces (lines 9, 11, 13, 20, 40) and the full-width quotation marks
    // (lines 27, 40 to 42) stand where they belong.
    const auto lines_with = [&lines](QChar c) {
        QList<int> found;
        for (int i = 0; i < 42; ++i)
            if (lines[i].contains(c))
                found << i + 1;
        return found;
    };
    QCOMPARE(lines_with(QChar(0x3000)), (QList<int>{9, 11, 13, 20, 40}));
    QCOMPARE(lines_with(QChar(0x201C)), (QList<int>{27, 40, 41, 42}));
}

// Every tested piece is plain computation, so no application object is created.
QTEST_APPLESS_MAIN(TestReceiveDisplay)
#include "test_receive_display.moc"
