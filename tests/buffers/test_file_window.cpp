/*
 * Drives the shown main window through its buttons, tabs and text boxes and checks what opening
 * and storing files does: the file dialog's title, filter and starting file, the bytes at the load
 * address, the checksum box, the frame caption, the remembered "FilePath" setting and any message
 * shown. Each test builds its own ShownWindow and queues the dialog's answer before the click that
 * opens the dialog. Results are read back through the window's controls and file buffers.
 */
#include "support/hex_records.h"
#include "support/shown_window.h"
#include "support/window_driver.h"

#include <QTabBar>
#include <QtTest>

class TestFileWindow : public QObject {
    Q_OBJECT
private slots:
    void open_a_hex_file_at_a_load_address();
    void an_ihx_file_is_read_as_hex();
    void a_file_beyond_the_chosen_model_is_reported();
    void a_project_file_goes_to_the_project_page();
    void store_a_slice_from_the_store_page();
};

// Choose the model, type the load address, open the file through the dialog: the checksum
// and the frame caption show it, and the next dialog opens on the remembered file.
void TestFileWindow::open_a_hex_file_at_a_load_address()
{
    ShownWindow w;
    QVERIFY(w.show());
    QVERIFY(choose_model(w.window, "QVX32K845JT"));
    // The start is typed in hex, so the file's record at 0x10 lands at 0x2000 + 0x10 = 0x2010, as
    // the buffer check below shows.
    w.type("txtAP_FileStart", "2000");
    const QString path = w.write("prog.hex", hex_file(hex_data(0x10, "\x12\x34")));
    w.services.dialogs.answers << path;
    w.click("comLoadFile");

    const ScriptedFileDialogs::Shown &dialog = w.services.dialogs.shown.first();
    QVERIFY(!dialog.save);
    QCOMPARE(dialog.title, QStringLiteral("Open file ( *.hex or *.bin )"));
    QCOMPARE(dialog.filter, QStringLiteral("(*.hex, *.ihx, *.bin)|*.hex;*.ihx;*.bin|(*.bin)|*.bin|All Files (*.*)|*.*"));
    // The checksum is the sum of the loaded bytes, 0x12 + 0x34 = 0x46, in eight hex digits with a
    // trailing H and padded with blanks.
    QCOMPARE(control_text(w.window, "txtFileCheckSum"), QStringLiteral("0000046H       "));
    QCOMPARE(w.window.files().buffers.AP_file.buffer.mid(0x2010, 2), QByteArray("\x12\x34"));
    QCOMPARE(w.window.controls().get("Frame7", -1, "Caption").toString(), "File Buffer: " + path);
    // The setting holds the full path of the opened file.
    QCOMPARE(w.services.settings.GetSetting("Settings", "FilePath"), path);
    QCOMPARE(w.services.prompter.texts(), QStringList());

    // Cancel: nothing changes.
    w.click("comLoadFile");
    // No answer is queued, so this second dialog is cancelled; it still opens in the loaded file's
    // folder, preset to its name.
    QCOMPARE(w.services.dialogs.shown.size(), 2);
    QCOMPARE(w.services.dialogs.shown.last().folder, QFileInfo(path).absolutePath());
    QCOMPARE(w.services.dialogs.shown.last().file_name, QStringLiteral("prog.hex"));
    QCOMPARE(w.window.files().buffers.file_path, path);
    QCOMPARE(control_text(w.window, "txtFileCheckSum"), QStringLiteral("0000046H       "));
}

// The 8051 C compiler on Linux names its Intel HEX output .ihx: the dialog lists it, and the
// content makes it HEX.
void TestFileWindow::an_ihx_file_is_read_as_hex()
{
    ShownWindow w;
    QVERIFY(w.show());
    // The file gets the .ihx name but Intel HEX records, so its bytes must land at 0x20 rather
    // than at 0 as a binary would.
    w.services.dialogs.answers << w.write("main.ihx", hex_file(hex_data(0x20, "\x56\x78")));
    w.click("comLoadFile");
    QVERIFY(w.services.dialogs.shown.first().filter.contains(QStringLiteral("*.ihx")));
    QCOMPARE(w.window.files().buffers.AP_file.buffer.mid(0x20, 2), QByteArray("\x56\x78"));
    QCOMPARE(w.services.prompter.texts(), QStringList());
}

// Right after a model is chosen, a load is checked against that model's range.
void TestFileWindow::a_file_beyond_the_chosen_model_is_reported()
{
    ShownWindow w;
    QVERIFY(w.show());
    QVERIFY(choose_model(w.window, "QVX32WN89HT")); // AP 0 to 1FFF
    // 0x2001 bytes of value 1: one byte more than the model's 0 to 1FFF holds.
    w.services.dialogs.answers << w.write("big.bin", QByteArray(0x2001, 1));
    w.click("comLoadFile");
    // Index 1 of that control array shows the chosen model's range end.
    QCOMPARE(control_text(w.window, "txtISP_reange", 1), QStringLiteral("1FFF"));
    QCOMPARE(w.services.prompter.texts(),
             QStringList(QStringLiteral("    File over the valid scope.\r\n文件超出有效空间, "
                                        "超出的部分已丢失。\r\n\r\n         按确定继续。")));
    QCOMPARE(w.services.prompter.shown.first().title, QStringLiteral("Open HEX file"));
    // The byte past the range is dropped, so the buffer keeps its zero there.
    QCOMPARE(w.window.files().buffers.AP_file.buffer.at(0x2000), char(0));
    // 2001H is the sum of all 0x2001 one-bytes read from the file, the dropped one included.
    QCOMPARE(control_text(w.window, "txtFileCheckSum"), QStringLiteral("0002001H       "));
}

void TestFileWindow::a_project_file_goes_to_the_project_page()
{
    ShownWindow w;
    QVERIFY(w.show());
    QStringList opened;
    // The hook records the path instead of opening a project, so the file's content is never
    // parsed.
    w.window.files().file_selection.hooks.open_project_file = [&opened](const QString &path) {
        opened << path;
    };
    const QString project = w.write("batch.qvx", "not read here");
    w.services.dialogs.answers << project;
    w.click("comLoadFile");
    QCOMPARE(opened, QStringList(project));
    // Opening a project switches the upper tab strip to its project page.
    QCOMPARE(w.window.TabStrip2()->tabText(w.window.TabStrip2()->currentIndex()),
             QStringLiteral("工程文件"));
    QVERIFY(w.window.page("fra_Batch_quantity")->isVisible());
    QVERIFY(!w.window.files().buffers.file_loaded);
    // A project is no program file: the reload before a download must not read it.
    QCOMPARE(w.services.settings.GetSetting("Settings", "FilePath", "(none)"), "(none)");
}

void TestFileWindow::store_a_slice_from_the_store_page()
{
    ShownWindow w;
    QVERIFY(w.show());
    QTabBar *lower = w.window.TabStrip1();
    // Tab 6 of the lower strip is the page holding the store controls, Frame9.
    QTest::mouseClick(lower, Qt::LeftButton, {}, lower->tabRect(6).center());
    QVERIFY(w.window.page("Frame9")->isVisible());
    ControlRegistry &r = w.window.controls();
    QCOMPARE(r.control("comStoreFile")->parentWidget()->objectName(), QStringLiteral("Frame9"));
    QCOMPARE(r.get("comStoreFile", -1, "Caption").toString(), QStringLiteral("Save File/存文件"));
    QCOMPARE(r.get("labStart_Address", -1, "Caption").toString(), QStringLiteral("Start Address/起始地址"));
    QCOMPARE(r.get("lab_length", -1, "Caption").toString(), QStringLiteral("length/长度(HEX)"));
    QCOMPARE(control_text(w.window, "txt_Start_Address"), QStringLiteral("0"));

    w.services.dialogs.answers << w.write("prog.bin", "\x01\x02\x03\x04\x05");
    w.click("comLoadFile");
    // An empty length keeps the store button disabled.
    w.type("txt_length", "");
    QVERIFY(!r.control("comStoreFile")->isEnabled());
    w.type("txt_Start_Address", "1");
    // Start 1 and length 3 (hex) select the file's bytes 1 to 3, 02 03 04.
    w.type("txt_length", "3");
    QVERIFY(r.control("comStoreFile")->isEnabled());
    const QString slice = w.services.folder.filePath("slice.bin");
    w.services.dialogs.answers << slice;
    w.click("comStoreFile");
    QCOMPARE(w.read(slice), QByteArray("\x02\x03\x04"));
}

QTEST_MAIN(TestFileWindow)
#include "test_file_window.moc"
