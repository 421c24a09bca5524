/*
 * Tests OptionWriter::write_options against an emulated boot loader, counting the frames it
 * receives by command. Option frames use 0x8D and read-back requests use 0x50. Connected builds
 * the emulator from a chip profile and a StageFixture that believes the chip holds the profile's
 * option bytes and two baud reloads. Tests then add panel choices, faults (dropped, ignored,
 * refused or late answers) or a stop flag. They check the exact option frame, the number of writes
 * and reads, the pane lines, the StageOutcome and the beeps. get_family0_option_byte is checked on
 * its own against the device text and the double-speed choice.
 */
#include "emulators/boot_loader_commands.h"
#include "support/stage_fixture.h"

#include <QElapsedTimer>
#include <QTimer>
#include <QtTest>

#include <memory>

namespace {

// Pane texts compared after lines_without_times has removed the end times.
const QString config_OK = QStringLiteral("Config option OK. / 设置选项成功。");
const QString config_error = QStringLiteral("Config option are error! / 设置选项失败。");
const QString watchdog_not_written = QStringLiteral(
        "The watchdog settings need firmware 3.7 or later and were not written. / "
        "看门狗设置需要 3.7 或更高版本的固件, 未写入。");

// A chip and the stages connected to it, the chip reporting the option bytes it holds (all
// erased unless a test says otherwise), the reloads of a negotiated rate in place.
struct Connected {
    // The emulated chip; the fixture connects to it through connect_to.
    std::unique_ptr<BootLoaderEmulator> chip;
    std::unique_ptr<StageFixture> f;

    Connected(int family, const QString &model, char revision, quint8 version,
              const QStringList &choices = {}, const QString &prescaler = {})
    {
        // The profile gives both the emulator's behaviour and the option bytes copied into
        // chip_status. Fixture and chip therefore agree on what the chip holds.
        BootLoaderProfile profile = chip_profile(family, revision, version);
        chip = std::make_unique<BootLoaderEmulator>(profile);
        f = std::make_unique<StageFixture>(family, model);
        f->chip_reports(QString(QLatin1Char(revision)), version);
        for (int i = 0; i < 16; ++i)
            f->chip_status.ChipOptionBytes[i] = profile.option_bytes[i];
        // Two reloads: 0xFFF6 and 0xFFEC. In the family-2 rows the single-speed frame carries F6
        // FF and the double-speed frame carries EC FF, low byte first.
        f->chip_status.baud_H = 0xFF;
        f->chip_status.baud_L = 0xF6;
        f->chip_status.baud_H_alt = 0xFF;
        f->chip_status.baud_L_alt = 0xEC;
        // Choices are applied by key, and a prescaler only when one is given.
        for (const QString &key : choices)
            f->choose(key);
        if (!prescaler.isEmpty())
            f->set_prescaler(prescaler);
    }

    // The option bytes the panel asks for.
    std::array<qint16, 17> wanted()
    {
        // The engine recalculates from the panel's current choices. Only the first 16 of its 17
        // entries are compared with the chip's bytes.
        f->engine.calculate_option_bytes();
        return f->engine.OptionBytes[0];
    }
};

// The programming stage's last data frame, acknowledged: its reply must not pass for the
// acknowledgement of what follows.
bool programmed_a_frame(StageFixture &f)
{
    // This sends four bytes of 0x55 at address 0 and reports whether the chip acknowledged them.
    return f.link.send_data_frame(0, 4, false, QByteArray(4, '\x55')).answered();
}

// drop = -1 drops every answer to the command. The "drop 8D" rows therefore see no acknowledgement
// in any attempt.
AnswerFaults dropped()
{
    AnswerFaults faults;
    faults.drop = -1;
    return faults;
}

} // namespace

class TestOptionWriter : public QObject {
    Q_OBJECT
private slots:
    void family0_option_byte_data();
    void family0_option_byte();
    void written_and_read_back_data();
    void written_and_read_back();
    void chip_holding_the_bytes_is_not_written_data();
    void chip_holding_the_bytes_is_not_written();
    void failures_data();
    void failures();
    void answered_81_is_sent_again_a_bounded_number_of_times_data();
    void answered_81_is_sent_again_a_bounded_number_of_times();
    void stop_during_the_wait();
    void stop_before_the_write_data();
    void stop_before_the_write();
    void family0_waits_for_a_late_acknowledgement();
    void family1_writes_nothing();
};

void TestOptionWriter::family0_option_byte_data()
{
    QTest::addColumn<int>("family");
    QTest::addColumn<QString>("device");
    QTest::addColumn<bool>("double_speed");
    QTest::addColumn<int>("byte");
    // The txtDevice text decides the byte, not the fixture's model. A BKH device gives 0x20 and
    // any other gives 0x40; double speed adds 0x08. Families other than 0 give 255.
    QTest::newRow("BKH model, double speed") << 0 << "QVX32K83BKH" << true << 0x28;
    QTest::newRow("BKH model") << 0 << "QVX32WZ89BKH" << false << 0x20;
    QTest::newRow("other model, double speed") << 0 << "QVX32K845JT" << true << 0x48;
    QTest::newRow("other model") << 0 << "QVX32K845JT" << false << 0x40;
    QTest::newRow("another family") << 2 << "QVX32K83BKH" << true << 255;
}

void TestOptionWriter::family0_option_byte()
{
    QFETCH(int, family);
    QFETCH(QString, device);
    QFETCH(bool, double_speed);
    LinkFixture f(family);
    OptionWriter writer(f.link, f.chip_status, f.selected_MCU, f.engine, f.pane, f.choices,
                        f.flags);
    f.controls.set("txtDevice", -1, "Text", device);
    f.controls.set("Option0", 0, "Value", double_speed);
    QTEST(int(writer.get_family0_option_byte()), "byte");
}

void TestOptionWriter::written_and_read_back_data()
{
    QTest::addColumn<int>("family");
    QTest::addColumn<QString>("model");
    QTest::addColumn<QString>("device"); // the model box's text when not the model's
    QTest::addColumn<char>("revision");
    QTest::addColumn<int>("version");
    QTest::addColumn<QStringList>("choices");
    QTest::addColumn<QString>("prescaler");
    QTest::addColumn<QByteArray>("frame");
    QTest::addColumn<QStringList>("lines");

    // The device text overrides the model, so 0x28 from the BKH double-speed case appears in the
    // frame.
    QTest::newRow("family 0, BKH model at double speed")
            << 0 << "QVX32K845JT" << "QVX32K83BKH" << 'A' << 0x36
            << QStringList{"Double_speed_YES"} << ""
            << bytes_of_hex("46 B9 6A 00 07 8D 28 26 16")
            << QStringList{"Lock Chip, set 6 Clock OK/双倍速成功 (End: hh:mm:ss)"};
    QTest::newRow("family 0 at single speed")
            << 0 << "QVX32K845JT" << "" << 'A' << 0x36 << QStringList() << ""
            << bytes_of_hex("46 B9 6A 00 07 8D 40 3E 16") << QStringList{" (End: hh:mm:ss)"};
    QTest::newRow("family 2 choosing double speed: the double-speed reload")
            << 2 << "QVX32K86JK" << "" << 'C' << 0x36 << QStringList{"Double_speed_YES"} << ""
            << bytes_of_hex("46 B9 6A 00 0A 8D FC FF EC FF E7 16") << QStringList{config_OK};
    QTest::newRow("family 2 choosing single speed: the single-speed reload")
            << 2 << "QVX32K86JK" << "" << 'C' << 0x36 << QStringList() << ""
            << bytes_of_hex("46 B9 6A 00 0A 8D FD FF F6 FF F2 16") << QStringList{config_OK};
    // Family 4 with an internal oscillator carries clock_Hz 11059200 = 0x00A8C000 as 00 A8 C0 00.
    // Firmware 4.0 sends F8 in the second option byte.
    QTest::newRow("family 4, internal oscillator: the measured clock")
            << 4 << "QVX49K8175" << "" << 'F' << 0x40 << QStringList{"Interior_Oscillate"} << "2"
            << bytes_of_hex("46 B9 6A 00 0F 8D FD F8 F7 FF FF 00 A8 C0 00 58 16")
            << QStringList{config_OK};
    // Up to firmware 3.6 the watchdog byte goes as 255, so the panel's watchdog settings are
    // not written: the pane says so when they differ from it.
    QTest::newRow("family 4, firmware 3.6: 255 in byte 3, compared with what was sent")
            << 4 << "QVX49K8175" << "" << 'F' << 0x36 << QStringList{"Interior_Oscillate"} << "2"
            << bytes_of_hex("46 B9 6A 00 0F 8D FD FF F7 FF FF 00 A8 C0 00 5F 16")
            << QStringList{config_OK, watchdog_not_written};
    // Without the prescaler choice, the watchdog settings equal what 255 holds, so no watchdog
    // line is written.
    QTest::newRow("family 4, firmware 3.6, the watchdog settings as 255 has them")
            << 4 << "QVX49K8175" << "" << 'F' << 0x36 << QStringList{"Interior_Oscillate"} << ""
            << bytes_of_hex("46 B9 6A 00 0F 8D FD FF F7 FF FF 00 A8 C0 00 5F 16")
            << QStringList{config_OK};
    // Firmware 3.1 gives no success line, only the watchdog line.
    QTest::newRow("family 4, firmware 3.1: read back, not compared")
            << 4 << "QVX49K8175" << "" << 'F' << 0x31 << QStringList{"Interior_Oscillate"} << "2"
            << bytes_of_hex("46 B9 6A 00 0F 8D FD FF F7 FF FF 00 A8 C0 00 5F 16")
            << QStringList{watchdog_not_written};
    QTest::newRow("family 4, firmware 3.7: the watchdog settings written")
            << 4 << "QVX49K8175" << "" << 'F' << 0x37 << QStringList{"Interior_Oscillate"} << "2"
            << bytes_of_hex("46 B9 6A 00 0F 8D FD F8 F7 FF FF 00 A8 C0 00 58 16")
            << QStringList{config_OK};
    // On the external oscillator, family 3 sends FF FF FF FF where family 4 sends the clock.
    QTest::newRow("family 3, external oscillator: FF FF FF FF")
            << 3 << "QVX49K8789" << "" << 'D' << 0x40 << QStringList() << "2"
            << bytes_of_hex("46 B9 6A 00 0F 8D FF F8 F7 FF FF FF FF FF FF EE 16")
            << QStringList{config_OK};
    QTest::newRow("family 6, external oscillator")
            << 6 << "QVX46G773" << "" << 'G' << 0x36 << QStringList() << ""
            << bytes_of_hex("46 B9 6A 00 10 8D 3F FF FF FF FF FF FF FF FF FF 3D 16")
            << QStringList{config_OK};
}

void TestOptionWriter::written_and_read_back()
{
    QFETCH(int, family);
    QFETCH(QString, model);
    QFETCH(QString, device);
    QFETCH(char, revision);
    QFETCH(int, version);
    QFETCH(QStringList, choices);
    QFETCH(QString, prescaler);
    QFETCH(QByteArray, frame);
    Connected c(family, model, revision, quint8(version), choices, prescaler);
    StageFixture &f = *c.f;
    if (!device.isEmpty())
        f.controls.set("txtDevice", -1, "Text", device);
    // The port is opened here; clock_Hz is set afterwards so the frame carries this value.
    QVERIFY(f.connect_to(*c.chip));
    f.chip_status.clock_Hz = 11059200;
    // An acknowledged data frame is left in the receive state, so the writer must wait for a fresh
    // answer to its option frame.
    QVERIFY(programmed_a_frame(f));

    QCOMPARE(f.writer.write_options(), StageOutcome::done); // acknowledged and read back
    // Exactly one option frame equal to the row's bytes and one read-back request must reach the
    // chip.
    const QList<RequestFrame> writes = c.chip->request_frames(0x8D);
    QCOMPARE(writes.size(), 1);
    QCOMPARE(writes[0].raw, frame);
    QCOMPARE(c.chip->request_frames(0x50).size(), 1);
    QTEST(lines_without_times(f.pane), "lines");
    QCOMPARE(f.beeper.count, 0);
    QVERIFY(f.link.is_open()); // the run's closing exchange follows
}

void TestOptionWriter::chip_holding_the_bytes_is_not_written_data()
{
    QTest::addColumn<int>("family");
    QTest::addColumn<QString>("model");
    QTest::addColumn<char>("revision");
    QTest::addColumn<QStringList>("choices");
    QTest::addColumn<bool>("written");
    QTest::newRow("family 2") << 2 << "QVX32K86JK" << 'C' << QStringList() << false;
    // Rows on the external oscillator skip the write when the chip already holds the wanted bytes;
    // rows on the internal oscillator still write.
    QTest::newRow("family 3 on the external oscillator")
            << 3 << "QVX49K8789" << 'D' << QStringList() << false;
    QTest::newRow("family 3 on the internal oscillator is always written")
            << 3 << "QVX49K8789" << 'D' << QStringList{"Interior_Oscillate"} << true;
    QTest::newRow("family 6 on the external oscillator")
            << 6 << "QVX46G773" << 'G' << QStringList() << false;
    QTest::newRow("family 6 on the internal oscillator is always written")
            << 6 << "QVX46G773" << 'G' << QStringList{"Interior_Oscillate"} << true;
}

void TestOptionWriter::chip_holding_the_bytes_is_not_written()
{
    QFETCH(int, family);
    QFETCH(QString, model);
    QFETCH(char, revision);
    QFETCH(QStringList, choices);
    QFETCH(bool, written);
    Connected c(family, model, revision, 0x40, choices);
    StageFixture &f = *c.f;
    const std::array<qint16, 17> wanted = c.wanted();
    // The chip is told it already holds exactly what the panel asks for, before connecting.
    for (int i = 0; i < 16; ++i)
        f.chip_status.ChipOptionBytes[i] = wanted[i];
    QVERIFY(f.connect_to(*c.chip));

    QCOMPARE(f.writer.write_options(), StageOutcome::done);
    QCOMPARE(c.chip->request_frames(0x8D).size(), written ? 1 : 0);
    if (written) {
        QCOMPARE(lines_without_times(f.pane), QStringList{config_OK});
    } else {
        QCOMPARE(f.pane.lines(), QStringList());
        // The exchange was closed already: 82, 52 and the port closed. The chip reads on its
        // own thread, so the last frame may reach its log a moment after the port closed.
        QTRY_COMPARE(c.chip->request_frames(0x52).size(), 1);
        // When nothing is written, the writer closes the link itself instead of leaving it to the
        // run's closing exchange.
        QVERIFY(!f.link.is_open());
    }
}

void TestOptionWriter::failures_data()
{
    QTest::addColumn<int>("family");
    QTest::addColumn<QString>("model");
    QTest::addColumn<QString>("fault");
    QTest::addColumn<int>("writes"); // option frames sent
    QTest::addColumn<int>("reads");  // information requests sent
    QTest::addColumn<QStringList>("lines");

    // Family 0 reports failure as two separate lines, where families 2 and 4 use the single
    // config_error line.
    const QStringList family0_error{"Config option are error!", "设置选项失败。"};
    // Family 0 sends the frame three times. Families 2 and 4 send two series of two, four frames
    // in all. An unanswered read-back is requested three times.
    QTest::newRow("family 0: no acknowledgement in three attempts")
            << 0 << "QVX32K845JT" << "drop 8D" << 3 << 0 << family0_error;
    QTest::newRow("family 0: read-back unanswered")
            << 0 << "QVX32K845JT" << "drop 50" << 1 << 3 << family0_error;
    QTest::newRow("family 2: no acknowledgement in two series of two")
            << 2 << "QVX32K86JK" << "drop 8D" << 4 << 0 << QStringList{config_error};
    // Family 2 resends after a mismatching read-back: two writes and two reads. A chip that
    // ignores only the first write passes the second time.
    QTest::newRow("family 2: read-back differs after the second series")
            << 2 << "QVX32K86JK" << "ignore 8D" << 2 << 2 << QStringList{config_error};
    QTest::newRow("family 2: read-back differs once, then holds the byte")
            << 2 << "QVX32K86JK" << "ignore first 8D" << 2 << 2 << QStringList{config_OK};
    QTest::newRow("family 4: no acknowledgement in two series of two")
            << 4 << "QVX49K8175" << "drop 8D" << 4 << 0 << QStringList{config_error};
    // Family 4 does not resend after a mismatching read-back: one write, one read, failure.
    QTest::newRow("family 4: read-back differs")
            << 4 << "QVX49K8175" << "ignore 8D" << 1 << 1 << QStringList{config_error};
    QTest::newRow("family 4: read-back unanswered")
            << 4 << "QVX49K8175" << "drop 50" << 1 << 3 << QStringList{config_error};
}

void TestOptionWriter::failures()
{
    QFETCH(int, family);
    QFETCH(QString, model);
    QFETCH(QString, fault);
    QFETCH(int, writes);
    QFETCH(int, reads);
    QFETCH(QStringList, lines);
    Connected c(family, model, 'F', 0x40);
    if (fault == "drop 8D")
        c.chip->set_answer_faults(0x8D, dropped());
    else if (fault == "drop 50")
        c.chip->set_answer_faults(0x50, dropped());
    else
        c.chip->set_command_handler(0x8D, option_write_ignoring(fault == "ignore 8D" ? -1 : 1));
    StageFixture &f = *c.f;
    QVERIFY(f.connect_to(*c.chip));

    const StageOutcome outcome = f.writer.write_options();
    QCOMPARE(c.chip->request_frames(0x8D).size(), writes);
    QCOMPARE(c.chip->request_frames(0x50).size(), reads);
    QCOMPARE(lines_without_times(f.pane), lines);
    // A row succeeds exactly when the pane shows only config_OK. Each failure beeps three times.
    const bool succeeded = lines == QStringList{config_OK};
    QCOMPARE(outcome, succeeded ? StageOutcome::done : StageOutcome::failed);
    QCOMPARE(f.beeper.count, succeeded ? 0 : 3);
}

void TestOptionWriter::answered_81_is_sent_again_a_bounded_number_of_times_data()
{
    QTest::addColumn<int>("refusals"); // option frames answered 81 before one is answered 80
    QTest::addColumn<int>("writes");
    QTest::addColumn<QStringList>("lines");
    // Six option frames is the bound: five refusals then acceptance uses six, and six or endless
    // refusals stop at six with config_error.
    QTest::newRow("five times, then accepted") << 5 << 6 << QStringList{config_OK};
    QTest::newRow("six times: written no more") << 6 << 6 << QStringList{config_error};
    QTest::newRow("for ever") << -1 << 6 << QStringList{config_error};
}

void TestOptionWriter::answered_81_is_sent_again_a_bounded_number_of_times()
{
    QFETCH(int, refusals);
    QFETCH(QStringList, lines);
    Connected c(4, "QVX49K8175", 'F', 0x40);
    AnswerFaults send_again;
    send_again.refuse = refusals; // 80 + 1
    c.chip->set_answer_faults(0x8D, send_again);
    StageFixture &f = *c.f;
    QVERIFY(f.connect_to(*c.chip));

    // A writer that never gives up is stopped here, far beyond six frames.
    QTimer::singleShot(3000, &f.timers, [&] { f.flags.stop_download = true; });
    const StageOutcome outcome = f.writer.write_options();
    QTEST(int(c.chip->request_frames(0x8D).size()), "writes");
    QCOMPARE(lines_without_times(f.pane), lines);
    const bool accepted = lines == QStringList{config_OK};
    QCOMPARE(c.chip->request_frames(0x50).size(), accepted ? 1 : 0);
    QCOMPARE(outcome, accepted ? StageOutcome::done : StageOutcome::failed);
    QCOMPARE(f.beeper.count, accepted ? 0 : 3);
    // The flag still being clear shows the writer returned on its own, before the 3 s timer.
    QVERIFY(!f.flags.stop_download);
}

void TestOptionWriter::stop_during_the_wait()
{
    Connected c(2, "QVX32K86JK", 'C', 0x36);
    c.chip->set_answer_faults(0x8D, dropped());
    StageFixture &f = *c.f;
    QVERIFY(f.connect_to(*c.chip));

    // With every answer dropped, a stop after 200 ms must end the wait early. The result is one
    // frame, the stop line, one beep and the stopped outcome.
    QTimer::singleShot(200, [&] { f.flags.stop_download = true; });
    QElapsedTimer took;
    took.start();
    const StageOutcome outcome = f.writer.write_options();
    QVERIFY(took.elapsed() < 1500); // not the two series' 2 s
    QCOMPARE(c.chip->request_frames(0x8D).size(), 1);
    // A stop, not a chip that refused its options.
    QCOMPARE(lines_without_times(f.pane), QStringList{SerialLink::stop_line});
    QCOMPARE(outcome, StageOutcome::stopped);
    QCOMPARE(f.beeper.count, 1);
}

void TestOptionWriter::stop_before_the_write_data()
{
    QTest::addColumn<int>("family");
    QTest::addColumn<QString>("model");
    QTest::addColumn<QString>("revision");
    QTest::newRow("family 0") << 0 << "QVX32K845JT" << "A";
    QTest::newRow("family 2") << 2 << "QVX32K86JK" << "C";
}

// Stop pressed in the pause after programming, while the receive state still holds the last
// data frame's acknowledgement: no option frame goes out and the write ends as stopped.
void TestOptionWriter::stop_before_the_write()
{
    QFETCH(int, family);
    QFETCH(QString, model);
    QFETCH(QString, revision);
    Connected c(family, model, revision.at(0).toLatin1(), 0x36);
    StageFixture &f = *c.f;
    QVERIFY(f.connect_to(*c.chip));
    QVERIFY(programmed_a_frame(f));
    // The stop is set before write_options is called, right after the acknowledged data frame.
    f.flags.stop_download = true;

    QCOMPARE(f.writer.write_options(), StageOutcome::stopped);
    QVERIFY(c.chip->request_frames(0x8D).isEmpty());
    QVERIFY(c.chip->request_frames(0x50).isEmpty()); // nothing read back either
    const QStringList lines = lines_without_times(f.pane);
    QCOMPARE(lines.filter(QStringLiteral("Config option")), QStringList{});
    // value() gives an empty string for index -1, so an empty pane fails the comparison rather
    // than indexing out of range.
    QCOMPARE(lines.value(lines.size() - 1), SerialLink::stop_line);
    QCOMPARE(f.beeper.count, 1);
}

// At 1200 Bd frame and acknowledgement take about 140 ms on the line: an acknowledgement that
// comes 100 ms after the frame is the answer to it, not a failed attempt.
void TestOptionWriter::family0_waits_for_a_late_acknowledgement()
{
    Connected c(0, "QVX32K845JT", 'A', 0x36);
    AnswerFaults late;
    late.delay_ms = 100;
    // Each answer to the option frame comes 100 ms late; one frame and a done outcome show it was
    // taken as the acknowledgement.
    c.chip->set_answer_faults(0x8D, late);
    StageFixture &f = *c.f;
    QVERIFY(f.connect_to(*c.chip));

    QCOMPARE(f.writer.write_options(), StageOutcome::done);
    QCOMPARE(c.chip->request_frames(0x8D).size(), 1);
    QCOMPARE(lines_without_times(f.pane), QStringList{" (End: hh:mm:ss)"});
}

void TestOptionWriter::family1_writes_nothing()
{
    Connected c(1, "QVX32WN845HT", 'B', 0x36);
    StageFixture &f = *c.f;
    QVERIFY(f.connect_to(*c.chip));
    QCOMPARE(f.writer.write_options(), StageOutcome::done); // nothing to write
    // After a short wait, request_frames() with no command counts every frame of any kind, and
    // none reached the chip.
    QTest::qWait(100);
    QCOMPARE(c.chip->request_frames().size(), 0);
    QCOMPARE(f.pane.lines(), QStringList());
}

QTEST_GUILESS_MAIN(TestOptionWriter)
#include "test_option_writer.moc"
