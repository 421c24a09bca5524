/*
 * Tests how build_board_image and board_image_refusal turn a selected chip, a program buffer, a
 * download limit, serial-number boxes and option bytes into the image written to an offline board.
 * Each test gets a filled catalogue from Catalogue and a baseline input from input_for. It changes
 * one setting and compares byte spans of the result at fixed image addresses: the parameter block
 * at 0xEC00, the limit bits at 0xED00 and 0xEE00, the block CRC table at 0xF000, and the program
 * windows at 0x4000 and 0x2000. Refusal cases check that the standalone check and the builder give
 * the same message.
 */
#include "catalogue/mcu_catalogue.h"
#include "offline/board_image.h"
#include "serial/checksums.h"
#include "support/recording_ui.h"

#include <QtTest>

namespace {

// Removes the spaces first, so tables can group bytes: "F0 01" becomes "F001" and then the two
// bytes F0 01.
QByteArray hex(const char *text)
{
    return QByteArray::fromHex(QByteArray(text).replace(' ', ""));
}

// A filled catalogue; a lookup that would show its notice is a fault here.
struct Catalogue {
    RecordingPrompter prompter;
    // The prompter is declared before the catalogue, so it is constructed first and its address is
    // valid when the catalogue takes it.
    McuCatalogue catalogue{&prompter, [] { return QStringLiteral("QVX 型号"); }};
    // Runs in the constructor, so every model lookup below sees the filled catalogue.
    Catalogue() { catalogue.setMCU_AP_ISP_range_all(); }

    // The lookup's return value is ignored; the tests rely on every name they pass being in the
    // catalogue.
    MCU_info model(const char *name)
    {
        MCU_info info;
        catalogue.get_MCU_info_by_name(QString::fromLatin1(name), info);
        return info;
    }
};

// A program of its last address, every byte its address' low byte, in the tool's buffer
// size; serial numbers off; a 64 KB board; a limit of 1.
BoardImageInput input_for(const MCU_info &model, qint32 program_end = 0x0FFF)
{
    BoardImageInput input;
    input.selected_MCU = model;
    input.model_box_text = model.name;
    // Zero-filled, so every address past program_end reads 0 in the program and in the image
    // windows built from it.
    input.program = QByteArray(0x12001, '\0');
    // Each byte is its address' low byte through char truncation: address 0x7C holds 7C and 0x180
    // holds 80, so a span shows where the program landed.
    for (qint32 i = 0; i <= program_end; ++i)
        input.program[i] = char(i);
    input.program_end = program_end;
    input.capacity = 64 * 1024;
    input.download_max_text = QStringLiteral("1");
    // The boxes hold values even when serial numbers are not on; field_within_the_chip shows that
    // FFFF with 8 bytes is refused only once they are switched on.
    input.serial_numbers.address_text = QStringLiteral("FFFF");
    input.serial_numbers.bytes_text = QStringLiteral("8");
    input.serial_numbers.next_value = QStringLiteral("0000");
    input.serial_numbers.increment_text = QStringLiteral("1");
    input.serial_numbers.numeral_option = 1;
    return input;
}

// Builds a switched-on setting from the four box texts and the option index, positionally in the
// order the struct declares its members.
BoardSerialNumbers serial_numbers(const char *address, const char *bytes, const char *next,
                                  const char *increment, int option = 1)
{
    return {true, QString::fromLatin1(address), QString::fromLatin1(bytes),
            QString::fromLatin1(next), QString::fromLatin1(increment), option};
}

// QByteArray::mid returns a shorter or empty array when the range runs past the image, so a
// comparison against a full-size expected value fails instead of reading out of range.
QByteArray span(const QByteArray &image, qint32 first, qint32 size)
{
    return image.mid(first, size);
}

} // namespace

// Needed so QTest::addColumn and QFETCH can store BoardSerialNumbers values in data rows.
Q_DECLARE_METATYPE(BoardSerialNumbers)

class TestBoardImage : public QObject {
    Q_OBJECT
private slots:
    void limit_encoding_data();
    void limit_encoding();
    void refusals_data();
    void refusals();
    void field_within_the_chip_data();
    void field_within_the_chip();
    void serial_number_split_data();
    void serial_number_split();
    void serial_numbers_off();
    void serial_numbers_on();
    void serial_number_overflow_data();
    void serial_number_overflow();
    void identification_bytes_data();
    void identification_bytes();
    void options_and_areas_data();
    void options_and_areas();
    void placement_and_capacity_data();
    void placement_and_capacity();
    void block_crc_table();
    void parameter_block_crc_closes_the_block();
    void complete_parameter_block();
    void windows_are_placed_whole();
};

void TestBoardImage::limit_encoding_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<QByteArray>("high"); // from 0xED00, the rest of 0xED00-0xED3F zero
    QTest::addColumn<QByteArray>("low");  // from 0xEE00, the rest of 0xEE00-0xEEFF zero

    // The rows set one bit per download, low bit first: whole 2048s as bits from 0xED00, the rest
    // as bits from 0xEE00. For 11 that is 8 bits (FF) plus 3 (07); 2048 is one high bit and no low
    // bits.
    QTest::newRow("1") << "1" << QByteArray() << hex("01");
    QTest::newRow("8") << "8" << QByteArray() << hex("FF");
    QTest::newRow("11") << "11" << QByteArray() << hex("FF 07");
    QTest::newRow("2048") << "2048" << hex("01") << QByteArray();
    // 1000000 = 488 × 2048 + 576, so 488 high bits make 61 FF bytes and 576 low bits make 72 FF
    // bytes.
    QTest::newRow("1000000") << "1000000" << QByteArray(61, '\xFF') << QByteArray(72, '\xFF');
    // 2.5 gives 2 bits (03), just as 0.5 in the refusal rows gives 0 and is refused.
    QTest::newRow("2.5 rounds to 2") << "2.5" << QByteArray() << hex("03");
}

void TestBoardImage::limit_encoding()
{
    QFETCH(QString, text);
    QFETCH(QByteArray, high);
    QFETCH(QByteArray, low);
    Catalogue c;
    BoardImageInput input = input_for(c.model("QVX32K84JK"));
    input.download_max_text = text;

    const BoardImage built = build_board_image(input, c.catalogue);
    QCOMPARE(built.outcome, BoardImageOutcome::built);
    // Expected areas are padded with zeros to their full size, so stray bits past the encoded
    // count also fail the test.
    QCOMPARE(span(built.image, 0xED00, 0x40), high + QByteArray(0x40 - high.size(), '\0'));
    QCOMPARE(span(built.image, 0xEE00, 0x100), low + QByteArray(0x100 - low.size(), '\0'));
    // The page after the low area stays zero whatever the limit.
    QCOMPARE(span(built.image, 0xEF00, 0x100), QByteArray(0x100, '\0'));
}

void TestBoardImage::refusals_data()
{
    QTest::addColumn<QString>("limit");
    QTest::addColumn<QString>("alt_ID");
    QTest::addColumn<BoardSerialNumbers>("serial");
    QTest::addColumn<QString>("message");

    // Value-initialised, so on, the struct's first member, is false and every box is empty.
    const BoardSerialNumbers off{};
    const QString too_small = QStringLiteral("脱机下载板下载数量上限应大于 0。");
    const QString too_large = QStringLiteral("脱机下载板下载数量上限应小于、等于 1000000。");
    const QString field = QStringLiteral("自动增量的存放地址或字节数不适用于脱机下载板: 字段须在 "
                                         "0000~FFFF 之内, 字节数至少为 1, 且最多跨越一个 128 "
                                         "字节的边界。");
    const QString step = QStringLiteral("自动增量的增量不适用于脱机下载板: 增量须在 0~255 之间。");

    QTest::newRow("limit 0") << "0" << "" << off << too_small;
    QTest::newRow("limit -5") << "-5" << "" << off << too_small;
    // Text that does not parse as a number is refused as too small, not as malformed.
    QTest::newRow("limit abc") << "abc" << "" << off << too_small;
    QTest::newRow("limit 0.5 rounds to 0") << "0.5" << "" << off << too_small;
    QTest::newRow("limit 1000001") << "1000001" << "" << off << too_large;
    // A value far beyond the int range is still reported as too large rather than wrapping to a
    // small or negative number.
    QTest::newRow("limit 99999999999") << "99999999999" << "" << off << too_large;
    QTest::newRow("alternate code not in the catalogue")
            << "1" << "F399" << off << QStringLiteral("找不到 MCU: QVX32K84JK");
    QTest::newRow("no bytes") << "1" << "" << serial_numbers("0100", "0", "1", "1") << field;
    // The address is the field's last byte, so 0002 with 4 bytes would start at address -1.
    QTest::newRow("field before address 0")
            << "1" << "" << serial_numbers("0002", "4", "1", "1") << field;
    QTest::newRow("address beyond FFFF")
            << "1" << "" << serial_numbers("1FFFF", "4", "1", "1") << field;
    QTest::newRow("address not hexadecimal")
            << "1" << "" << serial_numbers("FFFG", "4", "1", "1") << field;
    // The field 00FF-0180 (0x180 minus 129 is 0xFF) crosses the boundaries at 0100 and 0180.
    QTest::newRow("over two block boundaries")
            << "1" << "" << serial_numbers("0180", "130", "1", "1") << field;
    QTest::newRow("increment 256") << "1" << "" << serial_numbers("0100", "4", "1", "256") << step;
    QTest::newRow("increment -1") << "1" << "" << serial_numbers("0100", "4", "1", "-1") << step;
}

void TestBoardImage::refusals()
{
    QFETCH(QString, limit);
    QFETCH(QString, alt_ID);
    QFETCH(BoardSerialNumbers, serial);
    QFETCH(QString, message);
    Catalogue c;
    BoardImageInput input = input_for(c.model("QVX32K84JK"));
    input.download_max_text = limit;
    input.selected_MCU.alt_ID = alt_ID;
    input.serial_numbers = serial;

    // The standalone check and the builder must agree. A refusal leaves the image empty, has the
    // message as its only box, and the catalogue never prompts.
    QCOMPARE(board_image_refusal(input, c.catalogue), message);
    const BoardImage built = build_board_image(input, c.catalogue);
    QCOMPARE(built.outcome, BoardImageOutcome::refused);
    QCOMPARE(built.message_boxes, QStringList(message));
    QVERIFY(built.image.isEmpty());
    QVERIFY(c.prompter.shown.isEmpty());
}

void TestBoardImage::field_within_the_chip_data()
{
    QTest::addColumn<QString>("model");
    QTest::addColumn<QString>("address");
    QTest::addColumn<QString>("bytes");
    QTest::addColumn<QString>("field"); // as the refusal names it; empty: the field passes
    QTest::addColumn<QString>("area");

    // Family 2 takes the area behind the application area too, up to its end: F7FF here.
    QTest::newRow("QVX32K83JT+: FFF8-FFFF beyond F7FF")
            << "QVX32K83JT+" << "FFFF" << "8" << "FFF8-FFFF" << "0000-F7FF";
    QTest::newRow("QVX32K83JT+: the field across its end")
            << "QVX32K83JT+" << "F803" << "8" << "F7FC-F803" << "0000-F7FF";
    QTest::newRow("QVX32K83JT+: ending on its last byte")
            << "QVX32K83JT+" << "F7FF" << "8" << "" << "";
    // Family 1 ends with its application area.
    QTest::newRow("QVX32WN83HT: one byte past 7FFF")
            << "QVX32WN83HT" << "8000" << "1" << "8000-8000" << "0000-7FFF";
    QTest::newRow("QVX32WN83HT: ending at 7FFF") << "QVX32WN83HT" << "7FFF" << "8" << "" << "";
    QTest::newRow("QVX49K9789: past its ISP area at 13FF")
            << "QVX49K9789" << "1403" << "4" << "1400-1403" << "0000-13FF";
    QTest::newRow("QVX49K9789: ending at 13FF") << "QVX49K9789" << "13FF" << "4" << "" << "";
}

// A field the chip does not have is refused before the board is contacted, with the field and
// the chip's area in both languages; a field up to the area's last byte passes.
void TestBoardImage::field_within_the_chip()
{
    QFETCH(QString, model);
    QFETCH(QString, address);
    QFETCH(QString, bytes);
    QFETCH(QString, field);
    QFETCH(QString, area);
    Catalogue c;
    // The program ends at 00FF, below every field tried, so only the field's position decides the
    // outcome.
    BoardImageInput input = input_for(c.model(qPrintable(model)), 0x00FF);
    input.serial_numbers = serial_numbers("", "", "1", "1");
    input.serial_numbers.address_text = address;
    input.serial_numbers.bytes_text = bytes;

    const BoardImage built = build_board_image(input, c.catalogue);
    if (field.isEmpty()) {
        QVERIFY(board_image_refusal(input, c.catalogue).isEmpty());
        QCOMPARE(built.outcome, BoardImageOutcome::built);
        return;
    }
    // The Chinese half writes ranges with a tilde where the English half uses a hyphen.
    const QString tilde = QString(field).replace('-', '~');
    const QString message = QStringLiteral("The serial number field ") + field
            + QStringLiteral(" lies outside the program area ") + area + QStringLiteral(" of ")
            + model
            + QStringLiteral(": change its address or its length on the page \"自动增量\".\r\n"
                             "自动增量字段 ")
            + tilde + QStringLiteral(" 超出 ") + model + QStringLiteral(" 的程序区 ")
            + QString(area).replace('-', '~') + QStringLiteral(", 请修改存放地址或字节数。");
    QCOMPARE(board_image_refusal(input, c.catalogue), message);
    QCOMPARE(built.outcome, BoardImageOutcome::refused);
    QCOMPARE(built.message_boxes, QStringList(message));
    // With serial numbers off the boxes are not the board's business.
    input.serial_numbers.on = false;
    QVERIFY(board_image_refusal(input, c.catalogue).isEmpty());
}

void TestBoardImage::serial_number_split_data()
{
    QTest::addColumn<QString>("address");
    QTest::addColumn<QString>("bytes");
    QTest::addColumn<QByteArray>("parameters"); // 0xEC80-0xEC8A

    // Field 007E-0081 crosses 0080: the first part starts at 7E with 2 bytes and the second at 80
    // with 2. The last two bytes are the increment (3) and the option (1).
    QTest::newRow("A 0081, 4 bytes: across a block boundary")
            << "0081" << "4" << hex("01 00007E 02 000080 02 03 01");
    // Field 0100-0103 lies in one block, so the second part is all zero.
    QTest::newRow("A 0103, 4 bytes: inside one block")
            << "0103" << "4" << hex("01 000100 04 000000 00 03 01");
    // Field 0000-007F fills one block exactly, so its length byte is 80 and no second part
    // follows.
    QTest::newRow("A 007F, 128 bytes: the whole first block")
            << "7F" << "128" << hex("01 000000 80 000000 00 03 01");
    QTest::newRow("blanks around the address") << " 0103 " << "4"
                                               << hex("01 000100 04 000000 00 03 01");
}

void TestBoardImage::serial_number_split()
{
    QFETCH(QString, address);
    QFETCH(QString, bytes);
    QFETCH(QByteArray, parameters);
    Catalogue c;
    BoardImageInput input = input_for(c.model("QVX32K84JK"));
    // Next value 5 and increment 3. The increment shows as the ninth parameter byte, and the next
    // value is not checked here.
    input.serial_numbers = serial_numbers("", "", "5", "3");
    input.serial_numbers.address_text = address;
    input.serial_numbers.bytes_text = bytes;

    const BoardImage built = build_board_image(input, c.catalogue);
    QCOMPARE(built.outcome, BoardImageOutcome::built);
    QCOMPARE(span(built.image, 0xEC80, 11), parameters);
}

// Off: the boxes still show in the parameters, but no next value, no FF areas, and the program
// is sent as it is.
void TestBoardImage::serial_numbers_off()
{
    Catalogue c;
    BoardImageInput input = input_for(c.model("QVX32K84JK"));
    input.serial_numbers = serial_numbers("0081", "4", "1234", "2", 2);
    input.serial_numbers.on = false;

    const BoardImage built = build_board_image(input, c.catalogue);
    QCOMPARE(built.outcome, BoardImageOutcome::built);
    // The first byte is the on flag (00). The split, the increment 02 and the option 02 are still
    // written from the boxes.
    QCOMPARE(span(built.image, 0xEC80, 11), hex("00 00007E 02 000080 02 02 02"));
    QCOMPARE(span(built.image, 0xEC90, 4), QByteArray(4, '\0'));
    QCOMPARE(span(built.image, 0xED40, 0x20), QByteArray(0x20, '\0'));
    QCOMPARE(span(built.image, 0xF400, 0x200), QByteArray(0x200, '\0'));
    QCOMPARE(built.program, input.program);

    // No option button selected: FF.
    input.serial_numbers.numeral_option = -1;
    // An index of -1 means no button is selected, and the option byte becomes FF.
    QCOMPARE(build_board_image(input, c.catalogue).image.at(0xEC8A), '\xFF');
}

// On: the next value, the FF areas, and FF over the field in the program that the image
// carries, while the caller's program stays as it was.
void TestBoardImage::serial_numbers_on()
{
    Catalogue c;
    BoardImageInput input = input_for(c.model("QVX32K84JK"));
    // 305419896 is 0x12345678; it is stored big-endian at 0xEC90.
    input.serial_numbers = serial_numbers("0081", "4", "305419896", "1");
    const QByteArray program = input.program;

    const BoardImage built = build_board_image(input, c.catalogue);
    QCOMPARE(span(built.image, 0xEC90, 4), hex("12345678"));
    QCOMPARE(span(built.image, 0xED40, 0x20), QByteArray(0x20, '\xFF'));
    QCOMPARE(span(built.image, 0xED60, 0xA0), QByteArray(0xA0, '\0'));
    QCOMPARE(span(built.image, 0xF400, 0x200), QByteArray(0x200, '\xFF'));
    // The field 007E-0081 reads FF in the program the image carries; its neighbours keep the
    // address pattern.
    QCOMPARE(span(built.program, 0x7C, 8), hex("7C 7D FF FF FF FF 82 83"));
    // The program starts at image address 0x4000, so the same bytes sit at 0x407C.
    QCOMPARE(span(built.image, 0x4000 + 0x7C, 8), hex("7C 7D FF FF FF FF 82 83"));
    // The builder changes a copy; the caller's buffer keeps its pattern bytes over the field.
    QCOMPARE(input.program, program);
}

void TestBoardImage::serial_number_overflow_data()
{
    QTest::addColumn<QString>("next");
    QTest::addColumn<QString>("increment");
    QTest::addColumn<QString>("limit");
    QTest::addColumn<bool>("passes");

    // next + increment × limit = 2147483000 + 648 = 2147483648 is allowed; one more gives
    // 2147483649 and fails.
    QTest::newRow("sum exactly 2147483648") << "2147483000" << "1" << "648" << true;
    QTest::newRow("one more chip") << "2147483000" << "1" << "649" << false;
    // With increment 0 the sum is the next value itself, so 2147483648 still passes even with the
    // largest limit.
    QTest::newRow("increment 0 never grows") << "2147483648" << "0" << "1000000" << true;
    // 2000000000 + 255 × 1000000 = 2255000000, beyond the bound.
    QTest::newRow("large increment") << "2000000000" << "255" << "1000000" << false;
    // The next-value text is read as a number that accepts exponent notation, so 1e300 parses and
    // then fails the bound.
    QTest::newRow("a huge next value") << "1e300" << "1" << "1" << false;
}

void TestBoardImage::serial_number_overflow()
{
    QFETCH(QString, next);
    QFETCH(QString, increment);
    QFETCH(QString, limit);
    QFETCH(bool, passes);
    Catalogue c;
    BoardImageInput input = input_for(c.model("QVX32K84JK"));
    input.serial_numbers = serial_numbers("0100", "4", "", "");
    input.serial_numbers.next_value = next;
    input.serial_numbers.increment_text = increment;
    input.download_max_text = limit;

    // The overflow is not one of the refusals; only the builder reports it, with its own outcome
    // serial_range.
    QVERIFY(board_image_refusal(input, c.catalogue).isEmpty()); // known before the board
    const BoardImage built = build_board_image(input, c.catalogue);
    if (passes) {
        QCOMPARE(built.outcome, BoardImageOutcome::built);
        return;
    }
    QCOMPARE(built.outcome, BoardImageOutcome::serial_range);
    QCOMPARE(built.message_boxes,
             QStringList(QStringLiteral(
                     "自动增量下一值 + (增量*脱机下载板下载数限量) 太大( >2147483648 ), \r\n"
                     "请减小自动增量下一值, 或减小增量, 或减小脱机下载板下载数限量")));
    QVERIFY(built.image.isEmpty());
}

void TestBoardImage::identification_bytes_data()
{
    QTest::addColumn<QString>("ID");
    QTest::addColumn<QString>("alt_ID");
    QTest::addColumn<QByteArray>("bytes"); // 0xEC20-0xEC23

    QTest::newRow("four digits, no alternate") << "F001" << "" << hex("F0 01 00 00");
    // A two-digit code fills both ID bytes with the same value.
    QTest::newRow("two digits give the byte twice") << "56" << "" << hex("56 56 00 00");
    QTest::newRow("with an alternate") << "E001" << "F301" << hex("E0 01 F3 01");
    // Blanks around the codes are trimmed before they are read as hex.
    QTest::newRow("blanks around") << " F002 " << " F301 " << hex("F0 02 F3 01");
    QTest::newRow("none") << "" << "" << hex("00 00 00 00");
}

void TestBoardImage::identification_bytes()
{
    QFETCH(QString, ID);
    QFETCH(QString, alt_ID);
    QFETCH(QByteArray, bytes);
    Catalogue c;
    BoardImageInput input = input_for(c.model("QVX32K84JK"));
    input.selected_MCU.ID = ID;
    input.selected_MCU.alt_ID = alt_ID;

    const BoardImage built = build_board_image(input, c.catalogue);
    QCOMPARE(built.outcome, BoardImageOutcome::built);
    QCOMPARE(span(built.image, 0xEC20, 4), bytes);
}

void TestBoardImage::options_and_areas_data()
{
    QTest::addColumn<QString>("model");
    QTest::addColumn<QByteArray>("options"); // 0xEC30-0xEC3F
    QTest::addColumn<QByteArray>("areas");   // 0xEC96-0xECD3: page size, 4 areas, 4 limits

    // Option byte k of the column is 0x10 + k; byte 12 does not fit and leaves its FF.
    const QByteArray no_options(16, '\xFF');
    const QByteArray five_options = hex("12 13 18 1A 1B") + QByteArray(11, '\xFF');

    QTest::newRow("family 0")
            << "QVX32K83JT" << no_options
            << hex("0080 000000 007FFF 0100 000000000000 0000 000000000000 0000"
                   "00E000 00FFFF 0040 000000 007FFF 007FFF 000000000000000000"
                   "000FFF 007FFE 007FFF");
    QTest::newRow("family 1: the program end cut at the ceiling F800")
            << "QVX32WN845HT" << no_options
            << hex("0200 000000 00F800 007E 000000000000 0000 000000000000 0000"
                   "00E000 00FFFF 0010 000000 00F7FF 00F7FF 000000000000000000"
                   "000FFF 00F7FF 00F7FF");
    QTest::newRow("family 2: option byte 1, ISP area, no gap")
            << "QVX32K84JK" << hex("FF 11") + QByteArray(14, '\xFF')
            << hex("0200 000000 000FFF 0008 000000000000 0000 001000 0037FF 0014"
                   "002C00 003BFF 0008 000000 000FFF 0037FF 000000000000000000"
                   "000FFF 000FFF 0037FF");
    QTest::newRow("family 3: the gap up to the ISP area")
            << "QVX49K7889" << five_options
            << hex("0200 000000 0001FF 0001 000200 000FFF 0007 001000 0013FF 0002"
                   "001400 001FFF 0006 000000 000FFF 0013FF 000000000000000000"
                   "000FFF 000FFF 0013FF");
    QTest::newRow("family 4 with its alternate model")
            << "QVX49K8174" << five_options
            << hex("0200 000000 0003FF 0002 000000000000 0000 000400 0059FF 002B"
                   "007000 007DFF 0007 000000 0003FF 0059FF 000000 0003FF 002FFF"
                   "000FFF 000FFF 0059FF");
    QTest::newRow("family 6")
            << "QVX46G757" << five_options
            << hex("0200 000000 00EFFF 0078 000000000000 0000 00F000 00EFFF 0000"
                   "00F000 00FFFF 0008 000000 00EFFF 00EFFF 000000000000000000"
                   "000FFF 00EFFF 00EFFF");
}

void TestBoardImage::options_and_areas()
{
    QFETCH(QString, model);
    QFETCH(QByteArray, options);
    QFETCH(QByteArray, areas);
    Catalogue c;
    BoardImageInput input = input_for(c.model(model.toLatin1().constData()));
    // Entry k holds 0x10 + k, so each packed byte shows which index it came from.
    for (int k = 0; k < 17; ++k)
        input.option_bytes[k] = qint16(0x10 + k);
    // 0x100 does not fit in a byte, so index 12 is skipped and its place keeps FF.
    input.option_bytes[12] = 0x100;

    const BoardImage built = build_board_image(input, c.catalogue);
    QCOMPARE(built.outcome, BoardImageOutcome::built);
    QCOMPARE(span(built.image, 0xEC30, 16), options);
    QCOMPARE(span(built.image, 0xEC96, areas.size()), areas);
    // Only the family 4 row has an alternate model. Its limits follow at 0xECD3, and its code F3
    // 01 fills the upper two identification bytes.
    if (!input.selected_MCU.alt_ID.isEmpty()) {
        QCOMPARE(span(built.image, 0xECD3, 9), hex("000FFF 000FFF 002FFF"));
        QCOMPARE(span(built.image, 0xEC22, 2), hex("F3 01"));
    }
}

void TestBoardImage::placement_and_capacity_data()
{
    QTest::addColumn<QString>("model");
    QTest::addColumn<qint32>("program_end");
    QTest::addColumn<int>("capacity_kb");
    QTest::addColumn<qint32>("lowered");
    QTest::addColumn<qint32>("P");
    QTest::addColumn<QByteArray>("record0"); // 0xEC40-0xEC4B
    QTest::addColumn<QString>("notice");

    const QString notice_32 = QStringLiteral("此脱机下载板版本或该型号的 MCU 最多下载32K 程序和数据, "
                                             "超出部分将不下载。\r\n\r\n                      按确定继续");
    // Record 0 maps image 004000-005234 to program 000000-001234: the image address is the program
    // address plus 0x4000.
    QTest::newRow("room to spare") << "QVX32K83JT+" << qint32(0x1234) << 64 << qint32(0xF400)
                                   << qint32(0x1234) << hex("004000 005234 000000 001234")
                                   << QString();
    // A program up to F000 on a 64 KB family-2 board is not cut; the lower window ends at EBFF
    // (program ABFF), and the rest goes to the second record.
    QTest::newRow("64 KB board, family 2: beyond the lower window, no notice")
            << "QVX32K54JT+" << qint32(0xF000) << 64 << qint32(0xF400) << qint32(0xF000)
            << hex("004000 00EBFF 000000 00ABFF") << QString();
    // A 32 KB board lowers the capacity to 0x8000 and the last address to 7FFF, and the notice
    // names 32K.
    QTest::newRow("32 KB board: cut, with the notice")
            << "QVX32K54JT+" << qint32(0x9000) << 32 << qint32(0x8000) << qint32(0x7FFF)
            << hex("004000 00BFFF 000000 007FFF") << notice_32;
    // The family 6 ceiling F000 cuts a program ending at F3FF to EFFF, and the notice names 60K.
    QTest::newRow("family 6 ceiling F000: cut at EFFF")
            << "QVX46G757" << qint32(0xF3FF) << 64 << qint32(0xF000) << qint32(0xEFFF)
            << hex("004000 00EBFF 000000 00ABFF")
            << QStringLiteral("此脱机下载板版本或该型号的 MCU 最多下载60K 程序和数据, "
                              "超出部分将不下载。\r\n\r\n                      按确定继续");
}

void TestBoardImage::placement_and_capacity()
{
    QFETCH(QString, model);
    QFETCH(qint32, program_end);
    QFETCH(int, capacity_kb);
    QFETCH(qint32, lowered);
    QFETCH(qint32, P);
    QFETCH(QByteArray, record0);
    QFETCH(QString, notice);
    Catalogue c;
    BoardImageInput input = input_for(c.model(model.toLatin1().constData()), program_end);
    input.capacity = capacity_kb * 1024;

    const BoardImage built = build_board_image(input, c.catalogue);
    QCOMPARE(built.outcome, BoardImageOutcome::built);
    QCOMPARE(built.capacity, lowered);
    QCOMPARE(built.last_program_address, P);
    QCOMPARE(built.message_boxes, notice.isEmpty() ? QStringList() : QStringList(notice));
    QCOMPARE(span(built.image, 0xEC40, 12), record0);
    // These records do not depend on the program: image 2000-3FFF carries program AC00-CBFF,
    // whatever the program's end.
    QCOMPARE(span(built.image, 0xEC4C, 0x24),
             hex("000000 00EBFF 000000 000000  002000 003FFF 00AC00 00CBFF") + QByteArray(12, '\0'));
    // 0xEC70 holds the possibly cut last address P as three big-endian bytes, followed by fixed
    // bytes ending in F3.
    QCOMPARE(span(built.image, 0xEC70, 9), hex("00") + char(P >> 8) + char(P) + hex("000000 0000 F3"));
    // 0xECCA holds the uncut program end, so in the 32 KB row it reads 009000 while 0xEC70 reads
    // 007FFF.
    QCOMPARE(span(built.image, 0xECCA, 3), hex("00") + char(program_end >> 8) + char(program_end));
}

// Each entry is the CRC of one 128-byte block of program addresses, low byte first, also of
// blocks beyond the program; with serial numbers the field's FF counts.
void TestBoardImage::block_crc_table()
{
    Catalogue c;
    BoardImageInput input = input_for(c.model("QVX32K84JK"));
    input.program.fill('\0');
    // The lower 32 KB is zero and the upper 32 KB is FF, so the table has two kinds of entry.
    input.program.replace(0x8000, 0x8000, QByteArray(0x8000, '\xFF'));

    BoardImage built = build_board_image(input, c.catalogue);
    // 0x200 bytes hold 256 two-byte entries, one per 128-byte block, which covers addresses
    // 0000-7FFF; each zero block gives FE FB.
    QCOMPARE(span(built.image, 0xF000, 0x200), hex("FE FB").repeated(0x100));
    QCOMPARE(span(built.image, 0xF200, 0x200), hex("FE 8F").repeated(0x100));

    // Field 0100-017F is exactly the third block. Its FF bytes turn that entry into the value of
    // an FF block, FE 8F.
    input.serial_numbers = serial_numbers("017F", "128", "1", "1");
    built = build_board_image(input, c.catalogue);
    QCOMPARE(span(built.image, 0xF000, 6), hex("FE FB FE FB FE 8F"));
}

void TestBoardImage::parameter_block_crc_closes_the_block()
{
    Catalogue c;
    for (const char *model : {"QVX32K84JK", "QVX32WN845HT", "QVX49K8174", "QVX46G757"}) {
        BoardImageInput input = input_for(c.model(model), 0x3456);
        input.serial_numbers = serial_numbers("3456", "3", "77", "2");
        const BoardImage built = build_board_image(input, c.catalogue);
        // The last two bytes of the block hold its CRC, so running the same CRC over all 256
        // bytes, stored value included, gives zero.
        const auto crc = CRC16_table(built.image, 0xEC00, 0x100);
        // The failure message names the model, since the loop runs one model from each of several
        // families.
        QVERIFY2(crc[0] == 0 && crc[1] == 0, model);
    }
}

// QVX32K84JK, a program up to 0800, a limit of 100, serial numbers of 4 BCD bytes ending at
// 0081 from 1000 by 1, option byte 1 E7: the whole block, worked out from the layout.
void TestBoardImage::complete_parameter_block()
{
    Catalogue c;
    BoardImageInput input = input_for(c.model("QVX32K84JK"), 0x0800);
    input.download_max_text = QStringLiteral("100");
    input.serial_numbers = serial_numbers("0081", "4", "1000", "1", 1);
    // All option bytes are zero except index 1, and QVX32K84JK packs only index 1, as E7 in the
    // second place.
    input.option_bytes.fill(0);
    input.option_bytes[1] = 0xE7;

    // Worked values: record 0 maps image 4000-4800 to program 0000-0800; 000003E8 is the next
    // value 1000; the field 007E-0081 splits at 0080.
    const BoardImage built = build_board_image(input, c.catalogue);
    QCOMPARE(built.outcome, BoardImageOutcome::built);
    QCOMPARE(built.message_boxes, QStringList());
    QCOMPARE(built.pane_lines, QStringList({QStringLiteral("we are  processing data, please wait..."),
                                            QStringLiteral("正在处理数据，请稍候...")}));
    const QByteArray expected = QByteArray(32, '\0')
            + hex("F001 0000") + QByteArray(12, '\0')                  // EC20
            + hex("FF E7") + QByteArray(14, '\xFF')                    // EC30
            + hex("004000 004800 000000 000800")                       // EC40
            + hex("000000 00EBFF 000000 000000")                       // EC4C
            + hex("002000 003FFF 00AC00 00CBFF")                       // EC58
            + QByteArray(12, '\0')                                     // EC64
            + hex("000800 000000 0000 F3 00000000000000")              // EC70
            + hex("01 00007E 02 000080 02 01 01 0000000000")           // EC80
            + hex("000003E8 0000 0200")                                // EC90
            + hex("000000 000FFF 0008") + QByteArray(8, '\0')          // EC98
            + hex("001000 0037FF 0014 002C00 003BFF 0008")             // ECA8
            + hex("000000 000FFF 0037FF") + QByteArray(9, '\0')        // ECB8
            + hex("000800 000FFF 0037FF") + QByteArray(9, '\0')        // ECCA
            + QByteArray(34, '\0')                                     // ECDC
            + hex("E2 9C");                                            // ECFE
    QCOMPARE(expected.size(), 256);
    QCOMPARE(span(built.image, 0xEC00, 256), expected);
    // A limit of 100 is 96 bits in 12 FF bytes plus 4 bits in 0F.
    QCOMPARE(span(built.image, 0xEE00, 14), QByteArray(12, '\xFF') + hex("0F 00"));
}

void TestBoardImage::windows_are_placed_whole()
{
    Catalogue c;
    BoardImageInput input = input_for(c.model("QVX32K54JT+"), 0x10);
    // Unlike input_for's pattern, which repeats every 256 bytes, this value changes with the high
    // address byte too, so a window taken from the wrong 256-byte-aligned offset mismatches.
    for (qint32 i = 0; i < 0x10000; ++i)
        input.program[i] = char(i * 7 + (i >> 8));

    const BoardImage built = build_board_image(input, c.catalogue);
    // The windows are filled from the buffer whatever program_end is: here it is 0x10, yet the
    // whole lower window carries program 0000-ABFF.
    QCOMPARE(span(built.image, 0x4000, 0xAC00), input.program.left(0xAC00));
    QCOMPARE(span(built.image, 0x2000, 0x2000), input.program.mid(0xAC00, 0x2000));
    QCOMPARE(span(built.image, 0, 0x2000), QByteArray(0x2000, '\0'));
    // Image 0000-1FFF and F600-FFFF carry nothing from the program.
    QCOMPARE(span(built.image, 0xF600, 0xA00), QByteArray(0xA00, '\0'));
}

// The builder needs no widgets, so the test runs without a GUI application.
QTEST_GUILESS_MAIN(TestBoardImage)
#include "test_board_image.moc"
