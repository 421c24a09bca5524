/*
 * Drives the programmer of a StageFixture against a BootLoaderEmulator and checks what reaches the
 * emulated chip. It looks at the data frames sent, the flash contents, the pane lines, the beep
 * count, the progress bar and the partial-download note. Each slot builds an emulator from
 * chip_profile, connects the fixture, loads the program buffer and sometimes the data buffer, then
 * calls program_flash, in some cases after check_program_range. Frames are compared as
 * command@address+size strings, which frames_from builds and flash_matches parses. Answer faults
 * set on the emulator per command byte give wrong sums or delays for the retry and stop cases.
 */
#include "support/stage_fixture.h"

#include <QTimer>
#include <QtTest>

namespace {

// Builds count strings for consecutive frames from first, stepping by size. For example,
// frames_from("00", 128, 2) gives 00@128+128 and 00@256+128.
QStringList frames_from(const char *cmd, int first, int count, int size = 128)
{
    QStringList frames;
    for (int i = 0; i < count; ++i)
        frames.append(QStringLiteral("%1@%2+%3").arg(QLatin1String(cmd)).arg(first + i * size).arg(size));
    return frames;
}

// The flash holds the image wherever a data frame wrote.
bool flash_matches(const BootLoaderEmulator &chip, const QByteArray &image)
{
    // Only the ranges that data frames wrote are compared, so unwritten flash does not affect the
    // result. Overlapping frames each compare the same image bytes.
    const QByteArray flash = chip.flash();
    for (const QString &frame : data_frames(chip)) {
        // The address is the text between '@' and '+', and the count is the text after '+'.
        const int address = frame.section('@', 1).section('+', 0, 0).toInt();
        const int count = frame.section('+', 1).toInt();
        if (flash.mid(address, count) != image.mid(address, count))
            return false;
    }
    return true;
}

// Faults that give a wrong sum to the first count answers of the command they are set for.
AnswerFaults wrong_sums(int count)
{
    AnswerFaults faults;
    faults.bad_payload = count;
    return faults;
}

// Pane lines, as lines_without_times returns them, after a programming run that fails.
const QStringList failure_lines = {
    "Programming.../ 正在下载... ( Begin: hh:mm:ss )",
    "Program is failure. / 下载失败 (End: hh:mm:ss)",
    "Try to use the lower baud. / 请尝试用稍低的波特率下载。",
};

// Lines that report a cut to N kilobytes, blank lines included. They follow the begin line in the
// pane.
QStringList cut_lines(int N)
{
    return {"Enable " + QString::number(N)
                    + "K file size for this Version firmware, your file is longer: the part "
                      "beyond is not downloaded.",
            "",
            "Chinese:此版本固件最多可编程 " + QString::number(N) + "K, 您的文件已超长，",
            "        超长部分不下载。", ""};
}

} // namespace

// Each _data slot fills the table for the slot of the same name without the suffix.
class TestRangeProgrammer : public QObject {
    Q_OBJECT
private slots:
    void pages_and_frames_data();
    void pages_and_frames();
    void firmware_limits_data();
    void firmware_limits();
    void partial_note_describes_the_last_download();
    void bytes_left_out_are_told_data();
    void bytes_left_out_are_told();
    void composite_image_of_program_and_data();
    void empty_range_fails_before_anything_is_sent_data();
    void empty_range_fails_before_anything_is_sent();
    void retries_data();
    void retries();
    void stop_while_a_page_is_sent();
};

void TestRangeProgrammer::pages_and_frames_data()
{
    QTest::addColumn<int>("family");
    QTest::addColumn<QString>("model");
    QTest::addColumn<int>("first"); // the program buffer's used range
    QTest::addColumn<int>("last");
    QTest::addColumn<QStringList>("frames");
    QTest::addColumn<QList<int>>("bar"); // minimum, maximum and value at the end
    QTest::addColumn<QString>("kbytes");

    // Family 0 writes five frames, 0..639, for a 100-byte file. The bar runs 0..128 and the
    // caption shows 640 / 1024 = .625K.
    QTest::newRow("family 0: a short file still writes five pages up to 639")
            << 0 << "QVX32K83JT" << 0 << 99 << frames_from("00", 0, 5)
            << QList<int>{0, 128, 128} << ".625K";
    // Family 2 writes eight frames, the range 0..1023, which is 1024 bytes and shown as 1.000K.
    QTest::newRow("family 2: a short file writes two pages up to 1023")
            << 2 << "QVX32K86JK" << 0 << 99 << frames_from("00", 0, 8)
            << QList<int>{0, 512, 512} << "1.000K";
    // Starting at 100, the first frame covers 100..227 and the next begins at the frame boundary
    // 128, so the two overlap. The caption is (1024 - 100) / 1024 = .902K.
    QTest::newRow("a page starting off a frame boundary overlaps")
            << 2 << "QVX32K86JK" << 100 << 600
            << (QStringList{"00@100+128"} + frames_from("00", 128, 7))
            << QList<int>{100, 1024, 1024} << ".902K";
    QTest::newRow("a range within one page")
            << 2 << "QVX32K86JK" << 1024 << 1100 << frames_from("00", 1024, 4)
            << QList<int>{1024, 1536, 1536} << ".500K";
    // No frame is sent, yet the bar reaches its maximum and the caption counts the 512 bytes.
    QTest::newRow("QVX32K88JT+: one page from 2048 counts as written")
            << 2 << "QVX32K88JT+" << 2048 << 2100 << QStringList()
            << QList<int>{2048, 2560, 2560} << ".500K";
    // Above 32767 the bar counts 256-byte units: from 32768 / 256 = 128 to 33280 / 256 = 130.
    QTest::newRow("QVX32K88JT+: one page above 32767 is written, the bar in 256-byte units")
            << 2 << "QVX32K88JT+" << 32768 << 32800 << frames_from("00", 32768, 4)
            << QList<int>{128, 130, 130} << ".500K";
    // The first frame starts at 61000, and the next three are aligned from 61056. The last frame,
    // 61312..61439, ends at the model's ISP_end. The bar runs from 61000 / 256 = 238 (rounded
    // down) to 61440 / 256 = 240, and 440 bytes show as .430K.
    QTest::newRow("family 6 writes up to the model's ISP_end")
            << 6 << "QVX46G773" << 61000 << 61439
            << QStringList{"00@61000+128", "00@61056+128", "00@61184+128", "00@61312+128"}
            << QList<int>{238, 240, 240} << ".430K";
}

void TestRangeProgrammer::pages_and_frames()
{
    QFETCH(int, family);
    QFETCH(QString, model);
    QFETCH(int, first);
    QFETCH(int, last);
    QFETCH(QStringList, frames);
    QFETCH(QList<int>, bar);
    QFETCH(QString, kbytes);
    BootLoaderEmulator chip(chip_profile(family, 'C', 0x36));
    StageFixture f(family, model);
    QVERIFY(f.connect_to(chip));
    // The pattern bytes go at first..last in the fixture's program buffer.
    f.load_program(first, pattern(last - first + 1));

    // The range must be accepted before program_flash runs.
    QVERIFY(f.programmer.check_program_range());
    QCOMPARE(f.programmer.program_flash(), StageOutcome::done);
    QCOMPARE(data_frames(chip), frames);
    QVERIFY(flash_matches(chip, f.files.AP_file.buffer));
    // A full write adds only the begin line, with no beeps and no partial note.
    QCOMPARE(lines_without_times(f.pane), QStringList{"Programming.../ 正在下载... ( Begin: hh:mm:ss )"});
    QCOMPARE(f.beeper.count, 0);
    QCOMPARE(f.state.partial_note, QString());
    QVERIFY(f.state.program_start_time.isValid());
    const auto bar_property = [&](const char *property) {
        return f.controls.get("ProgressBar1", -1, property).toInt();
    };
    // Min, Max and Value are read through the fixture's control table.
    QCOMPARE((QList<int>{bar_property("Min"), bar_property("Max"), bar_property("Value")}), bar);
    QCOMPARE(f.controls.get("ProgressBar1", -1, "Visible"), QVariant(true));
    QCOMPARE(f.controls.get("labKbyte", -1, "Caption").toString(), kbytes);
}

void TestRangeProgrammer::firmware_limits_data()
{
    QTest::addColumn<int>("family");
    QTest::addColumn<QString>("model");
    QTest::addColumn<char>("revision");
    QTest::addColumn<int>("version");
    QTest::addColumn<int>("ISP_size"); // 0: the status frame did not carry it
    QTest::addColumn<int>("last");     // the file's last address
    QTest::addColumn<int>("end");      // the last address written
    QTest::addColumn<int>("N");        // kilobytes in the cut lines; 0: not cut

    // The cut is reported in whole kilobytes of end + 1. For example, 13312 / 1024 = 13, and in
    // the small-model row 24064 / 1024 gives 23.
    QTest::newRow("family 2, 2 KB boot area: cut at 13311")
            << 2 << "QVX32K86JK" << 'C' << 0x36 << 2048 << 14000 << 13311 << 13;
    QTest::newRow("family 2, boot size from the firmware version")
            << 2 << "QVX32K86JK" << 'C' << 0x25 << 0 << 14000 << 13311 << 13;
    // When the file is not cut, the write ends at 14335, the end of the page holding 14000. The
    // within-limit row likewise runs on to 28159.
    QTest::newRow("family 2, 1 KB boot area: not cut")
            << 2 << "QVX32K86JK" << 'C' << 0x36 << 1024 << 14000 << 14335 << 0;
    QTest::newRow("family 3, firmware 3.6: cut at 5119")
            << 3 << "QVX49K8789" << 'D' << 0x36 << 1024 << 6000 << 5119 << 5;
    QTest::newRow("family 4, firmware 5.0: cut at 12287")
            << 4 << "QVX49K8175" << 'E' << 0x50 << 1024 << 13000 << 12287 << 12;
    QTest::newRow("family 4, firmware 5.1, small model: cut at 24063")
            << 4 << "QVX49K8175" << 'E' << 0x51 << 1024 << 25000 << 24063 << 23;
    QTest::newRow("family 4, firmware 5.1, large model: cut at 28671")
            << 4 << "QVX49K8145" << 'F' << 0x51 << 1024 << 29000 << 28671 << 28;
    QTest::newRow("family 4, firmware 5.1, within the limit")
            << 4 << "QVX49K8145" << 'F' << 0x51 << 1024 << 28000 << 28159 << 0;
}

void TestRangeProgrammer::firmware_limits()
{
    QFETCH(int, family);
    QFETCH(QString, model);
    QFETCH(char, revision);
    QFETCH(int, version);
    QFETCH(int, ISP_size);
    QFETCH(int, last);
    QFETCH(int, end);
    QFETCH(int, N);
    BootLoaderEmulator chip(chip_profile(family, revision, quint8(version)));
    StageFixture f(family, model);
    // Sets what the status frame tells the fixture. ISP_size 0 leaves the boot size to the
    // firmware version, as in the second row.
    f.chip_reports(QString(QLatin1Char(revision)), quint8(version), qint16(ISP_size));
    QVERIFY(f.connect_to(chip));
    f.load_program(0, pattern(last + 1));

    QCOMPARE(f.programmer.program_flash(), StageOutcome::done);
    const QStringList frames = data_frames(chip);
    // The last frame is the 128 bytes ending exactly at end.
    QCOMPARE(frames.last(), QStringLiteral("00@%1+128").arg(end - 127));
    QVERIFY(flash_matches(chip, f.files.AP_file.buffer));
    QCOMPARE(chip.flash().at(end + 1), '\xFF'); // nothing written beyond
    const QStringList programming{"Programming.../ 正在下载... ( Begin: hh:mm:ss )"};
    if (N == 0) {
        QCOMPARE(lines_without_times(f.pane), programming);
        QCOMPARE(f.beeper.count, 0);
        QCOMPARE(f.state.partial_note, QString());
    } else {
        // A cut adds the cut lines, two beeps and the note.
        QCOMPARE(lines_without_times(f.pane), programming + cut_lines(N));
        QCOMPARE(f.beeper.count, 2);
        QCOMPARE(f.state.partial_note, QStringLiteral("(有一部分数据未下载)。"));
    }
}

void TestRangeProgrammer::partial_note_describes_the_last_download()
{
    BootLoaderEmulator chip(chip_profile(2, 'C', 0x36));
    StageFixture f(2, "QVX32K86JK");
    f.chip_reports("C", 0x36, 2048);
    QVERIFY(f.connect_to(chip));
    // 14001 bytes pass the 13311 limit, so the first run leaves a note.
    f.load_program(0, pattern(14001));
    QCOMPARE(f.programmer.program_flash(), StageOutcome::done);
    QVERIFY(!f.state.partial_note.isEmpty());

    // A second run that is not cut must clear the note instead of keeping the earlier one.
    f.load_program(0, pattern(1000));
    QCOMPARE(f.programmer.program_flash(), StageOutcome::done);
    QCOMPARE(f.state.partial_note, QString());
}

void TestRangeProgrammer::bytes_left_out_are_told_data()
{
    QTest::addColumn<int>("family");
    QTest::addColumn<QString>("model");
    QTest::addColumn<int>("first");      // the program's addresses
    QTest::addColumn<int>("last");
    QTest::addColumn<int>("data_bytes"); // 0: no data image
    QTest::addColumn<bool>("left_out");
    QTest::newRow("family 6 past the model's ISP_end") << 6 << "QVX46G773" << 61000 << 61600 << 0 << true;
    // The data image takes the place behind the application area (6143).
    QTest::newRow("families 3 and 4: program above the application area, data loaded")
            << 4 << "QVX49K8175" << 0 << 6500 << 100 << true;
    // A program ending at 3000 stays below the data area, so nothing is left out.
    QTest::newRow("families 3 and 4: program and data where they belong")
            << 4 << "QVX49K8175" << 0 << 3000 << 100 << false;
}

// Bytes of the file that the span does not write, whatever the reason: two beeps, the lines
// and the note, as for a cut to the firmware's limit.
void TestRangeProgrammer::bytes_left_out_are_told()
{
    QFETCH(int, family);
    QFETCH(QString, model);
    QFETCH(int, first);
    QFETCH(int, last);
    QFETCH(int, data_bytes);
    QFETCH(bool, left_out);
    // Family 6 takes revision G, and the others take revision F.
    BootLoaderEmulator chip(chip_profile(family, family == 6 ? 'G' : 'F', 0x36));
    StageFixture f(family, model);
    QVERIFY(f.connect_to(chip));
    f.load_program(first, pattern(last - first + 1));
    // The data buffer is loaded only when the row asks for data bytes.
    if (data_bytes > 0)
        f.load_data(pattern(data_bytes, 5));

    QCOMPARE(f.programmer.program_flash(), StageOutcome::done);
    QStringList lines{"Programming.../ 正在下载... ( Begin: hh:mm:ss )"};
    if (left_out)
        lines << "Part of the file lies where this MCU is not written and is not downloaded."
              << "Chinese:文件有一部分超出此 MCU 的下载范围, 这部分不下载。";
    QCOMPARE(lines_without_times(f.pane), lines);
    QCOMPARE(f.beeper.count, left_out ? 2 : 0);
    QCOMPARE(f.state.partial_note, left_out ? QStringLiteral("(有一部分数据未下载)。") : QString());
}

void TestRangeProgrammer::composite_image_of_program_and_data()
{
    BootLoaderEmulator chip(chip_profile(4, 'F', 0x36));
    StageFixture f(4, "QVX49K8175"); // AP_end 6143, data area from 6144
    QVERIFY(f.connect_to(chip));
    f.load_program(0, pattern(3000));
    f.load_data(pattern(100, 5));

    QCOMPARE(f.programmer.program_flash(), StageOutcome::done);
    // Program and data as one range up to the data's end, to the end of its page.
    QCOMPARE(data_frames(chip), frames_from("00", 0, 52));
    const QByteArray flash = chip.flash();
    QCOMPARE(flash.left(3000), pattern(3000));
    // The gap between the program's end and the data area reads as zeros.
    QCOMPARE(flash.mid(3000, 6144 - 3000), QByteArray(6144 - 3000, '\0'));
    QCOMPARE(flash.mid(6144, 100), pattern(100, 5));
    // The 412 bytes at 6244..6655, after the data up to the page end, hold zeros.
    QCOMPARE(flash.mid(6244, 6655 - 6243), QByteArray(6655 - 6243, '\0'));
}

void TestRangeProgrammer::empty_range_fails_before_anything_is_sent_data()
{
    QTest::addColumn<int>("family");
    QTest::addColumn<QString>("model");
    QTest::addColumn<int>("first"); // -1: the program buffer holds nothing
    QTest::addColumn<int>("last");
    QTest::newRow("nothing in the program buffer") << 2 << "QVX32K86JK" << -1 << 0;
    QTest::newRow("family 3: the file lies wholly beyond the firmware's limit")
            << 3 << "QVX49K8789" << 6000 << 6100;
    QTest::newRow("family 6: the file lies wholly beyond ISP_end")
            << 6 << "QVX46G773" << 61500 << 61600;
}

void TestRangeProgrammer::empty_range_fails_before_anything_is_sent()
{
    QFETCH(int, family);
    QFETCH(QString, model);
    QFETCH(int, first);
    QFETCH(int, last);
    BootLoaderEmulator chip(chip_profile(family, 'D', 0x36));
    StageFixture f(family, model);
    f.chip_reports("D", 0x36);
    QVERIFY(f.connect_to(chip));
    if (first < 0) {
        // The program buffer is empty while data is loaded, so the data alone does not make the
        // range non-empty.
        f.files.AP_file.buffer_start = empty_range_start;
        f.files.AP_file.buffer_end = 0;
        f.load_data(pattern(10));
    } else {
        f.load_program(first, pattern(last - first + 1));
    }
    const QStringList failure{"The program range is empty. / 下载范围内没有程序数据 (End: hh:mm:ss)"};

    // check_program_range fails on its own with one line and three beeps.
    QVERIFY(!f.programmer.check_program_range());
    QCOMPARE(lines_without_times(f.pane), failure);
    QCOMPARE(f.beeper.count, 3);

    // Clearing the pane shows that program_flash writes the same line itself and sends no frame.
    f.pane.clear();
    QCOMPARE(f.programmer.program_flash(), StageOutcome::failed);
    QCOMPARE(lines_without_times(f.pane), failure);
    QCOMPARE(data_frames(chip), QStringList());
}

void TestRangeProgrammer::retries_data()
{
    QTest::addColumn<int>("first");
    QTest::addColumn<int>("wrong_first");  // first attempts of the page answered with a wrong sum
    QTest::addColumn<int>("wrong_resent"); // resent attempts answered with a wrong sum
    QTest::addColumn<bool>("programmed");
    QTest::addColumn<QStringList>("frames");

    // Resends of the page's first frame use command 30 at the same address.
    const QStringList resent5{"30@0+128", "30@0+128", "30@0+128", "30@0+128", "30@0+128"};
    // One wrong first answer and four wrong resends mean the fifth resend, the sixth attempt, is
    // acknowledged. The other seven frames of 0..1023 follow.
    QTest::newRow("a page acknowledged at the sixth attempt")
            << 0 << 1 << 4 << true
            << (QStringList{"00@0+128"} + resent5 + frames_from("00", 128, 7));
    // A fifth wrong resend ends the run after six attempts, and no further frame is sent.
    QTest::newRow("six failures end it")
            << 0 << 1 << 5 << false << (QStringList{"00@0+128"} + resent5);
    // Starting at 1024, the faults allow three attempts: the second resend succeeds, and frames
    // 1152..1535 follow.
    QTest::newRow("one page: acknowledged at the third attempt")
            << 1024 << 1 << 1 << true
            << (QStringList{"00@1024+128", "30@1024+128", "30@1024+128"} + frames_from("00", 1152, 3));
    QTest::newRow("one page: three failures end it")
            << 1024 << 1 << 2 << false << QStringList{"00@1024+128", "30@1024+128", "30@1024+128"};
}

void TestRangeProgrammer::retries()
{
    QFETCH(int, first);
    QFETCH(int, wrong_first);
    QFETCH(int, wrong_resent);
    QFETCH(bool, programmed);
    QFETCH(QStringList, frames);
    BootLoaderEmulator chip(chip_profile(2, 'C', 0x36));
    // Faults are keyed by command byte, so first sends and resends fail independently.
    chip.set_answer_faults(0x00, wrong_sums(wrong_first));
    chip.set_answer_faults(0x30, wrong_sums(wrong_resent));
    StageFixture f(2, "QVX32K86JK");
    QVERIFY(f.connect_to(chip));
    f.load_program(first, pattern(100));

    QCOMPARE(f.programmer.program_flash(),
             programmed ? StageOutcome::done : StageOutcome::failed);
    QCOMPARE(data_frames(chip), frames);
    if (programmed) {
        QVERIFY(flash_matches(chip, f.files.AP_file.buffer));
        QCOMPARE(f.beeper.count, 0);
    } else {
        // A failed run shows the failure lines and gives three beeps.
        QCOMPARE(lines_without_times(f.pane), failure_lines);
        QCOMPARE(f.beeper.count, 3);
    }
}

void TestRangeProgrammer::stop_while_a_page_is_sent()
{
    BootLoaderEmulator chip(chip_profile(2, 'C', 0x36));
    AnswerFaults slow;
    // Each answer to command 00 arrives 300 ms late.
    slow.delay_ms = 300;
    chip.set_answer_faults(0x00, slow);
    StageFixture f(2, "QVX32K86JK");
    QVERIFY(f.connect_to(chip));
    f.load_program(0, pattern(4000));

    // The timer can fire only while program_flash runs the event loop as it waits for an answer.
    // The 100 ms mark falls inside the first answer's 300 ms delay.
    QTimer::singleShot(100, [&] { f.flags.stop_download = true; });
    QElapsedTimer took;
    took.start();
    QCOMPARE(f.programmer.program_flash(), StageOutcome::stopped);
    // Stopping does not wait out the remaining pages: it takes under a second, and only the first
    // frame was sent.
    QVERIFY(took.elapsed() < 1000);
    QCOMPARE(data_frames(chip), QStringList{"00@0+128"});
    QCOMPARE(lines_without_times(f.pane),
             (QStringList{"Programming.../ 正在下载... ( Begin: hh:mm:ss )", "Operation is stop. / 操作被停止."}));
    // A stop gives two beeps, whereas a failure gives three.
    QCOMPARE(f.beeper.count, 2);
}

QTEST_GUILESS_MAIN(TestRangeProgrammer)
#include "test_range_programmer.moc"
