/*
 * Tests the debug frame assembler by feeding it byte streams in chosen read splits. Its write,
 * timer-start and timer-stop callbacks are recorded by a fixture instead of going to a port and a
 * real timer. Each byte_streams row gives the reads, whether answers are silenced, the bytes
 * written at once, and how many resend requests follow when the resend tick is then called by hand
 * until the timer stops. Three further tests check that a countdown restarts, that a stale
 * declared length is not reused, and that reset drops a half-read frame.
 */
#include "emulators/debug_monitor_peer.h"
#include "terminal/debug_frame_assembler.h"

#include <QtTest>

namespace {

// Turns a string of hex digits into bytes, two digits per byte, so the rows can spell frames byte
// by byte.
QByteArray hex(const char *text)
{
    return QByteArray::fromHex(text);
}

// Written once for each good frame the assembler accepts while not silenced.
const QByteArray ack = hex("FEAA50FA");
// Written by each tick of the resend countdown; byte_streams counts how many appear.
const QByteArray resend = hex("FEAA52FC");

// A frame proper of `length` bytes with its sync bytes in front, its sum right.
QByteArray frame_of_length(int length)
{
    // A frame proper carries five bytes besides its payload, so length - 5 payload bytes make a
    // frame proper of exactly length bytes. The short frame `good` below has a six-byte frame
    // proper with one payload byte. For 1099 this gives 1094 payload bytes.
    return debug_monitor_frame(0x02, QByteArray(length - 5, '\x5B'));
}

// The assembler with a recorded line: what it wrote and whether its resend timer runs.
struct Fixture {
    // Every byte the assembler wrote, in order, across all reads; tests clear it between phases.
    QByteArray written;
    // Set by the start callback and cleared by the stop callback, so it mirrors whether the resend
    // timer would be running.
    bool timer_running = false;
    // The callbacks are write, start timer and stop timer, in that order. They capture this, so a
    // Fixture must stay where it was built; a copy's assembler would still write into the
    // original.
    DebugFrameAssembler assembler{{[this](const QByteArray &bytes) { written += bytes; },
                                   [this] { timer_running = true; },
                                   [this] { timer_running = false; }}};

    // Silencing is set before any byte arrives, so it governs the whole stream of a row.
    explicit Fixture(bool silenced = false) { assembler.set_answers_silenced(silenced); }

    void feed(const QList<QByteArray> &reads)
    {
        // Each element goes in as one read, so how a row splits its bytes is how the assembler
        // sees them arrive.
        for (const QByteArray &read : reads)
            assembler.receive(read);
    }

    // The line stays silent: the timer ticks until it stops by itself. Returns the ticks.
    int tick_out()
    {
        int ticks = 0;
        // The cap of 10 ends the loop even if the timer never stops. A countdown normally takes 4
        // ticks: three that each write a resend request, then one that stops the timer.
        while (timer_running && ticks < 10) {
            assembler.TimerDebug_Timer();
            ++ticks;
        }
        return ticks;
    }
};

} // namespace

class TestDebugFrameAssembler : public QObject {
    Q_OBJECT
private slots:
    void byte_streams_data();
    void byte_streams();
    void a_byte_between_resend_requests_gives_back_three();
    void a_length_from_an_earlier_frame_never_judges_the_next();
    void reset_stops_the_countdown_and_drops_the_frame();
};

void TestDebugFrameAssembler::byte_streams_data()
{
    QTest::addColumn<QList<QByteArray>>("reads");
    QTest::addColumn<bool>("silenced");
    QTest::addColumn<QByteArray>("answered"); // written right away
    QTest::addColumn<int>("resends");         // written by the ticks of the silent line after

    // wrong_sum differs from good only in its last byte, so its sum is the only reason it fails.
    // shortest is a frame with a five-byte frame proper, which means no payload.
    const QByteArray good = hex("A55AAA00060133E4");
    const QByteArray wrong_sum = hex("A55AAA00060133E5");
    const QByteArray shortest = hex("A55AAA000501B0");
    const QByteArray proper = hex("AA00060133E4"); // good without its sync bytes

    // Rows expecting 3 resends leave the assembler holding an unfinished or failed frame with its
    // countdown running. Rows expecting 0 either completed a good frame or never got past the
    // first sync byte.
    QTest::newRow("good frame") << QList{good} << false << ack << 0;
    QTest::newRow("good frame, silenced") << QList{good} << true << QByteArray() << 0;
    QTest::newRow("wrong sum") << QList{wrong_sum} << false << QByteArray() << 3;
    QTest::newRow("wrong sum, silenced: dropped without a word")
            << QList{wrong_sum} << true << QByteArray() << 0;
    QTest::newRow("wrong sum, more bytes: tested again")
            << QList{wrong_sum, hex("0102")} << false << QByteArray() << 3;
    QTest::newRow("shortest frame") << QList{shortest} << false << ack << 0;
    QTest::newRow("type above 3 answered alike") << QList{hex("A55AAA000509B8")} << false << ack << 0;
    // The first A5 is not followed by 5A, so the byte that breaks the sync is tried again as a
    // first sync byte and the frame is still found.
    QTest::newRow("A5 A5 5A ...") << QList{hex("A5") + good} << false << ack << 0;
    QTest::newRow("text around a frame") << QList{"hello " + good} << false << ack << 0;
    QTest::newRow("A5 5A 12: countdown, no frame") << QList{hex("A55A12")} << false << QByteArray() << 3;
    QTest::newRow("A5 5A 12 A5 5A ...: the breaking byte searched again")
            << QList{hex("A55A12") + good} << false << ack << 0;
    QTest::newRow("A5 5A A5 5A ...") << QList{hex("A55A") + good} << false << ack << 0;
    QTest::newRow("A5 5A ending a read: countdown") << QList{hex("A55A")} << false << QByteArray() << 3;
    QTest::newRow("A5 ending a read: no countdown") << QList{hex("A5")} << false << QByteArray() << 0;
    QTest::newRow("A5 then no 5A: no countdown") << QList{hex("A5"), hex("41")} << false << QByteArray() << 0;
    QTest::newRow("split over three reads")
            << QList{hex("A5"), hex("5AAA00"), hex("060133E4")} << false << ack << 0;
    QTest::newRow("split after the sync bytes") << QList{hex("A55A"), proper} << false << ack << 0;
    QTest::newRow("A5 breaking A5 . at the end of a read, 5A next")
            << QList{hex("A5A5"), hex("5A") + proper} << false << ack << 0;
    QTest::newRow("A5 breaking A5 5A . at the end of a read, 5A next")
            << QList{hex("A55AA5"), hex("5A") + proper} << false << ack << 0;
    QTest::newRow("text without A5") << QList{QByteArray("AB\r\nZZ\x5A\xAA")} << false << QByteArray() << 0;
    // 1099 is the longest frame proper accepted in one read or in pieces. 1100 bytes, or 1099 with
    // one more byte in the same read, are discarded without checking the sum, and the countdown is
    // left running.
    QTest::newRow("1099 bytes") << QList{frame_of_length(1099)} << false << ack << 0;
    QTest::newRow("1099 bytes in pieces")
            << QList{frame_of_length(1099).left(600), frame_of_length(1099).mid(600)} << false << ack << 0;
    QTest::newRow("1100 bytes: discarded") << QList{frame_of_length(1100)} << false << QByteArray() << 3;
    QTest::newRow("1099 bytes and one more in the read: discarded unchecked")
            << QList{frame_of_length(1099) + "x"} << false << QByteArray() << 3;
    QTest::newRow("far more than the buffer in one read")
            << QList{hex("A55AAA") + QByteArray(5000, '\x01')} << false << QByteArray() << 3;
    // Bytes after a good frame in the same read are dropped, even the start of a next frame. The
    // B0 in the following read therefore completes nothing and starts no countdown.
    QTest::newRow("bytes after a good frame dropped, a frame's start too")
            << QList{good + hex("A55AAA000501"), hex("B0")} << false << ack << 0;
    // A declared length of 0, or one above 7FFF, never completes the frame, so the countdown runs
    // out and drops it.
    QTest::newRow("declared length 0 never completes")
            << QList{hex("A55AAA000001AB")} << false << QByteArray() << 3;
    QTest::newRow("declared length above 7FFF waits")
            << QList{hex("A55AAAFFFF01AB")} << false << QByteArray() << 3;
    // Frames in separate reads are each acknowledged, giving two acks in order.
    QTest::newRow("two good frames in two reads") << QList{good, shortest} << false << ack + ack << 0;
}

void TestDebugFrameAssembler::byte_streams()
{
    QFETCH(QList<QByteArray>, reads);
    QFETCH(bool, silenced);
    QFETCH(QByteArray, answered);
    QFETCH(int, resends);

    Fixture f(silenced);
    f.feed(reads);
    // Compared as spaced hex so that a failure prints readable bytes.
    QCOMPARE(f.written.toHex(' '), answered.toHex(' '));

    // Read before ticking, because ticking ends the countdown.
    const bool countdown = f.timer_running;
    f.written.clear();
    const int ticks = f.tick_out();
    QByteArray expected;
    for (int i = 0; i < resends; ++i)
        expected += resend;
    QCOMPARE(f.written.toHex(' '), expected.toHex(' '));
    // The timer stops by itself one tick after the third request; a frame it drops is gone.
    if (countdown)
        QCOMPARE(ticks, 4);
    // Whatever the row, the assembler ends idle with no bytes held.
    QVERIFY(!f.timer_running);
    QVERIFY(!f.assembler.collecting());
    QCOMPARE(f.assembler.rx_count(), 0);
}

void TestDebugFrameAssembler::a_byte_between_resend_requests_gives_back_three()
{
    Fixture f;
    f.feed({hex("A55AAA00060133E5")});
    // One tick writes the first of the three resend requests.
    f.assembler.TimerDebug_Timer();
    QCOMPARE(f.written, resend);
    // Any byte stops the countdown; one that reaches the collecting state starts it afresh
    // with three requests.
    f.feed({hex("41")});
    QVERIFY(!f.timer_running);
    f.feed({hex("A55A")});
    QVERIFY(f.timer_running);
    f.written.clear();
    f.tick_out();
    QCOMPARE(f.written, resend + resend + resend);
}

void TestDebugFrameAssembler::a_length_from_an_earlier_frame_never_judges_the_next()
{
    Fixture f;
    // A length of 2 completes at once, fails its sum and is dropped by the resend tick.
    f.feed({hex("A55AAA0002")});
    // This tick drops the failed two-byte frame, so the next frame starts with nothing held.
    f.assembler.TimerDebug_Timer();
    f.written.clear();
    // AA AA would pass as that two-byte frame (sum AA) if the old length still counted.
    f.feed({hex("A55AAAAA")});
    // Nothing is acknowledged, and the two AA bytes are held while the new frame waits for a
    // length of its own.
    QCOMPARE(f.written, QByteArray());
    QVERIFY(f.assembler.collecting());
    QCOMPARE(f.assembler.rx_count(), 2);
}

void TestDebugFrameAssembler::reset_stops_the_countdown_and_drops_the_frame()
{
    Fixture f;
    // The read stops after the declared length, mid-frame, with the countdown running.
    f.feed({hex("A55AAA0006")});
    QVERIFY(f.timer_running);
    f.assembler.reset();
    QVERIFY(!f.timer_running);
    QVERIFY(!f.assembler.collecting());
    // The rest of that frame is no frame now.
    f.feed({hex("0133E4")});
    // After reset the remaining bytes lack the sync bytes, so nothing is written and no countdown
    // starts.
    QCOMPARE(f.written, QByteArray());
    QVERIFY(!f.timer_running);
}

// No QApplication is needed: the resend timer is only the fixture's flag, and the tick is called
// directly.
QTEST_APPLESS_MAIN(TestDebugFrameAssembler)
#include "test_debug_frame_assembler.moc"
