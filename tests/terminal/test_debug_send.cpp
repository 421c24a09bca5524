/*
 * Tests debug_send_bytes, which turns the send box's text into bytes, a count and, on bad input, a
 * refusal text. In hex mode, blanks separate digit pairs, a run of digits splits into pairs, and a
 * lone last digit becomes a byte of its own. The first character that is neither a hex digit nor a
 * blank refuses the whole text and sends nothing. In text mode the text goes out unchecked and the
 * count is in characters.
 */
#include "terminal/debug_send.h"

#include <QtTest>

namespace {

QByteArray hex(const char *text)
{
    return QByteArray::fromHex(text);
}

QString refusal(int position, const QString &character)
{
    // The expected refusal, with the 1-based position and the offending character filled in; it
    // must match the code's text exactly.
    return QStringLiteral("           第 %1 个字符有误: %2  (计数包括空格数)\r\n\r\n"
                          "请输入 HEX 格式数据: 0-9, A-F, a-f, 每 2 个字符之间隔 1 个空格，\r\n\r\n"
                          "                如果自动发送已打开将会被关闭。")
            .arg(position)
            .arg(character);
}

} // namespace

class TestDebugSend : public QObject {
    Q_OBJECT
private slots:
    void sends_data();
    void sends();
};

void TestDebugSend::sends_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<bool>("hex");
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<qint64>("count");
    QTest::addColumn<QString>("refusal");

    // A hex row's count always equals its byte count, so a refused row expects 0.
    const auto hex_row = [](const char *name, const QString &text, const QByteArray &bytes,
                            const QString &refusal = QString()) {
        QTest::newRow(name) << text << true << bytes << qint64(bytes.size()) << refusal;
    };
    hex_row("pairs with blanks", "12 34 AB", hex("1234AB"));
    hex_row("pairs run together", "1234AB", hex("1234AB"));
    hex_row("single digits", "1 2 3", hex("010203"));
    // 123 gives 12 and then 03, the lone last digit a byte of its own; 12345 likewise ends in 05.
    hex_row("odd length", "123", hex("1203"));
    hex_row("five digits", "12345", hex("123405"));
    hex_row("outer blanks, both cases", "  0a 0B  ", hex("0A0B"));
    hex_row("several blanks between", "FF   00", hex("FF00"));
    QByteArray many;
    QString many_text;
    // 5000 bytes cycling through 00 to FF, written as lowercase pairs each followed by a blank.
    // char(i) keeps the low eight bits, matching i & 0xFF.
    for (int i = 0; i < 5000; ++i) {
        many.append(char(i));
        many_text += QString::asprintf("%02x ", i & 0xFF);
    }
    hex_row("longer than 4097 bytes: sent whole", many_text, many);
    hex_row("blanks only", "   ", {});
    hex_row("empty", "", {});
    // The position counts in the trimmed text, blanks included.
    hex_row("bad character", "12 3G", {}, refusal(5, "G"));
    hex_row("bad after outer blanks", "  x1", {}, refusal(1, "x"));
    hex_row("first bad one named", "1,2;3", {}, refusal(2, ","));
    hex_row("Chinese character", "12 中", {}, refusal(4, "中"));
    // The character outside the basic plane takes two UTF-16 units but counts as one position, and
    // a tab is refused rather than treated as a blank.
    hex_row("character beyond the basic plane counts once", "😀 G", {}, refusal(1, "😀"));
    hex_row("tab is no blank", "12\t34", {}, refusal(3, "\t"));

    // Text goes out as typed in the locale's encoding and counts characters.
    QTest::newRow("text: outer blanks sent") << " AB \r\n" << false << QByteArray(" AB \r\n")
                                            << qint64(6) << QString();
    QTest::newRow("text: empty") << "" << false << QByteArray() << qint64(0) << QString();
    // Two characters give six bytes here but a count of 2, since text mode counts characters, not
    // bytes.
    QTest::newRow("text: two Chinese characters")
            << "串口" << false << QByteArray("\xE4\xB8\xB2\xE5\x8F\xA3") << qint64(2) << QString();
    QTest::newRow("text: hex digits and others") << "12 G" << false << QByteArray("12 G")
                                                << qint64(4) << QString();
}

void TestDebugSend::sends()
{
    QFETCH(QString, text);
    QFETCH(bool, hex);
    QFETCH(QByteArray, bytes);
    QFETCH(qint64, count);
    QFETCH(QString, refusal);

    const DebugSend send = debug_send_bytes(text, hex);
    QCOMPARE(send.refusal, refusal);
    QCOMPARE(send.bytes, bytes);
    QCOMPARE(send.count, count);
}

QTEST_APPLESS_MAIN(TestDebugSend)
#include "test_debug_send.moc"
