#include "offline/user_code.h"
#include "support/bytes_of_hex.h"

#include <QtTest>

class TestUserCode : public QObject {
    Q_OBJECT
private slots:
    void byte_rule_data();
    void byte_rule();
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

void TestUserCode::settings_text_data()
{
    QTest::addColumn<QStringList>("lists");
    QTest::addColumn<QString>("text");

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
