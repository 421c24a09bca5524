/*
 * Runs the connection's download handshake against an emulated boot loader and checks what it
 * leaves behind. Each test builds a FamilyProfile with profile_for, feeds its profile to a
 * BootLoaderEmulator, and makes a ConnectionFixture either from both or from a family and model
 * name that use_port then points at the emulator's slave path. shake runs one handshake and
 * returns the result with the rate written back. The checks read the fixture's chip_status, state,
 * pane lines, beeper count, prompter and indicator, along with the request frames the emulator
 * recorded. Data-driven tests declare their columns in a _data slot and fetch them in the same
 * order.
 */
#include "serial/wait.h"
#include "support/connection_fixture.h"

#include <QElapsedTimer>
#include <QTimer>
#include <QtTest>

namespace {

// The pane's last line whenever a handshake ends by Stop.
const QString stop_line = QStringLiteral("Operation is stop. / 操作被停止.");
// Only the opening of the failure line, so tests match it with startsWith and leave its tail
// uncompared.
const QString failed_line = QStringLiteral("Handshake is failed. / 握手失败 (End: ");
// Tests expect this line once per handshake, even when the chip answers many syncs.
const QString no_greeting = QStringLiteral("The MCU answers, but not with its greeting: check "
                                           "the MCU. / MCU 有应答, 但不是握手信息: 请检查 MCU。");

// Bundles the result with the rate the handshake wrote, so one call gives both.
struct Outcome {
    StageOutcome result;
    qint32 newbaud;
};

// A download handshake (or a chip test); newbaud starts at -7 to show when it is written.
Outcome shake(ConnectionFixture &f, bool ReadChipLock_just = false)
{
    // -7 is no usable rate, so if it comes back unchanged, handshake left newbaud unwritten, as
    // the failure and chip-test cases expect.
    qint32 newbaud = -7;
    const StageOutcome result = f.connection.handshake(newbaud, ReadChipLock_just);
    return {result, newbaud};
}

// Matches by prefix, for lines whose end varies; it scans every line and returns false on an empty
// pane.
bool pane_has_line_starting(const ConnectionFixture &f, const QString &start)
{
    for (const QString &line : f.pane.lines())
        if (line.startsWith(start))
            return true;
    return false;
}

} // namespace

// QtTest runs each private slot as a test; a slot named X_data supplies rows, and X runs once per
// row.
class TestHandshake : public QObject {
    Q_OBJECT
private slots:
    void each_family_data();
    void each_family();
    void flags_byte_data();
    void flags_byte();
    void short_status_frame_goes_straight_to_the_rates();
    void chip_test_returns_after_the_report();
    void connection_hints_end_with_the_greeting();
    void highest_rate_of_1200_switches_nothing();
    void port_that_cannot_be_opened_data();
    void port_that_cannot_be_opened();
    void no_answer_until_Stop();
    void bad_status_sum_then_a_good_one();
    void late_answer_before_the_greeting_data();
    void late_answer_before_the_greeting();
    void answers_that_are_no_greeting();
    void header_announced_but_not_sent();
    void wrong_model();
    void no_rate_fits_the_clock_data();
    void no_rate_fits_the_clock();
    void nothing_of_the_previous_chip_remains();
};

// One row per family and revision letter; family 4 appears twice, with letters E and F, different
// versions and different IDs.
void TestHandshake::each_family_data()
{
    QTest::addColumn<int>("family");
    QTest::addColumn<char>("letter");
    QTest::addColumn<QString>("version");
    QTest::addColumn<QString>("model_name"); // found by the identification
    QTest::addColumn<QString>("ID");
    QTest::addColumn<bool>("status_ext");
    QTest::addColumn<bool>("header");

    // Family 0 gives no model name and no ID, so the checks that depend on identification are
    // expected to be off for it.
    QTest::newRow("0 A: no identification") << 0 << 'A' << "2.1" << "" << "" << false << false;
    QTest::newRow("1 B") << 1 << 'B' << "2.4" << "QVX32WN83HT" << "58" << false << false;
    QTest::newRow("2 C") << 2 << 'C' << "3.6" << "QVX32K83JT+" << "F108" << true << false;
    QTest::newRow("3 D") << 3 << 'D' << "3.6" << "QVX49K1789" << "F204" << true << false;
    QTest::newRow("4 E: the alias code") << 4 << 'E' << "5.0" << "QVX49K8171" << "F304" << true
                                         << false;
    QTest::newRow("4 F") << 4 << 'F' << "3.6" << "QVX49K8145" << "E010" << true << false;
    // Only this row expects header_bit, and with it a link that reads 46 B9 before each reply.
    QTest::newRow("6 G: replies behind 46 B9") << 6 << 'G' << "3.6" << "QVX46G745" << "F404"
                                               << true << true;
}

void TestHandshake::each_family()
{
    QFETCH(int, family);
    QFETCH(char, letter);
    QFETCH(QString, version);
    QFETCH(QString, model_name);
    QFETCH(QString, ID);
    QFETCH(bool, status_ext);
    QFETCH(bool, header);

    const FamilyProfile chip = profile_for(family, letter);
    BootLoaderEmulator line(chip.profile);
    ConnectionFixture f(chip, line);

    // With default settings every family is expected to finish at 115200 and to write that rate
    // back.
    const Outcome outcome = shake(f);
    QCOMPARE(outcome.result, StageOutcome::done);
    QCOMPARE(outcome.newbaud, 115200);
    const MCU_status &s = f.chip_status;
    // The revision is the single letter; the pane later joins version and letter, e.g. "3.6" and
    // 'C' give "MCU Firmware Version: 3.6C".
    QCOMPARE(s.revision, QString(QChar(letter)));
    QCOMPARE(s.firmware_version, version);
    QCOMPARE(s.model_name, model_name);
    // The two ID halves are compared joined; for family 0 both must be empty.
    QCOMPARE(s.ID_hi + s.ID_lo, ID);
    // status_has_ID holds exactly when the row gives an ID.
    QCOMPARE(f.state.status_has_ID, !ID.isEmpty());
    if (!model_name.isEmpty())
        QCOMPARE(s.MCU.name, model_name);
    QCOMPARE(f.chip_status.clock_Hz, float(chip_clock_hz(chip.profile)));
    QCOMPARE(s.clock_Hz, f.chip_status.clock_Hz);
    QCOMPARE(s.status_ext, status_ext);
    QCOMPARE(s.header_bit, header); // the link expects 46 B9 before replies as the chip says
    // Rows with status_ext expect 1024 bytes, the others 0.
    QCOMPARE(s.ISP_size, qint16(status_ext ? 1024 : 0));

    // Chip and port at the negotiated rate.
    QCOMPARE(f.link.port_settings(), QStringLiteral("115200,n,8,1"));
    QVERIFY(f.link.is_open());
    QVERIFY(rates_match(line.chip_state().baud, 115200));
    QVERIFY(f.indicator.showing_open());
    // One 0x8F and one 0x8E request; compare the 1200 Bd test, where no 0x8E request is sent at
    // all.
    QCOMPARE(line.request_frames(0x8F).size(), 1);
    QCOMPARE(line.request_frames(0x8E).size(), 1);

    const QStringList lines = f.pane.lines();
    QVERIFY(lines.contains(QStringLiteral("MCU Firmware Version: ") + version + QChar(letter)));
    QCOMPARE(lines.contains(QStringLiteral("MCU Type is: ") + model_name), !model_name.isEmpty());
    QVERIFY(lines.contains(QStringLiteral("We are trying to program ...")));
    // A handshake that succeeds makes no beep and shows no prompt.
    QCOMPARE(f.beeper.count, 0);
    QVERIFY(f.prompter.shown.isEmpty());
}

void TestHandshake::flags_byte_data()
{
    QTest::addColumn<int>("Len");
    QTest::addColumn<int>("version");
    QTest::addColumn<int>("flags");
    QTest::addColumn<QString>("model"); // selected, and reported by the chip
    QTest::addColumn<bool>("status_ext");
    QTest::addColumn<bool>("header");
    QTest::addColumn<int>("ISP_size");

    // The same flags 0x83 yields a header and 2560 bytes at version 0x26 with Len 28, but nothing
    // at version 0x25 or at Len 27.
    QTest::newRow("version 2.5: not read") << 28 << 0x25 << 0x83 << "QVX32K83JT+" << false << false
                                           << 0;
    QTest::newRow("Len 27: the flags byte is the sum")
            << 27 << 0x36 << 0x83 << "QVX32K83JT+" << false << false << 0;
    QTest::newRow("version 2.6, flags 83: header, 2560 bytes")
            << 28 << 0x26 << 0x83 << "QVX32K83JT+" << true << true << 2560;
    QTest::newRow("flags 01: 1536 bytes") << 28 << 0x36 << 0x01 << "QVX32K83JT+" << true << false
                                          << 1536;
    QTest::newRow("QVX32K88JT+: no boot area of its own")
            << 28 << 0x36 << 0x02 << "QVX32K88JT+" << true << false << 0;
}

void TestHandshake::flags_byte()
{
    QFETCH(int, Len);
    QFETCH(int, version);
    QFETCH(int, flags);
    QFETCH(QString, model);
    QFETCH(bool, status_ext);
    QFETCH(bool, header);
    QFETCH(int, ISP_size);

    FamilyProfile chip = profile_for(2);
    chip.profile.frame_length = Len;
    chip.profile.firmware_version = quint8(version);
    chip.profile.flags = quint8(flags);
    // Only the QVX32K88JT+ row swaps the ID, so the chip reports that model; the other rows keep
    // family 2's ID.
    chip.profile.id = model == QLatin1String("QVX32K88JT+") ? QByteArray("\xF1\x05", 2)
                                                            : chip.profile.id;
    // The selected model is set to the one the chip reports, so the type check passes in every
    // row.
    chip.model = model;
    BootLoaderEmulator line(chip.profile);
    ConnectionFixture f(chip, line);

    QCOMPARE(shake(f).result, StageOutcome::done);
    QCOMPARE(f.chip_status.model_name, model);
    QCOMPARE(f.chip_status.status_ext, status_ext);
    QCOMPARE(f.chip_status.header_bit, header);
    QCOMPARE(f.chip_status.ISP_size, qint16(ISP_size));
}

void TestHandshake::short_status_frame_goes_straight_to_the_rates()
{
    // A type check would refuse this chip: nothing tells what it is, so nothing is compared.
    FamilyProfile chip = profile_for(2);
    chip.profile.frame_length = 24;
    BootLoaderEmulator line(chip.profile);
    // With the full frame this same selection fails as in wrong_model; here it must pass.
    ConnectionFixture f(2, QStringLiteral("QVX32K81JT+"));
    f.use_port(line.slave_path());

    const Outcome outcome = shake(f);
    QCOMPARE(outcome.result, StageOutcome::done);
    QCOMPARE(outcome.newbaud, 115200);
    QVERIFY(!f.state.status_has_ID);
    QVERIFY(f.chip_status.revision.isEmpty());
    QVERIFY(f.chip_status.firmware_version.isEmpty());
    QVERIFY(!pane_has_line_starting(f, QStringLiteral("MCU Firmware Version")));
    QVERIFY(f.prompter.shown.isEmpty());
    // Even without identification, the rate switch is still expected to happen once.
    QCOMPARE(line.request_frames(0x8E).size(), 1);
}

void TestHandshake::chip_test_returns_after_the_report()
{
    // The chip is not the selected model; a chip test lists it all the same.
    const FamilyProfile chip = profile_for(4, 'F');
    BootLoaderEmulator line(chip.profile);
    ConnectionFixture f(4, QStringLiteral("QVX49K8171"));
    f.use_port(line.slave_path());

    // ReadChipLock_just set: the handshake is expected to stop after reporting the chip.
    const Outcome outcome = shake(f, true);
    QCOMPARE(outcome.result, StageOutcome::done);
    // newbaud stays unwritten, no 0x8F or 0x8E request goes out, and the port is left open at
    // 1200.
    QCOMPARE(outcome.newbaud, -7);
    QCOMPARE(f.chip_status.model_name, QStringLiteral("QVX49K8145"));
    QVERIFY(f.prompter.shown.isEmpty());
    // The prompter stays silent and file_loaded stays set, unlike wrong_model, where the mismatch
    // clears it.
    QVERIFY(f.buffers.file_loaded);
    QVERIFY(line.request_frames(0x8F).isEmpty());
    QVERIFY(line.request_frames(0x8E).isEmpty());
    QVERIFY(f.link.is_open());
    QCOMPARE(f.link.port_settings(), QStringLiteral("1200,n,8,1"));
}

void TestHandshake::connection_hints_end_with_the_greeting()
{
    const FamilyProfile chip = profile_for(2);
    BootLoaderEmulator line(chip.profile);
    ConnectionFixture f(chip, line);
    // The hints are due 2500 ms after the start; the handshake must finish before that.
    f.link.connection_hint_ms = 2500;
    QElapsedTimer since;
    since.start();

    QCOMPARE(shake(f).result, StageOutcome::done);
    QVERIFY2(since.elapsed() < 2500, qPrintable(QString::number(since.elapsed())));
    // This waits until 2700 ms after the start, e.g. 2300 ms if the handshake took 400 ms, leaving
    // the hint timer 200 ms to fire if it was still armed.
    QTest::qWait(int(2700 - since.elapsed()));
    QVERIFY(!f.pane.lines().contains(QStringLiteral("Connection is failure. You can try:")));
    QCOMPARE(f.beeper.count, 0);
}

void TestHandshake::highest_rate_of_1200_switches_nothing()
{
    const FamilyProfile chip = profile_for(2);
    BootLoaderEmulator line(chip.profile);
    ConnectionFixture f(chip, line);
    // 1200 as highest rate leaves the negotiation nothing above the starting rate.
    f.set_highest_rate(QStringLiteral("1200"));

    const Outcome outcome = shake(f);
    QCOMPARE(outcome.result, StageOutcome::done);
    // One 0x8F request and no 0x8E: the rate is confirmed but never switched, and 1200 is written
    // back.
    QCOMPARE(outcome.newbaud, 1200);
    QCOMPARE(line.request_frames(0x8F).size(), 1);
    QVERIFY(line.request_frames(0x8E).isEmpty());
    QCOMPARE(f.link.port_settings(), QStringLiteral("1200,n,8,1"));
}

void TestHandshake::port_that_cannot_be_opened_data()
{
    QTest::addColumn<QString>("port");
    QTest::addColumn<QString>("reason");  // the start of the port's own explanation
    QTest::addColumn<QString>("chinese"); // the line under it
    // A path that names no device, and an empty port name.
    QTest::newRow("no such device") << "/dev/qvx-no-such-port"
                                    << "Cannot open /dev/qvx-no-such-port"
                                    << "无法打开 /dev/qvx-no-such-port: 串口不存在。";
    QTest::newRow("no port chosen") << ""
                                    << "Cannot open the serial port: no device was chosen"
                                    << "无法打开串口: 没有选择串口。";
}

void TestHandshake::port_that_cannot_be_opened()
{
    QFETCH(QString, port);
    QFETCH(QString, reason);
    QFETCH(QString, chinese);
    ConnectionFixture f(2, QStringLiteral("QVX32K83JT+"));
    f.use_port(port);
    // The hints would be due after 50 ms, and the 150 ms wait below gives them room to appear if
    // they had been armed.
    f.link.connection_hint_ms = 50;

    const Outcome outcome = shake(f);
    QCOMPARE(outcome.result, StageOutcome::failed);
    QCOMPARE(outcome.newbaud, -7);
    QTest::qWait(150); // the connection hints were never armed: none follow
    // All three beeps come from the open failure.
    QCOMPARE(f.beeper.count, 3);
    const QStringList lines = f.pane.lines();
    // Exactly five lines: three fixed ones, then the port's reason and its Chinese line.
    QCOMPARE(lines.size(), 5);
    QCOMPARE(lines.mid(0, 3),
             (QStringList{QStringLiteral("Open COM port failure! / 打开串口失败!"),
                          QStringLiteral("The COM port opened by another Program or no the COM port."),
                          QStringLiteral("Chinese:串口已被其它程序打开或该串口不存在。")}));
    QVERIFY2(lines[3].startsWith(reason), qPrintable(lines[3]));
    QCOMPARE(lines[4], chinese);
    QVERIFY(!f.indicator.showing_open());
}

void TestHandshake::no_answer_until_Stop()
{
    const FamilyProfile chip = profile_for(2);
    BootLoaderEmulator line(chip.profile);
    // The emulator never answers, so the handshake would sync indefinitely without Stop.
    line.set_silent(true);
    ConnectionFixture f(chip, line);
    f.link.connection_hint_ms = 300;
    // Stop once the hints have come and the sync has gone on for a while: a fixed time would
    // race the hints' own timer on a loaded machine.
    QTimer watch;
    // Polled every 10 ms while handshake runs. Stop is pressed only once the hint line is shown
    // and at least 200 bytes have arrived.
    QObject::connect(&watch, &QTimer::timeout, [&] {
        if (f.pane.lines().contains(QStringLiteral("Connection is failure. You can try:"))
            && line.received_bytes().size() >= 2 * 100) {
            watch.stop();
            f.stop.comStop_Download_Click();
        }
    });
    watch.start(10);

    const Outcome outcome = shake(f);
    QCOMPARE(outcome.result, StageOutcome::stopped);
    const QByteArray sent = line.received_bytes();
    QVERIFY2(sent.size() >= 2 * 100, qPrintable(QString::number(sent.size())));
    // Every byte the emulator received is 0x7F.
    QCOMPARE(sent.count('\x7F'), sent.size()); // nothing but sync bytes
    QCOMPARE(f.pane.lines().count(QStringLiteral("Connection is failure. You can try:")), 1);
    QCOMPARE(f.pane.lines().last(), stop_line);
    QCOMPARE(f.beeper.count, 2 + 1); // the hints' two, the stop's one
}

void TestHandshake::bad_status_sum_then_a_good_one()
{
    const FamilyProfile chip = profile_for(2);
    BootLoaderEmulator line(chip.profile);
    // The first greeting arrives with a bad sum; later ones are intact.
    line.garble_greetings(1);
    ConnectionFixture f(chip, line);

    const Outcome outcome = shake(f);
    QCOMPARE(outcome.result, StageOutcome::done);
    QCOMPARE(outcome.newbaud, 115200);
    QCOMPARE(f.chip_status.model_name, chip.model);
    // The garbled frame was passed over: the sync went on until the chip greeted again.
    const QByteArray sent = line.received_bytes();
    // The bytes sent first are still sync bytes, so the garbled frame led to no request.
    QVERIFY(sent.left(4) == QByteArray(4, '\x7F'));
}

void TestHandshake::late_answer_before_the_greeting_data()
{
    QTest::addColumn<int>("gap_ms"); // between the late answer and the status frame
    QTest::addColumn<int>("Len");    // the status frame's
    // A gap of 0 puts the late answer in the same read as the status frame; 300 ms puts it well
    // ahead.
    QTest::newRow("in one read with the greeting") << 0 << 34;
    QTest::newRow("well before the greeting") << 300 << 34;
    // Len 24 is the shortest frame still taken as a greeting.
    QTest::newRow("before the shortest greeting") << 0 << 24;
    // The clock counts end at byte 19: a frame of Len 23 is no greeting either.
    QTest::newRow("no greeting but frames too short, then Stop") << 0 << 23;
}

// An erase answer that comes after a Stop, while the next handshake syncs, is no status frame:
// the sync goes on and the chip is identified from its greeting.
void TestHandshake::late_answer_before_the_greeting()
{
    QFETCH(int, gap_ms);
    QFETCH(int, Len);
    FamilyProfile chip = profile_for(2);
    chip.profile.frame_length = Len;
    BootLoaderEmulator line(chip.profile);
    // The emulator sends a 0x80 answer gap_ms before its greeting.
    line.answer_late_before_greeting(0x80, gap_ms);
    ConnectionFixture f(chip, line);
    // Only the Len 23 row needs Stop: without a greeting the handshake never ends on its own.
    if (Len < 24)
        f.press_stop_after(1000);

    const Outcome outcome = shake(f);
    if (Len < 24) {
        QCOMPARE(outcome.result, StageOutcome::stopped);
        QCOMPARE(f.pane.lines().last(), stop_line);
        QCOMPARE(f.pane.lines().count(no_greeting), 1);
        // No rate was tried, since the chip was never identified.
        QVERIFY(line.request_frames(0x8F).isEmpty());
        return;
    }
    QCOMPARE(outcome.result, StageOutcome::done);
    QCOMPARE(outcome.newbaud, 115200);
    QCOMPARE(f.chip_status.clock_Hz, float(chip_clock_hz(chip.profile)));
    // Len 34 carries an ID and Len 24 doesn't: the test expects an ID exactly when Len is greater
    // than 25.
    QCOMPARE(f.state.status_has_ID, Len > 25);
}

// A chip that answers every sync with a frame too short to be its greeting is no silent line:
// the pane says so once, and the sync goes on until Stop.
void TestHandshake::answers_that_are_no_greeting()
{
    FamilyProfile chip = profile_for(2);
    // Len 20 is below the 24 a greeting needs.
    chip.profile.frame_length = 20;
    BootLoaderEmulator line(chip.profile);
    // Every sync draws a reply, so the line never looks silent.
    line.greet_at_every_sync(true);
    ConnectionFixture f(chip, line);
    // Stop after 300 ms ends a handshake that can't otherwise finish.
    f.press_stop_after(300);

    QCOMPARE(shake(f).result, StageOutcome::stopped);
    QCOMPARE(f.pane.lines().count(no_greeting), 1);
    QCOMPARE(f.pane.lines().last(), stop_line);
    // More than five 0x7F pairs: syncing went on after the chip had answered.
    QVERIFY(line.received_bytes().count("\x7F\x7F") > 5); // answered, and synced on
    // No request of any kind was sent.
    QVERIFY(line.request_frames().isEmpty());
}

void TestHandshake::header_announced_but_not_sent()
{
    // Every reply after the status frame is missed: no rate is ever confirmed.
    const FamilyProfile chip = profile_for(6);
    BootLoaderEmulator line(chip.profile);
    // The status frame sets header_bit, but the replies after it come without 46 B9.
    line.omit_header(true);
    ConnectionFixture f(chip, line);
    f.set_highest_rate(QStringLiteral("1200")); // one pass of three tests

    const Outcome outcome = shake(f);
    QCOMPARE(outcome.result, StageOutcome::failed);
    QCOMPARE(outcome.newbaud, -7);
    QVERIFY(f.chip_status.header_bit);
    // Three 0x8F requests, none confirmed, so no 0x8E follows; the pane's last line is the failure
    // line, with three beeps.
    QCOMPARE(line.request_frames(0x8F).size(), 3);
    QVERIFY(line.request_frames(0x8E).isEmpty());
    QVERIFY(f.pane.lines().last().startsWith(failed_line));
    QCOMPARE(f.beeper.count, 3);
}

void TestHandshake::wrong_model()
{
    const FamilyProfile chip = profile_for(2);
    BootLoaderEmulator line(chip.profile);
    ConnectionFixture f(2, QStringLiteral("QVX32K81JT+"));
    f.use_port(line.slave_path());

    QCOMPARE(shake(f).result, StageOutcome::failed);
    // The wrong type shows both in the pane and in one prompt, and file_loaded is cleared.
    QVERIFY(f.pane.lines().contains(QStringLiteral("MCU Type is wrong. / MCU 型号错, 请重选")));
    QCOMPARE(f.prompter.shown.size(), 1);
    QVERIFY(!f.buffers.file_loaded);
    QVERIFY(line.request_frames(0x8F).isEmpty()); // nothing is negotiated with the wrong chip
}

void TestHandshake::no_rate_fits_the_clock_data()
{
    QTest::addColumn<qint32>("clock");
    QTest::addColumn<int>("Len");
    // A clock of 100000 Hz, given through clock_counts_for.
    QTest::newRow("too slow even for 1200 Bd") << qint32(100000) << 28;
}

void TestHandshake::no_rate_fits_the_clock()
{
    QFETCH(qint32, clock);
    QFETCH(int, Len);
    FamilyProfile chip = profile_for(2);
    chip.profile.clock_counts = clock_counts_for(clock);
    chip.profile.frame_length = Len;
    BootLoaderEmulator line(chip.profile);
    ConnectionFixture f(chip, line);

    const Outcome outcome = shake(f);
    QCOMPARE(outcome.result, StageOutcome::failed);
    // The handshake is expected to give up before sending any rate request.
    QVERIFY(line.request_frames(0x8F).isEmpty());
    QVERIFY(line.request_frames(0x8E).isEmpty());
    QVERIFY(f.pane.lines().last().startsWith(failed_line));
    QCOMPARE(f.beeper.count, 3);
}

void TestHandshake::nothing_of_the_previous_chip_remains()
{
    // A chip that tells little after one that told all.
    const FamilyProfile first = profile_for(4, 'F');
    BootLoaderEmulator line(first.profile);
    // The first handshake, with family 4 F, fills status_ext and the other identification fields.
    ConnectionFixture f(first, line);
    QCOMPARE(shake(f).result, StageOutcome::done);
    QVERIFY(f.chip_status.status_ext);

    FamilyProfile second = profile_for(4, 'F');
    second.profile.frame_length = 24;
    // A second emulator and the same fixture: only the port changes, so stale fields would show.
    BootLoaderEmulator next_line(second.profile);
    f.use_port(next_line.slave_path());
    // Len 24 carries no identification, so every field below must be cleared rather than left from
    // the first chip.
    QCOMPARE(shake(f).result, StageOutcome::done);
    const MCU_status &s = f.chip_status;
    QVERIFY(s.model_name.isEmpty());
    QVERIFY(s.ID_hi.isEmpty());
    QVERIFY(s.ID_lo.isEmpty());
    QVERIFY(s.revision.isEmpty());
    QVERIFY(s.MCU.name.isEmpty());
    // Option bytes are reset too; index 2 must be 0.
    QCOMPARE(s.ChipOptionBytes[2], qint16(0));
    QVERIFY(!s.status_ext);
    QVERIFY(!s.header_bit);
}

// Builds a main that runs the slots under a QCoreApplication, so timers and qWait work without a
// display.
QTEST_GUILESS_MAIN(TestHandshake)
#include "test_handshake.moc"
