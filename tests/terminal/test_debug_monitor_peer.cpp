#include "emulators/debug_monitor_peer.h"
#include "platform/form_timer.h"
#include "terminal/debug_frame_assembler.h"

#include <QSerialPort>
#include <QtTest>

namespace {

// The resend timer's period in these tests, instead of a second.
constexpr int resend_period_ms = 150;

const QByteArray ack("\xFE\xAA\x50\xFA", 4);

// The assistant's side of the line, built from the parts that exist: the port opened at the
// assistant's defaults (115200,N,8,1), every read handed to the frame assembler, whose
// answers go back out and whose resend timer is a real one.
struct AssistantSide {
    QSerialPort port;
    QByteArray received;
    FormTimer TimerDebug{resend_period_ms};
    DebugFrameAssembler assembler{{[this](const QByteArray &bytes) { port.write(bytes); },
                                   [this] {
                                       TimerDebug.set_enabled(false);
                                       TimerDebug.set_enabled(true);
                                   },
                                   [this] { TimerDebug.set_enabled(false); }}};

    explicit AssistantSide(const QString &device)
    {
        port.setPortName(device);
        port.setBaudRate(115200);
        QObject::connect(&port, &QSerialPort::readyRead, [this] {
            const QByteArray read = port.readAll();
            received += read;
            assembler.receive(read);
        });
        QObject::connect(&TimerDebug, &FormTimer::tick, [this] { assembler.TimerDebug_Timer(); });
        assembler.set_answers_silenced(false);
    }
    bool open() { return port.open(QIODevice::ReadWrite); }
};

} // namespace

class TestDebugMonitorPeer : public QObject {
    Q_OBJECT
private slots:
    void bytes_arrive_byte_exact_both_ways();
    void good_frames_are_acknowledged();
    void resend_requests_follow_silence_three_times();
};

void TestDebugMonitorPeer::bytes_arrive_byte_exact_both_ways()
{
    DebugMonitorPeer peer;
    AssistantSide side(peer.slave_path());
    QVERIFY(side.open());
    QCOMPARE(peer.line_baud(), 115200);

    QByteArray every_value;
    for (int i = 0; i < 256; ++i)
        every_value.append(char(i));
    const QByteArray sent = QByteArray("AB\r\n") + every_value + QByteArray(5000, 'z');
    side.port.write(sent);
    QTRY_COMPARE(peer.received().size(), sent.size());
    QCOMPARE(peer.received(), sent);

    peer.send(sent);
    QTRY_COMPARE(side.received.size(), sent.size());
    QCOMPARE(side.received, sent);
}

void TestDebugMonitorPeer::good_frames_are_acknowledged()
{
    DebugMonitorPeer peer;
    AssistantSide side(peer.slave_path());
    QVERIFY(side.open());

    const QByteArray stream = "Hello\r\n" + debug_monitor_frame(1, "\x33") + "more text"
            + debug_monitor_frame(3, QByteArray(512, '\x07'));
    peer.send(stream.left(20));
    QTRY_VERIFY(peer.answers().size() == 1);
    peer.send(stream.mid(20));
    QTRY_COMPARE(side.received, stream);
    QTRY_VERIFY(peer.answers().size() == 2);
    for (const MonitorAnswer &answer : peer.answers()) {
        QCOMPARE(answer.code, quint8(0x50));
        QVERIFY(answer.sum_ok);
    }
    QCOMPARE(peer.received(), ack + ack);

    // Silenced, the same frame gets no answer.
    side.assembler.set_answers_silenced(true);
    peer.send(debug_monitor_frame(1, "\x33"));
    QTest::qWait(3 * resend_period_ms);
    QCOMPARE(peer.answers().size(), 2);
}

void TestDebugMonitorPeer::resend_requests_follow_silence_three_times()
{
    DebugMonitorPeer peer;
    AssistantSide side(peer.slave_path());
    QVERIFY(side.open());

    peer.send(debug_monitor_frame(0, "\x01\x02", true));
    QTRY_COMPARE_WITH_TIMEOUT(peer.answers().size(), 3, 20 * resend_period_ms);
    QTest::qWait(2 * resend_period_ms);
    const QList<MonitorAnswer> answers = peer.answers();
    QCOMPARE(answers.size(), 3); // and no more

    // One period of silence after the frame's last byte, then about one period apart (the
    // later gaps measured between arrivals, which each lag their tick a little).
    qint64 before = peer.last_sent_ms();
    int slack = 2;
    for (const MonitorAnswer &answer : answers) {
        QCOMPARE(answer.code, quint8(0x52));
        QVERIFY(answer.sum_ok);
        QVERIFY2(answer.at_ms - before >= resend_period_ms - slack,
                 qPrintable(QString("%1 ms after the previous").arg(answer.at_ms - before)));
        before = answer.at_ms;
        slack = resend_period_ms / 3;
    }
}

QTEST_GUILESS_MAIN(TestDebugMonitorPeer)
#include "test_debug_monitor_peer.moc"
