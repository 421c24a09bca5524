#include "buffers/file_loader.h"
#include "support/files_fixture.h"
#include "support/hex_records.h"

#include <QtTest>

#include <sys/stat.h>

namespace {

const QString over_lost_hex = QStringLiteral(
    "    File over the valid scope.\r\n文件超出有效空间, 超出的部分已丢失。\r\n\r\n       按确定继续。");
const QString over_lost_bin = QStringLiteral(
    "    File over the valid scope.\r\n文件超出有效空间, 超出的部分已丢失。\r\n\r\n         按确定继续。");
const QString data_memory_hex =
    QStringLiteral(" Data Memory contain datas.\r\n  Data Memory 空间有数据。\r\n\r\n       按确定继续。");
const QString data_memory_bin = QStringLiteral(
    "   Data Memory contain datas.\r\n     Data Memory 空间有数据。\r\n\r\n         按确定继续。");
const QString over_cleared = QStringLiteral(
    "文件超出最大有效空间, 超出的部分已被清除。\r\n\r\n               按确定继续");

QByteArray bytes_of(std::initializer_list<int> values)
{
    QByteArray out;
    for (int v : values)
        out.append(char(v));
    return out;
}

QByteArray hex_bytes(int address, std::initializer_list<int> values)
{
    return hex_file(hex_data(address, bytes_of(values)));
}

using Addresses = QList<int>;

} // namespace

class TestFileLoader : public QObject {
    Q_OBJECT
private slots:
    void load_and_range_checks_data();
    void load_and_range_checks();
    void line_ends_and_blanks_data();
    void line_ends_and_blanks();
    void data_file_of_a_model_with_data_flash();
    void bad_lines_data();
    void bad_lines();
    void long_bad_line_is_quoted_by_its_start_data();
    void long_bad_line_is_quoted_by_its_start();
    void load_address_beyond_the_model_is_refused();
    void unreadable_file_changes_nothing();
    void what_is_no_file_is_refused_unread_data();
    void what_is_no_file_is_refused_unread();
    void file_without_data_changes_nothing_data();
    void file_without_data_changes_nothing();
    void refused_file_is_not_remembered_data();
    void refused_file_is_not_remembered();
    void later_loads_merge_unless_the_clear_box_is_ticked();
    void checksum_texts();
};

void TestFileLoader::load_and_range_checks_data()
{
    QTest::addColumn<QString>("model");
    QTest::addColumn<QString>("file");
    QTest::addColumn<QByteArray>("content");
    QTest::addColumn<QString>("load_address");
    QTest::addColumn<QString>("checksum");
    QTest::addColumn<QString>("message"); // titled "Open HEX file"; empty: none shown
    QTest::addColumn<int>("file_end");
    QTest::addColumn<Addresses>("kept");    // bytes that hold data after the load
    QTest::addColumn<Addresses>("cleared"); // bytes that are 0 after the load

    QByteArray ramp;
    for (int i = 1; i <= 16; ++i)
        ramp.append(char(i));
    // Family 2, AP 0 to FFF: the last AP byte is fine; one past it lies in the data memory.
    QTest::newRow("family 2 up to the AP end")
        << "QVX32K84JK" << "a.hex" << hex_file(hex_data(0x0FF0, ramp)) << "" << "0000088H       "
        << "" << 0x0FFF << Addresses{0x0FF0, 0x0FFF} << Addresses{};
    QTest::newRow("family 2 past the AP end: data memory noted, kept")
        << "QVX32K84JK" << "a.hex" << hex_bytes(0x1000, {0x55}) << "" << "0000055H       "
        << data_memory_hex << 0x1000 << Addresses{0x1000} << Addresses{};
    // Its data memory ends at 37FF: a byte past it is reported lost and never stored.
    QTest::newRow("family 2 past the data memory")
        << "QVX32K84JK" << "a.hex" << hex_file({hex_record(0, 0x37FF, bytes_of({0x11})),
                                                 hex_record(0, 0x3800, bytes_of({0x22}))})
        << "" << "0000033H       "
        << over_lost_hex.left(over_lost_hex.indexOf("\r\n\r\n")) + "\r\n\r\n" + data_memory_hex
        << 14335 << Addresses{0x37FF} << Addresses{0x3800};
    // Family 1, AP 0 to 7FFF: bytes past it are reported lost, and are gone.
    QTest::newRow("family 1 past the AP end: lost")
        << "QVX32WN83HT" << "a.hex" << hex_file(hex_data(0x7FFF, bytes_of({0x11, 0x22})))
        << "" << "0000033H       " << over_lost_hex << 32767 << Addresses{0x7FFF}
        << Addresses{0x8000};
    QTest::newRow("family 1 in its data memory: lost")
        << "QVX32WN83HT" << "a.hex" << hex_bytes(0xE000, {0x22}) << "" << "0000022H       "
        << over_lost_hex << 32767 << Addresses{} << Addresses{0xE000};
    // Range flag: the AP ends at the limit FC00 within the data memory.
    QTest::newRow("range flag: past the application limit")
        << "QVX32WN845HT" << "a.hex" << hex_file(hex_data(0xFBFF, bytes_of({0x11, 0x22})))
        << "" << "0000033H       " << over_lost_hex << 64511 << Addresses{0xFBFF}
        << Addresses{0xFC00};
    QTest::newRow("88JT+: the hole up to 7FFF and the data memory")
        << "QVX32K88JT+" << "a.hex"
        << hex_file({hex_record(0, 0x5000, bytes_of({0x11})), hex_record(0, 0x9000, bytes_of({0x22}))})
        << "" << "0000033H       "
        << over_lost_hex.left(over_lost_hex.indexOf("\r\n\r\n")) + "\r\n\r\n" + data_memory_hex
        << 62463 << Addresses{0x9000} << Addresses{0x5000};
    QTest::newRow("88JT+: past the chip's memory")
        << "QVX32K88JT+" << "a.hex"
        << hex_file({hex_record(0, 0x9000, bytes_of({0x11})), hex_record(0, 0xF400, bytes_of({0x22}))})
        << "" << "0000033H       "
        << over_lost_hex.left(over_lost_hex.indexOf("\r\n\r\n")) + "\r\n\r\n" + data_memory_hex
        << 62463 << Addresses{0x9000} << Addresses{0xF400};
    QTest::newRow("family 3: gap, data memory and past the ISP area")
        << "QVX49K9789" << "a.hex"
        << hex_file({hex_record(0, 0x0900, bytes_of({1})), hex_record(0, 0x1000, bytes_of({2})),
                     hex_record(0, 0x1400, bytes_of({3}))})
        << "" << "0000006H       "
        << QStringLiteral("无效区间 800 -- FFF 中有数据, 这些数据已被清除。\r\n\r\n"
                          "Data Memory 空间有数据。\r\n\r\n"
                          "文件超出最大有效空间, 超出的部分已被清除。\r\n\r\n"
                          "\r\n                按确定继续。")
        << 0x13FF << Addresses{0x1000} << Addresses{0x0900, 0x1400};
    QTest::newRow("family 4 with data flash: past the ISP area")
        << "QVX49K8145" << "a.hex"
        << hex_file({hex_record(0, 0x4000, bytes_of({1})), hex_record(0, 0x7000, bytes_of({2}))})
        << "" << "0000003H       " << over_cleared << 28671 << Addresses{0x4000}
        << Addresses{0x7000};
    // Extended addresses: a segment base places data, a linear base above 64 KB is no wrap.
    QTest::newRow("segment base 02")
        << "QVX32K845JT" << "a.hex"
        << hex_file({hex_record(2, 0, bytes_of({0x08, 0x00})), hex_record(0, 0x0010, bytes_of({0x66}))})
        << "" << "0000066H       " << "" << 0x8010 << Addresses{0x8010} << Addresses{0x0010};
    QTest::newRow("linear base 04 beyond 64 KB")
        << "QVX32K845JT" << "a.hex"
        << hex_file({hex_record(0, 0x20, bytes_of({0x11})), hex_record(4, 0, bytes_of({0x00, 0x01})),
                     hex_record(0, 0, bytes_of({0x77}))})
        << "" << "0000088H       " << over_lost_hex << 65535 << Addresses{0x20}
        << Addresses{0x0000, 0x10000};
    QTest::newRow("start addresses 03 and 05 are no data")
        << "QVX32K845JT" << "a.hex"
        << hex_file({hex_record(5, 0, bytes_of({0x12, 0x34, 0x56, 0x78})),
                     hex_record(3, 0, bytes_of({0x00, 0x00, 0x01, 0x00})),
                     hex_record(0, 4, bytes_of({0xAA}))})
        << "" << "00000AAH       " << "" << 4 << Addresses{4} << Addresses{0, 1, 2, 3};
    QTest::newRow("HEX content under another name")
        << "QVX32K84JK" << "a.txt" << hex_bytes(0x0200, {0x5A}) << "" << "000005AH       " << ""
        << 0x0200 << Addresses{0x0200} << Addresses{0};
    QTest::newRow("HEX at a load address")
        << "QVX32K845JT" << "a.HeX" << hex_bytes(0x0010, {0x5A}) << "1000" << "000005AH       "
        << "" << 0x1010 << Addresses{0x1010} << Addresses{0x0010};
    QTest::newRow("binary at a load address")
        << "QVX32K845JT" << "a.bin" << bytes_of({1, 2, 3}) << "100" << "0000006H       " << ""
        << 0x102 << Addresses{0x100, 0x102} << Addresses{0xFF, 0x103};
    QTest::newRow("binary into the hole of the 88JT+")
        << "QVX32K88JT+" << "a.bin" << QByteArray(0x5001, 1) << "" << "0005001H       "
        << over_lost_bin << 0x5000 << Addresses{0x4FFF} << Addresses{0x5000};
    // Its memory ends below 3800: a binary reaching past it is cut there like a HEX file.
    QTest::newRow("family 2 binary past the chip's memory")
        << "QVX32K84JK" << "a.bin" << QByteArray(15000, 1) << "" << "0003A98H       "
        << over_lost_bin.left(over_lost_bin.indexOf("\r\n\r\n")) + "\r\n\r\n" + data_memory_bin
        << 14335 << Addresses{0x1000, 0x37FF} << Addresses{0x3800};
    // The same for the two models with the hole: their range ends at F3FF, and a zero left in
    // place of a lost byte is no byte to send past it either.
    QTest::newRow("88JT+ binary past the chip's memory")
        << "QVX32K88JT+" << "a.bin" << QByteArray(0x10000, 1) << "" << "0010000H       "
        << over_lost_bin.left(over_lost_bin.indexOf("\r\n\r\n")) + "\r\n\r\n" + data_memory_bin
        << 0xF3FF << Addresses{0x4FFF, 0x8000, 0xF3FF} << Addresses{0x5000, 0x7FFF, 0xF400, 0xFFFF};
    QTest::newRow("family 0 binary past the AP end")
        << "QVX32K83JT" << "a.bin" << QByteArray(0x8001, 1) << "" << "0008001H       "
        << over_lost_bin << 32767 << Addresses{0x7FFF} << Addresses{0x8000};
}

// Each load ends with the checksum text in its box, the range cut as the model allows, the
// bytes the notice calls lost or cleared gone, and the notice itself.
void TestFileLoader::load_and_range_checks()
{
    QFETCH(QString, model);
    QFETCH(QString, file);
    QFETCH(QByteArray, content);
    QFETCH(QString, load_address);
    QFETCH(QString, checksum);
    QFETCH(QString, message);
    QFETCH(int, file_end);
    QFETCH(Addresses, kept);
    QFETCH(Addresses, cleared);

    FilesFixture f;
    QVERIFY(f.choose(model));
    QVERIFY(f.load(file, content, load_address));
    const file_buffer &ap = f.buffers.AP_file;
    QCOMPARE(f.controls.get("txtFileCheckSum", -1, "Text").toString(), checksum);
    QCOMPARE(ap.file_end, file_end);
    if (message.isEmpty()) {
        QCOMPARE(f.prompter.texts(), QStringList());
    } else {
        QCOMPARE(f.prompter.texts(), QStringList(message));
        QCOMPARE(f.prompter.shown.first().title, QStringLiteral("Open HEX file"));
    }
    for (int address : kept)
        QVERIFY2(ap.buffer.at(address) != 0, qPrintable(QString::number(address, 16)));
    for (int address : cleared)
        QVERIFY2(ap.buffer.at(address) == 0, qPrintable(QString::number(address, 16)));
    QVERIFY(ap.loaded);
    QVERIFY(f.buffers.file_loaded);
}

void TestFileLoader::line_ends_and_blanks_data()
{
    QTest::addColumn<QByteArray>("content");
    const QList<QByteArray> lines = {hex_record(0, 0x0100, bytes_of({0x12, 0x34}))};
    QTest::newRow("CR LF") << hex_file(lines, "\r\n");
    QTest::newRow("LF") << hex_file(lines, "\n");
    QTest::newRow("CR") << hex_file(lines, "\r");
    QTest::newRow("trailing blanks") << hex_file(lines, "  \t\r\n");
    QTest::newRow("blank lines") << hex_file(lines, "\r\n\r\n");
    QTest::newRow("no end record") << lines.first() + "\r\n";
    // An editor's UTF-8 signature must not cost the first record (often the reset vector).
    QTest::newRow("UTF-8 byte-order mark") << QByteArray("\xEF\xBB\xBF") + hex_file(lines);
}

void TestFileLoader::line_ends_and_blanks()
{
    QFETCH(QByteArray, content);
    FilesFixture f;
    QVERIFY(f.choose("QVX32K84JK"));
    QVERIFY(f.load("a.hex", content));
    QCOMPARE(f.prompter.texts(), QStringList()); // no bad line
    QCOMPARE(f.buffers.AP_file.buffer.mid(0x0100, 2), bytes_of({0x12, 0x34}));
    QCOMPARE(f.controls.get("txtFileCheckSum", -1, "Text").toString(), QStringLiteral("0000046H       "));
}

// The data image of a family-4 model with data flash is addressed from its ISP start; what
// passes its size is cut and cleared, and its checksum text ends with the bare "H".
void TestFileLoader::data_file_of_a_model_with_data_flash()
{
    FilesFixture f;
    QVERIFY(f.choose("QVX49K8145")); // ISP 4000 to 6FFF: 3000 hex data bytes
    const QString path = f.write_file("data.bin", QByteArray(0x3001, 2));
    QVERIFY(f.buffers.open_file_into_buffer(path, f.buffers.data_file));
    const file_buffer &data = f.buffers.data_file;
    QCOMPARE(data.file_end, 0x2FFF);
    QCOMPARE(data.buffer.at(0x2FFF), char(2));
    QCOMPARE(data.buffer.at(0x3000), char(0));
    QCOMPARE(f.prompter.texts(), QStringList(over_cleared));
    QCOMPARE(f.controls.get("txtDataFileCheckSum", -1, "Text").toString(), QStringLiteral("0006002H"));
    QVERIFY(data.loaded);
    QVERIFY(!f.buffers.AP_file.loaded);
}

void TestFileLoader::bad_lines_data()
{
    QTest::addColumn<QList<QByteArray>>("lines");
    QTest::addColumn<int>("reported");   // bad lines shown
    QTest::addColumn<bool>("asked");     // the go-on question
    QTest::addColumn<PromptAnswer>("answer");
    QTest::addColumn<Addresses>("stored");

    const auto bad = [](int address) { return hex_record(0, address, bytes_of({0x11}), 1); };
    const QByteArray good = hex_record(0, 0x20, bytes_of({0x22}));
    QTest::newRow("one bad line, stored") << QList<QByteArray>{bad(0x10), good} << 1 << false
                                          << PromptAnswer::Ok << Addresses{0x10, 0x20};
    QTest::newRow("three, go on: the fourth is not reported")
        << QList<QByteArray>{bad(0x10), bad(0x11), bad(0x12), bad(0x13), good} << 3 << true
        << PromptAnswer::Yes << Addresses{0x10, 0x11, 0x12, 0x13, 0x20};
    QTest::newRow("three, stop") << QList<QByteArray>{bad(0x10), bad(0x11), bad(0x12), good} << 3
                                 << true << PromptAnswer::No << Addresses{};
    // A length byte of 2 on a line with one data byte: the line is not what it claims.
    const QByteArray short_line = hex_line(bytes_of({0x02, 0x00, 0x30, 0x00, 0x33}));
    QTest::newRow("length byte disagrees") << QList<QByteArray>{short_line, good} << 1 << false
                                           << PromptAnswer::Ok << Addresses{0x20};
    QTest::newRow("unknown record type, not stored")
        << QList<QByteArray>{hex_record(6, 0x40, bytes_of({0x44})), good} << 1 << false
        << PromptAnswer::Ok << Addresses{0x20};
}

void TestFileLoader::bad_lines()
{
    QFETCH(QList<QByteArray>, lines);
    QFETCH(int, reported);
    QFETCH(bool, asked);
    QFETCH(PromptAnswer, answer);
    QFETCH(Addresses, stored);

    FilesFixture f;
    QVERIFY(f.choose("QVX32K845JT"));
    QVERIFY(f.load("first.hex", hex_bytes(0x1000, {0x99})));
    f.controls.set("cheClearAP_Buffer", -1, "Value", 1);
    if (asked)
        f.prompter.scripted = {PromptAnswer::Ok, PromptAnswer::Ok, PromptAnswer::Ok, answer};
    const QString path = f.write_file("bad.hex", hex_file(lines));
    const bool loaded = f.buffers.open_file_into_buffer(path, f.buffers.AP_file);

    QCOMPARE(f.prompter.shown.size(), reported + (asked ? 1 : 0));
    for (int i = 0; i < reported; ++i) {
        QCOMPARE(f.prompter.shown.at(i).text, QStringLiteral("校验和错:\r\n\r\n") + lines.at(i));
        QCOMPARE(f.prompter.shown.at(i).title, path);
    }
    if (asked) {
        QCOMPARE(f.prompter.shown.last().text,
                 QStringLiteral("不再检测校验和, 继续加载文件请输入 Y\r\n\r\n中止加载文件, 立即返回请输入 N"));
        QCOMPARE(f.prompter.shown.last().buttons, PromptButtons::YesNo);
    }
    const bool stopped = answer == PromptAnswer::No;
    QCOMPARE(loaded, !stopped);
    QCOMPARE(f.buffers.AP_file.loaded, !stopped);
    QCOMPARE(f.buffers.file_loaded, !stopped);
    for (int address : stored)
        QVERIFY(f.buffers.AP_file.buffer.at(address) != 0);
    if (stopped) { // the buffer is emptied, the earlier file with it
        QCOMPARE(f.buffers.AP_file.buffer.count(char(0)), f.buffers.AP_file.buffer.size());
        QCOMPARE(f.controls.get("txtFileCheckSum", -1, "Text").toString(), QString());
        QCOMPARE(f.buffers.AP_file.buffer_end, 1023);
    }
}

void TestFileLoader::long_bad_line_is_quoted_by_its_start_data()
{
    QTest::addColumn<int>("length"); // of the line, with its ":"
    QTest::addColumn<bool>("cut");
    QTest::newRow("64 characters, whole") << 64 << false;
    QTest::newRow("65 characters") << 65 << true;
    QTest::newRow("a megabyte") << (1 << 20) << true;
    // Its bytes add up past 2^31, which a signed sum cannot hold (the sanitizers' run tells).
    QTest::newRow("16.8 million characters") << 16843201 << true;
}

// A message box laid out around a line of a megabyte freezes the window for seconds: the
// notice quotes the first 64 characters.
void TestFileLoader::long_bad_line_is_quoted_by_its_start()
{
    QFETCH(int, length);
    QFETCH(bool, cut);
    const QByteArray line = ':' + QByteArray(length - 1, 'F');
    FilesFixture f;
    QVERIFY(f.choose("QVX32K845JT"));
    QVERIFY(f.load("long.hex", hex_file({line, hex_record(0, 0x20, bytes_of({0x22}))})));
    const QString quoted =
        cut ? QString::fromLatin1(line.left(64)) + QStringLiteral("…") : QString::fromLatin1(line);
    QCOMPARE(f.prompter.texts(), QStringList(QStringLiteral("校验和错:\r\n\r\n") + quoted));
    QCOMPARE(f.buffers.AP_file.buffer.at(0x20), char(0x22));
}

void TestFileLoader::load_address_beyond_the_model_is_refused()
{
    FilesFixture f;
    QVERIFY(f.choose("QVX32K84JK")); // ISP end 37FF
    QVERIFY(f.load("a.bin", bytes_of({1}), "37FF"));
    QCOMPARE(f.buffers.AP_file.buffer.at(0x37FF), char(1));
    f.prompter.shown.clear();

    QVERIFY(!f.load("b.bin", bytes_of({2}), "3800"));
    QCOMPARE(f.prompter.texts(), QStringList(QStringLiteral(
                 "Buffer Start Address Outrun the valid scope. \r\n   缓冲区起始地址超出有效空间。")));
    QCOMPARE(f.buffers.AP_file.buffer.count(char(2)), 0);
    QCOMPARE(f.buffers.AP_file.load_offset, 0x3800);

    // The data side counts from the ISP start: 3000 hex bytes for this model.
    QVERIFY(f.choose("QVX49K8145"));
    f.controls.set("txtDataFileStart", -1, "Text", " 3000 ");
    QVERIFY(!f.buffers.open_file_into_buffer(f.write_file("c.bin", bytes_of({3})),
                                             f.buffers.data_file));
    QCOMPARE(f.prompter.texts(), QStringList(QStringLiteral(
                 "Buffer Start Address Outrun the valid scope. \r\n        缓冲区起始地址超出有效空间。")));
}

// A file that cannot be read is named with the reason; the earlier load stays as it was.
void TestFileLoader::unreadable_file_changes_nothing()
{
    FilesFixture f;
    QVERIFY(f.choose("QVX32K845JT"));
    QVERIFY(f.load("a.hex", hex_bytes(0x10, {0x5A})));
    const file_buffer before = f.buffers.AP_file;
    f.controls.set("cheClearAP_Buffer", -1, "Value", 1);

    const QString missing = f.dir.filePath("gone.hex");
    QVERIFY(!f.buffers.open_file_into_buffer(missing, f.buffers.AP_file));
    QCOMPARE(f.prompter.shown.size(), 1);
    const QString text = f.prompter.shown.first().text;
    QVERIFY2(text.startsWith(QStringLiteral("Can not read the file./无法读取文件。\r\n") + missing + "\r\n"),
             qPrintable(text));
    QVERIFY(text.size() > QStringLiteral("Can not read the file./无法读取文件。\r\n").size() + missing.size() + 2);
    QCOMPARE(f.buffers.AP_file.buffer, before.buffer);
    QCOMPARE(f.buffers.AP_file.file_end, before.file_end);
    QVERIFY(f.buffers.AP_file.loaded);
    QVERIFY(f.buffers.file_loaded);
    QCOMPARE(f.controls.get("txtFileCheckSum", -1, "Text").toString(), QStringLiteral("000005AH       "));
}

void TestFileLoader::what_is_no_file_is_refused_unread_data()
{
    QTest::addColumn<QString>("kind");   // "fifo", "folder", "device" or "huge"
    QTest::addColumn<QString>("message"); // the notice's first line

    const QString not_regular = QStringLiteral(
        "Not a program file: only a regular file can be opened./不是程序文件：只能打开普通文件。");
    // Without a writer, a plain open of a named pipe waits for ever; /dev/zero never ends.
    QTest::newRow("named pipe") << "fifo" << not_regular;
    QTest::newRow("folder") << "folder" << not_regular;
    QTest::newRow("endless device") << "device" << not_regular;
    QTest::newRow("one byte over the limit")
        << "huge"
        << QStringLiteral("The file is larger than any program file (32768 KB): it is not a "
                          "program file./文件超过程序文件的最大长度（32768 KB），不是程序文件。");
}

// A device, a pipe or a folder chosen as the program file, or a file longer than any program
// file, is refused before a byte is read: the window does not hang or fill the memory, and the
// buffer keeps the last file.
void TestFileLoader::what_is_no_file_is_refused_unread()
{
    QFETCH(QString, kind);
    QFETCH(QString, message);

    FilesFixture f;
    QVERIFY(f.choose("QVX32K845JT"));
    QVERIFY(f.load("a.hex", hex_bytes(0x10, {0x5A})));
    const file_buffer before = f.buffers.AP_file;
    f.prompter.shown.clear();

    QString path = f.dir.filePath(QStringLiteral("chosen.hex"));
    if (kind == QLatin1String("fifo")) {
        QCOMPARE(::mkfifo(QFile::encodeName(path).constData(), 0600), 0);
    } else if (kind == QLatin1String("folder")) {
        QVERIFY(QDir(f.dir.path()).mkdir(QStringLiteral("chosen.hex")));
    } else if (kind == QLatin1String("device")) {
        path = QStringLiteral("/dev/zero");
    } else {
        QFile huge(path);
        QVERIFY(huge.open(QIODevice::WriteOnly));
        QVERIFY(huge.resize(32 * 1024 * 1024 + 1)); // sparse: nothing is written
    }

    QVERIFY(!f.buffers.open_file_into_buffer(path, f.buffers.AP_file));
    QCOMPARE(f.prompter.texts(), QStringList(message + QStringLiteral("\r\n") + path));
    QCOMPARE(f.buffers.AP_file.buffer, before.buffer);
    QCOMPARE(f.buffers.AP_file.file_end, before.file_end);
    QVERIFY(f.buffers.file_loaded);
}

void TestFileLoader::file_without_data_changes_nothing_data()
{
    QTest::addColumn<QString>("file");
    QTest::addColumn<QByteArray>("content");

    const QByteArray hex = hex_bytes(0x20, {0x77});
    QTest::newRow("empty binary") << "a.bin" << QByteArray();
    QTest::newRow("empty HEX") << "a.hex" << QByteArray();
    QTest::newRow("only an end record") << "a.hex" << hex_file({});
    QTest::newRow("plain text") << "a.hex" << QByteArray("Hello\r\nworld\r\n");
    QTest::newRow("HEX saved as UTF-16")
        << "a.hex"
        << QByteArray("\xFF\xFE")
               + QByteArray(reinterpret_cast<const char *>(QString::fromLatin1(hex).utf16()),
                            hex.size() * 2);
    QTest::newRow("data only past the chip's memory")
        << "a.hex" << hex_file({hex_record(4, 0, bytes_of({0x00, 0x02})), hex_record(0, 0, bytes_of({0x77}))});
}

// A load that puts no byte into the buffer is refused: the image, its range and checksum and
// the serial numbers stay as the last accepted file left them, cleared box or not.
void TestFileLoader::file_without_data_changes_nothing()
{
    QFETCH(QString, file);
    QFETCH(QByteArray, content);

    for (const int clear_box : {0, 1}) {
        FilesFixture f;
        QVERIFY(f.choose("QVX32K845JT"));
        QVERIFY(f.load("first.hex", hex_bytes(0x10, {0x5A})));
        const file_buffer before = f.buffers.AP_file;
        f.controls.set("cheClearAP_Buffer", -1, "Value", clear_box);
        f.controls.set("cheAuto_Increase", -1, "Value", 1);

        const QString path = f.write_file(file, content);
        QVERIFY(!f.buffers.open_file_into_buffer(path, f.buffers.AP_file));
        QCOMPARE(f.prompter.texts(),
                 QStringList(QStringLiteral("The file holds no data for the chip; the buffer is "
                                            "unchanged./文件中没有可装入芯片的数据, 缓冲区未改变。\r\n")
                             + path));
        const file_buffer &after = f.buffers.AP_file;
        QCOMPARE(after.buffer, before.buffer);
        QCOMPARE(after.check_sum, before.check_sum);
        QCOMPARE(after.file_start, before.file_start);
        QCOMPARE(after.file_end, before.file_end);
        QCOMPARE(after.buffer_start, before.buffer_start);
        QCOMPARE(after.buffer_end, before.buffer_end);
        QVERIFY(after.read_stamp == before.read_stamp);
        QVERIFY(after.loaded);
        QVERIFY(after.holds_file_data);
        QVERIFY(f.buffers.file_loaded);
        QCOMPARE(f.controls.get("txtFileCheckSum", -1, "Text").toString(), QStringLiteral("000005AH       "));
        QCOMPARE(f.controls.get("cheAuto_Increase", -1, "Value").toInt(), 1);
    }
}

void TestFileLoader::refused_file_is_not_remembered_data()
{
    QTest::addColumn<QString>("file");
    QTest::addColumn<QByteArray>("content"); // a null content: no file there
    QTest::addColumn<QString>("load_address");

    QTest::newRow("no data") << "empty.hex" << QByteArray("") << "";
    QTest::newRow("cannot be read") << "gone.hex" << QByteArray() << "";
    QTest::newRow("load address beyond the chip") << "b.hex" << hex_bytes(0, {1}) << "F000";
}

// The caption and "FilePath" name the file the buffer holds: a refused file changes neither,
// and the reload before a download reads the accepted one again.
void TestFileLoader::refused_file_is_not_remembered()
{
    QFETCH(QString, file);
    QFETCH(QByteArray, content);
    QFETCH(QString, load_address);

    FilesFixture f;
    QVERIFY(f.choose("QVX32K84JK")); // ISP end 37FF
    const QString accepted = f.write_file("a.hex", hex_bytes(0x10, {0x5A}));
    f.dialogs.answers << accepted;
    f.file_selection.comLoadFile_Click();
    QVERIFY(f.buffers.AP_file.loaded);

    const QString refused = content.isNull() ? f.dir.filePath(file) : f.write_file(file, content);
    f.controls.set("txtAP_FileStart", -1, "Text", load_address);
    f.dialogs.answers << refused;
    f.file_selection.comLoadFile_Click();
    QCOMPARE(f.prompter.shown.size(), 1);
    QCOMPARE(f.controls.get("Frame7", -1, "Caption").toString(), "File Buffer: " + accepted);
    QCOMPARE(f.settings.GetSetting("Settings", "FilePath"), accepted);
    QCOMPARE(f.buffers.file_path, accepted);

    f.controls.set("txtAP_FileStart", -1, "Text", QString());
    f.controls.set("cheClearAP_Buffer", -1, "Value", 1);
    QVERIFY(f.file_selection.reload_program_file());
    QCOMPARE(f.buffers.AP_file.buffer.at(0x10), char(0x5A));
}

void TestFileLoader::later_loads_merge_unless_the_clear_box_is_ticked()
{
    FilesFixture f;
    QVERIFY(f.choose("QVX32K845JT"));
    QVERIFY(f.load("a.hex", hex_bytes(0x10, {0x11})));
    QVERIFY(f.load("b.hex", hex_bytes(0x200, {0x22})));
    const file_buffer &ap = f.buffers.AP_file;
    QCOMPARE(ap.buffer.at(0x10), char(0x11));
    QCOMPARE(ap.buffer.at(0x200), char(0x22));
    QCOMPARE(ap.buffer_start, 0);    // the earlier file's range (from its load address 0)
    QCOMPARE(ap.buffer_end, 0x10);   // is taken in
    QCOMPARE(ap.check_sum, 0x22);    // the sum is the last file's

    f.controls.set("cheClearAP_Buffer", -1, "Value", 1);
    QVERIFY(f.load("c.hex", hex_bytes(0x300, {0x33})));
    QCOMPARE(ap.buffer.at(0x10), char(0));
    QCOMPARE(ap.buffer.at(0x200), char(0));
    QCOMPARE(ap.buffer.at(0x300), char(0x33));
    QCOMPARE(ap.buffer_start, 0x10FFFF); // emptied; the hex view widens it by the file
}

void TestFileLoader::checksum_texts()
{
    QCOMPARE(checksum_text(0x1234), QStringLiteral("0001234H       "));
    QCOMPARE(checksum_text(0x12345678), QStringLiteral("2345678H       "));
    QCOMPARE(checksum_text(0), QStringLiteral("0000000H       "));
    QCOMPARE(checksum_text(0xABC, true), QStringLiteral("0000ABCH"));
}

QTEST_GUILESS_MAIN(TestFileLoader)
#include "test_file_loader.moc"
