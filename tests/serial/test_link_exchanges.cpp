/*
 * Drives the link's exchanges against an emulated boot-loader chip. Each test builds a chip from a
 * profile and connects a LinkFixture to it. It then calls one exchange on f.link and checks the
 * outcome, the frames the chip recorded for each command byte, the port settings and the chip's
 * state. Rate switching is traced from calculate_baud through the reload bytes into test_new_baud
 * and set_new_baud. Faults are injected per command with set_answer_faults or a replaced command
 * handler. Stops are raised from a single-shot timer while an exchange is still waiting.
 */
#include "emulators/boot_loader_emulator.h"
#include "serial/wait.h"
#include "support/link_fixture.h"

#include <QElapsedTimer>
#include <QTimer>
#include <QtTest>

namespace {

// Strips the spaces before decoding, so "46 B9" becomes the two bytes 0x46 and 0xB9.
QByteArray hex(const char *text)
{
    return QByteArray::fromHex(QByteArray(text).replace(' ', ""));
}

// The sixteen option bytes are set to 0xA0 through 0xAF, all distinct, so information_read can
// tell which profile index ended up at which index of ChipOptionBytes.
BootLoaderProfile profile_of(int family, double clock_hz = 11059200, char revision = 'F')
{
    BootLoaderProfile profile;
    profile.family = family;
    profile.clock_counts = clock_counts_for(clock_hz);
    profile.revision = revision;
    for (int i = 0; i < 16; ++i)
        profile.option_bytes[i] = quint8(0xA0 + i);
    return profile;
}

// A drop of -1 is what every test here uses to make a command go unanswered, for example the
// never-answered row of rate_set.
AnswerFaults dropped()
{
    AnswerFaults faults;
    faults.drop = -1;
    return faults;
}

// The newBaud bytes the handshake forms from a count N of calculate_baud.
struct Reload {
    quint8 H;
    quint8 L;
};

// Worked case: N = 3 gives a reload of 65533, so H = 255 (0xFF) and L = 253 (0xFD), the bytes
// rate_set sends by hand. For families 3, 4 and 6, H carries double_baud instead, while L stays
// the low byte of the reload.
Reload reload_of(qint32 N, int family, qint16 double_baud)
{
    const qint32 reload = 65536 - N;
    const bool modes = family == 3 || family == 4 || family == 6;
    return {quint8(modes ? double_baud : reload / 256), quint8(reload % 256)};
}

} // namespace

class TestLinkExchanges : public QObject {
    Q_OBJECT
private slots:
    void rate_test_answered_at_the_offered_rate();
    void rate_refused_then_a_lower_rate_answered();
    void rate_set_data();
    void rate_set();
    void rate_the_port_refuses_counts_as_unanswered();
    void highest_rate_at_the_handshake_rate_switches_nothing();
    void watchdog_pin_data();
    void watchdog_pin();
    void information_read_data();
    void information_read();
    void short_information_reply_counts_as_none();
    void erase_answered();
    void erase_never_answered();
    void no_erase_after_a_stop();
    void data_frames();
    void short_exchanges_and_finish();
    void stop_ends_a_wait_at_once_data();
    void stop_ends_a_wait_at_once();
};

// At the profile's 11059200 Hz with MaxNo 100, calculate_baud gives N = 3 and 115200. The answered
// test must still leave both the port and the emulated line at the handshake rate, with exactly
// one 0x8F frame recorded.
void TestLinkExchanges::rate_test_answered_at_the_offered_rate()
{
    BootLoaderEmulator chip(profile_of(2));
    LinkFixture f(2);
    QVERIFY(f.connect_to(chip));

    const qint32 clock = qint32(f.chip_status.clock_Hz);
    qint16 MaxNo = 100;
    qint32 baud = 0;
    float error = 0;
    qint16 double_baud = 0;
    const qint32 N = f.link.calculate_baud(clock, MaxNo, baud, error, double_baud);
    QCOMPARE(N, 3);
    QCOMPARE(baud, 115200);
    const Reload r = reload_of(N, 2, double_baud);
    QVERIFY(f.link.test_new_baud(QString::number(baud), r.H, r.L).answered());
    QCOMPARE(f.link.port_settings(), QStringLiteral("1200,n,8,1")); // back where it was
    QCOMPARE(chip.line_baud(), 1200);
    const QList<RequestFrame> tests = chip.request_frames(0x8F);
    QCOMPARE(tests.size(), 1);
    QCOMPARE(tests[0].raw, hex("46 B9 6A 00 0C 8F FF FD 00 06 28 81 B0 16"));
}

// The chip refuses 115200, so the first test goes unanswered and the port falls back to 1200. The
// second try at 57600 is answered, and both tries reach the chip.
void TestLinkExchanges::rate_refused_then_a_lower_rate_answered()
{
    BootLoaderProfile profile = profile_of(4);
    profile.refused_rates = {115200};
    BootLoaderEmulator chip(profile);
    LinkFixture f(4);
    QVERIFY(f.connect_to(chip));

    const qint32 clock = qint32(f.chip_status.clock_Hz);
    qint16 MaxNo = 100;
    qint32 baud = 0;
    float error = 0;
    qint16 double_baud = 0;
    qint32 N = f.link.calculate_baud(clock, MaxNo, baud, error, double_baud);
    QCOMPARE(baud, 115200);
    Reload r = reload_of(N, 4, double_baud);
    QVERIFY(!f.link.test_new_baud(QString::number(baud), r.H, r.L).answered());
    QCOMPARE(f.link.port_settings(), QStringLiteral("1200,n,8,1"));

    // Lowering MaxNo by one is how the caller steps calculate_baud down to the next lower rate.
    MaxNo = qint16(MaxNo - 1);
    N = f.link.calculate_baud(clock, MaxNo, baud, error, double_baud);
    QCOMPARE(baud, 57600);
    r = reload_of(N, 4, double_baud);
    QVERIFY(f.link.test_new_baud(QString::number(baud), r.H, r.L).answered());
    QCOMPARE(chip.request_frames(0x8F).size(), 2);
}

void TestLinkExchanges::rate_set_data()
{
    QTest::addColumn<bool>("answered");
    QTest::newRow("answered") << true;
    QTest::newRow("never answered") << false;
}

void TestLinkExchanges::rate_set()
{
    QFETCH(bool, answered);
    BootLoaderEmulator chip(profile_of(2));
    if (!answered)
        chip.set_answer_faults(0x8E, dropped());
    LinkFixture f(2);
    QVERIFY(f.connect_to(chip));

    QElapsedTimer took;
    took.start();
    QCOMPARE(f.link.set_new_baud(QStringLiteral("115200"), 0xFF, 0xFD).answered(), answered);
    // An unanswered set has to wait out its reply limit, which this check puts at 800 ms or more.
    if (!answered)
        QVERIFY(took.elapsed() >= 800);
    QCOMPARE(chip.request_frames(0x8E).first().raw, hex("46 B9 6A 00 0B 8E FF FD 00 06 17 1C 16"));
    // Answered or not, the link runs at the new rate from now on.
    QCOMPARE(f.link.port_settings(), QStringLiteral("115200,n,8,1"));
    QCOMPARE(chip.line_baud(), 115200);
    if (answered) {
        // The chip answers at its new rate, where the port now listens.
        QVERIFY(f.link.send_80H_and_wait().answered());
    }
}

void TestLinkExchanges::rate_the_port_refuses_counts_as_unanswered()
{
    BootLoaderEmulator chip(profile_of(2));
    LinkFixture f(2);
    QVERIFY(f.connect_to(chip));
    // A rate the port cannot be set to: no wait, no answer, the port as it was.
    QElapsedTimer took;
    took.start();
    QCOMPARE(f.link.test_new_baud(QStringLiteral("0"), 0xFF, 0xFD).outcome,
             ExchangeOutcome::port_failure);
    QVERIFY(took.elapsed() < 900);
    QCOMPARE(f.link.port_settings(), QStringLiteral("1200,n,8,1"));
    QVERIFY(f.link.is_open());
    // set_new_baud also reports port_failure for a rate the port refuses, and it does not switch
    // the port.
    QCOMPARE(f.link.set_new_baud(QStringLiteral("0"), 0xFF, 0xFD).outcome,
             ExchangeOutcome::port_failure);
    QCOMPARE(f.link.port_settings(), QStringLiteral("1200,n,8,1"));
}

// Family 6 at 33177600 Hz with the highest rate capped at 1200: calculate_baud returns the
// handshake rate itself with double_baud 0x80, which becomes H. Both the test and the set are
// answered, and the port never leaves 1200.
void TestLinkExchanges::highest_rate_at_the_handshake_rate_switches_nothing()
{
    BootLoaderEmulator chip(profile_of(6, 33177600));
    LinkFixture f(6);
    f.set_highest_rate(QStringLiteral("1200"));
    QVERIFY(f.connect_to(chip));

    const qint32 clock = qint32(f.chip_status.clock_Hz);
    qint16 MaxNo = 100;
    qint32 baud = 0;
    float error = 0;
    qint16 double_baud = 0;
    const qint32 N = f.link.calculate_baud(clock, MaxNo, baud, error, double_baud);
    QCOMPARE(baud, 1200);
    QCOMPARE(double_baud, qint16(0x80));
    const Reload r = reload_of(N, 6, double_baud);
    QVERIFY(f.link.test_new_baud(QStringLiteral("1200"), r.H, r.L).answered());
    QVERIFY(f.link.set_new_baud(QStringLiteral("1200"), r.H, r.L).answered());
    QCOMPARE(f.link.port_settings(), QStringLiteral("1200,n,8,1"));
}

void TestLinkExchanges::watchdog_pin_data()
{
    QTest::addColumn<bool>("chosen");
    QTest::addColumn<bool>("answering");
    QTest::addColumn<bool>("result");
    QTest::addColumn<int>("frames");
    QTest::addColumn<bool>("port_open");
    QTest::newRow("no pin chosen: nothing sent") << false << true << true << 0 << true;
    QTest::newRow("P1.3 answered") << true << true << true << 1 << true;
    QTest::newRow("three unanswered tries close the port") << true << false << false << 3 << false;
}

void TestLinkExchanges::watchdog_pin()
{
    QFETCH(bool, chosen);
    QFETCH(bool, answering);
    QFETCH(bool, result);
    QFETCH(int, frames);
    QFETCH(bool, port_open);
    BootLoaderEmulator chip(profile_of(4));
    if (!answering)
        chip.set_answer_faults(0x86, dropped());
    LinkFixture f(4);
    QVERIFY(f.connect_to(chip));
    // The two radio options are set opposite to each other, so exactly one of them is chosen.
    // comb_WDT selects the pin that is sent.
    f.controls.set("opt_ISP_DEMO_WDT", 0, "Value", !chosen);
    f.controls.set("opt_ISP_DEMO_WDT", 1, "Value", chosen);
    f.controls.set("comb_WDT", -1, "Text", "P1.3");

    QCOMPARE(f.link.send_extern_WDT_address().answered(), result);
    // The frame count is polled for up to a second before the comparison. In the dropped row the
    // link makes three tries, then closes the port, as checked at the next step.
    QVERIFY(wait_until([&] { return chip.request_frames(0x86).size() == frames; }, 1000));
    for (const RequestFrame &frame : chip.request_frames(0x86))
        QCOMPARE(frame.raw, hex("46 B9 6A 00 07 86 31 28 16"));
    QCOMPARE(f.link.is_open(), port_open);
    if (answering && chosen)
        QCOMPARE(chip.chip_state().WDT_pin, 0x31);
}

void TestLinkExchanges::information_read_data()
{
    QTest::addColumn<int>("family");
    QTest::addColumn<QList<int>>("elements"); // ChipOptionBytes filled from bytes 13 on
    QTest::newRow("family 0: none") << 0 << QList<int>();
    QTest::newRow("family 2") << 2 << QList<int>{1};
    QTest::newRow("family 4") << 4 << QList<int>{2, 3, 8, 10, 11};
    QTest::newRow("family 6") << 6 << QList<int>{0, 3, 4, 8, 10, 11};
}

void TestLinkExchanges::information_read()
{
    QFETCH(int, family);
    QFETCH(QList<int>, elements);
    BootLoaderProfile profile = profile_of(family);
    // The test expects this version byte 0x36 to come back as the text "3.6".
    profile.firmware_version = 0x36;
    profile.revision = 'E';
    BootLoaderEmulator chip(profile);
    LinkFixture f(family);
    QVERIFY(f.connect_to(chip));
    // Pre-filling with 0x11 makes every index the read does not touch stay visibly at 0x11.
    f.chip_status.ChipOptionBytes.fill(0x11);
    QList<QList<qint16>> shown;
    // Both hooks append their arguments, so the check at the end compares the calls in their order
    // as well as their values.
    f.link.hooks.show_MCU_info = [&](qint16 revision, qint16 option) { shown.append({revision, option}); };
    f.link.hooks.show_MCU_options_in_LabLock = [&](qint16 v, qint16 r, qint16 o, qint16 flag) {
        shown.append({v, r, o, flag});
    };

    QVERIFY(f.link.read_MCU_info().answered());
    QCOMPARE(chip.request_frames(0x50).size(), 1);
    QCOMPARE(chip.request_frames(0x50).first().raw, hex("46 B9 6A 00 06 50 C0 16"));
    QCOMPARE(f.chip_status.firmware_version, QStringLiteral("3.6"));
    // Each index listed in elements must hold that same profile option byte, and every other index
    // must still be 0x11. Worked case: for family 2 ({1}), ChipOptionBytes[1] is 0xA1 and the
    // other fifteen stay 0x11.
    for (int e = 0; e < 16; ++e) {
        const int at = int(elements.indexOf(e));
        QCOMPARE(int(f.chip_status.ChipOptionBytes[e]), at >= 0 ? profile.option_bytes[elements[at]] : 0x11);
    }
    // Index 16 is never filled from the chip's reply; it must equal the engine's
    // OptionBytes[0][16].
    QCOMPARE(f.chip_status.ChipOptionBytes[16], f.engine.OptionBytes[0][16]);
    // With no elements (family 0), option_bytes[0] is what gets shown; otherwise the first listed
    // element is shown.
    const qint16 first_option = elements.isEmpty() ? profile.option_bytes[0] : profile.option_bytes[elements[0]];
    QCOMPARE(shown, (QList<QList<qint16>>{{'E', first_option}, {0x36, 'E', first_option, 0}}));
}

void TestLinkExchanges::short_information_reply_counts_as_none()
{
    BootLoaderEmulator chip(profile_of(6));
    // Version, revision and one option byte: the family-6 bytes up to index 18 are missing.
    chip.set_command_handler(0x50, [](const RequestFrame &, CommandContext &context) {
        context.reply(0x50, hex("FF FF FF FF FF FF FF 36 46 A0"));
    });
    LinkFixture f(6);
    QVERIFY(f.connect_to(chip));
    f.chip_status.ChipOptionBytes.fill(0x11);
    f.engine.OptionBytes[0][16] = 0x22; // recomputed from the panel all the same

    // The short reply counts as a failed check, not as an answer.
    QCOMPARE(f.link.read_MCU_info().outcome, ExchangeOutcome::bad_check);
    // Three request frames: the read is tried three times before it gives up, and none of the
    // tries stores a version or option bytes.
    QCOMPARE(chip.request_frames(0x50).size(), 3);
    QCOMPARE(f.chip_status.firmware_version, QString());
    QCOMPARE(f.chip_status.ChipOptionBytes[0], qint16(0x11));
    QCOMPARE(f.chip_status.ChipOptionBytes[16], f.engine.OptionBytes[0][16]);
}

void TestLinkExchanges::erase_answered()
{
    BootLoaderEmulator chip(profile_of(4, 11059200, 'D'));
    // Delaying the chip's erase reply by 1000 ms is what makes erase_time read "00:01".
    AnswerFaults slow;
    slow.delay_ms = 1000;
    chip.set_answer_faults(0x84, slow);
    LinkFixture f(4);
    QVERIFY(f.connect_to(chip));
    f.chip_status.revision = QStringLiteral("D");
    f.chip_status.ChipOptionBytes[8] = 0xFD; // the data flash is cleared
    download_plan plan;
    plan.ISP_start = 0xF000;
    plan.ISP_end = 0xFBFF;
    plan.AP_free_start = 0x1234;
    plan.erase_free_AP = true;
    // Writing 01 02 03 04 first lets the erase show up as FF bytes in the flash.
    QVERIFY(f.link.send_data_frame(0, 4, false, hex("01 02 03 04")).answered());
    QCOMPARE(chip.flash().left(4), hex("01 02 03 04"));

    QVERIFY(f.link.erase_application_flash(plan, f.choices.model_text()).answered());
    QCOMPARE(f.link.erase_time(), QStringLiteral("00:01"));
    QCOMPARE(f.pane.lines(), (QStringList{"We are erasing application flash...", "正在擦除应用程序区... ( 00:01 )"}));
    QCOMPARE(chip.flash().left(4), hex("FF FF FF FF"));
    const QList<RequestFrame> erases = chip.request_frames(0x84);
    QCOMPARE(erases.size(), 1);
    // The plan's AP_free_start 0x1234 and ISP_end 0xFBFF appear in the expected body as 12 34 and
    // FB FF.
    QCOMPARE(erases[0].body, hex("FF 00 12 34 00 FB FF"));
    QVERIFY(f.indicator.showing_open());
}

void TestLinkExchanges::erase_never_answered()
{
    BootLoaderEmulator chip(profile_of(4, 11059200, 'A'));
    LinkFixture f(4);
    QVERIFY(f.connect_to(chip));
    f.chip_status.revision = QStringLiteral("A");
    f.controls.set("txtDevice", -1, "Text", "QVX32WN845Q9");
    // The first erase is answered, which leaves an erase time behind for the failed erase to
    // clear.
    QVERIFY(f.link.erase_application_flash({}, f.choices.model_text()).answered());
    QCOMPARE(f.link.erase_time(), QStringLiteral("00:00")); // a time the failed erase clears
    chip.set_answer_faults(0x84, dropped());
    f.pane.clear();
    // A 300 ms limit keeps the three unanswered tries near 900 ms in all.
    f.link.erase_timeout_ms = 300;

    QElapsedTimer took;
    took.start();
    QCOMPARE(f.link.erase_application_flash({}, f.choices.model_text()).outcome,
             ExchangeOutcome::time_out);
    QVERIFY(took.elapsed() >= 3 * 300);
    QCOMPARE(f.link.erase_time(), QString());
    QCOMPARE(f.pane.lines(), (QStringList{"We are erasing application flash...", "正在擦除应用程序区..."}));
    const QList<RequestFrame> erases = chip.request_frames(0x84);
    // One frame comes from the answered erase and three from the tries of the unanswered one.
    // erases[1] is the first of those tries.
    QCOMPARE(erases.size(), 1 + 3);
    QCOMPARE(erases[1].body, hex("7C 33 33 33 33 33 33"));
}

void TestLinkExchanges::no_erase_after_a_stop()
{
    BootLoaderEmulator chip(profile_of(4, 11059200, 'D'));
    chip.set_answer_faults(0x84, dropped());
    LinkFixture f(4);
    QVERIFY(f.connect_to(chip));
    QVERIFY(f.link.send_80H_and_wait().answered()); // the connection's last reply

    f.flags.stop_download = true; // pressed before the erase began
    QCOMPARE(f.link.erase_application_flash({}, {}).outcome, ExchangeOutcome::stopped);
    QVERIFY(chip.request_frames(0x84).isEmpty());

    f.flags.stop_download = false; // pressed while the chip does not answer: no second frame
    // The stop lands 200 ms into the wait on the dropped erase. The single recorded frame shows
    // that no retry follows.
    QTimer::singleShot(200, [&] { f.flags.stop_download = true; });
    QCOMPARE(f.link.erase_application_flash({}, {}).outcome, ExchangeOutcome::stopped);
    QCOMPARE(chip.request_frames(0x84).size(), 1);
}

void TestLinkExchanges::data_frames()
{
    BootLoaderEmulator chip(profile_of(2));
    LinkFixture f(2);
    QVERIFY(f.connect_to(chip));
    // Filling with i * 7 gives each 128-byte page different contents, so a page written at the
    // wrong address would fail the comparison.
    QByteArray image(0x200, '\0');
    for (int i = 0; i < image.size(); ++i)
        image[i] = char(i * 7);
    int unloads = 0;
    f.link.hooks.unload_main_window = [&] { ++unloads; };

    ExchangeResult sent = f.link.send_data_frame(0x100, 128, false, image);
    QVERIFY(sent.answered());
    // Byte 3 of the acknowledgement is its code: 0x80 for a new page, 0x81 for a resent page at
    // 391.
    QCOMPARE(sent.at(3), quint8(0x80));
    QCOMPARE(chip.flash().mid(0x100, 128), image.mid(0x100, 128));

    // The acknowledgement echoes another sum: the frame failed; the page goes again as a
    // resent one.
    AnswerFaults wrong_sum;
    wrong_sum.bad_payload = 1;
    chip.set_answer_faults(0x00, wrong_sum);
    // A quit is requested while the operation runs; the unload hook counts when the window's close
    // is allowed to go ahead.
    f.flags.operation.request_quit();
    sent = f.link.send_data_frame(0x180, 128, false, image);
    QCOMPARE(sent.outcome, ExchangeOutcome::bad_check);
    QCOMPARE(sent.at(3), quint8(0x80)); // a good frame, a wrong sum
    QTRY_COMPARE(unloads, 1); // the window's pending close goes ahead
    AnswerFaults refused;
    refused.refuse = 1;
    // The chip refuses the first resent frame (0x30) once. The next resend of the same page is
    // answered, so two 0x30 frames arrive and the page lands in flash.
    chip.set_answer_faults(0x30, refused);
    sent = f.link.send_data_frame(0x180, 128, true, image);
    QCOMPARE(sent.outcome, ExchangeOutcome::bad_check);
    QCOMPARE(sent.at(3), quint8(0x81));
    QVERIFY(f.link.send_data_frame(0x180, 128, true, image).answered());
    QCOMPARE(chip.request_frames(0x30).size(), 2);
    QCOMPARE(chip.flash().mid(0x180, 128), image.mid(0x180, 128));

    // An acknowledgement of six bytes carries no sum and is taken as it is.
    chip.set_command_handler(0x00, [](const RequestFrame &, CommandContext &context) {
        context.reply(0x80);
    });
    sent = f.link.send_data_frame(0, 128, false, image);
    QVERIFY(sent.answered());
    // Byte 2 is the low byte of the reply's length, 6, for an acknowledgement that carries no sum.
    QCOMPARE(sent.at(2), quint8(6));
}

void TestLinkExchanges::short_exchanges_and_finish()
{
    BootLoaderEmulator chip(profile_of(4));
    LinkFixture f(4);
    QVERIFY(f.connect_to(chip));
    QVERIFY(f.link.send_80H_and_wait().answered());
    QCOMPARE(chip.request_frames(0x80).first().raw, hex("46 B9 6A 00 0A 80 04 00 36 01 2F 16"));

    // finish_download closes the port and turns the indicator off. The chip's finish is polled
    // for, since it is counted on the chip's side.
    f.link.finish_download();
    QVERIFY(!f.link.is_open());
    QVERIFY(!f.indicator.showing_open());
    QVERIFY(wait_until([&] { return chip.chip_state().finishes == 1; }, 1000));
    QCOMPARE(chip.request_frames(0x82).size(), 1);
    QCOMPARE(chip.request_frames(0x52).first().raw, hex("46 B9 6A 00 0A 52 04 00 36 01 01 16"));
    // The 0x82 frame is expected preceded by four FE bytes in the raw stream the chip received.
    QVERIFY(chip.received_bytes().contains(hex("FE FE FE FE 46 B9 6A 00 06 82 F2 16")));
}

void TestLinkExchanges::stop_ends_a_wait_at_once_data()
{
    QTest::addColumn<QString>("exchange");
    QTest::addColumn<int>("at_most_ms");
    // Each try ends at once (the erase makes no further try), with the short pauses.
    QTest::newRow("erase") << "erase" << 1000;
    QTest::newRow("information read") << "info" << 1000;
    QTest::newRow("rate test") << "test" << 600;
    QTest::newRow("data frame") << "data" << 600;
}

void TestLinkExchanges::stop_ends_a_wait_at_once()
{
    QFETCH(QString, exchange);
    QFETCH(int, at_most_ms);
    BootLoaderEmulator chip(profile_of(2));
    // All four commands the rows use are dropped, so each exchange could only end by timing out or
    // by the stop.
    for (const quint8 cmd : {0x84, 0x50, 0x8F, 0x00})
        chip.set_answer_faults(cmd, dropped());
    LinkFixture f(2);
    QVERIFY(f.connect_to(chip));

    QTimer::singleShot(200, [&] { f.flags.stop_download = true; });
    QElapsedTimer took;
    took.start();
    ExchangeResult result;
    if (exchange == "erase")
        result = f.link.erase_application_flash({}, {});
    else if (exchange == "info")
        result = f.link.read_MCU_info();
    else if (exchange == "test")
        result = f.link.test_new_baud(QStringLiteral("115200"), 0xFF, 0xFD);
    else
        result = f.link.send_data_frame(0, 128, false, QByteArray(128, '\x55'));
    QVERIFY2(took.elapsed() < at_most_ms, qPrintable(QString::number(took.elapsed())));
    QCOMPARE(result.outcome, ExchangeOutcome::stopped);
    // Even the rate test, stopped mid-wait, must leave the port at the handshake rate.
    QCOMPARE(f.link.port_settings(), QStringLiteral("1200,n,8,1"));
}

QTEST_GUILESS_MAIN(TestLinkExchanges)
#include "test_link_exchanges.moc"
