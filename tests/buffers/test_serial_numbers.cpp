/*
 * Unit tests of SerialNumbers, which reads the program and data auto-increase boxes into two
 * auto_increase records and checks the field's address against the model. It also writes the
 * encoded value into the matching file buffer, locks and unlocks the inputs, steps the value, and
 * saves and loads settings. SerialFixture stands in for the window with FakeControls, keeps
 * settings in an IniSettingsStore inside a temporary folder, records prompts, and swaps the two
 * view hooks for lambdas that log their calls. The usual order is to type into the boxes, call
 * read_auto_increase_settings, then check, write or step a record. The tick handlers read the
 * boxes themselves.
 */
#include "buffers/file_buffers.h"
#include "buffers/serial_numbers.h"
#include "platform/settings_store.h"
#include "support/fake_controls.h"
#include "support/recording_ui.h"
#include "window/window_controls.h"

#include <QTemporaryDir>
#include <QtTest>

using namespace numeral_system;

namespace {

// Property names that FakeControls stores per control and index.
const QString Text = QStringLiteral("Text");
const QString Value = QStringLiteral("Value");
const QString Enabled = QStringLiteral("Enabled");

// The serial numbers over a FakeControls window and a settings store in a folder of its own,
// with the calls into the hex views recorded.
struct SerialFixture {
    // Members are built in declaration order, so dir must come before settings, and buffers before
    // serials.
    QTemporaryDir dir;
    IniSettingsStore settings{dir.path()};
    FakeControls controls;
    WindowControls named{controls};
    RecordingPrompter prompter;
    MCU_info model;
    FileBuffers buffers{model, named, prompter};
    SerialNumbers serials{buffers, model, named, prompter, settings};
    QStringList scrolled;   // set_buffer_scroll: the buffer's name
    QList<int> rows_shown;  // scroll_view_to_row: the row asked for

    SerialFixture()
    {
        // Family 1 makes AP_end (0xFFFF) the program limit. Family 2 uses the ISP range instead,
        // as address_checks shows.
        model.family = 1;
        model.AP_end = 0xFFFF;
        model.ISP_start = 0xE000;
        model.ISP_end = 0xEFFF;
        // The hooks are replaced, so no real view is needed and the tests can assert what would
        // have been scrolled.
        serials.hooks.set_buffer_scroll = [this](file_buffer &file, auto_increase &) {
            scrolled << file.name;
        };
        serials.hooks.scroll_view_to_row = [this](qint16, qint32 row) { rows_shown << row; };
        serials.load_auto_increase_settings(); // the defaults: FFFF, 8, 0000, 1, BCD
    }

    void type(const char *boxes, int index, const QString &text)
    {
        controls.set(QString::fromLatin1(boxes), index, Text, text);
    }
    QString box(const char *boxes, int index) const
    {
        return controls.get(QString::fromLatin1(boxes), index, Text).toString();
    }
    // Writes every option, so -1 clears all three, which is the no-option case.
    void choose(const char *options, int chosen)
    {
        for (int index = 0; index <= 2; ++index)
            controls.set(QString::fromLatin1(options), index, Value, index == chosen);
    }
    bool inputs_enabled(const char *boxes, const char *options) const
    {
        bool all = true;
        for (int index = 0; index <= 3; ++index)
            all = all && controls.get(QString::fromLatin1(boxes), index, Enabled).toBool();
        for (int index = 0; index <= 2; ++index)
            all = all && controls.get(QString::fromLatin1(options), index, Enabled).toBool();
        return all;
    }
    // The box's value is set before the handler is called, because switching on or off depends on
    // it.
    void tick_program_box(bool ticked)
    {
        controls.set(QStringLiteral("cheAuto_Increase"), -1, Value, ticked ? 1 : 0);
        serials.cheAuto_Increase_Click();
    }
};

} // namespace

class TestSerialNumbers : public QObject {
    Q_OBJECT
private slots:
    void address_checks_data();
    void address_checks();
    void reading_the_boxes();
    void ticking_writes_saves_and_shows_the_field();
    void a_failed_check_writes_nothing_and_keeps_the_box_ticked();
    void a_refused_write_keeps_the_field_and_names_its_side();
    void stepping_only_an_active_side();
    void the_data_side_writes_into_the_data_buffer();
    void settings_round_trip();
    void settings_defaults_and_an_unknown_numeral_system();
};

void TestSerialNumbers::address_checks_data()
{
    QTest::addColumn<bool>("program");
    QTest::addColumn<int>("family");
    QTest::addColumn<QString>("address");
    QTest::addColumn<QString>("bytes");
    QTest::addColumn<QString>("message"); // empty: passes

    // Message texts compared with the prompts.
    const QString too_high = QStringLiteral("自动增量低位地址太大");
    const QString too_low = QStringLiteral("自动增量低位地址太小或字节数太长");
    // The model: AP_end FFFF, ISP E000 to EFFF.
    QTest::newRow("family 1 at AP_end") << true << 1 << "FFFF" << "8" << "";
    QTest::newRow("family 1 one past AP_end") << true << 1 << "10000" << "8" << too_high;
    QTest::newRow("family 2 at ISP_end") << true << 2 << "EFFF" << "8" << "";
    QTest::newRow("family 2 one past ISP_end") << true << 2 << "F000" << "8" << too_high;
    QTest::newRow("field from address 0") << true << 1 << "3" << "4" << "";
    QTest::newRow("field before address 0") << true << 1 << "3" << "5" << too_low;
    QTest::newRow("not a hex address") << true << 1 << "FFFG" << "1" << too_low;
    QTest::newRow("data side at its last offset") << false << 4 << "FFF" << "2" << "";
    QTest::newRow("data side one past it") << false << 4 << "1000" << "2" << too_high;
    QTest::newRow("data side before offset 0") << false << 4 << "0" << "2" << too_low;
}

void TestSerialNumbers::address_checks()
{
    QFETCH(bool, program);
    QFETCH(int, family);
    QFETCH(QString, address);
    QFETCH(QString, bytes);
    QFETCH(QString, message);
    SerialFixture f;
    f.model.family = qint16(family);
    const char *boxes = program ? "texAuto_Increase" : "texData_Auto_Increase";
    f.type(boxes, 0, address);
    f.type(boxes, 1, bytes);
    f.serials.read_auto_increase_settings();
    auto_increase &record = program ? f.serials.AP_auto_increase : f.serials.data_auto_increase;
    // The check returns true on failure, and active is expected to be its opposite. A failure
    // shows exactly one prompt.
    QCOMPARE(f.serials.check_auto_increase_address(record), !message.isEmpty());
    QCOMPARE(record.active, message.isEmpty());
    QCOMPARE(f.prompter.texts(), message.isEmpty() ? QStringList() : QStringList(message));
    if (!message.isEmpty())
        QCOMPARE(f.prompter.shown.first().title, QString()); // the application's title
}

void TestSerialNumbers::reading_the_boxes()
{
    SerialFixture f;
    // The first read loads the defaults, so the second read shows what a bad box leaves in place.
    f.serials.read_auto_increase_settings(); // the defaults: increment 1
    // The address box is rewritten in upper case and read as hex 0x1ABC. Blanks around the next
    // value are trimmed, but its leading zeros stay.
    f.type("texAuto_Increase", 0, "1abc");
    f.type("texAuto_Increase", 1, "2.5");
    f.type("texAuto_Increase", 2, "  0042 ");
    f.type("texAuto_Increase", 3, "70000"); // beyond an Integer: the field keeps its value
    f.choose("optAuto_Increase", 2);
    f.serials.read_auto_increase_settings();
    const auto_increase &r = f.serials.AP_auto_increase;
    QCOMPARE(f.box("texAuto_Increase", 0), QStringLiteral("1ABC"));
    // The two records carry differently cased names, and the scroll hook receives these texts as
    // well.
    QCOMPARE(r.name, QStringLiteral("AP_AUTO_INCREASE"));
    QCOMPARE(r.address, 0x1ABC);
    QCOMPARE(r.bytes, qint16(2)); // a half goes to the even neighbour
    QCOMPARE(r.next_value, QStringLiteral("0042"));
    QCOMPARE(r.increment, qint16(1));
    QCOMPARE(r.format, qint16(ASCII));
    // No option chosen: the format stays.
    f.choose("optAuto_Increase", -1);
    f.serials.read_auto_increase_settings();
    QCOMPARE(r.format, qint16(ASCII));
    QCOMPARE(f.serials.data_auto_increase.name, QStringLiteral("Data_Auto_Increase"));
    QCOMPARE(f.serials.data_auto_increase.format, qint16(BCD));
}

// The defaults on a model whose limit reaches FFFF: a BCD field of 8 bytes at FFF8 to FFFF.
void TestSerialNumbers::ticking_writes_saves_and_shows_the_field()
{
    SerialFixture f;
    // The 0xAA fill and buffer_start 0x100 make the write and the scroll row visible. Eight BCD
    // bytes of 12345678 are 00 00 00 00 12 34 56 78 ending at FFFF, and the bytes on either side
    // stay AA.
    f.buffers.AP_file.buffer.fill('\xAA');
    f.buffers.AP_file.buffer_start = 0x100;
    f.type("texAuto_Increase", 2, "12345678");
    f.tick_program_box(true);
    QCOMPARE(f.prompter.texts(), QStringList());
    QCOMPARE(f.buffers.AP_file.buffer.mid(0xFFF7, 10).toHex(), QByteArray("aa0000000012345678aa"));
    QVERIFY(f.serials.AP_auto_increase.active);
    QVERIFY(!f.inputs_enabled("texAuto_Increase", "optAuto_Increase"));
    QCOMPARE(f.settings.GetSetting("Auto_Increase", "next_value"), QStringLiteral("12345678"));
    QCOMPARE(f.settings.GetSetting("Auto_Increase", "numeral_system"), QStringLiteral("1"));
    QCOMPARE(f.scrolled, QStringList("AP_FILE"));
    // Rows count from buffer_start: (0xFFFF - 0x100) / 16 = 0xFEF = 4079, minus 3 gives 4076.
    QCOMPARE(f.rows_shown, QList<int>{(0xFFFF - 0x100) / 16 - 3}); // the field's row fourth
    // Neither the range nor the checksum follows a serial number.
    QCOMPARE(f.buffers.AP_file.check_sum, 0);

    f.tick_program_box(false);
    QVERIFY(f.inputs_enabled("texAuto_Increase", "optAuto_Increase"));
    QVERIFY(!f.serials.AP_auto_increase.active);
}

void TestSerialNumbers::a_failed_check_writes_nothing_and_keeps_the_box_ticked()
{
    SerialFixture f;
    // AP_end 0x1FFF is below the default address FFFF, so the check fails. Nothing is written,
    // saved or scrolled and active stays false, yet the inputs stay locked.
    f.model.AP_end = 0x1FFF;
    f.tick_program_box(true);
    QCOMPARE(f.prompter.texts(), QStringList("自动增量低位地址太大"));
    QVERIFY(!f.serials.AP_auto_increase.active);
    QVERIFY(!f.inputs_enabled("texAuto_Increase", "optAuto_Increase"));
    QCOMPARE(f.controls.get("cheAuto_Increase", -1, Value).toInt(), 1);
    QCOMPARE(f.settings.GetSetting("Auto_Increase", "address"), QString());
    QVERIFY(f.scrolled.isEmpty() && f.rows_shown.isEmpty());
    // Every byte still 0 shows that the buffer was untouched.
    QCOMPARE(f.buffers.AP_file.buffer.count('\0'), f.buffers.AP_file.buffer.size());
}

void TestSerialNumbers::a_refused_write_keeps_the_field_and_names_its_side()
{
    SerialFixture f;
    // A one-byte HEX field at 0x10 holding 255 is written as 0xFF on ticking. Writing 256
    // afterwards is refused, the byte keeps 0xFF, and the prompt's title names the program side.
    f.type("texAuto_Increase", 0, "10");
    f.type("texAuto_Increase", 1, "1");
    f.choose("optAuto_Increase", 0);
    f.type("texAuto_Increase", 2, "255");
    f.tick_program_box(true);
    QCOMPARE(f.buffers.AP_file.buffer.at(0x10), '\xFF');
    f.type("texAuto_Increase", 2, "256");
    f.serials.read_auto_increase_settings();
    f.serials.write_auto_increase_value(f.serials.AP_auto_increase);
    QCOMPARE(f.prompter.texts(), QStringList("自动增量字节数太小"));
    QCOMPARE(f.prompter.shown.last().title, QStringLiteral("设置程序文件自动增量"));
    QCOMPARE(f.buffers.AP_file.buffer.at(0x10), '\xFF');
    QVERIFY(f.serials.AP_auto_increase.active); // a write never changes the flag

    // x is not decimal, and the data side's refusal carries its own title.
    f.type("texData_Auto_Increase", 2, "x");
    f.serials.read_auto_increase_settings();
    f.serials.write_auto_increase_value(f.serials.data_auto_increase);
    QCOMPARE(f.prompter.shown.last().text, QStringLiteral(" '下一个值' 应输入10进制数"));
    QCOMPARE(f.prompter.shown.last().title, QStringLiteral("设置数据文件自动增量"));
}

void TestSerialNumbers::stepping_only_an_active_side()
{
    SerialFixture f;
    // Before ticking, the record is inactive, so the step changes nothing.
    f.type("texAuto_Increase", 2, "41");
    f.serials.read_auto_increase_settings();
    f.serials.increase_next_value(f.serials.AP_auto_increase);
    QCOMPARE(f.box("texAuto_Increase", 2), QStringLiteral("41")); // not active: nothing

    f.tick_program_box(true);
    f.type("texAuto_Increase", 3, "2");
    // The increment is typed after ticking and still used, so stepping rereads the boxes. 41 + 2 =
    // 43, padded to 16 digits for eight BCD bytes.
    f.serials.increase_next_value(f.serials.AP_auto_increase);
    QCOMPARE(f.box("texAuto_Increase", 2), QStringLiteral("0000000000000043"));
    QCOMPARE(f.serials.AP_auto_increase.next_value, QStringLiteral("0000000000000043"));
    QCOMPARE(f.serials.AP_auto_increase.increment, qint16(2));
    QVERIFY(!f.serials.AP_auto_increase.active); // until the download sets it again
    // The download then writes the new value.
    f.serials.write_auto_increase_value(f.serials.AP_auto_increase);
    // 43 in eight BCD bytes is seven zero bytes followed by 0x43.
    QCOMPARE(f.buffers.AP_file.buffer.mid(0xFFF8, 8).toHex(), QByteArray("0000000000000043"));
}

void TestSerialNumbers::the_data_side_writes_into_the_data_buffer()
{
    SerialFixture f;
    // Family 4 with address FFF and two bytes puts BCD 77 as 00 77 at 0xFFE and 0xFFF of
    // data_file. The program buffer stays zero, and the scroll hook receives Data_File.
    f.model.family = 4;
    f.type("texData_Auto_Increase", 0, "FFF");
    f.type("texData_Auto_Increase", 1, "2");
    f.type("texData_Auto_Increase", 2, "77");
    f.controls.set("cheData_Auto_Increase", -1, Value, 1);
    f.serials.cheData_Auto_Increase_Click();
    QCOMPARE(f.prompter.texts(), QStringList());
    QCOMPARE(f.buffers.data_file.buffer.mid(0xFFE, 2).toHex(), QByteArray("0077"));
    QCOMPARE(f.buffers.AP_file.buffer.count('\0'), f.buffers.AP_file.buffer.size());
    QCOMPARE(f.scrolled, QStringList("Data_File"));
    QVERIFY(f.serials.data_auto_increase.active);
    QVERIFY(!f.inputs_enabled("texData_Auto_Increase", "optData_Auto_Increase"));
    // A change of a data box clears active.
    f.serials.texData_Auto_Increase_Change(3);
    QVERIFY(!f.serials.data_auto_increase.active);
}

void TestSerialNumbers::settings_round_trip()
{
    SerialFixture f;
    f.type("texAuto_Increase", 0, "1234");
    f.type("texAuto_Increase", 1, "3");
    f.type("texAuto_Increase", 2, "000099");
    f.type("texAuto_Increase", 3, "5");
    f.choose("optAuto_Increase", 2);
    f.type("texData_Auto_Increase", 0, "100");
    f.type("texData_Auto_Increase", 1, "2");
    f.type("texData_Auto_Increase", 2, "7");
    f.type("texData_Auto_Increase", 3, "1");
    f.choose("optData_Auto_Increase", 0);
    f.serials.save_auto_increase_settings();

    // A second SerialNumbers over fresh controls and buffers, but the same store, shows that
    // loading restores every box and option.
    FakeControls window;
    WindowControls named{window};
    FileBuffers buffers{f.model, named, f.prompter};
    SerialNumbers restored{buffers, f.model, named, f.prompter, f.settings};
    restored.load_auto_increase_settings();
    const QStringList program = {"1234", "3", "000099", "5"};
    const QStringList data = {"100", "2", "7", "1"};
    for (int index = 0; index <= 3; ++index) {
        QCOMPARE(window.get("texAuto_Increase", index, Text).toString(), program.at(index));
        QCOMPARE(window.get("texData_Auto_Increase", index, Text).toString(), data.at(index));
    }
    QCOMPARE(window.get("optAuto_Increase", 2, Value).toBool(), true);
    QCOMPARE(window.get("optData_Auto_Increase", 0, Value).toBool(), true);
    // Option 0 is stored as numeral_system 0.
    QCOMPARE(f.settings.GetSetting("Data_Auto_Increase", "numeral_system"), QStringLiteral("0"));
}

void TestSerialNumbers::settings_defaults_and_an_unknown_numeral_system()
{
    SerialFixture f; // loaded from an empty store
    const QStringList defaults = {"FFFF", "8", "0000", "1"};
    for (int index = 0; index <= 3; ++index)
        QCOMPARE(f.box("texData_Auto_Increase", index), defaults.at(index));
    QCOMPARE(f.controls.get("optAuto_Increase", 1, Value).toBool(), true);

    // An unknown stored value, 7, selects option 0 and leaves option 1 unwritten.
    f.settings.SaveSetting("Auto_Increase", "numeral_system", "7");
    FakeControls window;
    WindowControls named{window};
    SerialNumbers restored{f.buffers, f.model, named, f.prompter, f.settings};
    restored.load_auto_increase_settings();
    QCOMPARE(window.get("optAuto_Increase", 0, Value).toBool(), true);
    QVERIFY(!window.written("optAuto_Increase", 1));
    // No option chosen: nothing is stored for the numeral system.
    f.choose("optData_Auto_Increase", -1);
    f.serials.save_auto_increase_settings();
    // The third argument is the value used for a missing key, so "none" shows that nothing was
    // stored.
    QCOMPARE(f.settings.GetSetting("Data_Auto_Increase", "numeral_system", "none"),
             QStringLiteral("none"));
}

QTEST_MAIN(TestSerialNumbers)
#include "test_serial_numbers.moc"
