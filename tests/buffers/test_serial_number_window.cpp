/*
 * Widget-level tests of the main window's auto-increase page, driven through ShownWindow. They
 * cover the page's controls and captions, ticking the program side's box to write a serial number
 * into the loaded program buffer and highlight it in the hex view, and the steps a download
 * performs after each chip. They also cover switching off when a file is loaded, and settings kept
 * between two windows that share one WindowServices. The helpers open the page, load a file whose
 * bytes are the low bytes of their addresses, and test whether every input is enabled.
 */
#include "support/shown_window.h"
#include "support/window_driver.h"
#include "window/serial_numbers_area.h"

#include <QCheckBox>
#include <QGroupBox>
#include <QRadioButton>
#include <QTabBar>
#include <QtTest>

namespace {

QString utf8(const char *text)
{
    return QString::fromUtf8(text);
}

// Opens the lower tab "自动增量".
void open_page(ShownWindow &w)
{
    // Index 4 is the page's tab. A mouse click at its centre switches pages as a user would.
    QTabBar *lower = w.window.TabStrip1();
    QTest::mouseClick(lower, Qt::LeftButton, {}, lower->tabRect(4).center());
}

HexViewBox *program_view(ShownWindow &w)
{
    // qobject_cast gives null if the registered control is not a HexViewBox.
    return qobject_cast<HexViewBox *>(w.window.controls().control("txtBuffer2"));
}

// Loads a file of `size` bytes (each the low byte of its address) at address 0.
QByteArray load_ramp(ShownWindow &w, int size)
{
    // char(i) keeps only the low byte, so the pattern repeats every 256 bytes and a written field
    // stands out against known values.
    QByteArray bytes(size, '\0');
    for (int i = 0; i < size; ++i)
        bytes[i] = char(i);
    // The dialog answer is queued before the click that asks for a file.
    w.services.dialogs.answers << w.write("prog.bin", bytes);
    w.click("comLoadFile");
    return bytes;
}

bool inputs_enabled(ShownWindow &w)
{
    // Indexes 0 to 3 are the four text boxes and 0 to 2 the three numeral-system options. The
    // result is true only if each one is enabled.
    bool all = true;
    for (int index = 0; index <= 3; ++index)
        all = all && w.window.controls().control("texAuto_Increase", index)->isEnabled();
    for (int index = 0; index <= 2; ++index)
        all = all && w.window.controls().control("optAuto_Increase", index)->isEnabled();
    return all;
}

} // namespace

class TestSerialNumberWindow : public QObject {
    Q_OBJECT
private slots:
    void the_page_and_its_controls_data();
    void the_page_and_its_controls();
    void serial_numbers_on_the_program_buffer();
    void a_download_steps_the_number();
    void a_file_load_switches_serial_numbers_off();
    void settings_are_kept_across_runs();
};

void TestSerialNumberWindow::the_page_and_its_controls_data()
{
    QTest::addColumn<QString>("container");
    QTest::addColumn<QString>("kind");
    QTest::addColumn<QString>("caption");
    auto row = [](const char *name, const char *container, const char *kind, const char *caption) {
        QTest::newRow(name) << QString::fromLatin1(container) << QString::fromLatin1(kind)
                            << utf8(caption);
    };
    // Each row's name is a control name, because the test looks the control up by
    // QTest::currentDataTag.
    row("frmAP_FileIncrease", "fraAuto_Increase", "QGroupBox", "程序文件自动增量");
    row("frmDtat_FileIncrease", "fraAuto_Increase", "QGroupBox", "数据文件自动增量");
    row("labAuto_Increase_Note_0", "fraAuto_Increase", "QLabel", "自动增量可以给 MCU 及产品编号");
    row("labAuto_Increase_Note_1", "fraAuto_Increase", "QLabel", "改变以下参数后请重新打开文件");
    // Both sides register the same controls under the prefixes Auto_Increase and
    // Data_Auto_Increase. Only the enclosing frame differs.
    for (const char *side : {"Auto_Increase", "Data_Auto_Increase"}) {
        const QByteArray prefix(side);
        const char *frame = prefix == "Auto_Increase" ? "frmAP_FileIncrease" : "frmDtat_FileIncrease";
        QTest::newRow("che" + prefix) << frame << "QCheckBox" << utf8("启用自动增量");
        const char *labels[] = {"存放地址(HEX)", "字节数", "下一个值(10进制)", "增量"};
        for (int i = 0; i <= 3; ++i) {
            QTest::newRow("lab" + prefix + "_" + QByteArray::number(i))
                << frame << "QLabel" << utf8(labels[i]);
            // A null caption marks the text boxes, whose caption is not checked.
            QTest::newRow("tex" + prefix + "_" + QByteArray::number(i)) << frame << "QLineEdit" << QString();
        }
        QTest::newRow("lab" + prefix + "_Format") << frame << "QLabel" << utf8("下一个值存储格式:");
        // Option index 0 writes HEX, 1 BCD and 2 ASCII, as the bytes written in the other tests
        // show.
        const char *systems[] = {"16进制", "十进制", "ASCII码"};
        for (int i = 0; i <= 2; ++i)
            QTest::newRow("opt" + prefix + "_" + QByteArray::number(i))
                << frame << "QRadioButton" << utf8(systems[i]);
    }
}

void TestSerialNumberWindow::the_page_and_its_controls()
{
    QFETCH(QString, container);
    QFETCH(QString, kind);
    QFETCH(QString, caption);
    ShownWindow w;
    QVERIFY(w.show());
    open_page(w);
    QVERIFY(w.window.page("fraAuto_Increase")->isVisible());
    QWidget *control = w.window.controls().control(QTest::currentDataTag());
    QVERIFY(control);
    // The parent widget is the frame the control sits in, so the row checks placement as well as
    // existence.
    QCOMPARE(control->parentWidget()->objectName(), container);
    QCOMPARE(control->metaObject()->className(), kind);
    // Index -1 is how the registry addresses a control that is not part of an indexed set.
    if (!caption.isNull())
        QCOMPARE(w.window.controls().get(QTest::currentDataTag(), -1, "Caption").toString(), caption);
    // The data side is there but never shown.
    QVERIFY(w.window.controls().control("frmAP_FileIncrease")->isVisible());
    QVERIFY(!w.window.controls().control("frmDtat_FileIncrease")->isVisible());
}

// Open a file, set the field, tick the box: the number is in the buffer and highlighted in
// the view; the inputs are locked and the settings stored. Clearing the box frees them.
void TestSerialNumberWindow::serial_numbers_on_the_program_buffer()
{
    ShownWindow w;
    QVERIFY(w.show());
    QVERIFY(choose_model(w.window, "QVX32K845JT"));
    // 0x400 bytes leave room for the field at 0x11E to 0x11F.
    const QByteArray file = load_ramp(w, 0x400);
    open_page(w);
    // As the window opens: the stored (here default) values, BCD chosen, the box clear.
    QCOMPARE(control_text(w.window, "texAuto_Increase", 0), QStringLiteral("FFFF"));
    QVERIFY(w.window.controls().get("optAuto_Increase", 1, "Value").toBool());
    QVERIFY(inputs_enabled(w));

    // The address is typed in lower case, and after ticking the box reads 11F. The address names
    // the field's last byte, so the two HEX bytes of 1234 = 0x04D2 land at 0x11E and 0x11F.
    w.type("texAuto_Increase_0", "11f");
    w.type("texAuto_Increase_1", "2");
    w.type("texAuto_Increase_2", "1234");
    QTest::mouseClick(w.window.controls().control("optAuto_Increase", 0), Qt::LeftButton);
    QTest::mouseClick(w.window.controls().control("cheAuto_Increase"), Qt::LeftButton);

    // No prompt means every check passed.
    QCOMPARE(w.services.prompter.texts(), QStringList());
    // A reference, so later checks see the state as it changes.
    const SerialNumbers &serials = w.window.serial_numbers().serial_numbers;
    QVERIFY(serials.AP_auto_increase.active);
    QCOMPARE(control_text(w.window, "texAuto_Increase", 0), QStringLiteral("11F"));
    QByteArray expected = file;
    expected[0x11E] = '\x04';
    expected[0x11F] = '\xD2';
    QCOMPARE(w.window.files().buffers.AP_file.buffer.left(0x400), expected);
    QVERIFY(!inputs_enabled(w));
    // The address is stored upper case, and the HEX option is stored as numeral_system 0.
    QCOMPARE(w.services.settings.GetSetting("Auto_Increase", "address"), QStringLiteral("11F"));
    QCOMPARE(w.services.settings.GetSetting("Auto_Increase", "numeral_system"), QStringLiteral("0"));
    // The view scrolled the field's row (11x) to its fourth row and highlights the field.
    HexViewBox *view = program_view(w);
    // The field's last byte, 0x11F, lies in 16-byte row 0x11F / 16 = 17. Scrolling to 17 - 3 = 14
    // puts that row fourth, and row 14 starts at 0xE0, which is where the view text begins.
    QCOMPARE(w.window.controls().get("vscFile", 0, "Value").toInt(), 0x11F / 16 - 3);
    QCOMPARE(view->textCursor().selectedText(), QStringLiteral("04 D2"));
    QVERIFY(view->text().startsWith(QStringLiteral("\r\n\r\n 0000E0   ")));

    // A change of a box makes the side inactive; the program view keeps its highlight while
    // the box is ticked.
    w.window.controls().set("texAuto_Increase", 3, "Text", "2");
    QVERIFY(!serials.AP_auto_increase.active);
    w.window.serial_numbers().hex_views.vscFile_Change(0);
    QCOMPARE(view->textCursor().selectedText(), QStringLiteral("04 D2"));

    // Unticking unlocks the inputs, and active stays false.
    QTest::mouseClick(w.window.controls().control("cheAuto_Increase"), Qt::LeftButton);
    QVERIFY(inputs_enabled(w));
    QVERIFY(!serials.AP_auto_increase.active);
}

// What the download does after each good chip: step, write, redraw, save, active again.
void TestSerialNumberWindow::a_download_steps_the_number()
{
    // Replays the per-chip steps by hand. record.active is set last because increase_next_value
    // steps only an active record and clears the flag.
    ShownWindow w;
    QVERIFY(w.show());
    QVERIFY(choose_model(w.window, "QVX32K845JT"));
    load_ramp(w, 0x400);
    open_page(w);
    w.type("texAuto_Increase_0", "3FF");
    w.type("texAuto_Increase_1", "2");
    // 9999 fills two BCD bytes at 0x3FE and 0x3FF exactly, so one step wraps the four-digit text
    // to 0000.
    w.type("texAuto_Increase_2", "9999");
    QTest::mouseClick(w.window.controls().control("cheAuto_Increase"), Qt::LeftButton);
    SerialNumbersArea &s = w.window.serial_numbers();
    auto_increase &record = s.serial_numbers.AP_auto_increase;
    QCOMPARE(w.window.files().buffers.AP_file.buffer.mid(0x3FE, 2), QByteArray("\x99\x99"));

    s.serial_numbers.increase_next_value(record);
    s.serial_numbers.write_auto_increase_value(record);
    // vscFile_Change(0) redraws the view, so the highlight shows the new bytes.
    s.hex_views.vscFile_Change(0);
    s.serial_numbers.save_auto_increase_settings();
    record.active = true;
    QCOMPARE(control_text(w.window, "texAuto_Increase", 2), QStringLiteral("0000")); // wrapped
    QCOMPARE(w.window.files().buffers.AP_file.buffer.mid(0x3FE, 2), QByteArray("\x00\x00", 2));
    QCOMPARE(w.services.settings.GetSetting("Auto_Increase", "next_value"), QStringLiteral("0000"));
    QCOMPARE(program_view(w)->textCursor().selectedText(), QStringLiteral("00 00"));
}

void TestSerialNumberWindow::a_file_load_switches_serial_numbers_off()
{
    ShownWindow w;
    QVERIFY(w.show());
    QVERIFY(choose_model(w.window, "QVX32K845JT"));
    load_ramp(w, 0x100);
    open_page(w);
    QTest::mouseClick(w.window.controls().control("cheAuto_Increase"), Qt::LeftButton);
    QVERIFY(w.window.serial_numbers().serial_numbers.AP_auto_increase.active);
    QVERIFY(!inputs_enabled(w));

    // A second load unticks the box, clears active, unlocks the inputs and removes the highlight.
    load_ramp(w, 0x100);
    QCOMPARE(w.window.controls().get("cheAuto_Increase", -1, "Value").toInt(), 0);
    QVERIFY(!w.window.serial_numbers().serial_numbers.AP_auto_increase.active);
    QVERIFY(inputs_enabled(w));
    QCOMPARE(program_view(w)->textCursor().selectedText(), QString());
}

void TestSerialNumberWindow::settings_are_kept_across_runs()
{
    // A single WindowServices outlives both windows, so the second window starts from the settings
    // the first one saved.
    WindowServices services;
    {
        frmMain window(services.settings, services.prompter, services.dialogs);
        ControlRegistry &r = window.controls();
        r.set("texAuto_Increase", 0, "Text", "ABCD");
        r.set("texAuto_Increase", 2, "Text", "0042");
        // Only the program side's option is changed. The data side keeps option 1, which the last
        // check expects.
        r.set("optAuto_Increase", 2, "Value", true);
        r.set("texData_Auto_Increase", 1, "Text", "4");
        window.serial_numbers().serial_numbers.save_auto_increase_settings();
    }
    frmMain window(services.settings, services.prompter, services.dialogs);
    QCOMPARE(control_text(window, "texAuto_Increase", 0), QStringLiteral("ABCD"));
    QCOMPARE(control_text(window, "texAuto_Increase", 2), QStringLiteral("0042"));
    QVERIFY(window.controls().get("optAuto_Increase", 2, "Value").toBool());
    QVERIFY(!window.controls().get("optAuto_Increase", 1, "Value").toBool());
    QCOMPARE(control_text(window, "texData_Auto_Increase", 1), QStringLiteral("4"));
    QVERIFY(window.controls().get("optData_Auto_Increase", 1, "Value").toBool());
}

QTEST_MAIN(TestSerialNumberWindow)
#include "test_serial_number_window.moc"
