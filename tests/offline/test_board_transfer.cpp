/*
 * These tests drive BoardTransfer against a scripted board and a recording progress sink, checking
 * how an image area becomes data frames and how those frames are acknowledged, retried, failed or
 * stopped. ScriptedBoard stores each frame and its reply timeout, then answers the frame by its
 * index through a replaceable function. RecordingProgress turns each bar or label call into a line
 * of text, so the tests can compare the whole sequence. The tests also check board_data_frame and
 * board_blocks directly against the byte layout and block arithmetic that the transfer relies on.
 */
#include "offline/board_exchange.h"
#include "offline/board_transfer.h"
#include "offline/transfer_progress.h"
#include "serial/checksums.h"

#include <QtTest>

#include <functional>

namespace {

// Spaces are removed before fromHex, so the byte strings in the tests can be written in spaced
// groups.
QByteArray hex(const char *text)
{
    return QByteArray::fromHex(QByteArray(text).replace(' ', ""));
}

using Outcome = ExchangeOutcome;
using Result = ExchangeResult;

// 68 00 07 80 CRC 16: the board's acknowledgement of a data frame.
const QByteArray acknowledgement = hex("68 00 07 80 1F D4 16");

// A board that answers from a script: the answer to frame n (counted from 0) is what
// `answers` gives for it; every frame is kept.
struct ScriptedBoard : BoardExchange {
    // By default every frame is acknowledged; tests replace this function to fail chosen frames by
    // their index.
    std::function<Result(int n)> answers = [](int) { return Result{Outcome::reply, acknowledgement}; };
    QList<QByteArray> frames;
    // Holds the timeout that BoardTransfer passed with each frame; blocks_and_frames checks that
    // it is the 600 given to the constructor.
    QList<int> reply_ms;

    Result exchange(const QByteArray &frame, int timeout_ms) override
    {
        frames.append(frame);
        reply_ms.append(timeout_ms);
        // The frame is appended before answers runs, so a script can read frames[n] to see the
        // frame it is answering.
        return answers(int(frames.size()) - 1);
    }

    // Each frame's address and command byte, as "4000:00".
    QStringList sent() const
    {
        // Bytes 8–9 hold the frame's address and byte 5 its command (00 first send, 30 resend), so
        // "2000:30" is the resent first frame of the block at 0x2000.
        QStringList list;
        for (const QByteArray &frame : frames)
            list.append(QString::fromLatin1(frame.mid(8, 2).toHex().toUpper()) + QLatin1Char(':')
                        + QString::fromLatin1(frame.mid(5, 1).toHex()));
        return list;
    }
};

// Every change of the bar and the label, in order.
struct RecordingProgress : TransferProgress {
    // Events are recorded in order; numbers are in lowercase hex, e.g. show_progress(0x2000,
    // 0x3FFF) records "show 2000-3fff".
    QStringList events;
    void show_progress(qint32 minimum, qint32 maximum) override
    {
        events.append(QStringLiteral("show %1-%2").arg(minimum, 0, 16).arg(maximum, 0, 16));
    }
    void set_value(qint32 value) override { events.append(QStringLiteral("value %1").arg(value, 0, 16)); }
    void set_caption(const QString &caption) override { events.append(caption); }
    void hide_progress() override { events.append(QStringLiteral("hide")); }
};

// Each byte is the low byte of its address XORed with the high byte, so a byte taken from the
// wrong place is likely to differ; e.g. at 0x4001 the byte is 0x01 ^ 0x40 = 0x41.
QByteArray numbered_image()
{
    QByteArray image(0x10000, '\0');
    for (int i = 0; i < image.size(); ++i)
        image[i] = char(i ^ (i >> 8));
    return image;
}

// The answer `failure` to the frames whose number is in `failing`, an acknowledgement to others.
std::function<Result(int)> failing_at(QList<int> failing, Result failure)
{
    // The failing indices and the failure result are captured by value, so the returned script
    // does not depend on the caller's locals.
    return [failing, failure](int n) {
        return failing.contains(n) ? failure : Result{Outcome::reply, acknowledgement};
    };
}

} // namespace

// Registers the type so that unacknowledged_frames_data can use ExchangeResult as a QTest column.
Q_DECLARE_METATYPE(ExchangeResult)

class TestBoardTransfer : public QObject {
    Q_OBJECT
private slots:
    void data_frames_data();
    void data_frames();
    void blocks_and_frames_data();
    void blocks_and_frames();
    void whole_area_with_progress();
    void unacknowledged_frames_data();
    void unacknowledged_frames();
    void only_a_resent_blocks_first_frame_is_marked();
    void six_failures_fail_the_area_data();
    void six_failures_fail_the_area();
    void stop_in_the_third_frame_of_a_block();
};

void TestBoardTransfer::data_frames_data()
{
    QTest::addColumn<qint32>("address");
    QTest::addColumn<int>("count");
    QTest::addColumn<bool>("resend");
    QTest::addColumn<QByteArray>("header"); // the first 12 bytes

    // The header layout is 46 B9 6A 00, then a byte equal to count + 13 (0x80 + 13 = 0x8D), the
    // command, two zero bytes, the 16-bit address and the 16-bit count.
    QTest::newRow("first frame at 4000") << qint32(0x4000) << 128 << false
                                         << hex("46 B9 6A 00 8D 00 00 00 40 00 00 80");
    QTest::newRow("resent") << qint32(0x4000) << 128 << true
                            << hex("46 B9 6A 00 8D 30 00 00 40 00 00 80");
    QTest::newRow("short last frame") << qint32(0x3E80) << 5 << false
                                      << hex("46 B9 6A 00 12 00 00 00 3E 80 00 05");
    // Only 0xFFFE and 0xFFFF lie inside the 64 KiB image, so the frame is padded with zeros; the
    // test pads its expected data the same way.
    QTest::newRow("beyond the buffer: zeros") << qint32(0xFFFE) << 4 << false
                                              << hex("46 B9 6A 00 11 00 00 00 FF FE 00 04");
}

void TestBoardTransfer::data_frames()
{
    QFETCH(qint32, address);
    QFETCH(int, count);
    QFETCH(bool, resend);
    QFETCH(QByteArray, header);
    const QByteArray image = numbered_image();

    const QByteArray frame = board_data_frame(image, address, count, resend);
    // Fifteen bytes of overhead: the 12-byte header, two CRC bytes and the closing 0x16.
    QCOMPARE(frame.size(), count + 15);
    QCOMPARE(frame.left(12), header);
    QByteArray data = image.mid(address, count);
    data.append(QByteArray(count - data.size(), '\0'));
    QCOMPARE(frame.mid(12, count), data);
    // The CRC covers from byte 2 through the last data byte, count + 10 bytes in all, and is
    // stored high byte first right after the data.
    const auto crc = CRC16_table(frame, 2, count + 10);
    QCOMPARE(quint8(frame[count + 12]), crc[0]);
    QCOMPARE(quint8(frame[count + 13]), crc[1]);
    QCOMPARE(frame.back(), '\x16');
}

void TestBoardTransfer::blocks_and_frames_data()
{
    QTest::addColumn<qint32>("start");
    QTest::addColumn<qint32>("end");
    QTest::addColumn<int>("blocks");
    QTest::addColumn<qint32>("last_block"); // the last block's start
    QTest::addColumn<int>("frames");
    QTest::addColumn<int>("last_frame"); // bytes in the area's last frame

    // Blocks are 512 bytes with four 128-byte frames each: (0xF400 − 0x4000) / 512 = 90 blocks,
    // which gives 360 frames.
    QTest::newRow("first pass to F3FF") << qint32(0x4000) << qint32(0xF3FF) << 90
                                        << qint32(0xF200) << 360 << 128;
    QTest::newRow("first pass to F7FF") << qint32(0x4000) << qint32(0xF7FF) << 92
                                        << qint32(0xF600) << 368 << 128;
    QTest::newRow("upper window") << qint32(0x2000) << qint32(0x3FFF) << 16 << qint32(0x3E00)
                                  << 64 << 128;
    QTest::newRow("extended second pass") << qint32(0x4000) << qint32(0x8BFF) << 38
                                          << qint32(0x8A00) << 152 << 128;
    // The last block runs 0x3E00–0x3E84, 133 bytes, so it is sent as one 128-byte frame and one
    // 5-byte frame: 15 × 4 + 2 = 62 frames.
    QTest::newRow("short last block and frame") << qint32(0x2000) << qint32(0x3E84) << 16
                                                << qint32(0x3E00) << 62 << 5;
    // The first block starts at 0x2000, rounded down from 0x2010, and its frames are sent from
    // 0x2000, so two blocks still give eight full frames.
    QTest::newRow("start off a block boundary") << qint32(0x2010) << qint32(0x23FF) << 2
                                                << qint32(0x2200) << 8 << 128;
}

void TestBoardTransfer::blocks_and_frames()
{
    QFETCH(qint32, start);
    QFETCH(qint32, end);
    QFETCH(int, blocks);
    QFETCH(qint32, last_block);
    QFETCH(int, frames);
    QFETCH(int, last_frame);

    const QVector<BoardBlock> list = board_blocks(start, end);
    QCOMPARE(list.size(), blocks);
    // The block list always begins on a 512-byte boundary at or below start; every block but the
    // last spans exactly 512 bytes and none has a gap.
    QCOMPARE(list.first().from, start / 512 * 512);
    for (int i = 0; i + 1 < list.size(); ++i) {
        QVERIFY(!list[i].last);
        QCOMPARE(list[i].to, list[i].from + 511);
        QCOMPARE(list[i + 1].from, list[i].to + 1);
    }
    QCOMPARE(list.last().from, last_block);
    QCOMPARE(list.last().to, end);
    QVERIFY(list.last().last);

    ScriptedBoard board;
    RecordingProgress progress;
    BoardTransfer transfer(board, progress, 600);
    QCOMPARE(transfer.TJXZ_program_area(numbered_image(), start, end), TransferOutcome::done);
    QCOMPARE(board.frames.size(), frames);
    QCOMPARE(board.frames.last().size(), last_frame + 15);
    QCOMPARE(board.reply_ms.first(), 600);
}

// The area goes out frame by frame in address order; the bar steps per block, the label counts
// from .500K to 8.000K, and both are hidden at the end.
void TestBoardTransfer::whole_area_with_progress()
{
    ScriptedBoard board;
    RecordingProgress progress;
    BoardTransfer transfer(board, progress, 600);
    const QByteArray image = numbered_image();

    QCOMPARE(transfer.TJXZ_program_area(image, 0x2000, 0x3FFF), TransferOutcome::done);
    QCOMPARE(board.frames.size(), 64);
    for (int n = 0; n < 64; ++n)
        QCOMPARE(board.frames[n], board_data_frame(image, 0x2000 + 128 * n, 128, false));
    QCOMPARE(progress.events.mid(0, 3),
             QStringList({"show 2000-3fff", "value 2200", ".500K"}));
    QCOMPARE(progress.events.mid(progress.events.size() - 4),
             QStringList({"value 3e00", "7.500K", "8.000K", "hide"}));
    // One show event, then value and caption for each of the first 15 blocks; the last block adds
    // only its caption, then hide. That is 33 events.
    QCOMPARE(progress.events.size(), 1 + 2 * 15 + 2);
}

void TestBoardTransfer::unacknowledged_frames_data()
{
    QTest::addColumn<Result>("failure");
    QTest::newRow("time-out") << Result{Outcome::time_out, {}};
    QTest::newRow("bad CRC") << Result{Outcome::bad_check, {}};
    QTest::newRow("port failure") << Result{Outcome::port_failure, {}};
    QTest::newRow("another command byte")
            << Result{Outcome::reply, hex("68 00 07 81 DE 14 16")};
}

// Whatever keeps the acknowledgement away fails the attempt at once; the block is sent again
// from its first frame.
void TestBoardTransfer::unacknowledged_frames()
{
    QFETCH(Result, failure);
    ScriptedBoard board;
    board.answers = failing_at({1}, failure);
    RecordingProgress progress;
    BoardTransfer transfer(board, progress, 600);

    QCOMPARE(transfer.TJXZ_program_area(numbered_image(), 0x2000, 0x3FFF), TransferOutcome::done);
    // Frame 1 fails, so the block starts again from 0x2000 with command 30; its later frames go
    // out as 00. Two extra frames make 66 in all.
    QCOMPARE(board.sent().mid(0, 7), QStringList({"2000:00", "2080:00", "2000:30", "2080:00",
                                                  "2100:00", "2180:00", "2200:00"}));
    QCOMPARE(board.frames.size(), 66);
}

void TestBoardTransfer::only_a_resent_blocks_first_frame_is_marked()
{
    ScriptedBoard board;
    // Block 2 (frames 4 to 7): its third frame fails twice.
    board.answers = failing_at({6, 9}, {Outcome::time_out, {}});
    RecordingProgress progress;
    BoardTransfer transfer(board, progress, 600);

    QCOMPARE(transfer.TJXZ_program_area(numbered_image(), 0x2000, 0x3FFF), TransferOutcome::done);
    // Frames 6 and 9 are both the block's 0x2300 frame; each retry restarts at 0x2200, and only
    // that restarted first frame carries 30.
    QCOMPARE(board.sent().mid(4, 12),
             QStringList({"2200:00", "2280:00", "2300:00",
                          "2200:30", "2280:00", "2300:00",
                          "2200:30", "2280:00", "2300:00", "2380:00",
                          "2400:00", "2480:00"}));
}

void TestBoardTransfer::six_failures_fail_the_area_data()
{
    QTest::addColumn<qint32>("failing_block"); // every try of its first frame fails
    QTest::addColumn<int>("attempts");
    QTest::addColumn<QStringList>("progress");

    QTest::newRow("a full block: 6 attempts") << qint32(0x2200) << 6
                                              << QStringList({"show 2000-3fff", "value 2200", ".500K"});
    // The last block of this area gets only three attempts where a full block gets six; the table
    // checks both counts.
    QTest::newRow("the last block: 3 attempts")
            << qint32(0x3E00) << 3 << QStringList({"value 3e00", "7.500K"});
}

void TestBoardTransfer::six_failures_fail_the_area()
{
    QFETCH(qint32, failing_block);
    QFETCH(int, attempts);
    QFETCH(QStringList, progress);
    ScriptedBoard board;
    const QByteArray image = numbered_image();
    board.answers = [&board, failing_block](int n) {
        const QByteArray &frame = board.frames[n];
        // The address is read from the frame being answered, so every attempt at the failing block
        // times out whatever its index.
        const bool failing = ((quint8(frame[8]) << 8) | quint8(frame[9])) == failing_block;
        return failing ? Result{Outcome::time_out, {}}
                       : Result{Outcome::reply, acknowledgement};
    };
    RecordingProgress recorded;
    BoardTransfer transfer(board, recorded, 600);

    QCOMPARE(transfer.TJXZ_program_area(image, 0x2000, 0x3FFF), TransferOutcome::failed);
    const QString at = QString::number(failing_block, 16).toUpper();
    QStringList tries(at + QStringLiteral(":00"));
    for (int i = 1; i < attempts; ++i)
        tries.append(at + QStringLiteral(":30"));
    QCOMPARE(board.sent().mid(board.frames.size() - attempts), tries);
    // The count is the frames of all earlier good blocks plus the failed attempts, e.g. (0x2200 −
    // 0x2000) / 128 + 6 = 10.
    QCOMPARE(board.frames.size(), (failing_block - 0x2000) / 128 + attempts);
    // The bar and the label stay as the last good block left them.
    QCOMPARE(recorded.events.mid(recorded.events.size() - progress.size()), progress);
}

// A stop ends the area after the frame in progress; the bar stays at the last complete block.
void TestBoardTransfer::stop_in_the_third_frame_of_a_block()
{
    ScriptedBoard board;
    board.answers = failing_at({6}, {Outcome::stopped, {}});
    RecordingProgress progress;
    BoardTransfer transfer(board, progress, 600);

    QCOMPARE(transfer.TJXZ_program_area(numbered_image(), 0x2000, 0x3FFF),
             TransferOutcome::stopped);
    // Frames 0–6 went out; the stop on frame 6 sends nothing further and records no hide event.
    QCOMPARE(board.frames.size(), 7);
    QCOMPARE(progress.events, QStringList({"show 2000-3fff", "value 2200", ".500K"}));
}

QTEST_GUILESS_MAIN(TestBoardTransfer)
#include "test_board_transfer.moc"
