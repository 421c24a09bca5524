/*
 * Checks user_code_bytes, which turns the user-code text into bytes. It is compared against a
 * table of cases, and against bytes_by_the_rule, a slow literal reading of the same rule, on
 * thousands of random short texts. A timing test makes sure long texts are read quickly. The last
 * table checks how port_settings_text joins baud rate, parity, data bits and stop bits.
 */
#include "offline/user_code.h"
#include "support/bytes_of_hex.h"

#include <QElapsedTimer>
#include <QRandomGenerator>
#include <QtTest>

namespace {

// The byte rule step by step as it is worded, cutting a new rest off the text for every
// token: the slow but plain reading that the reader must agree with.
QByteArray bytes_by_the_rule(const QString &text)
{
    QString rest = text;
    // Together the two replacements turn every LF and every CR LF into CR LF, so "12\n34" and
    // "12\r\n34" read the same; a lone CR stays as it is.
    rest.replace(QLatin1String("\r\n"), QLatin1String("\n"));
    rest.replace(QLatin1String("\n"), QLatin1String("\r\n"));
    // Only spaces are trimmed, so tabs and line breaks stay and can lead tokens.
    const auto trimmed = [](QString s) {
        while (s.startsWith(QLatin1Char(' ')))
            s.remove(0, 1);
        while (s.endsWith(QLatin1Char(' ')))
            s.chop(1);
        return s;
    };
    rest = trimmed(rest);
    const qsizetype most = rest.size() / 2 + 1;
    QByteArray bytes;
    for (qsizetype taken = 0; taken < most;) {
        // Each step takes two characters and trims the spaces that follow. For example, "12,34"
        // gives "12", then ",3", which is dropped because ',' sorts below '0', then "4", which
        // gives 04.
        const QString token = rest.left(2);
        rest = trimmed(rest.mid(2));
        if (token.isEmpty())
            break;
        // A token whose first character sorts below '0' (tab, CR, LF, comma, minus, slash) is
        // dropped whole and does not count as taken.
        if (token.at(0) < QLatin1Char('0'))
            continue;
        bool ok = false;
        int value = 0;
        // Tries both characters as hex, then the first one alone. "1G" fails as two digits and
        // gives 01; ":1" fails both ways and gives 00.
        for (qsizetype digits = token.size(); digits > 0 && !ok; --digits)
            value = token.left(digits).toInt(&ok, 16);
        bytes.append(char(ok ? value : 0));
        ++taken;
    }
    return bytes;
}

} // namespace

class TestUserCode : public QObject {
    Q_OBJECT
private slots:
    void byte_rule_data();
    void byte_rule();
    void agrees_with_the_rule_on_random_texts();
    void long_texts_in_one_pass_data();
    void long_texts_in_one_pass();
    void settings_text_data();
    void settings_text();
};

void TestUserCode::byte_rule_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<QByteArray>("bytes");

    QTest::newRow("the text at start: the closing line break is dropped")
            << QStringLiteral("12 34 56 78 90 AB CD EF 1234567890ABCDEF\r\n")
            << bytes_of_hex("12 34 56 78 90 AB CD EF 12 34 56 78 90 AB CD EF");
    QTest::newRow("single digits between blanks") << QStringLiteral("1 2 3") << bytes_of_hex("01 02 03");
    QTest::newRow("an odd digit at the end") << QStringLiteral("ABC") << bytes_of_hex("AB 0C");
    QTest::newRow("lower case") << QStringLiteral("ab") << bytes_of_hex("AB");
    QTest::newRow("a comma takes the digit after it along") << QStringLiteral("12,34")
                                                           << bytes_of_hex("12 04");
    QTest::newRow("no hexadecimal digit gives 00") << QStringLiteral("GG") << bytes_of_hex("00");
    QTest::newRow("a digit then no digit") << QStringLiteral("1G 2") << bytes_of_hex("01 02");
    QTest::newRow("a character after the digits (':' is past '0')") << QStringLiteral(":1 2")
                                                                     << bytes_of_hex("00 02");
    QTest::newRow("a tab leads a token that is dropped") << QStringLiteral("12\t3 45")
                                                         << bytes_of_hex("12 45");
    QTest::newRow("rows of pairs, LF line breaks") << QStringLiteral("12\n34\n56")
                                                   << bytes_of_hex("12 34 56");
    QTest::newRow("rows of pairs, CR LF line breaks") << QStringLiteral("12\r\n34\r\n56")
                                                      << bytes_of_hex("12 34 56");
    // "12" and "34" come first, then "5\r" gives 05, and "\n6" is dropped together with the 6.
    QTest::newRow("an odd row takes half of its line break along")
            << QStringLiteral("12\n345\n6") << bytes_of_hex("12 34 05");
    QTest::newRow("blanks around the text") << QStringLiteral("   5A A5   ") << bytes_of_hex("5A A5");
    QTest::newRow("empty text") << QString() << QByteArray();
    QTest::newRow("blanks only") << QStringLiteral("     ") << QByteArray();
    QTest::newRow("separators only") << QStringLiteral("-- ,, //") << QByteArray();
}

void TestUserCode::byte_rule()
{
    QFETCH(QString, text);
    QFETCH(QByteArray, bytes);
    QCOMPARE(user_code_bytes(text).toHex(' '), bytes.toHex(' '));
}

// Short texts of digits, letters, blanks, separators and line breaks, each read as the rule
// reads it.
void TestUserCode::agrees_with_the_rule_on_random_texts()
{
    // The alphabet mixes hex digits in both cases, non-hex letters, ':', the separators, a tab,
    // both line-break characters and a non-ASCII letter. The fixed seed 23 makes every run draw
    // the same 5000 texts of 0 to 23 characters.
    const QString alphabet = QStringLiteral("0159AaFfGg: ,-\t\r\n\u00e9");
    QRandomGenerator random(23);
    for (int round = 0; round < 5000; ++round) {
        QString text;
        for (int length = int(random.bounded(24)); length > 0; --length)
            text += alphabet.at(int(random.bounded(alphabet.size())));
        QCOMPARE(user_code_bytes(text).toHex(' '), bytes_by_the_rule(text).toHex(' '));
    }
}

void TestUserCode::long_texts_in_one_pass_data()
{
    QTest::addColumn<int>("rows");
    // Rows of 24 pairs with their blanks and a line break: 73 characters each.
    QTest::newRow("600 KB") << 600 * 1024 / 73;
    QTest::newRow("1 MB") << 1024 * 1024 / 73;
}

// A long command (pasted, or a file's text) is read in one pass: milliseconds, not the
// seconds a rest cut off anew for every token takes.
void TestUserCode::long_texts_in_one_pass()
{
    QFETCH(int, rows);
    const QString row = QStringLiteral("12 34 56 78 9A BC DE F0 12 34 56 78 9A BC DE F0 "
                                       "12 34 56 78 9A BC DE F0\n");
    const QByteArray row_bytes = bytes_of_hex("12 34 56 78 9A BC DE F0").repeated(3);
    const QString text = row.repeated(rows);
    QElapsedTimer clock;
    clock.start();
    const QByteArray bytes = user_code_bytes(text);
    // Only the call itself is timed, not the comparisons after it.
    const qint64 elapsed = clock.elapsed();
    // For 8416 rows that is 201984 bytes.
    QCOMPARE(bytes.size(), row_bytes.size() * rows);
    QVERIFY(bytes == row_bytes.repeated(rows));
    // A generous bound for a loaded machine; one pass takes a few milliseconds.
    QVERIFY2(elapsed < 500, qPrintable(QStringLiteral("%1 ms").arg(elapsed)));
}

void TestUserCode::settings_text_data()
{
    QTest::addColumn<QStringList>("lists");
    QTest::addColumn<QString>("text");

    // Parity is shortened to its first letter and blanks around each text are removed; with
    // nothing chosen, the three commas between the four empty fields remain.
    QTest::newRow("the ISP-DEMO default") << QStringList{"38400", "Even", "8", "1"}
                                          << QStringLiteral("38400,E,8,1");
    QTest::newRow("blanks around the texts")
            << QStringList{" 115200 ", "None", " 7", "1.5 "} << QStringLiteral("115200,N,7,1.5");
    QTest::newRow("nothing chosen") << QStringList{"", "", "", ""} << QStringLiteral(",,,");
}

void TestUserCode::settings_text()
{
    QFETCH(QStringList, lists);
    QFETCH(QString, text);
    QCOMPARE(port_settings_text(lists[0], lists[1], lists[2], lists[3]), text);
}

QTEST_GUILESS_MAIN(TestUserCode)
#include "test_user_code.moc"
