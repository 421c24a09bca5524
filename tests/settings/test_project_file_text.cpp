/*
 * Tests the text form of a project file in both directions. write_project_file turns a
 * ProjectFileContents into bytes, checked against golden texts. read_project_file turns bytes into
 * a record: the header entries, the program image, an optional data block with their sums, or a
 * failure message. sample_contents and the golden texts describe the same family-0 file; file_with
 * and hex_digits wrap a given image line into a minimal file. Other tests cover damaged input, hex
 * digit parsing, where the data block starts and decoding UTF-8 or GB18030 text.
 */
#include "settings/project_file_text.h"

#include <QStringDecoder>
#include <QtTest>

namespace {

// The 21 item keys in file order, and below them their values, paired by index.
const char *const item_keys[] = {
    "MCU_Type", "File_Name", "File_Check_Sum", "Dtat_File_Name", "Dtat_File_CheckSum",
    "Auto_Increase_Enable", "Auto_Increase_Address", "Auto_Increase_Bytes",
    "Auto_Increase_Next", "Auto_Increase", "Auto_Increase_HEX", "Auto_Increase_BCD",
    "Auto_Increase_ASCII", "Data_Increase_Enable", "Data_Increase_Address",
    "Data_Increase_Bytes", "Data_Increase_Next", "Data_Increase", "Data_Increase_HEX",
    "Data_Increase_BCD", "Data_Increase_ASCII"};

const char *const item_values[] = {
    "QVX32K84JK", "File Buffer: /home/op/line:2/a.hex", "0000019A",
    "Data File: /home/op/d.bin", "000000AC", "1", "0x3FF0", "4", "17", "1", "True", "False",
    "False", "0", "0", "2", "0", "1", "False", "False", "True"};

// The 28 option keys in file order, from Double_speed_YES to WDT_Prescalar.
const char *const option_key_names[] = {
    "Double_speed_YES", "Double_speed_NO", "Interior_Oscillate", "Exterior_Oscillate",
    "Half_Gain_YES", "Half_Gain_NO", "Disregard_P10_P11", "P10_P11_00_Download",
    "AUX_RAM_Enable_NO", "AUX_RAM_Enable_YES", "Reset_Close_WDT_NO", "Reset_Close_WDT_YES",
    "Clear_EEPROM_00H", "Clear_EEPROM_FFH", "Clear_EEPROM_Spite", "Clear_Unused_AP_YES",
    "Clear_Unused_AP_NO", "Unchangeable_WDT_YES", "Unchangeable_WDT_NO",
    "Power_On_Run_WDT_YES", "Power_On_Run_WDT_NO", "Idle_Run_WDT_YES", "Idle_Run_WDT_NO",
    "LowU_Unwrite_YES", "LowU_Unwrite_NO", "LowU_Reset_YES", "LowU_Reset_NO", "WDT_Prescalar"};

// A family-0 model: only the clock mode has values.
ProjectFileContents sample_contents(bool with_data)
{
    ProjectFileContents contents;
    for (int i = 0; i < 21; ++i)
        contents.project_items.append(ProjectEntry{item_keys[i], item_values[i]});
    for (int i = 0; i < 28; ++i)
        contents.option_values.append(ProjectEntry{option_key_names[i], i == 0 ? "False" : i == 1 ? "True" : ""});
    // Bytes 00 0A FF 7F 12 sum to 0+10+255+127+18 = 410, the golden buffer_check_sum; 0x19A in
    // File_Check_Sum is the same 410.
    contents.program_image = QByteArray::fromHex("000AFF7F12");
    if (with_data)
        contents.data_image = QByteArray::fromHex("AB01");
    return contents;
}

// The file text with LF for CR LF: the golden files below are written that way for reading.
QByteArray with_crlf(const char *text)
{
    // Assumes the text holds only bare LF; an existing CR LF would become CR CR LF.
    return QByteArray(text).replace("\n", "\r\n");
}

// 53 lines: VER, 21 items, 28 options, the sum line, END and the image line, which has no line
// end.
const char golden_head[] = R"(VER: 1.1
MCU_Type: QVX32K84JK
File_Name: File Buffer: /home/op/line:2/a.hex
File_Check_Sum: 0000019A
Dtat_File_Name: Data File: /home/op/d.bin
Dtat_File_CheckSum: 000000AC
Auto_Increase_Enable: 1
Auto_Increase_Address: 0x3FF0
Auto_Increase_Bytes: 4
Auto_Increase_Next: 17
Auto_Increase: 1
Auto_Increase_HEX: True
Auto_Increase_BCD: False
Auto_Increase_ASCII: False
Data_Increase_Enable: 0
Data_Increase_Address: 0
Data_Increase_Bytes: 2
Data_Increase_Next: 0
Data_Increase: 1
Data_Increase_HEX: False
Data_Increase_BCD: False
Data_Increase_ASCII: True
Double_speed_YES: False
Double_speed_NO: True
Interior_Oscillate: 
Exterior_Oscillate: 
Half_Gain_YES: 
Half_Gain_NO: 
Disregard_P10_P11: 
P10_P11_00_Download: 
AUX_RAM_Enable_NO: 
AUX_RAM_Enable_YES: 
Reset_Close_WDT_NO: 
Reset_Close_WDT_YES: 
Clear_EEPROM_00H: 
Clear_EEPROM_FFH: 
Clear_EEPROM_Spite: 
Clear_Unused_AP_YES: 
Clear_Unused_AP_NO: 
Unchangeable_WDT_YES: 
Unchangeable_WDT_NO: 
Power_On_Run_WDT_YES: 
Power_On_Run_WDT_NO: 
Idle_Run_WDT_YES: 
Idle_Run_WDT_NO: 
LowU_Unwrite_YES: 
LowU_Unwrite_NO: 
LowU_Reset_YES: 
LowU_Reset_NO: 
WDT_Prescalar: 
buffer_check_sum:  410
END
000AFF7F12)";

// Starts with a line end that closes the image line; with_crlf gives 5 CR LF, so a file with data
// has 52 + 5 = 57.
const char golden_data_tail[] = R"(
Data_File_Begin:
data_buffer_check_sum:  172
AB01
Data_File_End
)";

// A file around a program image line and what follows it.
QByteArray file_with(const QByteArray &image_line, const QByteArray &tail = QByteArray(),
                     const char *sum = "0")
{
    // The sum line has two blanks after its colon; the default sum "0" matches only an all-zero
    // image.
    return "VER: 1.1\r\nMCU_Type: QVX32K84JK\r\nbuffer_check_sum:  " + QByteArray(sum)
        + "\r\nEND\r\n" + image_line + tail;
}

QByteArray hex_digits(int count)
{
    // Two digits per byte; an odd count leaves a final half byte.
    return QByteArray(count, '0');
}

} // namespace

class TestProjectFileText : public QObject {
    Q_OBJECT
private slots:
    void writes_golden_bytes_data();
    void writes_golden_bytes();
    void zero_sum_keeps_both_blanks_and_a_cleared_image();
    void line_ends_inside_values_become_blanks();
    void image_stops_at_buffer_end_data();
    void image_stops_at_buffer_end();
    void round_trip_text_record_text_data();
    void round_trip_text_record_text();
    void damaged_files_fail_data();
    void damaged_files_fail();
    void sums_are_checked_data();
    void sums_are_checked();
    void image_digits_data();
    void image_digits();
    void header_line_without_colon_is_left_out();
    void data_block_only_after_its_marker_data();
    void data_block_only_after_its_marker();
    void decodes_utf8_and_gb18030();
};

void TestProjectFileText::writes_golden_bytes_data()
{
    QTest::addColumn<bool>("with_data");
    QTest::addColumn<QByteArray>("golden");
    QTest::addColumn<int>("lines");
    QTest::newRow("program only") << false << with_crlf(golden_head) << 53;
    QTest::newRow("with data block")
        << true << with_crlf(golden_head) + with_crlf(golden_data_tail) << 57;
}

void TestProjectFileText::writes_golden_bytes()
{
    QFETCH(bool, with_data);
    QFETCH(QByteArray, golden);
    QFETCH(int, lines);
    const QByteArray written = write_project_file(sample_contents(with_data));
    QCOMPARE(written, golden);
    // Every line ends in CR LF, but the image line of a file without a data block.
    QCOMPARE(written.count("\r\n"), with_data ? lines : lines - 1);
    // No bare LF anywhere: every LF belongs to a CR LF.
    QCOMPARE(written.count('\n'), written.count("\r\n"));
    QCOMPARE(written.endsWith("\r\n"), with_data);
}

// Only a data file loaded: the cleared program buffer's 1024 zero bytes are written.
void TestProjectFileText::zero_sum_keeps_both_blanks_and_a_cleared_image()
{
    ProjectFileContents contents = sample_contents(true);
    contents.program_image = QByteArray(1024, '\0');
    // Splitting on LF leaves each piece ending in CR; piece 50 is the sum line, 51 is END and 52
    // the image.
    const QList<QByteArray> lines = write_project_file(contents).split('\n');
    // A zero sum still has both blanks after the colon.
    QCOMPARE(lines.at(50), QByteArray("buffer_check_sum:  0\r"));
    // 1024 zero bytes give 2048 digits; the image is not cut off at the last non-zero byte.
    QCOMPARE(lines.at(52), QByteArray(2048, '0') + '\r');
}

void TestProjectFileText::line_ends_inside_values_become_blanks()
{
    ProjectFileContents contents = sample_contents(false);
    // CR, LF and a CR LF pair inside a value become one blank per character.
    contents.project_items[1].value = QStringLiteral("File Buffer: /tmp/a\r\nb\nc\r.hex");
    const QByteArray written = write_project_file(contents);
    // Still 52 CR LF, as for the unchanged sample, so the value added no lines.
    QCOMPARE(written.count("\r\n"), 52);
    const ProjectFileReading reading = read_project_file(written);
    QVERIFY(reading.ok());
    // Header index 2 is File_Name, after VER and MCU_Type; CR LF became two blanks.
    QCOMPARE(reading.record.header.at(2).value, QStringLiteral("File Buffer: /tmp/a  b c .hex"));
    QCOMPARE(reading.record.header.at(3).key, QStringLiteral("File_Check_Sum"));
}

void TestProjectFileText::image_stops_at_buffer_end_data()
{
    QTest::addColumn<int>("buffer_end");
    QTest::addColumn<QByteArray>("image");
    QTest::newRow("first byte") << 0 << QByteArray("\x01");
    QTest::newRow("inside") << 2 << QByteArray("\x01\x02\x03");
    QTest::newRow("last byte") << 3 << QByteArray("\x01\x02\x03\x04");
    QTest::newRow("past the buffer") << 9 << QByteArray("\x01\x02\x03\x04");
}

void TestProjectFileText::image_stops_at_buffer_end()
{
    QFETCH(int, buffer_end);
    QFETCH(QByteArray, image);
    // The end position is included: end 0 keeps 1 byte, end 2 keeps 3, and an end past the input
    // keeps all 4 without padding.
    QCOMPARE(project_image(QByteArray("\x01\x02\x03\x04"), buffer_end), image);
}

void TestProjectFileText::round_trip_text_record_text_data()
{
    // Reuses the golden rows so both directions run on the same files.
    writes_golden_bytes_data();
}

// Text to record: the header, images and sums; record to text: the same bytes again.
void TestProjectFileText::round_trip_text_record_text()
{
    QFETCH(bool, with_data);
    QFETCH(QByteArray, golden);
    const ProjectFileReading reading = read_project_file(golden);
    QVERIFY2(reading.ok(), qPrintable(reading.failure));
    const ProjectFileRecord &record = reading.record;
    QCOMPARE(record.version, ProjectFileVersion::current);
    // 51 entries: VER, 21 items, 28 options and the sum line; END is not part of the header.
    QCOMPARE(record.header.size(), 51);
    QCOMPARE(record.header.at(2),
             (ProjectEntry{"File_Name", "File Buffer: /home/op/line:2/a.hex"}));
    QCOMPARE(record.header.at(50), (ProjectEntry{"buffer_check_sum", "410"}));
    QCOMPARE(record.program.bytes, QByteArray::fromHex("000AFF7F12"));
    // The reader sums the image itself (410) and compares it with the stated sum.
    QCOMPARE(record.program.sum, 410);
    QVERIFY(record.program.sum_matches());
    QCOMPARE(record.data.has_value(), with_data);
    if (with_data) {
        QCOMPARE(record.data->bytes, QByteArray::fromHex("AB01"));
        QVERIFY(record.data->sum_matches());
    }

    ProjectFileContents contents;
    // Skips VER and leaves out the sum line, since ProjectFileContents has no sum field and the
    // writer derives it from the image.
    contents.project_items = record.header.mid(1, 21);
    contents.option_values = record.header.mid(22, 28);
    contents.program_image = record.program.bytes;
    if (record.data)
        contents.data_image = record.data->bytes;
    QCOMPARE(contents.project_items, sample_contents(with_data).project_items);
    QCOMPARE(write_project_file(contents), golden);
}

void TestProjectFileText::damaged_files_fail_data()
{
    QTest::addColumn<QByteArray>("file");
    QTest::addColumn<QString>("failure"); // a part of the message; empty: the file is read

    // Data marker and sum line with no image line after them.
    const QByteArray block = "\r\nData_File_Begin:\r\ndata_buffer_check_sum:  0\r\n";
    QTest::newRow("no END line") << QByteArray("VER: 1.1\r\nMCU_Type: QVX32K84JK\r\n00")
                                 << "no END line";
    QTest::newRow("END is the last line") << QByteArray("VER: 1.1\r\nEND") << "no program code";
    QTest::newRow("empty image line") << file_with("", "\r\n") << "no program code";
    // The program buffer holds 0x12001 = 73729 bytes, so 2 × 73729 digits fill it exactly.
    QTest::newRow("program fills its buffer") << file_with(hex_digits(2 * 0x12001)) << "";
    // One extra digit is half a byte more, enough to be refused; the message names 73729.
    QTest::newRow("program one digit past its buffer")
        << file_with(hex_digits(2 * 0x12001 + 1)) << "longer than the program buffer (73729";
    // The data buffer holds 0x8001 = 32769 bytes.
    QTest::newRow("data fills its buffer")
        << file_with("00", block + hex_digits(2 * 0x8001)) << "";
    QTest::newRow("data one byte past its buffer")
        << file_with("00", block + hex_digits(2 * 0x8002)) << "longer than the data buffer (32769";
    QTest::newRow("data block without its image")
        << file_with("00", "\r\nData_File_Begin:\r\ndata_buffer_check_sum:  0\r\n")
        << "data block";
    QTest::newRow("data block marker only")
        << file_with("00", "\r\nData_File_Begin:") << "data block";
    QTest::newRow("two MCU_Type lines, two models")
        << QByteArray("VER: 1.1\r\nMCU_Type: QVX32K84JK\r\nMCU_Type: QVX49K9789\r\nEND\r\n00")
        << "names two MCU models, QVX32K84JK and QVX49K9789";
    // Two MCU_Type lines pass when they name the same model once blanks are trimmed.
    QTest::newRow("two MCU_Type lines, one model, blanks aside")
        << QByteArray("VER: 1.0\r\nMCU_Type: QVX32K84JK\r\nMCU_Type:  QVX32K84JK \r\nEND\r\n00")
        << "";
    // In the older format, repeated model lines are allowed.
    QTest::newRow("older file: its last model line counts")
        << QByteArray("MCU type: QVX49K9789\r\nMCU type: QVX32K84JK\r\nEND\r\n00") << "";
}

// A damaged file is refused whole, with a message in both languages.
void TestProjectFileText::damaged_files_fail()
{
    QFETCH(QByteArray, file);
    QFETCH(QString, failure);
    const ProjectFileReading reading = read_project_file(file);
    // An empty failure text means the file must read without failure.
    if (failure.isEmpty()) {
        QVERIFY2(reading.ok(), qPrintable(reading.failure));
        return;
    }
    QVERIFY(!reading.ok());
    QVERIFY2(reading.failure.contains(failure), qPrintable(reading.failure));
    // Every failure message must also contain this Chinese text, whatever the English part says.
    QVERIFY(reading.failure.contains(QStringLiteral("工程文件")));
}

void TestProjectFileText::sums_are_checked_data()
{
    QTest::addColumn<QByteArray>("file");
    QTest::addColumn<qint64>("expected_program");
    QTest::addColumn<bool>("program_ok");
    QTest::addColumn<bool>("data_ok");

    // Data image 01 02 sums to 3, matching the stated 3.
    const QByteArray data = "\r\nData_File_Begin:\r\ndata_buffer_check_sum:  3\r\n0102\r\nData_File_End\r\n";
    // States 4 against a sum of 3, and lacks the Data_File_End line, which reading does not
    // require.
    const QByteArray bad_data = "\r\nData_File_Begin:\r\ndata_buffer_check_sum:  4\r\n0102\r\n";
    // Program image FF 01 sums to 255+1 = 256.
    QTest::newRow("both match") << file_with("FF01", data, "256") << qint64(256) << true << true;
    QTest::newRow("program differs") << file_with("FF01", data, "255") << qint64(255) << false << true;
    QTest::newRow("data differs") << file_with("FF01", bad_data, "256") << qint64(256) << true << false;
    // A stated "255.5" is rounded to 256 and so matches.
    QTest::newRow("stated sum rounded") << file_with("FF01", data, "255.5") << qint64(256) << true << true;
    // A stated sum that is no number, or no sum line at all, gives an expected sum of 0, which
    // does not match 256.
    QTest::newRow("stated sum no number") << file_with("FF01", data, "x") << qint64(0) << false << true;
    QTest::newRow("no sum line") << "VER: 1.1\r\nEND\r\nFF01" + data << qint64(0) << false << true;
}

void TestProjectFileText::sums_are_checked()
{
    QFETCH(QByteArray, file);
    QFETCH(qint64, expected_program);
    QFETCH(bool, program_ok);
    QFETCH(bool, data_ok);
    const ProjectFileReading reading = read_project_file(file);
    QVERIFY(reading.ok());
    QCOMPARE(reading.record.program.sum, 256);
    QCOMPARE(reading.record.program.expected_sum, expected_program);
    QCOMPARE(reading.record.program.sum_matches(), program_ok);
    QVERIFY(reading.record.data);
    QCOMPARE(reading.record.data->sum, 3);
    QCOMPARE(reading.record.data->sum_matches(), data_ok);
}

void TestProjectFileText::image_digits_data()
{
    QTest::addColumn<QByteArray>("line");
    QTest::addColumn<QByteArray>("bytes");
    // Digits are read in pairs, either case.
    QTest::newRow("upper case") << QByteArray("0AFF") << QByteArray("\x0A\xFF", 2);
    QTest::newRow("lower case") << QByteArray("0aff") << QByteArray("\x0A\xFF", 2);
    // An odd last digit is a byte of its own: "A" gives 0x0A.
    QTest::newRow("odd length: last digit alone") << QByteArray("12A") << QByteArray("\x12\x0A");
    // A pair is read as a number up to its first non-digit: "G1" and " 1" give 0, "1G" gives 1.
    QTest::newRow("pair starting with no digit") << QByteArray("G1") << QByteArray(1, '\0');
    QTest::newRow("digit then no digit") << QByteArray("1G") << QByteArray("\x01");
    QTest::newRow("blank in a pair") << QByteArray(" 1") << QByteArray(1, '\0');
}

void TestProjectFileText::image_digits()
{
    QFETCH(QByteArray, line);
    QFETCH(QByteArray, bytes);
    const ProjectFileReading reading = read_project_file(file_with(line));
    QVERIFY(reading.ok());
    QCOMPARE(reading.record.program.bytes, bytes);
}

// The line without a colon gives no entry and lends its key to none.
void TestProjectFileText::header_line_without_colon_is_left_out()
{
    const QByteArray file = "VER: 1.1\nMCU_Type: QVX32K84JK\nFile_Name: a\nstray text\n"
                            "\nAuto_Increase_Enable: 1\nend\n00\n";
    const ProjectFileReading reading = read_project_file(file);
    QVERIFY(reading.ok());
    const QVector<ProjectEntry> header{{"VER", "1.1"},
                                       {"MCU_Type", "QVX32K84JK"},
                                       {"File_Name", "a"},
                                       {"Auto_Increase_Enable", "1"}};
    QCOMPARE(reading.record.header, header);
    QCOMPARE(reading.record.program.bytes, QByteArray(1, '\0'));
    // The trailing LF after the image does not open a data block.
    QVERIFY(!reading.record.data);
}

void TestProjectFileText::data_block_only_after_its_marker_data()
{
    QTest::addColumn<QByteArray>("tail");
    QTest::addColumn<bool>("has_data");
    QTest::newRow("nothing") << QByteArray() << false;
    // Empty lines or other text after the image start no data block.
    QTest::newRow("trailing empty lines") << QByteArray("\r\n\r\n\r\n") << false;
    QTest::newRow("other text") << QByteArray("\r\nsomething else\r\n") << false;
    // The line after the marker gives the stated sum whatever its key: "x: 1" states 1, which
    // matches image 01.
    QTest::newRow("block") << QByteArray("\r\nData_File_Begin:\r\nx: 1\r\n01\r\n") << true;
    QTest::newRow("block after empty lines, LF only")
        << QByteArray("\n\n\nData_File_Begin:\ndata_buffer_check_sum:  1\n01") << true;
}

void TestProjectFileText::data_block_only_after_its_marker()
{
    QFETCH(QByteArray, tail);
    QFETCH(bool, has_data);
    const ProjectFileReading reading = read_project_file(file_with("00", tail));
    QVERIFY2(reading.ok(), qPrintable(reading.failure));
    QCOMPARE(reading.record.data.has_value(), has_data);
    if (has_data) {
        QCOMPARE(reading.record.data->bytes, QByteArray("\x01"));
        QVERIFY(reading.record.data->sum_matches());
    }
}

// Files written now are UTF-8; one written on a Chinese system in its 8-bit code page is no
// valid UTF-8 and reads as GB18030.
void TestProjectFileText::decodes_utf8_and_gb18030()
{
    const QString path = QStringLiteral("File Buffer: D:\\工程\\a.hex");
    const QByteArray utf8 = "VER: 1.1\r\nFile_Name: " + path.toUtf8() + "\r\nEND\r\n00";
    // Header index 1 is File_Name; valid UTF-8 is decoded as UTF-8.
    QCOMPARE(read_project_file(utf8).record.header.at(1).value, path);
    // A UTF-8 byte order mark is skipped, so the first line still reads as VER.
    QCOMPARE(read_project_file("\xEF\xBB\xBF" + utf8).record.version, ProjectFileVersion::current);

    // An editor may put a UTF-8 mark in front of a file it left in the 8-bit code page.
    const QByteArray gb18030 = "VER: 1.1\r\nFile_Name: File Buffer: D:\\\xB9\xA4\xB3\xCC\\a.hex\r\nEND\r\n00";
    // Run once without and once with a byte order mark in front of the same GB18030 bytes.
    for (const QByteArray &mark : {QByteArray(), QByteArray("\xEF\xBB\xBF")}) {
        const ProjectFileReading reading = read_project_file(mark + gb18030);
        QVERIFY(reading.ok());
        QCOMPARE(reading.record.version, ProjectFileVersion::current);
        // The version check runs before the skip, so the file structure is tested even without a
        // GB18030 decoder.
        if (!QStringDecoder("GB18030").isValid())
            QSKIP("this Qt has no GB18030 decoder");
        QCOMPARE(reading.record.header.at(0).value, QStringLiteral("1.1"));
        QCOMPARE(reading.record.header.at(1).value, path);
    }
}

// The moc include is needed because the Q_OBJECT class is declared in this .cpp file.
QTEST_GUILESS_MAIN(TestProjectFileText)
#include "test_project_file_text.moc"
