#include "emulators/debug_monitor_peer.h"
#include "serial/com_port.h"
#include "support/shown_window.h"
#include "support/window_driver.h"
#include "terminal/receive_display.h"
#include "window/port_state_icon.h"
#include "window/serial_assistant.h"

#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTabBar>
#include <QtTest>

#include <time.h>

#include <memory>

// The serial debugging assistant on its page, driven as a user does, against a program on
// the far end of a pseudo-terminal that prints text and runs a debug monitor.

namespace {

// The resend timer's period in these tests, instead of a second.
constexpr int resend_period_ms = 150;

const QByteArray ack("\xFE\xAA\x50\xFA", 4);

struct AssistantWindow : ShownWindow {
    DebugMonitorPeer peer;

    SerialAssistant &assistant() { return window.assistant(); }
    QWidget *control(const char *name) { return window.controls().control(name); }
    QString caption(const char *name)
    {
        return window.controls().get(name, -1, "Caption").toString();
    }
    void click(const char *name) { QTest::mouseClick(control(name), Qt::LeftButton); }
    void set_text(const char *name, const QString &text)
    {
        window.controls().set(name, -1, "Text", text);
    }
    // The page shown, the peer's line typed into the port box.
    bool attach()
    {
        if (!show())
            return false;
        window.TabStrip2()->setCurrentIndex(1);
        type("com_Debug_COM", peer.slave_path());
        assistant().port.TimerDebug.set_interval(resend_period_ms);
        return true;
    }
    bool open_port()
    {
        click("comOpenCOM_0");
        return assistant().port_open();
    }
};

// The time the calling thread has spent on a processor, in nanoseconds: unlike the wall clock,
// it does not grow while other programs have the processor.
qint64 thread_cpu_ns()
{
    timespec now{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &now);
    return qint64(now.tv_sec) * 1'000'000'000 + now.tv_nsec;
}

} // namespace

class TestSerialAssistant : public QObject {
    Q_OBJECT
private slots:
    void opens_at_its_defaults();
    void a_port_that_cannot_open_is_reported_data();
    void a_port_that_cannot_open_is_reported();
    void sends_arrive_byte_exact();
    void cyclic_send_repeats_the_string();
    void stored_strings_cycle_skipping_blank_rows();
    void received_bytes_show_as_hex_and_as_text();
    void debug_monitor_answers();
    void answers_silenced_at_start();
    void the_splitter_drag_saves_the_width();
    void a_port_that_goes_away_data();
    void a_port_that_goes_away();
    void the_window_goes_with_the_far_end_gone_data();
    void the_window_goes_with_the_far_end_gone();
    void the_receive_box_stays_bounded();
    void a_flood_shows_no_character_that_never_came();
    void a_stream_without_breaks_costs_as_hex();
};

void TestSerialAssistant::opens_at_its_defaults()
{
    AssistantWindow w;
    QVERIFY(w.attach());
    QCOMPARE(w.caption("comOpenCOM_0"), QStringLiteral("打开串口"));
    QVERIFY(w.open_port());
    QCOMPARE(w.assistant().port.settings(), QStringLiteral("115200,N,8,1"));
    QCOMPARE(w.peer.line_baud(), 115200);
    QCOMPARE(w.caption("comOpenCOM_0"), QStringLiteral("关闭串口"));
    // Not the download port: its lamp stays as it was.
    QVERIFY(!w.window.port_state_icon()->is_open());
    // Another rate opens the port again at it.
    w.window.controls().set("com_Debug_Baud", -1, "ListIndex", 3);
    const QString rate = w.window.controls().get("com_Debug_Baud", -1, "Text").toString();
    QVERIFY(w.assistant().port_open());
    QCOMPARE(w.assistant().port.settings(), rate + QStringLiteral(",N,8,1"));
    QTRY_COMPARE(w.peer.line_baud(), rate.toInt());
    QCOMPARE(w.services.prompter.texts(), QStringList());
    w.click("comOpenCOM_0");
    QVERIFY(!w.assistant().port_open());
    QCOMPARE(w.caption("comOpenCOM_0"), QStringLiteral("打开串口"));
}

void TestSerialAssistant::a_port_that_cannot_open_is_reported_data()
{
    QTest::addColumn<bool>("held");       // else the device is missing
    QTest::addColumn<QString>("chinese"); // the second line's start, after "无法打开 <device>: "
    QTest::newRow("no such device") << false << "串口不存在。";
    QTest::newRow("held by another program") << true << "被其它程序占用 (";
}

void TestSerialAssistant::a_port_that_cannot_open_is_reported()
{
    QFETCH(bool, held);
    QFETCH(QString, chinese);
    AssistantWindow w;
    QVERIFY(w.attach());
    const QString device = held ? w.peer.slave_path() : QStringLiteral("/dev/no-such-port");
    ComPort holder;
    holder.set_device(device);
    QVERIFY(!held || holder.open());
    w.type("com_Debug_COM", device);
    w.click("comAutoSend");
    QVERIFY(!w.open_port());
    // Opening for the cycle's send and the click: each says why; the cycle stopped.
    QVERIFY(!w.services.prompter.texts().isEmpty());
    QCOMPARE(w.services.prompter.shown.last().title, QStringLiteral("  串口调试助手     "));
    QCOMPARE(w.services.prompter.shown.last().icon, PromptIcon::Exclamation);
    const QStringList said = w.services.prompter.texts().last().split(QStringLiteral("\r\n"));
    QCOMPARE(said.size(), 2);
    QVERIFY2(
        said.first().startsWith(QStringLiteral("Cannot open ") + device + QStringLiteral(": ")),
        qPrintable(said.first()));
    QVERIFY2(said.last().startsWith(QStringLiteral("无法打开 ") + device + QStringLiteral(": ")
                                    + chinese),
             qPrintable(said.last()));
    QCOMPARE(w.caption("comAutoSend"), QStringLiteral("自动发送"));
    QCOMPARE(w.caption("comOpenCOM_0"), QStringLiteral("打开串口"));
}

// Text, hex and keys, each counted as the user sees it; a send opens a closed port.
void TestSerialAssistant::sends_arrive_byte_exact()
{
    AssistantWindow w;
    QVERIFY(w.attach());
    auto *texReceive = w.control("texReceive");
    QTest::keyClicks(texReceive, "q"); // closed: nothing goes out
    w.click("optHexSend_0");
    w.set_text("texSend", QStringLiteral(" AB 中\nz ")); // the box's line break goes out as CR LF
    w.click("comDebugSend");
    QVERIFY(w.assistant().port_open());
    w.click("optHexSend_1");
    w.set_text("texSend", QStringLiteral("  0a 0B  "));
    w.click("comDebugSend");
    w.set_text("texSend", QStringLiteral("12345"));
    w.click("comDebugSend");
    w.set_text("texSend", QStringLiteral("12 3G"));
    w.click("comDebugSend"); // refused
    QTest::keyClicks(texReceive, "k!");
    // é as the send box encodes it.
    QTest::sendKeyEvent(QTest::Click, texReceive, Qt::Key_Eacute, QStringLiteral("é"), {});

    const QByteArray expected =
            QByteArray(" AB 中\r\nz ") + "\x0A\x0B" + "\x12\x34\x05" + "k!" + "\xC3\xA9";
    QTRY_COMPARE(w.peer.received(), expected);
    QCOMPARE(w.caption("labSendCount"), QStringLiteral("发送计数:%1").arg(9 + 2 + 3 + 2 + 1));
    const QStringList shown = w.services.prompter.texts();
    QCOMPARE(shown.size(), 1);
    QVERIFY(shown.first().contains(QStringLiteral("第 5 个字符有误: G")));

    w.click("comClearCount");
    QCOMPARE(w.caption("labSendCount"), QStringLiteral("发送计数: 0"));
    QCOMPARE(w.caption("labReceiveCount"), QStringLiteral("接收计数:0"));
    // Hex of blanks only: nothing happens, not even to the caption.
    w.set_text("texSend", QStringLiteral("   "));
    w.click("comDebugSend");
    QCOMPARE(w.caption("labSendCount"), QStringLiteral("发送计数: 0"));
    QCOMPARE(w.services.prompter.texts().size(), 1);
}

void TestSerialAssistant::cyclic_send_repeats_the_string()
{
    AssistantWindow w;
    QVERIFY(w.attach());
    w.set_text("texSendCycle", QStringLiteral("0"));
    w.click("comAutoSend");
    QCOMPARE(w.services.prompter.texts(), QStringList{QStringLiteral("自动发送周期太小")});
    QCOMPARE(w.caption("comAutoSend"), QStringLiteral("自动发送"));

    w.set_text("texSendCycle", QStringLiteral("30"));
    w.set_text("texSend", QStringLiteral("01 02"));
    w.click("comAutoSend");
    QCOMPARE(w.caption("comAutoSend"), QStringLiteral("停止自动发送"));
    QTRY_VERIFY(w.peer.received().size() >= 6); // the first tick opened the port
    w.click("comAutoSend");
    QCOMPARE(w.caption("comAutoSend"), QStringLiteral("自动发送"));
    QTest::qWait(100);
    const QByteArray received = w.peer.received();
    QCOMPARE(received, QByteArray("\x01\x02").repeated(int(received.size() / 2)));
}

void TestSerialAssistant::stored_strings_cycle_skipping_blank_rows()
{
    AssistantWindow w;
    QVERIFY(w.attach());
    // 25 blank rows: the cycle stops at its first tick.
    w.set_text("texSpreadSendCycle", QStringLiteral("20"));
    w.click("comSpreadAutoSend");
    QTRY_COMPARE(w.caption("comSpreadAutoSend"), QStringLiteral("自动循环发送"));

    w.window.controls().set("texSpreadSend", 3, "Text", QStringLiteral("A"));
    w.window.controls().set("texSpreadSend", 10, "Text", QStringLiteral("42 "));
    w.window.controls().set("cheSpreadHex", 10, "Value", 1);
    w.window.controls().set("texSpreadSend", 12, "Text", QStringLiteral("   "));
    w.click("comSpreadSendCom_10"); // "11": the cycle goes on after it
    w.click("comSpreadAutoSend");
    QCOMPARE(w.caption("comSpreadAutoSend"), QStringLiteral("停止循环发送"));
    QTRY_VERIFY(w.peer.received().size() >= 5);
    w.click("comSpreadAutoSend");
    QTest::qWait(60);
    QVERIFY(w.peer.received().startsWith("BABAB"));
}

void TestSerialAssistant::received_bytes_show_as_hex_and_as_text()
{
    AssistantWindow w;
    QVERIFY(w.attach());
    QVERIFY(w.open_port());
    auto *box = static_cast<QPlainTextEdit *>(w.control("texReceive"));
    w.peer.send("\x41\x42\x0D\x0A");
    QTRY_COMPARE(box->toPlainText(), QStringLiteral("41 42 0D 0A "));
    QCOMPARE(w.caption("labReceiveCount"), QStringLiteral("接收计数:4"));
    w.click("optReceiveHex_0");
    // A character whose bytes come in two reads is shown whole.
    w.peer.send("\x41\x42\x0D\x0A\xE4\xB8");
    QTest::qWait(80);
    w.peer.send("\xAD");
    QTRY_COMPARE(box->toPlainText(), QStringLiteral("41 42 0D 0A AB\n中"));
    QTRY_COMPARE(w.caption("labReceiveCount"), QStringLiteral("接收计数:11"));

    w.click("comDebugHelp_0");
    QVERIFY(box->toPlainText().startsWith(QStringLiteral("    串口调试助手使用说明\n")));
    w.click("comDebugClear_0");
    QCOMPARE(box->toPlainText(), QString());
    QCOMPARE(w.caption("labReceiveCount"), QStringLiteral("接收计数:11"));
}

// With the box unticked: good frames acknowledged at once, a wrong sum asked for again after
// a period of silence, at most three times; none of it counted as sent.
void TestSerialAssistant::debug_monitor_answers()
{
    AssistantWindow w;
    QVERIFY(w.attach());
    QVERIFY(w.open_port());
    w.click("che_disable_Debug_SFR_232");
    w.peer.send("Hello\r\n" + debug_monitor_frame(1, "\x33"));
    QTRY_COMPARE(w.peer.received(), ack);
    w.peer.send(debug_monitor_frame(0, "\x01\x02", true));
    QTRY_COMPARE_WITH_TIMEOUT(w.peer.answers().size(), 4, 20 * resend_period_ms);
    QTest::qWait(3 * resend_period_ms);
    const QList<MonitorAnswer> answers = w.peer.answers();
    QCOMPARE(answers.size(), 4);
    for (int i = 1; i < 4; ++i)
        QCOMPARE(answers[i].code, quint8(0x52));
    QCOMPARE(w.caption("labSendCount"), QStringLiteral("发送计数:0"));

    // Closing the port stops the countdown: no request follows an unfinished frame.
    w.peer.send("\xA5\x5A\xAA\x00\x09");
    QTRY_VERIFY(w.assistant().port.TimerDebug.enabled());
    w.click("comOpenCOM_0");
    QVERIFY(!w.assistant().port.TimerDebug.enabled());
    QTest::qWait(2 * resend_period_ms);
    QCOMPARE(w.peer.answers().size(), 4);
}

void TestSerialAssistant::answers_silenced_at_start()
{
    AssistantWindow w;
    QVERIFY(w.attach());
    QVERIFY(static_cast<QCheckBox *>(w.control("che_disable_Debug_SFR_232"))->isChecked());
    QVERIFY(w.open_port());
    const QByteArray good = debug_monitor_frame(1, "\x33");
    w.peer.send(good);
    QTRY_COMPARE(w.assistant().port.ring.receive_count(), qint64(good.size()));
    w.peer.send(debug_monitor_frame(2, "\x01", true));
    QTRY_VERIFY(w.assistant().port.TimerDebug.enabled()); // the broken frame's countdown
    // It runs out (three silent ticks and the last) without a byte on the line.
    QTRY_VERIFY_WITH_TIMEOUT(!w.assistant().port.TimerDebug.enabled(), 20 * resend_period_ms);
    QCOMPARE(w.peer.received(), QByteArray());
}

// Every move of a drag saves the width at once; the release lays the page out.
void TestSerialAssistant::the_splitter_drag_saves_the_width()
{
    AssistantWindow w;
    QVERIFY(w.attach());
    w.window.resize(1600, 1000); // room on both sides of the grip
    QWidget *grip = w.control("ImgSplitter");
    QWidget *bar = w.control("picSplitter");
    QWidget *page = w.window.page("fraDebug");
    const int before = w.assistant().Frame24_Width;
    QTest::mousePress(grip, Qt::LeftButton);
    QVERIFY(bar->isVisible());
    QTest::mouseRelease(grip, Qt::LeftButton);
    QCOMPARE(w.assistant().Frame24_Width, before); // a click moves nothing

    QTest::mousePress(grip, Qt::LeftButton);
    QMouseEvent move(QEvent::MouseMove, QPointF(-40, 5), grip->mapToGlobal(QPointF(-40, 5)),
                     Qt::NoButton, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(grip, &move);
    const int width = w.assistant().Frame24_Width;
    QCOMPARE(width, qRound((page->width() - (grip->x() - 40)) * 15.0));
    QCOMPARE(w.services.settings.GetSetting("Settings", "Frame24_Width"), QString::number(width));
    QTest::mouseRelease(grip, Qt::LeftButton);
    QVERIFY(!bar->isVisible());
    QCOMPARE(grip->x(), page->width() - qRound(width / 15.0));
}

void TestSerialAssistant::a_port_that_goes_away_data()
{
    QTest::addColumn<QString>("found_by");
    QTest::newRow("found while both cycles run") << "cycles";
    QTest::newRow("found by a send") << "send";
    // The close before the reopening at the new rate finds the device gone: the loss is told,
    // not also a failed reopening.
    QTest::newRow("found by a rate change while both cycles run") << "rate change";
}

// The far end goes away while the port is open: the port is shown closed, the cycles stop,
// the user is told once, and nothing that did not go out is counted.
void TestSerialAssistant::a_port_that_goes_away()
{
    QFETCH(QString, found_by);
    AssistantWindow w;
    QVERIFY(w.attach());
    w.type("combCommPort", w.peer.slave_path()); // the download port's lamp follows it
    QVERIFY(w.open_port());
    QVERIFY(w.window.port_state_icon()->is_open());
    w.set_text("texSend", QStringLiteral("01 02"));
    w.click("comDebugSend");
    QTRY_COMPARE(w.peer.received(), QByteArray("\x01\x02"));
    if (found_by != "send") {
        w.set_text("texSendCycle", QStringLiteral("20"));
        w.set_text("texSpreadSendCycle", QStringLiteral("20"));
        w.window.controls().set("texSpreadSend", 0, "Text", QStringLiteral("A"));
        w.click("comAutoSend");
        w.click("comSpreadAutoSend");
    }
    const QString counted = w.caption("labSendCount");
    w.peer.hang_up();
    // Before the event loop has seen the hang-up:
    if (found_by == "send")
        w.assistant().comDebugSend_Click();
    else if (found_by == "rate change")
        w.window.controls().set("com_Debug_Baud", -1, "ListIndex", 3);

    QTRY_COMPARE(w.caption("comOpenCOM_0"), QStringLiteral("打开串口"));
    QVERIFY(!w.assistant().port.is_open());
    QVERIFY(!w.window.port_state_icon()->is_open());
    QCOMPARE(w.caption("comAutoSend"), QStringLiteral("自动发送"));
    QCOMPARE(w.caption("comSpreadAutoSend"), QStringLiteral("自动循环发送"));
    QTRY_COMPARE(w.services.prompter.shown.size(), 1);
    QTest::qWait(100); // five periods of the cycles: nothing more is said or counted
    QCOMPARE(w.services.prompter.shown.size(), 1);
    const RecordingPrompter::Shown &box = w.services.prompter.shown.first();
    QCOMPARE(box.title, QStringLiteral("  串口调试助手     "));
    QCOMPARE(box.icon, PromptIcon::Exclamation);
    const QString device = w.peer.slave_path();
    QCOMPARE(box.text,
             device + QStringLiteral(": the line hung up (the device went away)\r\n") + device
                 + QStringLiteral(": 线路已断开, 设备已拔出。"));
    QCOMPARE(w.caption("labSendCount"), counted);
}

void TestSerialAssistant::the_window_goes_with_the_far_end_gone_data()
{
    QTest::addColumn<bool>("cycling");
    QTest::newRow("port open") << false;
    QTest::newRow("port open, both cycles running") << true;
}

// The window is destroyed (as at the end of the program) while its port is open and the far
// end has just gone: the port closes with the window and tells nobody of the loss, since the
// cycles and the page it would report to go with the window too.
void TestSerialAssistant::the_window_goes_with_the_far_end_gone()
{
    QFETCH(bool, cycling);
    auto w = std::make_unique<AssistantWindow>();
    QVERIFY(w->attach());
    QVERIFY(w->open_port());
    if (cycling) {
        w->set_text("texSend", QStringLiteral("01"));
        w->set_text("texSendCycle", QStringLiteral("20"));
        w->set_text("texSpreadSendCycle", QStringLiteral("20"));
        w->window.controls().set("texSpreadSend", 0, "Text", QStringLiteral("A"));
        w->click("comAutoSend");
        w->click("comSpreadAutoSend");
        QTRY_VERIFY(w->peer.received().contains('A') && w->peer.received().contains('\x01'));
    }
    QSignalSpy lost(&w->assistant().port, &AssistantPort::lost);
    w->peer.hang_up();
    w.reset(); // before the event loop has seen the hang-up
    QCOMPARE(lost.size(), 0);
}

// Hours of data in a few seconds: every pass leaves the box within its bound (its limit plus
// one pass), and it keeps no undo history, also after the usage notes replaced its text.
void TestSerialAssistant::the_receive_box_stays_bounded()
{
    AssistantWindow w;
    QVERIFY(w.attach());
    auto *box = static_cast<QPlainTextEdit *>(w.control("texReceive"));
    const QByteArray burst = QByteArray("counter 0123456789 ABCDEF\r\n").repeated(40);
    for (const char *display : {"optReceiveHex_1", "optReceiveHex_0"}) {
        w.click(display);
        w.click("comDebugHelp_0");
        for (int pass = 0; pass < 60; ++pass) {
            w.assistant().port.ring.put(burst);
            w.assistant().display_debug_receive();
            QVERIFY(box->document()->characterCount() - 1 <= receive_box_limit + 3 * burst.size());
        }
    }
    QVERIFY(box->toPlainText().endsWith(QStringLiteral("ABCDEF\n")));
    QCOMPARE(box->document()->availableUndoSteps(), 0);
    QCOMPARE(box->document()->availableRedoSteps(), 0);
}

// A flood fills the receive ring, which drops the rest of a read cut inside a character, and
// the next read begins inside another: the box shows the characters sent and at most one
// U+FFFD for each cut one.
void TestSerialAssistant::a_flood_shows_no_character_that_never_came()
{
    AssistantWindow w;
    QVERIFY(w.attach());
    w.click("optReceiveHex_0");
    auto *box = static_cast<QPlainTextEdit *>(w.control("texReceive"));
    for (const QString &sent : {QStringLiteral("😀"), QStringLiteral("中")}) {
        w.click("comDebugClear_0");
        const QByteArray flood = sent.toUtf8().repeated(8000);
        w.assistant().port.ring.put(flood);
        w.assistant().port.ring.put(flood.mid(2));
        w.assistant().display_debug_receive();
        // Begins inside a character, ends with a whole one.
        w.assistant().port.ring.put(flood.mid(1, 100 * sent.toUtf8().size() - 1));
        w.assistant().display_debug_receive();
        const QString shown = box->toPlainText();
        QVERIFY(shown.startsWith(sent.repeated(100)));
        QCOMPARE(QString(shown).remove(sent).remove(QChar::ReplacementCharacter), QString());
        QCOMPARE(shown.count(QChar::ReplacementCharacter), 2);
    }
}

// A stream without blanks or line breaks shown as text costs a display pass no more than the
// same stream shown as hex, with the box full. The processor time of the cheapest of several
// passes is compared, so that the load of the machine does not count.
void TestSerialAssistant::a_stream_without_breaks_costs_as_hex()
{
    AssistantWindow w;
    QVERIFY(w.attach());
    auto *box = static_cast<QPlainTextEdit *>(w.control("texReceive"));
    QByteArray stream;
    for (int i = 0; stream.size() < 4 * receive_box_limit; ++i)
        stream += QByteArray::number(i);
    const qsizetype burst = 900; // 35 ms at 256000 Bd
    const auto cheapest_pass = [&](bool hex) {
        w.click(hex ? "optReceiveHex_1" : "optReceiveHex_0");
        w.click("comDebugClear_0");
        for (qsizetype at = 0; box->document()->characterCount() < receive_box_limit - 5000;
             at += 5000) {
            w.assistant().port.ring.put(stream.mid(at, 5000));
            w.assistant().display_debug_receive();
        }
        qint64 cheapest = std::numeric_limits<qint64>::max();
        for (int pass = 0; pass < 8; ++pass) {
            w.assistant().port.ring.put(stream.mid(pass * burst, burst));
            const qint64 start = thread_cpu_ns();
            w.assistant().display_debug_receive();
            QCoreApplication::processEvents();
            cheapest = qMin(cheapest, thread_cpu_ns() - start);
        }
        return cheapest;
    };
    const qint64 hex = cheapest_pass(true);
    const qint64 text = cheapest_pass(false);
    qInfo("cheapest pass: hex %lld us, text %lld us", hex / 1000, text / 1000);
    QVERIFY(text < 2 * hex + 2'000'000);
}

QTEST_MAIN(TestSerialAssistant)
#include "test_serial_assistant.moc"
