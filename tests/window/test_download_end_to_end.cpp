#include "support/download_window.h"
#include "support/stage_fixture.h"
#include "window/download_area.h"
#include "window/files_area.h"
#include "window/options_area.h"
#include "window/port_state_icon.h"

#include <QDateTime>
#include <QLineEdit>
#include <QTabBar>
#include <QTimer>
#include <QtTest>

namespace {

const QString stop_line = QStringLiteral("Operation is stop. / 操作被停止.");
const QString program_OK = QStringLiteral("Program OK / 下载 OK");

QString count_setting(DownloadWindow &w)
{
    return w.services.settings.GetSetting("Settings", "Write_OK_Count", "(none)");
}

// Runs then(n) each time the success counter counts, n from 1: right after the chip's report,
// before the serial numbers step and the countdown begins.
void on_each_count(DownloadWindow &w, std::function<void(int n)> then)
{
    auto counted = std::make_shared<int>(0);
    QObject::connect(qobject_cast<QLineEdit *>(w.window.controls().control("txtWrite_OK_Count")),
                     &QLineEdit::textChanged, &w.window,
                     [counted, then] { then(++*counted); });
}

// Ticks the program's serial number on the page "自动增量" as a user does: the field's last
// (low) byte's address, its length, the next value and the numeral system (0 HEX, 1 BCD).
void use_serial_number(DownloadWindow &w, const char *address, const char *bytes,
                       const char *next_value, int system)
{
    w.window.TabStrip1()->setCurrentIndex(4);
    w.type("texAuto_Increase_0", address);
    w.type("texAuto_Increase_1", bytes);
    w.type("texAuto_Increase_2", next_value);
    w.type("texAuto_Increase_3", "1");
    QTest::mouseClick(w.window.controls().control("optAuto_Increase", system), Qt::LeftButton);
    QTest::mouseClick(w.window.controls().control("cheAuto_Increase"), Qt::LeftButton);
}

// A family-2 chip on its line, which outlives the window attached to it.
struct Family2Line {
    FamilyProfile chip = profile_for(2);
    BootLoaderEmulator line{chip.profile};
};
struct Family2Window : Family2Line, DownloadWindow {
    bool attach() { return DownloadWindow::attach(chip, line); }
};

} // namespace

class TestDownloadEndToEnd : public QObject {
    Q_OBJECT
private slots:
    void download_data();
    void download();
    void a_file_without_data_writes_nothing_data();
    void a_file_without_data_writes_nothing();
    void Re_Download_of_three_chips_with_serial_numbers();
    void a_serial_number_at_address_0();
    void a_reload_keeps_the_serial_numbers();
    void the_file_watcher_starts_a_download();
    void close_during_a_download();
};

void TestDownloadEndToEnd::download_data()
{
    QTest::addColumn<int>("family");
    QTest::addColumn<char>("letter");
    QTest::addColumn<QList<int>>("option_elements"); // written by the option frame

    QTest::newRow("family 0") << 0 << '\0' << QList<int>{0};
    QTest::newRow("family 1: no option write") << 1 << '\0' << QList<int>{};
    QTest::newRow("family 2") << 2 << '\0' << QList<int>{1, 8};
    // Families 3 and 4 on firmware up to 3.6 get 255 in byte 3 whatever the panel says.
    QTest::newRow("family 3") << 3 << '\0' << QList<int>{2, 8, 10, 11};
    QTest::newRow("family 4, letter E") << 4 << 'E' << QList<int>{2, 8, 10, 11};
    QTest::newRow("family 4, letter F") << 4 << 'F' << QList<int>{2, 8, 10, 11};
    QTest::newRow("family 6") << 6 << '\0' << QList<int>{0, 3, 4, 8, 10, 11};
}

// A user's download: model, file, port, "Download/下载", and the chip holds the program and
// the panel's options.
void TestDownloadEndToEnd::download()
{
    QFETCH(int, family);
    QFETCH(char, letter);
    QFETCH(QList<int>, option_elements);
    const FamilyProfile chip = profile_for(family, letter);
    BootLoaderEmulator line(chip.profile);
    DownloadWindow w;
    QVERIFY(w.attach(chip, line));
    const QByteArray image = pattern(1500);
    w.open_hex(image);
    QVERIFY(w.window.files().buffers.file_loaded);

    w.click("comDownload_0");
    QCOMPARE(line.flash().left(image.size()), image);
    OptionByteEngine &engine = w.window.options().option_bytes;
    engine.calculate_option_bytes();
    std::array<qint16, 17> wanted = engine.OptionBytes[0];
    // Family 0's one option byte is the writer's, from the panel's speed choice.
    wanted[0] = family == 0 ? w.window.download().writer.get_family0_option_byte() : wanted[0];
    const ChipOptions written = line.option_bytes();
    for (int element : option_elements)
        QCOMPARE(int(written[element]), int(wanted[element]));
    QCOMPARE(line.request_frames(0x8D).isEmpty(), option_elements.isEmpty());
    QTRY_COMPARE(line.chip_state().finishes, 1); // the closing frame has no reply to wait for

    const QStringList lines = w.pane_lines();
    const int report = lines.indexOf(program_OK);
    QVERIFY2(report > 0, qPrintable(lines.join('\n')));
    QCOMPARE(lines[report + 1], QStringLiteral("Verify  OK / 校验 OK "));
    QVERIFY(lines.last().startsWith(QStringLiteral("Have already encrypt. / 已加密")));
    QVERIFY(lines[lines.size() - 2].startsWith(QStringLiteral("program times/下载时间: ")));
    QCOMPARE(control_text(w.window, "txtWrite_OK_Count"), QStringLiteral(" 1"));
    QCOMPARE(count_setting(w), QStringLiteral("1"));
    QCOMPARE(w.window.UI_state, UiState::idle);
    QVERIFY(!w.window.port_state_icon()->is_open());
    QCOMPARE(w.enabled_of({"comDownload_0", "comStop_Download"}), QStringList{"comDownload_0"});
}

void TestDownloadEndToEnd::a_file_without_data_writes_nothing_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<QByteArray>("content");
    QTest::newRow("HEX with only its end record") << "app.hex" << QByteArray(":00000001FF\r\n");
    QTest::newRow("text without records") << "app.hex" << QByteArray("S00600004844521B\r\n");
    QTest::newRow("empty binary") << "app.bin" << QByteArray();
}

// The loader refuses such a file with a word; the download then has no file to write and
// must not report a success over a chip filled with zeros.
void TestDownloadEndToEnd::a_file_without_data_writes_nothing()
{
    QFETCH(QString, name);
    QFETCH(QByteArray, content);
    Family2Window w;
    QVERIFY(w.attach());
    w.services.dialogs.answers << w.write(name, content);
    w.click("comLoadFile");
    QVERIFY(!w.window.files().buffers.file_loaded);
    QCOMPARE(w.services.prompter.texts().size(), 1);
    QVERIFY(w.services.prompter.texts().first().startsWith(
            QStringLiteral("The file holds no data for the chip; the buffer is unchanged.")));

    w.click("comDownload_0");
    QVERIFY(data_frames(w.line).isEmpty());
    QVERIFY(w.line.request_frames(0x84).isEmpty()); // not erased either
    QVERIFY(!w.pane_lines().contains(program_OK));
    QCOMPARE(w.services.prompter.texts().last(), QStringLiteral("    Please open file./请打开文件。    "));
    QCOMPARE(control_text(w.window, "txtWrite_OK_Count"), QStringLiteral("0"));
}

// A field from address 0 on widens the image's range down to it, never below: no frame may
// go out before address 0.
void TestDownloadEndToEnd::a_serial_number_at_address_0()
{
    Family2Window w;
    QVERIFY(w.attach());
    const QByteArray image = pattern(1024);
    w.open_hex(image);
    use_serial_number(w, "0007", "8", "12345678", 1);

    w.click("comDownload_0");
    QCOMPARE(data_frames(w.line).first(), QStringLiteral("00@0+128"));
    QCOMPARE(w.line.flash().left(8), QByteArray::fromHex("0000000012345678"));
    QCOMPARE(w.line.flash().mid(8, image.size() - 8), image.mid(8));
}

// "Reload the file before each download" reads the file anew, which switches the serial
// numbers off as any load does; the chip must still get its number.
void TestDownloadEndToEnd::a_reload_keeps_the_serial_numbers()
{
    Family2Window w;
    QVERIFY(w.attach());
    const QByteArray image = pattern(1024);
    w.open_hex(image);
    use_serial_number(w, "0101", "2", "5", 0);
    QTest::mouseClick(w.window.controls().control("cekReloadFile"), Qt::LeftButton);

    w.click("comDownload_0");
    QCOMPARE(w.line.flash().left(image.size()),
             QByteArray(image).replace(0x100, 2, QByteArray::fromHex("0005")));
    QCOMPARE(w.window.controls().get("cheAuto_Increase", -1, "Value").toInt(), 1);
    QCOMPARE(control_text(w.window, "texAuto_Increase_2"), QStringLiteral("000006"));
}

// Chip after chip until Stop: every chip gets the program with its own serial number, the
// counter counts each, and Stop during the countdown ends the loop.
void TestDownloadEndToEnd::Re_Download_of_three_chips_with_serial_numbers()
{
    Family2Window w;
    QVERIFY(w.attach());
    const QByteArray image = pattern(1024);
    w.open_hex(image);
    // The program's serial number: two bytes ending at 0101, hexadecimal, from 1 by 1.
    use_serial_number(w, "0101", "2", "1", 0);
    w.window.controls().set("comDalay_ReDownLoad", -1, "Text", "1"); // the shortest pause

    QList<QByteArray> flashes;
    QList<qint16> states;
    QString pane_at_stop;
    on_each_count(w, [&](int n) {
        flashes << w.line.flash().left(image.size());
        states << qint16(w.window.UI_state);
        if (n < 3) {
            w.line.power_cycle(); // the next chip
            return;
        }
        QTimer::singleShot(300, &w.window, [&] {
            pane_at_stop = control_text(w.window, "textMsg");
            w.click("comStop_Download");
        });
    });

    w.click("comDownload_1");
    QList<QByteArray> numbered; // the image with 0001, 0002, 0003 at 0100
    for (char n : {1, 2, 3})
        numbered << QByteArray(image).replace(0x100, 2, QByteArray(1, '\0') + n);
    QCOMPARE(flashes, numbered);
    QCOMPARE(states, (QList<qint16>{1, 1, 1}));
    QCOMPARE(control_text(w.window, "txtWrite_OK_Count"), QStringLiteral(" 3"));
    QCOMPARE(count_setting(w), QStringLiteral("3"));
    // The program view shows the number the next chip would get.
    QVERIFY(control_text(w.window, "txtBuffer2").contains(QStringLiteral(" 000100   00 04 ")));
    const QString countdown = QStringLiteral("After a few seconds re-connect will continue.  1");
    QVERIFY(pane_at_stop.contains(countdown)); // stopped during the pause
    QCOMPARE(w.pane_lines().last(), stop_line);
    QCOMPARE(w.window.UI_state, UiState::idle);
    QVERIFY(!w.window.operation_guard().running());
    QCOMPARE(w.enabled_of({"comDownload_1", "comStop_Download"}), QStringList{"comDownload_1"});
}

// A changed program file is reloaded and downloaded without a click.
void TestDownloadEndToEnd::the_file_watcher_starts_a_download()
{
    Family2Window w;
    QVERIFY(w.attach());
    const QString path = w.open_hex(pattern(800));
    w.window.controls().set("cekReloadFileWhileFileChange", -1, "Value", 1);
    QTest::qWait(1100); // the watcher has seen the file as it was

    const QByteArray changed = pattern(900, 3);
    QVERIFY(w.change_hex(path, changed));

    QTRY_COMPARE_WITH_TIMEOUT(control_text(w.window, "txtWrite_OK_Count"), QStringLiteral(" 1"),
                              10000);
    QCOMPARE(w.line.flash().left(changed.size()), changed);
    QTRY_VERIFY(!w.window.operation_guard().running());
    QCOMPARE(w.window.UI_state, UiState::idle);
}

// Closing the window while a chip is programmed stops the download; the window goes only
// once the run has returned, with nothing counted.
void TestDownloadEndToEnd::close_during_a_download()
{
    Family2Window w;
    QVERIFY(w.attach());
    w.open_hex(pattern(8192));
    w.line.set_reply_delay_ms(50); // data frames take a while
    auto *watch = new QTimer(&w.window);
    QList<bool> closed;
    QObject::connect(watch, &QTimer::timeout, [&] {
        if (w.line.request_frames(0x00).isEmpty())
            return;
        watch->stop();
        closed << w.window.close();
    });
    watch->start(2);

    w.click("comDownload_0");
    QCOMPARE(closed, QList<bool>{false});
    QCOMPARE(w.pane_lines().last(), stop_line); // the programming stage stopped
    QVERIFY(!w.pane_lines().contains(program_OK));
    QCOMPARE(control_text(w.window, "txtWrite_OK_Count"), QStringLiteral("0"));
    QVERIFY(!w.window.port_state_icon()->is_open());
    QVERIFY(w.window.isVisible()); // the run has just returned
    QTRY_VERIFY(!w.window.isVisible());
    QVERIFY(w.line.request_frames(0x00).size() < 8192 / 128);
}

QTEST_MAIN(TestDownloadEndToEnd)
#include "test_download_end_to_end.moc"
