/*
 * Table-driven checks of the free functions that turn a decimal "next value" text into a
 * serial-number field. serial_number_field encodes the text as HEX, BCD or ASCII within a byte
 * count, or returns a refusal message. auto_increase_address parses the address box,
 * increased_next_value with next_value_digits steps the text, and store_serial_number_field copies
 * a field into a buffer. Each *_data slot fills a QTest table, and its partner slot fetches the
 * columns in the same order. The stepping test also feeds its stepped text back into the encoder
 * to see whether it still fits.
 */
#include "buffers/serial_number_field.h"

#include <QtTest>

using namespace numeral_system;

namespace {

// Expected refusal texts, compared with SerialNumberField::refusal character for character, so
// each must match the encoder's message exactly, including the leading blank in not_decimal.
const QString not_decimal = QStringLiteral(" '下一个值' 应输入10进制数");
const QString too_large = QStringLiteral("下一值必须小于 2147483648。");
const QString too_few_bytes = QStringLiteral("自动增量字节数太小");
const QString hex_too_long = QStringLiteral("选择 16进制时，字节数必须小于或等于 4。");
const QString too_long = QStringLiteral("字节数必须小于或等于 10。");

} // namespace

class TestSerialNumberField : public QObject {
    Q_OBJECT
private slots:
    void encoding_data();
    void encoding();
    void address_box_data();
    void address_box();
    void stepping_data();
    void stepping();
    void a_field_is_stored_where_the_buffer_holds_it();
};

void TestSerialNumberField::encoding_data()
{
    QTest::addColumn<QString>("next_value");
    QTest::addColumn<int>("bytes");
    QTest::addColumn<int>("format");
    QTest::addColumn<QByteArray>("field"); // most significant byte first
    // An empty refusal means the text is accepted. Every row that has a refusal expects an empty
    // field.
    QTest::addColumn<QString>("refusal");

    // The field is written as hex text and turned into bytes with QByteArray::fromHex. The format
    // goes through int because the column is declared int.
    auto row = [](const char *name, const char *next, int bytes, qint16 format,
                  const QByteArray &hex_field, const QString &refusal = QString()) {
        QTest::newRow(name) << QString::fromLatin1(next) << bytes << int(format)
                            << QByteArray::fromHex(hex_field) << refusal;
    };
    // 1234 is 0x4D2, so three HEX bytes give 00 04 D2. BCD puts two decimal digits in each byte,
    // giving 00 12 34.
    row("1234 HEX in 3 bytes", "1234", 3, HEX, "0004D2");
    row("1234 BCD in 3 bytes", "1234", 3, BCD, "001234");
    // ASCII writes one character per byte, and '0' is 0x30. A shorter field keeps the rightmost
    // digits, and a longer one is padded with '0' in front.
    row("001234 ASCII in 6 bytes", "001234", 6, ASCII, "303031323334");
    row("001234 ASCII in 4 bytes: leading zeros dropped", "001234", 4, ASCII, "31323334");
    row("ASCII text shorter than the field: 0 characters in front", "12", 4, ASCII, "30303132");
    // 2147483647 is the largest 32-bit signed value. It needs 4 HEX bytes, 5 BCD bytes or 10 ASCII
    // bytes, the upper limits that hex_too_long and too_long enforce below.
    row("largest value HEX", "2147483647", 4, HEX, "7FFFFFFF");
    row("largest value BCD", "2147483647", 5, BCD, "2147483647");
    row("largest value ASCII", "2147483647", 10, ASCII, "32313437343833363437");
    row("one more is refused", "2147483648", 4, HEX, "", too_large);
    row("one more is refused in BCD too", "2147483648", 10, BCD, "", too_large);
    row("a letter", "12a", 4, HEX, "", not_decimal);
    row("an inner blank", "1 2", 4, BCD, "", not_decimal);
    row("a sign", "-1", 4, BCD, "", not_decimal);
    // Empty text is read as 0 rather than refused.
    row("empty text writes 0", "", 2, HEX, "0000");
    row("HEX 1 byte 255", "255", 1, HEX, "FF");
    // A value that does not fit is refused rather than truncated. 255 is the largest one-byte HEX
    // value and 99 the largest one-byte BCD value.
    row("HEX 1 byte 256 does not fit", "256", 1, HEX, "", too_few_bytes);
    row("HEX 5 bytes", "0", 5, HEX, "", hex_too_long);
    row("BCD 1 byte 99", "99", 1, BCD, "99");
    row("BCD 1 byte 100 does not fit", "100", 1, BCD, "", too_few_bytes);
    row("BCD 11 bytes", "0", 11, BCD, "", too_long);
    row("ASCII 11 bytes", "0", 11, ASCII, "", too_long);
    // Only leading zeros may be dropped: 0012 fits two bytes as '1' '2', but 0112 would need
    // three.
    row("ASCII 2 bytes 0012", "0012", 2, ASCII, "3132");
    row("ASCII 2 bytes 0112 does not fit", "0112", 2, ASCII, "", too_few_bytes);
    // With 0 bytes, HEX is refused even for 0. BCD and ASCII accept a zero value as an empty field
    // and refuse any nonzero one.
    row("HEX 0 bytes", "0", 0, HEX, "", too_few_bytes);
    row("BCD 0 bytes, value 0: nothing to write", "0", 0, BCD, "");
    row("ASCII 0 bytes, value 0: nothing to write", "000", 0, ASCII, "");
    row("ASCII 0 bytes, value 1", "1", 0, ASCII, "", too_few_bytes);
}

void TestSerialNumberField::encoding()
{
    QFETCH(QString, next_value);
    QFETCH(int, bytes);
    QFETCH(int, format);
    QFETCH(QByteArray, field);
    QFETCH(QString, refusal);
    const SerialNumberField result = serial_number_field(next_value, qint16(bytes), qint16(format));
    QCOMPARE(result.refusal, refusal);
    // Both sides are compared as upper-case hex text, so a mismatch prints readable bytes.
    QCOMPARE(result.bytes.toHex().toUpper(), field.toHex().toUpper());
}

void TestSerialNumberField::address_box_data()
{
    QTest::addColumn<QString>("box");
    QTest::addColumn<int>("address"); // -1: any negative value
    // The box is read as hex with blanks around it trimmed, and only its last five digits count,
    // so 1234567 gives 0x34567. An inner blank or a non-hex digit gives a negative result.
    QTest::newRow("the default") << "FFFF" << 0xFFFF;
    QTest::newRow("only the last five digits count") << "1234567" << 0x34567;
    QTest::newRow("empty") << "" << 0;
    QTest::newRow("blanks around") << "  12 " << 0x12;
    QTest::newRow("the largest") << "FFFFF" << 0xFFFFF;
    QTest::newRow("not a hex digit") << "FFFG" << -1;
    QTest::newRow("an inner blank") << "1 2" << -1;
}

void TestSerialNumberField::address_box()
{
    QFETCH(QString, box);
    QFETCH(int, address);
    // Any negative result counts as a rejection, so -1 in the table is only a marker.
    if (address < 0)
        QVERIFY(auto_increase_address(box) < 0);
    else
        QCOMPARE(auto_increase_address(box), address);
}

void TestSerialNumberField::stepping_data()
{
    QTest::addColumn<QString>("next_value");
    QTest::addColumn<QString>("increment");
    QTest::addColumn<int>("bytes");
    QTest::addColumn<int>("option"); // the chosen numeral system; -1 none
    QTest::addColumn<QString>("stepped");
    QTest::addColumn<QString>("refusal"); // of writing the stepped value

    // next_value_digits sets the width: two digits per byte for BCD, one per byte for ASCII or no
    // option, and for HEX 6 digits for 2 bytes, 8 for 3 and 11 for 4. The stepped text is
    // zero-padded to that width and wraps to zeros past it, so 99 + 1 in one BCD byte gives 00.
    QTest::newRow("BCD 1 byte wraps after 99") << "99" << "1" << 1 << int(BCD) << "00" << "";
    QTest::newRow("BCD 8 bytes from 0") << "0" << "1" << 8 << int(BCD) << "0000000000000001" << "";
    QTest::newRow("ASCII 3 bytes wraps after 999") << "999" << "1" << 3 << int(ASCII) << "000" << "";
    QTest::newRow("no option chosen: one digit per byte") << "12" << "1" << 3 << -1 << "013" << "";
    QTest::newRow("HEX 2 bytes: 6 digits") << "9" << "1" << 2 << int(HEX) << "000010" << "";
    // A HEX width allows values beyond what the bytes hold, so stepping succeeds and only the
    // encoder refuses. Examples are 256 in one byte, and 16777217, which is above 0xFFFFFF, in
    // three.
    QTest::newRow("HEX 1 byte outgrows its field")
        << "255" << "1" << 1 << int(HEX) << "256" << "自动增量字节数太小";
    QTest::newRow("HEX 4 bytes wraps after 11 digits")
        << "99999999999" << "1" << 4 << int(HEX) << "00000000000" << "";
    QTest::newRow("HEX 3 bytes: 8 digits") << "16777215" << "2" << 3 << int(HEX) << "16777217"
                                           << "自动增量字节数太小";
    QTest::newRow("increment 0 writes the same number")
        << "0042" << "0" << 2 << int(BCD) << "0042" << "";
    QTest::newRow("larger increment") << "0042" << "100" << 2 << int(BCD) << "0142" << "";
    // A fractional or negative result stays as text padded to the width and is then refused as not
    // decimal. With 1 ASCII byte, -1 is cut to its last character, so the sign is lost and the
    // text encodes.
    QTest::newRow("a fraction stays in the text")
        << "5" << "0.5" << 2 << int(BCD) << "05.5" << " '下一个值' 应输入10进制数";
    QTest::newRow("below 0 puts in a sign")
        << "0" << "-1" << 2 << int(BCD) << "00-1" << " '下一个值' 应输入10进制数";
    QTest::newRow("a cut removes the sign") << "0" << "-1" << 1 << int(ASCII) << "1" << "";
}

void TestSerialNumberField::stepping()
{
    QFETCH(QString, next_value);
    QFETCH(QString, increment);
    QFETCH(int, bytes);
    QFETCH(int, option);
    QFETCH(QString, stepped);
    QFETCH(QString, refusal);
    const QString text =
        increased_next_value(next_value, increment, next_value_digits(qint16(bytes), option));
    QCOMPARE(text, stepped);
    // With no option chosen, the text is encoded as ASCII, matching the one-digit-per-byte width.
    const qint16 format = qint16(option < 0 ? ASCII : option);
    QCOMPARE(serial_number_field(text, qint16(bytes), format).refusal, refusal);
}

void TestSerialNumberField::a_field_is_stored_where_the_buffer_holds_it()
{
    // The 0xAA fill shows which bytes were untouched. The given address is that of the field's
    // last byte, so address 3 with three bytes fills offsets 1 to 3, address 9 with four bytes
    // would fill 6 to 9, and address 0 with two bytes would fill -1 to 0.
    QByteArray buffer(8, '\xAA');
    store_serial_number_field(buffer, 3, QByteArray::fromHex("010203"));
    QCOMPARE(buffer.toHex(), QByteArray("aa010203aaaaaaaa"));
    // Past the end: only the bytes inside are written.
    store_serial_number_field(buffer, 9, QByteArray::fromHex("11223344"));
    QCOMPARE(buffer.toHex(), QByteArray("aa010203aaaa1122"));
    // Before the start likewise.
    store_serial_number_field(buffer, 0, QByteArray::fromHex("5566"));
    QCOMPARE(buffer.toHex(), QByteArray("66010203aaaa1122"));
}

QTEST_MAIN(TestSerialNumberField)
#include "test_serial_number_field.moc"
