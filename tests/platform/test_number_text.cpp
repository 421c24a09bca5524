/*
 * Tests the helpers that read numbers from text and write numbers, hex digits, times and quoted
 * file text back out. Most cases are data rows that the matching slot fetches with QFETCH or
 * QTEST, so a new case is one more newRow.
 */
#include "platform/hex_digit.h"
#include "platform/hex_text.h"
#include "platform/quoted_text.h"
#include "platform/time_text.h"
#include "platform/vb_number.h"

#include <QtTest>

#include <cmath>

class TestNumberText : public QObject {
    Q_OBJECT
private slots:
    void val_reads_leading_number_data();
    void val_reads_leading_number();
    void val_overflowing_exponent_is_not_a_whole_number();
    void rounds_half_to_even_data();
    void rounds_half_to_even();
    void assign_rounded_keeps_field_out_of_range();
    void vb_str_keeps_a_place_for_the_sign_data();
    void vb_str_keeps_a_place_for_the_sign();
    void hex_texts();
    void hex_digits();
    void time_texts();
    void quoted_texts();
};

void TestNumberText::val_reads_leading_number_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<double>("expected");

    QTest::newRow("empty") << "" << 0.0;
    QTest::newRow("blanks only") << "  \t " << 0.0;
    QTest::newRow("letters") << "abc" << 0.0;
    QTest::newRow("integer") << "1200" << 1200.0;
    // Blanks are skipped wherever they fall, even between a sign or point and its digits, as " - 1
    // . 5 " reading -1.5 shows.
    QTest::newRow("blanks inside") << "1 2 3" << 123.0;
    QTest::newRow("blanks around sign and point") << " - 1 . 5 " << -1.5;
    QTest::newRow("tab and line feed are blanks") << "1\t2\n3" << 123.0;
    QTest::newRow("stops at letter") << "12abc" << 12.0;
    QTest::newRow("stops at comma") << "38400,E,8,1" << 38400.0;
    // Reading ends at the first character that cannot continue the number; "-1.5e2" gives -150 and
    // the x is ignored.
    QTest::newRow("exponent then junk") << "-1.5e2x" << -150.0;
    QTest::newRow("upper exponent, signed") << "25E-1" << 2.5;
    QTest::newRow("exponent without digits") << "1e" << 1.0;
    QTest::newRow("exponent sign without digits") << "7e+" << 7.0;
    QTest::newRow("second point ends") << "1.2.3" << 1.2;
    QTest::newRow("leading point") << ".5" << 0.5;
    QTest::newRow("trailing point") << "3." << 3.0;
    QTest::newRow("plus sign") << "+42" << 42.0;
    QTest::newRow("sign alone") << "-" << 0.0;
    QTest::newRow("double sign") << "--1" << 0.0;
    QTest::newRow("exponent alone") << "e5" << 0.0;
    QTest::newRow("point alone") << ".e5" << 0.0;
    QTest::newRow("version text") << "2.6" << 2.6;
    QTest::newRow("count with sign blank") << " 17" << 17.0;
    // Only ASCII digits count, so the full-width one stops reading at once and gives 0 although a
    // 2 follows.
    QTest::newRow("full-width digit is no digit") << QString::fromUtf8("１2") << 0.0;

    // After &H the digits are read as hex in either case; 1F is 16 + 15 = 31.
    QTest::newRow("hex") << "&H1F" << 31.0;
    QTest::newRow("hex lower case") << "&h1f" << 31.0;
    QTest::newRow("hex without digits") << "&h" << 0.0;
    QTest::newRow("hex stops at non-hex") << "&H12G4" << 18.0;
    QTest::newRow("hex with blanks") << " & H 1 F" << 31.0;
    // The hex value is taken as unsigned, so all ones in 16 or 32 bits give 65535 and 4294967295
    // rather than -1.
    QTest::newRow("hex 16-bit all ones stays unsigned") << "&HFFFF" << 65535.0;
    QTest::newRow("hex 32-bit all ones stays unsigned") << "&HFFFFFFFF" << 4294967295.0;
    QTest::newRow("address base") << "&H300000" << 3145728.0;
    // The X ends the digits, so the value is 0x3001 = 12289, far below 0x300000 = 3145728.
    QTest::newRow("address with bad char goes below base") << "&H3001X" << double(0x3001);
    QTest::newRow("sign before hex") << "-&H10" << 0.0;
    QTest::newRow("ampersand alone") << "&" << 0.0;
}

void TestNumberText::val_reads_leading_number()
{
    QFETCH(QString, text);
    QFETCH(double, expected);
    QCOMPARE(val(text), expected);
}

void TestNumberText::val_overflowing_exponent_is_not_a_whole_number()
{
    // 1e999 overflows the double range and val gives infinity; assign_rounded must refuse it and
    // leave field as it was.
    const double huge = val(QStringLiteral("1e999"));
    QVERIFY(std::isinf(huge));
    qint16 field = 5;
    QVERIFY(!assign_rounded(huge, field));
    QCOMPARE(field, qint16(5));
}

void TestNumberText::rounds_half_to_even_data()
{
    QTest::addColumn<double>("value");
    QTest::addColumn<qint64>("expected");

    QTest::newRow("0.5") << 0.5 << qint64(0);
    QTest::newRow("1.5") << 1.5 << qint64(2);
    QTest::newRow("2.5") << 2.5 << qint64(2);
    QTest::newRow("3.5") << 3.5 << qint64(4);
    QTest::newRow("-0.5") << -0.5 << qint64(0);
    QTest::newRow("-1.5") << -1.5 << qint64(-2);
    QTest::newRow("-2.5") << -2.5 << qint64(-2);
    QTest::newRow("below half") << 2.4999 << qint64(2);
    QTest::newRow("above half") << 2.5001 << qint64(3);
    QTest::newRow("negative above half") << -2.6 << qint64(-3);
    QTest::newRow("whole") << -7.0 << qint64(-7);
    // 4503599627370495.5 is 2^52 minus a half and still exact in a double; being halfway, it goes
    // to the even neighbour 2^52.
    QTest::newRow("large half") << 4503599627370495.5 << qint64(4503599627370496);
    QTest::newRow("saturates high") << 1e300 << std::numeric_limits<qint64>::max();
    QTest::newRow("saturates low") << -1e300 << std::numeric_limits<qint64>::min();
    QTest::newRow("NaN") << std::nan("") << qint64(0);
}

void TestNumberText::rounds_half_to_even()
{
    QFETCH(double, value);
    QFETCH(qint64, expected);
    QCOMPARE(round_half_even(value), expected);
}

void TestNumberText::assign_rounded_keeps_field_out_of_range()
{
    qint16 field = 99;
    // assign_rounded rounds half to even, stores only when the result fits the field's type, and
    // reports whether it stored; a refused value leaves the field as before.
    QVERIFY(assign_rounded(32766.5, field)); // half to even
    QCOMPARE(field, qint16(32766));
    QVERIFY(assign_rounded(-32768.4, field));
    QCOMPARE(field, qint16(-32768));
    QVERIFY(!assign_rounded(32767.5, field)); // rounds to 32768: does not fit
    QCOMPARE(field, qint16(-32768));
    QVERIFY(!assign_rounded(std::nan(""), field));
    QCOMPARE(field, qint16(-32768));

    qint32 wide = 0;
    QVERIFY(assign_rounded(val(QStringLiteral("&H300000")), wide));
    QCOMPARE(wide, 3145728);
}

void TestNumberText::vb_str_keeps_a_place_for_the_sign_data()
{
    QTest::addColumn<double>("value");
    QTest::addColumn<QString>("expected");
    // A non-negative number gets a leading blank where a minus would stand, so both signs give
    // texts of the same shape.
    QTest::newRow("zero") << 0.0 << " 0";
    QTest::newRow("a count") << 7.0 << " 7";
    QTest::newRow("negative") << -2.25 << "-2.25";
    QTest::newRow("no zero before the point") << 0.5 << " .5";
    QTest::newRow("negative fraction") << -0.5 << "-.5";
    QTest::newRow("fifteen digits") << 123456789012345.0 << " 123456789012345";
    // Up to 15 significant digits print plainly; from 1E15 the exponent form is used, with a sign
    // and at least two exponent digits, as E+15 and E-05 show.
    QTest::newRow("from 1E15 in exponent form") << 1e15 << " 1E+15";
    QTest::newRow("rounded to fifteen digits") << 123456789012345678.0 << " 1.23456789012346E+17";
    QTest::newRow("1E-4 still plain") << 0.0001 << " .0001";
    QTest::newRow("below 1E-4 in exponent form") << 0.00001 << " 1E-05";
}

void TestNumberText::vb_str_keeps_a_place_for_the_sign()
{
    QFETCH(double, value);
    QTEST(vb_str(value), "expected");
}

void TestNumberText::hex_texts()
{
    // hex_text writes upper-case digits without leading zeros; -1 shows as FFFFFFFF, its 32 bits.
    QCOMPARE(hex_text(0), QStringLiteral("0"));
    QCOMPARE(hex_text(0x1AF), QStringLiteral("1AF"));
    QCOMPARE(hex_text(-1), QStringLiteral("FFFFFFFF"));
    // A width both pads with zeros and cuts to the last digits: 0x123456789 in 8 gives 23456789.
    QCOMPARE(hex_text(0x1AF, 7), QStringLiteral("00001AF"));
    QCOMPARE(hex_text(0x123456789LL, 8), QStringLiteral("23456789"));
    QCOMPARE(hex_text(0xABCDE, 4), QStringLiteral("BCDE"));
    // hex2 always gives exactly two digits, those of the low byte, so 0x12C gives 2C and -1 gives
    // FF.
    QCOMPARE(hex2(0), QStringLiteral("00"));
    QCOMPARE(hex2(10), QStringLiteral("0A"));
    QCOMPARE(hex2(0xFF), QStringLiteral("FF"));
    QCOMPARE(hex2(0x12C), QStringLiteral("2C"));
    QCOMPARE(hex2(-1), QStringLiteral("FF"));
}

// The characters next to the digit ranges are no digits, nor is a digit of another script.
void TestNumberText::hex_digits()
{
    const QString text = QString::fromUtf8("/09:@AFG`afg\u00ff\uff21");
    QList<int> values;
    for (const QChar c : text)
        values << hex_digit_value(c.unicode());
    QCOMPARE(values, QList<int>({-1, 0, 9, -1, -1, 10, 15, -1, -1, 10, 15, -1, -1, -1}));
}

void TestNumberText::time_texts()
{
    QCOMPARE(time_of_day_text(QTime(7, 5, 9)), QStringLiteral("07:05:09"));
    QCOMPARE(time_of_day_text(QTime(23, 59, 59)), QStringLiteral("23:59:59"));
    QCOMPARE(time_of_day_text(QTime(0, 0, 0)), QStringLiteral("00:00:00"));
    QVERIFY(QRegularExpression(QStringLiteral("^\\d\\d:\\d\\d:\\d\\d$"))
                .match(now_text())
                .hasMatch());

    // duration_text writes a count of seconds as two-digit minutes and seconds, with no hours
    // field.
    QCOMPARE(duration_text(0), QStringLiteral("00:00"));
    QCOMPARE(duration_text(2), QStringLiteral("00:02"));
    QCOMPARE(duration_text(59), QStringLiteral("00:59"));
    QCOMPARE(duration_text(60), QStringLiteral("01:00"));
    QCOMPARE(duration_text(3599), QStringLiteral("59:59"));
    QCOMPARE(duration_text(3725), QStringLiteral("62:05"));  // over an hour: minutes go on
    QCOMPARE(duration_text(6005), QStringLiteral("00:05"));  // 100 minutes: last two digits
    QCOMPARE(duration_text(32767), QStringLiteral("46:07")); // 546 min 7 s
    // A negative count is shown by its size: -65 s gives 01:05.
    QCOMPARE(duration_text(-65), QStringLiteral("01:05"));
}

// A text from a file is quoted whole up to 64 characters, else cut, never inside a character.
void TestNumberText::quoted_texts()
{
    // Lengths count UTF-16 units: 64 of them are kept whole, and a longer text keeps its first 64
    // and gains an ellipsis.
    const QString a64(64, QLatin1Char('a'));
    QCOMPARE(quoted_text(a64), a64);
    QCOMPARE(quoted_text(a64 + "b"), a64 + QStringLiteral("…"));
    const QString smile = QStringLiteral("😀"); // two UTF-16 units
    const QString a63 = a64.left(63);
    QCOMPARE(quoted_text(a64.left(62) + smile), a64.left(62) + smile);
    // 63 a, the two-unit emoji and b make 66 units; a cut at 64 would split the emoji, so the cut
    // falls at 63.
    QCOMPARE(quoted_text(a63 + smile + "b"), a63 + QStringLiteral("…"));
    // Here 62 a and the emoji fill exactly 64 units, so the emoji stays and only bc is cut.
    QCOMPARE(quoted_text(a63.left(62) + smile + "bc"), a63.left(62) + smile + QStringLiteral("…"));
}

QTEST_GUILESS_MAIN(TestNumberText)
#include "test_number_text.moc"
