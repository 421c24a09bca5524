/*
 * Runs whole downloads through comDownload_Click against an emulated boot loader. It checks the
 * flash written, the frames received, the pane report, the beeps, the success counter and its
 * saved setting, serial-number stepping and the trail of UI states. Every run that starts, good or
 * failed, must end through the stop routine with states {1, 0}, the port closed and the guard
 * released. A click that cannot start changes no state at all. Fault lambdas spoil a run before
 * the click, and after_each_success drives Re_Download loops chip by chip.
 */
#include "emulators/boot_loader_commands.h"
#include "support/run_fixture.h"
#include "support/stage_fixture.h"

#include <QElapsedTimer>
#include <QRegularExpression>
#include <QtTest>

#include <functional>

namespace {

const QString stop_line = QStringLiteral("Operation is stop. / 操作被停止.");
const QString connect_line = QStringLiteral("We are trying to connect to your MCU ... ");
const QString erasing_line = QStringLiteral("We are erasing application flash...");
const QString program_OK = QStringLiteral("Program OK / 下载 OK");
const QString too_long = QStringLiteral("程序文件超出此 MCU 固件下载范围, 超出部分不下载。 ");

// The pane's lines with every duration "mm:ss" at a line's end and every time of day written
// as such.
QStringList lines_without_durations(const RecordingMessagePane &pane)
{
    // Built once and reused. The $ anchors it to the line's end, so only a trailing mm:ss duration
    // is replaced.
    static const QRegularExpression duration(QStringLiteral("\\d\\d:\\d\\d$"));
    QStringList lines = lines_without_times(pane);
    for (QString &line : lines)
        line.replace(duration, QStringLiteral("mm:ss"));
    return lines;
}

QString count_setting(const RunFixture &f)
{
    // The "(none)" default tells a count that was never saved apart from a saved "0".
    return f.settings.GetSetting(QStringLiteral("Settings"), QStringLiteral("Write_OK_Count"),
                                 QStringLiteral("(none)"));
}

// How a chip or the user spoils a download.
using Fault = std::function<void(BootLoaderEmulator &chip, RunFixture &f)>;

AnswerFaults answers(int AnswerFaults::*fault, int count)
{
    // The member pointer chooses which fault to set: answers(&F::drop, -1) sets only drop and
    // leaves every other field at its default.
    AnswerFaults faults;
    faults.*fault = count;
    return faults;
}

} // namespace

// Registering Fault lets a lambda travel through a QTest data column.
Q_DECLARE_METATYPE(Fault)

class TestDownloadRun : public QObject {
    Q_OBJECT
private slots:
    void download_data();
    void download();
    void failures_end_through_the_stop_routine_data();
    void failures_end_through_the_stop_routine();
    void a_line_that_goes_away_ends_the_run_at_once_data();
    void a_line_that_goes_away_ends_the_run_at_once();
    void clicks_that_start_nothing_data();
    void clicks_that_start_nothing();
    void Re_Download_steps_the_serial_numbers();
    void serial_numbers_left_as_they_are_data();
    void serial_numbers_left_as_they_are();
    void a_serial_number_that_no_longer_fits_ends_Re_Download();
    void Re_Download_plans_every_chip_and_warns_once();
    void a_file_cut_short_is_no_bare_Program_OK();
    void a_click_as_the_buttons_come_back_starts();
    void Stop_during_the_countdown_ends_the_loop_data();
    void Stop_during_the_countdown_ends_the_loop();
    void connect_and_erase_data();
    void connect_and_erase();
    void clearing_the_counter_data();
    void clearing_the_counter();
};

void TestDownloadRun::download_data()
{
    QTest::addColumn<int>("family");
    QTest::addColumn<int>("version"); // the firmware's version byte; -1: the profile's
    QTest::addColumn<QString>("count_before");
    QTest::addColumn<bool>("auto_open");
    QTest::addColumn<bool>("erased");
    QTest::addColumn<QString>("count_after");

    // The counter is shown right-aligned with a leading space (" 6" becomes " 7") and saved
    // trimmed. An empty count ("") is treated as zero and gives " 1".
    QTest::newRow("family 2, firmware 3.6") << 2 << -1 << "0" << true << true << " 1";
    // The erase is sent only for firmware above 0x02: 0x03 is erased, while 0x02 and 0x00 are not.
    QTest::newRow("family 2, firmware 0.3: erased") << 2 << 0x03 << " 6" << false << true << " 7";
    QTest::newRow("family 2, firmware 0.2: not erased") << 2 << 0x02 << "0" << false << false << " 1";
    QTest::newRow("family 2, no firmware version: not erased")
            << 2 << 0x00 << "0" << false << false << " 1";
    QTest::newRow("family 1: no option write") << 1 << -1 << "" << false << true << " 1";
}

void TestDownloadRun::download()
{
    QFETCH(int, family);
    QFETCH(int, version);
    QFETCH(QString, count_before);
    QFETCH(bool, auto_open);
    QFETCH(bool, erased);
    QFETCH(QString, count_after);
    FamilyProfile chip = profile_for(family);
    // A negative version keeps the profile's own firmware version byte.
    if (version >= 0)
        chip.profile.firmware_version = quint8(version);
    BootLoaderEmulator line(chip.profile);
    RunFixture f(chip, line);
    const QByteArray image = pattern(3000);
    f.load_program(image);
    f.set_text("txtWrite_OK_Count", count_before);
    f.set_value("che_AutoOpenPort", auto_open ? 1 : 0);
    QStringList assistant_port;
    f.run.hooks.imgOpen_Click = [&](qint16 index) { assistant_port << QStringLiteral("close %1").arg(index); };
    // The state is read at the moment the hook runs, so the expected "state 0" proves the port is
    // reopened only after the window is idle.
    f.run.hooks.imgNotOpen_Click = [&](qint16 index) {
        // Reopened only once the stop routine has returned the window to idle.
        assistant_port << QStringLiteral("open %1 in state %2").arg(index).arg(int(f.UI_state));
    };

    f.run.comDownload_Click(0);
    QCOMPARE(line.flash().left(image.size()), image);
    // Counts 0x84 erase frames, one when the firmware version calls for an erase.
    QCOMPARE(line.request_frames(0x84).size(), erased ? 1 : 0);
    if (family == 1) {
        QVERIFY(line.request_frames(0x8D).isEmpty());
    } else {
        // The expected option bytes are recomputed here from the same engine the run used.
        f.engine.calculate_option_bytes();
        QCOMPARE(int(line.option_bytes()[1]), int(f.engine.OptionBytes[0][1]));
        QCOMPARE(int(line.option_bytes()[1]), 0xFD); // not the erased value
    }
    QTRY_COMPARE(line.chip_state().finishes, 1); // the closing frame has no reply to wait for

    const QStringList lines = lines_without_durations(f.pane);
    QCOMPARE(lines.first(), connect_line);
    QCOMPARE(lines.contains(erasing_line), erased);
    QStringList report{program_OK, "Verify  OK / 校验 OK "};
    if (erased)
        report << "erase times/擦除时间 :  mm:ss";
    report << "program times/下载时间: mm:ss" << "Have already encrypt. / 已加密";
    // The report's last lines must match this list in order; the erase time appears only when an
    // erase was sent.
    QCOMPARE(lines.mid(lines.size() - report.size()), report);

    QCOMPARE(f.text("txtWrite_OK_Count"), count_after);
    QCOMPARE(count_setting(f), count_after.trimmed());
    QCOMPARE(f.beeper.count, 1);
    QCOMPARE(f.ui_states, (QList<qint16>{1, 0}));
    QVERIFY(f.flags.stop_download); // ended through the stop routine
    QVERIFY(!f.link.is_open());
    QVERIFY(!f.guard.running());
    QStringList expected_port{"close 0"};
    // The assistant port is reopened only when che_AutoOpenPort is ticked; it is always closed
    // first.
    if (auto_open)
        expected_port << "open 0 in state 0";
    QCOMPARE(assistant_port, expected_port);
}

void TestDownloadRun::failures_end_through_the_stop_routine_data()
{
    QTest::addColumn<int>("family");
    QTest::addColumn<Fault>("fault");
    // Each fault row gives how many erase frames reached the chip and how the pane's last line
    // must begin.
    QTest::addColumn<int>("erases");      // erase frames the chip received
    QTest::addColumn<QString>("last_line"); // its start
    using F = AnswerFaults;

    QTest::newRow("no answer, then Stop") << 2 << Fault([](BootLoaderEmulator &chip, RunFixture &f) {
        chip.set_silent(true);
        f.press_stop_after(300);
    }) << 0 << stop_line;
    QTest::newRow("another model on the line") << 2 << Fault([](BootLoaderEmulator &, RunFixture &f) {
        f.select_model(QStringLiteral("QVX32K81JT+"));
    }) << 0 << "MCU Type is wrong. / MCU 型号错, 请重选";
    QTest::newRow("replies without the header the status frame announced")
            << 6 << Fault([](BootLoaderEmulator &chip, RunFixture &f) {
                   chip.omit_header(true);
                   f.set_highest_rate(QStringLiteral("1200"));
               }) << 0 << "Handshake is failed. / 握手失败";
    QTest::newRow("nothing to write: fails before the erase")
            << 2 << Fault([](BootLoaderEmulator &, RunFixture &f) {
                   // A start of empty_range_start with an end of 0 leaves nothing to write, so the
                   // run fails before erasing.
                   f.buffers.AP_file.buffer_start = empty_range_start;
                   f.buffers.AP_file.buffer_end = 0;
               }) << 0 << "The program range is empty. / 下载范围内没有程序数据 (End: ";
    QTest::newRow("erase never acknowledged") << 2 << Fault([](BootLoaderEmulator &chip, RunFixture &f) {
        chip.set_answer_faults(0x84, answers(&F::drop, -1));
        // The short timeout keeps the case quick. The three erase frames expected show the erase
        // is tried three times before the run gives up.
        f.link.erase_timeout_ms = 300;
    }) << 3 << "Try to use the lower baud. / 请尝试用稍低的波特率下载。";
    QTest::newRow("Stop during the erase") << 2 << Fault([](BootLoaderEmulator &chip, RunFixture &f) {
        chip.set_answer_faults(0x84, answers(&F::drop, -1));
        f.press_stop_once_sent(chip, 0x84);
    }) << 1 << stop_line;
    QTest::newRow("Stop in the pause after the last page, no options to write")
            << 1 << Fault([](BootLoaderEmulator &chip, RunFixture &f) {
                   f.set_highest_rate(QStringLiteral("1200")); // a pause of a second
                   // Parented to f.timers so it is deleted with the fixture. It polls every 2 ms
                   // until the last 100 bytes match the image, then presses Stop 200 ms later,
                   // inside the one-second pause.
                   auto *watch = new QTimer(&f.timers);
                   QObject::connect(watch, &QTimer::timeout, [&chip, &f, watch] {
                       // The program's last bytes are in (the serial number changes
                       // its first ones).
                       if (chip.flash().mid(2900, 100) != pattern(3000).mid(2900))
                           return;
                       watch->stop();
                       f.press_stop_after(200);
                   });
                   watch->start(2);
               }) << 1 << stop_line;
    QTest::newRow("data acknowledged with a wrong sum six times")
            << 2 << Fault([](BootLoaderEmulator &chip, RunFixture &) {
                   // One bad sum on a data frame and five on re-sent pages make the six bad
                   // acknowledgements of the row's name.
                   chip.set_answer_faults(0x00, answers(&F::bad_payload, 1));
                   chip.set_answer_faults(0x30, answers(&F::bad_payload, 5));
               }) << 1 << "Try to use the lower baud. / 请尝试用稍低的波特率下载。";
    QTest::newRow("option write answered 81, then Stop")
            << 4 << Fault([](BootLoaderEmulator &chip, RunFixture &f) {
                   // With refuse at -1, every option write is answered 81, so only the Stop
                   // pressed after the first write ends the run.
                   chip.set_answer_faults(0x8D, answers(&F::refuse, -1));
                   f.press_stop_once_sent(chip, 0x8D);
               }) << 1 << stop_line;
    QTest::newRow("option write answered 81 for ever")
            << 4 << Fault([](BootLoaderEmulator &chip, RunFixture &) {
                   chip.set_answer_faults(0x8D, answers(&F::refuse, -1));
               }) << 1 << "Config option are error! / 设置选项失败。";
    QTest::newRow("option bytes read back differing")
            << 2 << Fault([](BootLoaderEmulator &chip, RunFixture &) {
                   // This handler accepts the write without storing it, so the read-back differs.
                   chip.set_command_handler(0x8D, option_write_ignoring());
               }) << 1 << "Config option are error! / 设置选项失败。";
}

void TestDownloadRun::failures_end_through_the_stop_routine()
{
    QFETCH(int, family);
    QFETCH(Fault, fault);
    const FamilyProfile chip = profile_for(family);
    BootLoaderEmulator line(chip.profile);
    RunFixture f(chip, line);
    f.load_program(pattern(3000));
    // A serial number at 0100, two bytes long, next value 5, in hex. The unchanged "5" checked
    // later proves that a failed run never steps it.
    f.use_serial_number(QStringLiteral("0100"), 2, QStringLiteral("5"), numeral_system::HEX);
    fault(line, f);

    f.run.comDownload_Click(0);
    QTEST(int(line.request_frames(0x84).size()), "erases");
    QFETCH(QString, last_line);
    QVERIFY2(f.pane.lines().last().startsWith(last_line), qPrintable(f.pane.lines().last()));
    QVERIFY(!f.pane.lines().contains(program_OK));
    // No closing frame reached the chip, so finishes stays 0.
    QCOMPARE(line.chip_state().finishes, 0);
    QCOMPARE(f.text("txtWrite_OK_Count"), QStringLiteral("0"));
    QCOMPARE(count_setting(f), QStringLiteral("(none)"));
    QCOMPARE(f.controls.get("texAuto_Increase", 2, "Text").toString(), QStringLiteral("5"));
    // No view is redrawn when no chip was programmed.
    QVERIFY(f.views_redrawn.isEmpty());
    QCOMPARE(f.ui_states, (QList<qint16>{1, 0}));
    QVERIFY(f.flags.stop_download);
    QVERIFY(!f.link.is_open());
    QVERIFY(!f.guard.running());
}

void TestDownloadRun::a_line_that_goes_away_ends_the_run_at_once_data()
{
    QTest::addColumn<int>("family");
    QTest::addColumn<int>("cmd");   // the frame after which the adapter is unplugged
    QTest::addColumn<int>("count"); // the how-manieth
    QTest::newRow("during the erase") << 2 << 0x84 << 1;
    QTest::newRow("during programming") << 2 << 0x00 << 3;
    QTest::newRow("during a re-sent page") << 2 << 0x30 << 1;
    QTest::newRow("during the option write, the image written") << 4 << 0x8D << 1;
}

// The adapter is unplugged mid-run: the pane names the device and the system's reason, and the
// run ends through the stop routine at once, without waiting or trying again on the gone port.
void TestDownloadRun::a_line_that_goes_away_ends_the_run_at_once()
{
    QFETCH(int, family);
    QFETCH(int, cmd);
    QFETCH(int, count);
    const FamilyProfile chip = profile_for(family);
    BootLoaderEmulator line(chip.profile);
    RunFixture f(chip, line);
    f.load_program(pattern(3000));
    // A bad sum on the first data frame forces a page to be re-sent, so a 0x30 frame exists for
    // the line to vanish after.
    if (cmd == 0x30)
        line.set_answer_faults(0x00, answers(&AnswerFaults::bad_payload, 1));
    // The adapter disappears right after the count-th frame with this command byte.
    line.vanish_when_sent(quint8(cmd), count);
    QElapsedTimer since_gone;
    auto *watch = new QTimer(&f.timers);
    // Polled every millisecond while the run spins the event loop, so since_gone starts within a
    // tick of the frame that removed the line.
    QObject::connect(watch, &QTimer::timeout, [&] {
        if (line.request_frames(quint8(cmd)).size() < count)
            return;
        watch->stop();
        since_gone.start();
    });
    watch->start(1);

    f.run.comDownload_Click(0);
    QVERIFY(since_gone.isValid());
    // Under a second from the loss to the return shows the run neither waited for a timeout nor
    // retried on the gone port.
    QVERIFY2(since_gone.elapsed() < 1000, qPrintable(QString::number(since_gone.elapsed())));
    const QStringList lines = f.pane.lines();
    // Counted from the end: the port failure line, then the device path and the system's reason,
    // then one more line.
    QCOMPARE(lines.at(lines.size() - 3), QStringLiteral("The COM port failed! / 串口出错!"));
    QVERIFY2(lines.at(lines.size() - 2).startsWith(line.slave_path() + QStringLiteral(": ")),
             qPrintable(lines.at(lines.size() - 2)));
    QVERIFY(!lines.contains(stop_line));
    QVERIFY(!lines.contains(program_OK));
    QVERIFY(!f.pane.content.contains(QStringLiteral("Try to use the lower baud")));
    QVERIFY(!f.pane.content.contains(QStringLiteral("Config option are error!")));
    QCOMPARE(f.beeper.count, 3); // for the failure, none for a stop
    QCOMPARE(f.text("txtWrite_OK_Count"), QStringLiteral("0"));
    QCOMPARE(f.ui_states, (QList<qint16>{1, 0}));
    QVERIFY(f.flags.stop_download);
    QVERIFY(!f.link.is_open());
    QVERIFY(!f.guard.running());
}

void TestDownloadRun::clicks_that_start_nothing_data()
{
    QTest::addColumn<Fault>("setup");
    QTest::addColumn<QStringList>("prompts");
    QTest::addColumn<int>("assistant_closed"); // imgOpen_Click calls

    // The three file checks close the assistant port once before giving up. The busy case closes
    // nothing, so the guard is checked before the port.
    QTest::newRow("no file loaded") << Fault([](BootLoaderEmulator &, RunFixture &f) {
        f.buffers.file_loaded = false;
    }) << QStringList{"    Please open file./请打开文件。    "} << 1;
    QTest::newRow("the reload finds no file") << Fault([](BootLoaderEmulator &, RunFixture &f) {
        const QString gone = f.dir.filePath(QStringLiteral("gone.hex"));
        f.settings.SaveSetting(QStringLiteral("Settings"), QStringLiteral("FilePath"), gone);
        f.buffers.file_path = gone;
        f.set_value(QStringLiteral("cekReloadFile"), 1);
    }) << QStringList{"Can not find the file./找不到文件"} << 1;
    QTest::newRow("the program file is gone, a data file was opened last")
            << Fault([](BootLoaderEmulator &, RunFixture &f) {
                   f.settings.SaveSetting(QStringLiteral("Settings"), QStringLiteral("FilePath"),
                                          f.dir.filePath(QStringLiteral("gone.hex")));
                   QFile data(f.dir.filePath(QStringLiteral("data.bin")));
                   // A real two-byte data file exists. The reload still reports the missing file,
                   // because it goes by the saved FilePath and not by the data file opened last.
                   QVERIFY(data.open(QIODevice::WriteOnly) && data.write("\x11\x22") == 2);
                   f.buffers.file_path = data.fileName();
                   f.set_value(QStringLiteral("cekReloadFile"), 1);
               }) << QStringList{"Can not find the file./找不到文件"} << 1;
    QTest::newRow("another operation runs") << Fault([](BootLoaderEmulator &, RunFixture &f) {
        QVERIFY(f.guard.try_begin());
    }) << QStringList() << 0;
}

void TestDownloadRun::clicks_that_start_nothing()
{
    QFETCH(Fault, setup);
    QFETCH(QStringList, prompts);
    const FamilyProfile chip = profile_for(2);
    BootLoaderEmulator line(chip.profile);
    RunFixture f(chip, line);
    f.load_program(pattern(3000));
    int assistant_closed = 0;
    f.run.hooks.imgOpen_Click = [&](qint16) { ++assistant_closed; };
    setup(line, f);

    f.run.comDownload_Click(0);
    const QStringList shown = f.prompter.texts();
    QCOMPARE(shown.mid(0, prompts.size()), prompts); // the loader may say more
    QCOMPARE(shown.isEmpty(), prompts.isEmpty());
    QTEST(assistant_closed, "assistant_closed");
    // A click that starts nothing sends no byte, changes no state and writes nothing to the pane.
    QVERIFY(line.received_bytes().isEmpty());
    QVERIFY(f.ui_states.isEmpty());
    QVERIFY(!f.flags.stop_download); // no stop routine
    QVERIFY(f.pane.content.isEmpty());
    QCOMPARE(count_setting(f), QStringLiteral("(none)"));
}

void TestDownloadRun::Re_Download_steps_the_serial_numbers()
{
    const FamilyProfile chip = profile_for(2);
    BootLoaderEmulator line(chip.profile);
    RunFixture f(chip, line);
    const QByteArray image = pattern(2048);
    f.load_program(image);
    // A two-byte field whose address names its last byte, so it occupies 0x100 and 0x101 and holds
    // the value high byte first. Next value 1 writes 00 01 on the first chip.
    f.use_serial_number(QStringLiteral("0101"), 2, QStringLiteral("1"), numeral_system::HEX);
    QList<QByteArray> flashes;
    QList<bool> running;
    // After chips 1 and 2 the emulator is power-cycled as the next chip; after chip 3 Stop ends
    // the loop.
    f.after_each_success([&](int n) {
        flashes << line.flash().left(image.size());
        running << f.guard.running();
        if (n < 3)
            line.power_cycle(); // the next chip
        else
            f.stop.comStop_Download_Click();
    });

    // Argument 1 repeats the download for each new chip until Stop; the runs passing 0 download
    // only once.
    f.run.comDownload_Click(1);
    QCOMPARE(flashes.size(), 3);
    for (int n = 1; n <= 3; ++n) {
        QByteArray expected = image;
        expected[0x100] = '\0';
        expected[0x101] = char(n);
        QCOMPARE(flashes[n - 1], expected);
    }
    // The guard stays held between chips, so no other operation can start during the loop.
    QCOMPARE(running, (QList<bool>{true, true, true}));
    // Three chips took 1, 2 and 3, so the next value is 4. It is shown with six digits and saved
    // under Auto_Increase/next_value.
    QCOMPARE(f.controls.get("texAuto_Increase", 2, "Text").toString(), QStringLiteral("000004"));
    QCOMPARE(f.settings.GetSetting("Auto_Increase", "next_value"), QStringLiteral("000004"));
    QCOMPARE(f.views_redrawn, (QList<qint16>{0, 0, 0}));
    QCOMPARE(f.text("txtWrite_OK_Count"), QStringLiteral(" 3"));
    QCOMPARE(count_setting(f), QStringLiteral("3"));
    QCOMPARE(f.pane.lines().last(), stop_line);
    QCOMPARE(f.ui_states, (QList<qint16>{1, 0}));
    QVERIFY(!f.guard.running());
}

void TestDownloadRun::serial_numbers_left_as_they_are_data()
{
    QTest::addColumn<QString>("address");
    QTest::addColumn<QString>("next_value");
    QTest::addColumn<bool>("refused"); // the check of the boxes shows a message box

    // A next value of 0 is written but never stepped.
    QTest::newRow("next value 0") << "0100" << "0" << false;
    // A field the check refuses is neither written nor stepped, and the chip is downloaded.
    QTest::newRow("field past the program area") << "FFFF" << "5" << true;
}

void TestDownloadRun::serial_numbers_left_as_they_are()
{
    QFETCH(QString, address);
    QFETCH(QString, next_value);
    QFETCH(bool, refused);
    const FamilyProfile chip = profile_for(2);
    BootLoaderEmulator line(chip.profile);
    RunFixture f(chip, line);
    const QByteArray image = pattern(3000);
    f.load_program(image);
    f.use_serial_number(address, 2, next_value, numeral_system::HEX);

    f.run.comDownload_Click(0);
    // A prompt appears only when the field is refused, and the chip is programmed in both rows.
    QCOMPARE(f.prompter.texts().isEmpty(), !refused);
    QVERIFY(f.pane.lines().contains(program_OK));
    QCOMPARE(f.text("txtWrite_OK_Count"), QStringLiteral(" 1"));
    QCOMPARE(f.controls.get("texAuto_Increase", 2, "Text").toString(), next_value);
    QVERIFY(f.views_redrawn.isEmpty());
    QByteArray expected = image;
    if (!refused) { // the field ends at its low byte
        expected[0x0FF] = '\0';
        expected[0x100] = '\0';
    }
    QCOMPARE(line.flash().left(image.size()), expected);
}

void TestDownloadRun::a_serial_number_that_no_longer_fits_ends_Re_Download()
{
    // One byte in binary holds up to 255: the step after the chip that got 255 cannot be
    // written, so the buffer still holds 255 and no further chip may be given it.
    const FamilyProfile chip = profile_for(2);
    BootLoaderEmulator line(chip.profile);
    RunFixture f(chip, line);
    const QByteArray image = pattern(1024);
    f.load_program(image);
    // A one-byte field starting at 255: the first chip gets FF at 0x100, and stepping to 256 no
    // longer fits.
    f.use_serial_number(QStringLiteral("0100"), 1, QStringLiteral("255"), numeral_system::HEX);
    f.after_each_success([&](int n) {
        if (n < 3)
            line.power_cycle(); // the next chip
        else
            f.stop.comStop_Download_Click();
    });

    f.run.comDownload_Click(1);
    QCOMPARE(f.text("txtWrite_OK_Count"), QStringLiteral(" 1"));
    QByteArray expected = image;
    expected[0x100] = char(0xFF);
    QCOMPARE(line.flash().left(image.size()), expected);
    // One prompt, and only one chip programmed, before the loop ends.
    QCOMPARE(f.prompter.texts(), QStringList{QStringLiteral("自动增量字节数太小")});
    QVERIFY(!f.serials.AP_auto_increase.active); // the next download checks the field again
    QCOMPARE(f.ui_states, (QList<qint16>{1, 0}));
    QVERIFY(!f.link.is_open());
    QVERIFY(!f.guard.running());
}

void TestDownloadRun::Re_Download_plans_every_chip_and_warns_once()
{
    // Two chips of one model whose firmware accepts different Block1 areas: 5.0 ends it at
    // 12287, which a file of 13000 bytes passes; 5.1 takes it to 28671.
    FamilyProfile old_chip = profile_for(4, 'E');
    FamilyProfile new_chip = old_chip;
    new_chip.profile.firmware_version = 0x51;
    BootLoaderEmulator old_line(old_chip.profile);
    BootLoaderEmulator new_line(new_chip.profile);
    RunFixture f(old_chip, old_line);
    f.load_program(pattern(13000));
    f.set_text("comDalay_ReDownLoad", "1"); // the next chip is on the line before the pause ends
    QStringList panes; // each chip's, as its pause begins
    // Chips go old, new, old. After chip n, chip n is power-cycled and the port moves to chips[n],
    // the next one, while the pause runs.
    const QList<BootLoaderEmulator *> chips{&old_line, &new_line, &old_line};
    f.after_each_success([&](int n) {
        panes << f.pane.content;
        chips[n - 1]->power_cycle();
        if (n == chips.size())
            f.stop.comStop_Download_Click();
        else
            f.use_port(chips[n]->slave_path());
    });

    f.run.comDownload_Click(1);
    QCOMPARE(panes.size(), 3);
    QList<int> warnings;
    for (const QString &pane : std::as_const(panes))
        warnings << int(pane.count(too_long));
    // 13000 bytes passes the 5.0 chip's limit of 12287, so only the first pane warns. The 5.1 chip
    // has no need to warn, and the third chip, old again, is not warned a second time.
    QCOMPARE(warnings, (QList<int>{1, 0, 0}));
    // The warning sits after a blank line and ends its own line.
    QVERIFY(panes[0].contains(QStringLiteral("\r\n\r\n") + too_long + QStringLiteral("\r\n")));
    // Each chip's erase is planned for its own firmware.
    const QList<RequestFrame> old_erases = old_line.request_frames(0x84);
    const QList<RequestFrame> new_erases = new_line.request_frames(0x84);
    QCOMPARE(old_erases.size(), 2);
    QCOMPARE(new_erases.size(), 1);
    // The two old-firmware erases carry identical bodies, and the new chip's erase differs, so
    // each erase follows its own chip's plan.
    QCOMPARE(old_erases[1].body, old_erases[0].body);
    QVERIFY(new_erases[0].body != old_erases[0].body);
    QCOMPARE(f.text("txtWrite_OK_Count"), QStringLiteral(" 3"));
}

// Stop during programming: the stage still beeps twice before the run returns. The window
// takes commands again only after that, so the click the user makes at once starts.
void TestDownloadRun::a_click_as_the_buttons_come_back_starts()
{
    const FamilyProfile chip = profile_for(2);
    BootLoaderEmulator line(chip.profile);
    RunFixture f(chip, line);
    f.load_program(pattern(3000));
    f.press_stop_once_sent(line, 0x00);
    bool clicked = false;
    bool running_at_idle = true;
    // Wraps the fixture's state setter. On the first switch to idle it records whether the guard
    // is still held, then queues a second click with a zero timer so it runs from the event loop
    // after this call returns.
    f.stop.hooks.set_ui_state = [&](UiState state) {
        f.set_ui_state(state);
        if (state != UiState::idle || clicked)
            return;
        clicked = true;
        running_at_idle = f.guard.running();
        QTimer::singleShot(0, [&] {
            line.power_cycle(); // the user resets the chip and clicks Download again
            f.run.comDownload_Click(0);
        });
    };

    f.run.comDownload_Click(0);
    QVERIFY(clicked);
    QVERIFY(!running_at_idle);
    QTRY_COMPARE(line.chip_state().finishes, 1); // the second click downloaded the chip
    QCOMPARE(f.pane.lines().count(program_OK), 1);
    QVERIFY(!f.guard.running());
}

// A letter-"E" chip on firmware above 5.0 takes a small model's program up to 24063 only: a
// 30 KB file is written up to there, and the report says in both languages that it was not
// written whole.
void TestDownloadRun::a_file_cut_short_is_no_bare_Program_OK()
{
    FamilyProfile chip = profile_for(4, 'E');
    chip.profile.firmware_version = 0x51;
    BootLoaderEmulator line(chip.profile);
    RunFixture f(chip, line);
    const QByteArray image = pattern(30 * 1024);
    f.load_program(image);

    f.run.comDownload_Click(0);
    // 0x5E00 is 24064 bytes, covering addresses 0 to 24063. The byte at 24064 must still read as
    // erased (FF).
    QCOMPARE(line.flash().left(0x5E00), image.left(0x5E00));
    QCOMPARE(line.flash().at(0x5E00), '\xFF');
    const QStringList lines = f.pane.lines();
    QVERIFY(lines.contains(QStringLiteral("Program OK (part of the file not downloaded) / 下载 OK(有一部分数据未下载)。")));
    QVERIFY(!lines.contains(program_OK));
    QCOMPARE(f.beeper.count, 2 + 1); // the cut's, then the success's
    QCOMPARE(f.text("txtWrite_OK_Count"), QStringLiteral(" 1"));
}

void TestDownloadRun::Stop_during_the_countdown_ends_the_loop_data()
{
    QTest::addColumn<QString>("pause");
    QTest::addColumn<int>("first_count"); // whole seconds, halves to the even neighbour
    QTest::newRow("3") << "3" << 3;
    QTest::newRow("2.5 counts 2") << "2.5" << 2;
    QTest::newRow("3.5 counts 4") << "3.5" << 4;
}

void TestDownloadRun::Stop_during_the_countdown_ends_the_loop()
{
    QFETCH(QString, pause);
    QFETCH(int, first_count);
    const FamilyProfile chip = profile_for(2);
    BootLoaderEmulator line(chip.profile);
    RunFixture f(chip, line);
    f.load_program(pattern(1024));
    f.set_text("comDalay_ReDownLoad", pause);
    QString report;
    QElapsedTimer since_stop;
    // Each success power-cycles the chip, then 300 ms into the countdown saves the report and
    // presses Stop.
    f.after_each_success([&](int) {
        line.power_cycle();
        QTimer::singleShot(300, [&] {
            // Everything before the first "Program succeed." block is the chip's report.
            report = f.pane.content.section(QStringLiteral("\r\n\r\nProgram succeed."), 0, 0);
            f.stop.comStop_Download_Click();
            since_stop.start();
        });
    });

    f.run.comDownload_Click(1);
    QVERIFY(since_stop.isValid());
    QVERIFY(since_stop.elapsed() < 500); // not the countdown's remaining seconds
    const QString n = QString::number(first_count);
    // The pane must end with the countdown's first number and then the stop line, so no second
    // count was printed after the Stop.
    QCOMPARE(f.pane.content,
             report + "\r\n\r\nProgram succeed. / 下载成功.\r\n\r\nAfter a few seconds re-connect will continue.  "
                     + n + "\r\n\r\nChinese:几秒钟后将继续下载下一个 MCU...  " + n + "\r\n" + stop_line);
    QVERIFY(report.endsWith(QStringLiteral("Have already encrypt. / 已加密")));
    QCOMPARE(line.chip_state().finishes, 1);
    QCOMPARE(f.ui_states, (QList<qint16>{1, 0}));
    QVERIFY(!f.link.is_open());
    QVERIFY(!f.guard.running());
}

void TestDownloadRun::connect_and_erase_data()
{
    QTest::addColumn<int>("version");
    QTest::addColumn<bool>("stop_in_erase");
    QTest::addColumn<bool>("result");
    QTest::addColumn<int>("erases");
    QTest::newRow("firmware 3.6: connected and erased") << 0x36 << false << true << 1;
    QTest::newRow("firmware 0.2: connected, no erase") << 0x02 << false << true << 0;
    // A Stop during the erase returns stopped after one erase frame.
    QTest::newRow("Stop during the erase") << 0x36 << true << false << 1;
}

void TestDownloadRun::connect_and_erase()
{
    QFETCH(int, version);
    QFETCH(bool, stop_in_erase);
    QFETCH(bool, result);
    FamilyProfile chip = profile_for(2);
    chip.profile.firmware_version = quint8(version);
    BootLoaderEmulator line(chip.profile);
    RunFixture f(chip, line);
    f.load_program(pattern(1024));
    // The pane's first line must be the connect line afterwards, so the stage clears this text
    // first.
    f.pane.content = QStringLiteral("before");
    if (stop_in_erase) {
        line.set_answer_faults(0x84, answers(&AnswerFaults::drop, -1));
        f.press_stop_once_sent(line, 0x84);
    }

    bool warned = false;
    bool erased = false;
    QCOMPARE(f.run.connect_and_erase(warned, erased),
             result ? StageOutcome::done : StageOutcome::stopped);
    QTEST(int(line.request_frames(0x84).size()), "erases");
    // The erase is sent only for firmware above 0x02, matching the full run.
    QCOMPARE(erased, version > 0x02);
    QVERIFY(!warned); // the file fits the chip
    QCOMPARE(f.pane.lines().first(), connect_line);
    // Success leaves the port open for programming; a stop closes it.
    QCOMPARE(f.link.is_open(), result); // programming goes on on the open port
    if (stop_in_erase)
        QCOMPARE(f.pane.lines().last(), stop_line);
}

void TestDownloadRun::clearing_the_counter_data()
{
    QTest::addColumn<QString>("count");
    QTest::addColumn<QList<PromptAnswer>>("answers"); // empty: nothing asked
    QTest::addColumn<QString>("shown");
    QTest::addColumn<QString>("saved");
    QTest::newRow("0 asks nothing") << "0" << QList<PromptAnswer>() << "0" << "0";
    // With No, " 5" stays as shown and is saved trimmed as "5". With Yes, the counter shows and
    // saves "0". A count of "0" asks nothing.
    QTest::newRow("No keeps the count") << " 5" << QList<PromptAnswer>{PromptAnswer::No} << " 5" << "5";
    QTest::newRow("Yes clears it") << " 5" << QList<PromptAnswer>{PromptAnswer::Yes} << "0" << "0";
}

void TestDownloadRun::clearing_the_counter()
{
    QFETCH(QString, count);
    QFETCH(QList<PromptAnswer>, answers);
    const FamilyProfile chip = profile_for(2);
    BootLoaderEmulator line(chip.profile);
    RunFixture f(chip, line);
    f.set_text("txtWrite_OK_Count", count);
    // The scripted prompter answers in order. An empty list expects no question at all, which the
    // texts check confirms.
    f.prompter.scripted = answers;

    f.run.comClear_OK_Count_Click();
    QCOMPARE(f.prompter.texts(),
             answers.isEmpty() ? QStringList() : QStringList{"您要把下载成功计数清0吗(Y/N)? "});
    if (!answers.isEmpty())
        QCOMPARE(f.prompter.shown.first().buttons, PromptButtons::YesNo);
    QTEST(f.text("txtWrite_OK_Count"), "shown");
    QTEST(count_setting(f), "saved");
}

QTEST_MAIN(TestDownloadRun)
#include "test_download_run.moc"
