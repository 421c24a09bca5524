/*
 * Exercises connect_MCU, the clock report and the Test Option click (comReadChipLock_Click)
 * against emulated boot loaders through a ConnectionFixture, which records pane lines, beeps, UI
 * state changes and the port. A successful connection leaves the port open at 115200 for the rest
 * of the run, with no stop routine. A wrong model, silence, unanswered information reads or a Stop
 * each end with the stop routine setting state 0 and the port closed. Whether an information read
 * (0x50) is needed depends on the family and the status-frame length.
 */
#include "support/connection_fixture.h"

#include <QtTest>

namespace {

const QString stop_line = QStringLiteral("Operation is stop. / 操作被停止.");
const QString failed_line = QStringLiteral("Handshake is failed. / 握手失败 (End: ");
const QString connect_line = QStringLiteral("We are trying to connect to your MCU ... ");
const QString chip_lock_line = QStringLiteral("We are Reading Chip Lock./ 正在读加密位,双倍速,版本号");

AnswerFaults never_answered()
{
    // A drop of -1 is how these tests ask the emulator to leave every frame of a command
    // unanswered.
    AnswerFaults faults;
    faults.drop = -1;
    return faults;
}

QString MHz(double hz)
{
    // The 'g' format with 15 digits drops trailing zeros, so 11059200 Hz prints as 11.0592,
    // matching the pane's text.
    return QString::number(hz / 1000000, 'g', 15);
}

} // namespace

class TestConnection : public QObject {
    Q_OBJECT
private slots:
    void download_connection_data();
    void download_connection();
    void wrong_model_ends_through_the_stop_routine();
    void chip_without_identification_is_no_model_without_a_code();
    void no_answer_then_Stop();
    void information_never_answered();
    void Stop_during_the_information_read();
    void clock_report_data();
    void clock_report();
    void Test_Option_data();
    void Test_Option();
    void Test_Option_waits_for_no_other_operation();
};

void TestConnection::download_connection_data()
{
    QTest::addColumn<int>("family");
    QTest::addColumn<int>("information_reads");
    // Only family 0 needs an information read after the status frame to be identified.
    QTest::newRow("family 0: no identification, its information read") << 0 << 1;
    QTest::newRow("family 2: identified by the status frame") << 2 << 0;
    QTest::newRow("family 6: replies behind 46 B9") << 6 << 0;
}

void TestConnection::download_connection()
{
    QFETCH(int, family);
    QFETCH(int, information_reads);
    const FamilyProfile chip = profile_for(family);
    BootLoaderEmulator line(chip.profile);
    ConnectionFixture f(chip, line);
    // Set to running so that any state the stop routine writes shows up in ui_states.
    f.UI_state = UiState::running;

    QCOMPARE(f.connection.connect_MCU(false), StageOutcome::done);
    QVERIFY(!f.flags.stop_download);
    QVERIFY(f.ui_states.isEmpty()); // no stop routine: the run goes on on this connection
    QVERIFY(f.link.is_open());
    QCOMPARE(f.link.port_settings(), QStringLiteral("115200,n,8,1"));
    QCOMPARE(line.request_frames(0x80).size(), 5);
    QCOMPARE(line.request_frames(0x50).size(), information_reads); // answered: connected

    const QStringList lines = f.pane.lines();
    QCOMPARE(lines.first(), connect_line);
    QCOMPARE(lines[1], QStringLiteral("Chinese:正在尝试与 MCU/单片机 握手连接 ... "));
    const QString clock = MHz(chip_clock_hz(chip.profile));
    QVERIFY(lines.contains(QStringLiteral("Internal clock:%1MHz./内部时钟频率:%1M.").arg(clock)));
    QCOMPARE(lines.last(), QStringLiteral("Now baud is: / 当前波特率为: 115200 bps."));
    QCOMPARE(f.beeper.count, 0);
}

void TestConnection::wrong_model_ends_through_the_stop_routine()
{
    const FamilyProfile chip = profile_for(6);
    BootLoaderEmulator line(chip.profile);
    // The fixture is built from a family and a model name and only then pointed at the emulator's
    // port, so the chip on the line is not the model selected.
    ConnectionFixture f(6, QStringLiteral("QVX46G773"));
    f.use_port(line.slave_path());
    f.UI_state = UiState::running;

    QCOMPARE(f.connection.connect_MCU(false), StageOutcome::failed);
    QCOMPARE(f.ui_states, QList<qint16>{0});
    QVERIFY(!f.link.is_open());
    QCOMPARE(f.pane.lines().last(), QStringLiteral("MCU Type is wrong. / MCU 型号错, 请重选"));
    // The wrong model is caught before any 0x80 frame is sent.
    QVERIFY(line.request_frames(0x80).isEmpty());
}

void TestConnection::chip_without_identification_is_no_model_without_a_code()
{
    // A family-4 chip compared by its alternate code whose status frame ends before the
    // second byte of its identification; the series row selected has no alternate code.
    FamilyProfile chip = profile_for(4, 'E');
    chip.profile.frame_length = 26;
    BootLoaderEmulator line(chip.profile);
    ConnectionFixture f(4, QStringLiteral("49K/WN81xx Series"));
    f.use_port(line.slave_path());
    f.UI_state = UiState::running;

    QCOMPARE(f.connection.connect_MCU(false), StageOutcome::failed);
    QVERIFY(!f.buffers.file_loaded);
    QCOMPARE(f.pane.lines().last(), QStringLiteral("MCU Type is wrong. / MCU 型号错, 请重选"));
    QCOMPARE(f.ui_states, QList<qint16>{0});
}

void TestConnection::no_answer_then_Stop()
{
    const FamilyProfile chip = profile_for(2);
    BootLoaderEmulator line(chip.profile);
    line.set_silent(true);
    ConnectionFixture f(chip, line);
    f.UI_state = UiState::running;
    // The line stays silent, so only the Stop pressed after 300 ms can end the wait.
    f.press_stop_after(300);

    QCOMPARE(f.connection.connect_MCU(false), StageOutcome::stopped);
    QVERIFY(f.flags.stop_download);
    QCOMPARE(f.ui_states, QList<qint16>{0}); // the second stop routine changes nothing
    QVERIFY(!f.link.is_open());
    // Although the stop routine runs twice, the stop line appears only once.
    QCOMPARE(f.pane.lines().count(stop_line), 1);
    QCOMPARE(f.pane.lines().last(), stop_line);
    // A stop beeps once; the failures in this file beep three times.
    QCOMPARE(f.beeper.count, 1);
    QVERIFY(line.request_frames(0x80).isEmpty());
}

void TestConnection::information_never_answered()
{
    const FamilyProfile chip = profile_for(0);
    BootLoaderEmulator line(chip.profile);
    line.set_answer_faults(0x50, never_answered());
    ConnectionFixture f(chip, line);
    f.UI_state = UiState::running;

    QCOMPARE(f.connection.connect_MCU(false), StageOutcome::failed);
    QCOMPARE(line.request_frames(0x50).size(), 4 * 3); // four reads of three tries
    QVERIFY(f.pane.lines().last().startsWith(failed_line));
    QCOMPARE(f.beeper.count, 3);
    QCOMPARE(f.ui_states, QList<qint16>{0});
    QVERIFY(!f.link.is_open());
}

void TestConnection::Stop_during_the_information_read()
{
    const FamilyProfile chip = profile_for(0);
    BootLoaderEmulator line(chip.profile);
    line.set_answer_faults(0x50, never_answered());
    ConnectionFixture f(chip, line);
    f.UI_state = UiState::running;
    // Stop is pressed as soon as the first 0x50 frame is on the line, while its answer is still
    // awaited.
    f.press_stop_once_sent(line, 0x50);

    QCOMPARE(f.connection.connect_MCU(false), StageOutcome::stopped);
    QCOMPARE(line.request_frames(0x50).size(), 1); // no read after the stop
    QCOMPARE(f.pane.lines().last(), stop_line);
    // A stop during the read must not also be reported as a failed handshake.
    QVERIFY(!f.pane.content.contains(failed_line));
    QCOMPARE(f.beeper.count, 1);
    QCOMPARE(f.ui_states, QList<qint16>{0});
}

void TestConnection::clock_report_data()
{
    QTest::addColumn<QString>("letter");
    QTest::addColumn<bool>("double_speed");
    QTest::addColumn<QString>("Double_speed_YES"); // the chip's option state
    QTest::addColumn<QStringList>("lines");

    // 11059200 Hz reads as 11.0592 MHz, and half of it, 5.5296 MHz, is the external clock shown at
    // double speed.
    const QString internal = QStringLiteral("Internal clock:11.0592MHz./内部时钟频率:11.0592M.");
    const QString external_full = QStringLiteral("External clock:11.0592MHz./外部时钟频率:11.0592M.");
    const QString external_half = QStringLiteral("External clock:5.5296MHz./外部时钟频率:5.5296M.");
    const QString clock = QStringLiteral("Clock:11.0592MHz./时钟频率:11.0592M.");
    // The rows show what decides halving. A and G follow chip_status.double_speed, while C follows
    // the chip's option state and ignores double_speed. B prints only the internal clock, and D
    // and E print one plain Clock line.
    QTest::newRow("A, double speed") << "A" << true << "" << QStringList{internal, external_half};
    QTest::newRow("A, single speed") << "A" << false << "" << QStringList{internal, external_full};
    QTest::newRow("B: internal only") << "B" << true << "" << QStringList{internal};
    QTest::newRow("C: the chip's double-speed option")
            << "C" << false << "1" << QStringList{internal, external_half};
    QTest::newRow("C: double_speed is not read") << "C" << true << "0"
                                                 << QStringList{internal, external_full};
    QTest::newRow("D") << "D" << true << "1" << QStringList{clock};
    QTest::newRow("E") << "E" << false << "" << QStringList{clock};
    QTest::newRow("G, double speed") << "G" << true << "" << QStringList{internal, external_half};
}

void TestConnection::clock_report()
{
    QFETCH(QString, letter);
    QFETCH(bool, double_speed);
    QFETCH(QString, Double_speed_YES);
    QFETCH(QStringList, lines);
    ConnectionFixture f(2, QStringLiteral("QVX32K83JT+"));
    f.chip_status.clock_Hz = 11059200;
    f.chip_status.revision = letter;
    f.chip_status.double_speed = double_speed;
    // Slot 0 holds the Double_speed_YES option as the report reads it.
    f.engine.chip_option_state[0] = Double_speed_YES;

    f.connection.show_MCU_clock();
    QCOMPARE(f.pane.lines(), lines);
}

void TestConnection::Test_Option_data()
{
    QTest::addColumn<int>("frame_length");
    QTest::addColumn<int>("state");
    QTest::addColumn<QList<qint16>>("states");
    // Each report line must be found at or after the position where the previous one was found.
    QTest::addColumn<QStringList>("report"); // lines in this order, among others
    QTest::addColumn<int>("information_reads");

    QTest::newRow("full status frame, idle")
            << 34 << 0 << QList<qint16>{1, 0}
            << QStringList{QStringLiteral("MCU Type is: QVX49K8145"),
                           QStringLiteral("MCU Firmware Version: 3.6F"),
                           QStringLiteral("下次下载时 P1.0, P1.1 与下载无关")}
            << 0;
    // Without a revision letter in the frame the information read reports no letter.
    QTest::newRow("short status frame (Len 24), locked")
            << 24 << 2 << QList<qint16>{3, 2}
            << QStringList{chip_lock_line, QStringLiteral("MCU Firmware Version: 3.6")} << 1;
}

void TestConnection::Test_Option()
{
    QFETCH(int, frame_length);
    QFETCH(int, state);
    QFETCH(QList<qint16>, states);
    QFETCH(QStringList, report);
    QFETCH(int, information_reads);
    // A family-4 chip with revision letter F.
    FamilyProfile chip = profile_for(4, 'F');
    chip.profile.frame_length = frame_length;
    BootLoaderEmulator line(chip.profile);
    ConnectionFixture f(chip, line);
    f.UI_state = UiState(state);
    QList<qint16> assistant_ports_closed;
    // Records which assistant port index the click closes before it uses the line.
    f.connection.hooks.imgOpen_Click = [&](qint16 index) { assistant_ports_closed << index; };
    // The click must not treat this leftover flag as a Stop; the reads below prove the operation
    // ran.
    f.flags.stop_download = true; // left by the previous operation
    // The pane must begin with the connect line afterwards, which shows the old report is cleared
    // first.
    f.pane.content = QStringLiteral("\r\nold report");

    f.connection.comReadChipLock_Click();
    QCOMPARE(assistant_ports_closed, QList<qint16>{0});
    // The state rises by one while the click works and then returns to its start: 0 gives {1, 0}
    // and 2 gives {3, 2}.
    QCOMPARE(f.ui_states, states);
    QVERIFY(!f.guard.running());
    QVERIFY(!f.chip_status.firmware_version.isEmpty()); // the chip's information is known
    QVERIFY(!f.link.is_open());
    QCOMPARE(f.beeper.count, 0);

    // Read and listed, nothing negotiated or written.
    QCOMPARE(line.request_frames(0x50).size(), information_reads);
    // Five 0x80 frames as in a download connection, but no 0x8F rate test and no 0x8E frame.
    QCOMPARE(line.request_frames(0x80).size(), 5);
    QVERIFY(line.request_frames(0x8F).isEmpty());
    QVERIFY(line.request_frames(0x8E).isEmpty());
    const QStringList lines = f.pane.lines();
    QCOMPARE(lines.first(), connect_line);
    int at = 0;
    for (const QString &expected : report) {
        at = lines.indexOf(expected, at);
        QVERIFY2(at >= 0, qPrintable(expected));
    }
}

void TestConnection::Test_Option_waits_for_no_other_operation()
{
    const FamilyProfile chip = profile_for(2);
    BootLoaderEmulator line(chip.profile);
    ConnectionFixture f(chip, line);
    // With the guard already taken, the click must return before changing state, writing to the
    // pane or sending a byte.
    QVERIFY(f.guard.try_begin()); // say, a download started by the file watcher

    f.connection.comReadChipLock_Click();
    QVERIFY(f.ui_states.isEmpty());
    QVERIFY(f.pane.content.isEmpty());
    QVERIFY(line.received_bytes().isEmpty());
}

QTEST_GUILESS_MAIN(TestConnection)
#include "test_connection.moc"
