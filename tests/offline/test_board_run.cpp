#include "offline/board_image.h"
#include "offline/pass_plan.h"
#include "options/option_byte_engine.h"
#include "platform/hex_text.h"
#include "serial/checksums.h"
#include "support/board_window.h"
#include "support/stage_fixture.h"
#include "window/download_area.h"
#include "window/options_area.h"

#include <QElapsedTimer>
#include <QProgressBar>
#include <QtTest>

namespace {

const QString download_OK = QStringLiteral("Download OK. / 下载成功。");
const QStringList stop_lines = {QStringLiteral("Operation is stop."),
                                QStringLiteral("操作被停止.")};
const QStringList no_connection = {QStringLiteral("Communication is failure!"),
                                   QStringLiteral("连接失败。")};

OfflineBoardProfile board_profile(quint8 version, bool extended = false, bool header = false)
{
    OfflineBoardProfile profile;
    profile.version = version;
    profile.extended = extended;
    profile.reply_header = header;
    return profile;
}

// The image the board should hold for what the window shows: built from the same program,
// model, options and page as the run reads them, for a board of `capacity` bytes.
BoardImage image_for(BoardWindow &w, qint32 capacity)
{
    FilesArea &files = w.window.files();
    OptionByteEngine &options = w.window.options().option_bytes;
    options.calculate_option_bytes();
    BoardImageInput input;
    input.selected_MCU = files.selection.selected_MCU;
    input.model_box_text = control_text(w.window, "txtDevice");
    input.program = files.buffers.AP_file.buffer;
    input.program_end = files.buffers.AP_file.buffer_end;
    input.capacity = capacity;
    input.serial_numbers = w.window.offline_board().choices.serial_numbers();
    input.option_bytes = options.OptionBytes[0];
    input.download_max_text = control_text(w.window, "txt_download_max");
    return build_board_image(input, files.catalogue);
}

QByteArray span(const QByteArray &bytes, qint32 first, qint32 last)
{
    return bytes.mid(first, last - first + 1);
}

// The run is over: the window idle again, the port closed, Stop disabled.
void verify_ended(BoardWindow &w)
{
    QVERIFY(!w.window.operation_guard().running());
    QCOMPARE(w.window.UI_state, UiState::idle);
    QVERIFY(!w.window.download().link.is_open());
    QCOMPARE(w.enabled_of({"comTJXZ", "comStop_Download", "comDownload_0"}),
             QStringList({"comTJXZ", "comDownload_0"}));
}

} // namespace

Q_DECLARE_METATYPE(BoardRequest)
Q_DECLARE_METATYPE(BoardFaults)

class TestBoardRun : public QObject {
    Q_OBJECT
private slots:
    void passes_data();
    void passes();
    void pane_of_a_full_run();
    void faults_data();
    void faults();
    void stop_data();
    void stop();
    void a_stopped_run_leaves_no_progress_to_the_next();
    void the_sync_waits_by_the_clock();
};

void TestBoardRun::passes_data()
{
    QTest::addColumn<int>("version");   // the byte the board reports
    QTest::addColumn<bool>("extended"); // its capacity flag
    QTest::addColumn<int>("program_end");
    QTest::addColumn<bool>("no_first_version"); // the first version query goes unanswered
    QTest::addColumn<int>("first_last");        // the first pass's last image address
    QTest::addColumn<int>("second_first");      // the second pass, 0 for none
    QTest::addColumn<int>("second_last");

    QTest::newRow("1.5: one pass") << 0x15 << false << 0x9FFF << false << 0xF3FF << 0 << 0;
    QTest::newRow("1.6: two passes")
        << 0x16 << false << 0xC000 << false << 0xF3FF << 0x2000 << 0x3FFF;
    QTest::newRow("1A counts 1: two passes")
        << 0x1A << false << 0x9FFF << false << 0xF3FF << 0x2000 << 0x3FFF;
    QTest::newRow("1.7: one long pass") << 0x17 << false << 0x9FFF << false << 0xF7FF << 0 << 0;
    QTest::newRow("2.0: one long pass") << 0x20 << false << 0x9FFF << false << 0xF7FF << 0 << 0;
    QTest::newRow("no version read: two passes")
        << 0x17 << false << 0x9FFF << true << 0xF3FF << 0x2000 << 0x3FFF;
    QTest::newRow("1.7 extended: program copy")
        << 0x17 << true << 0xF000 << false << 0xF7FF << 0x4000 << 0x8BFF;
    QTest::newRow("1.4 extended, replies behind 46 B9")
        << 0x14 << true << 0x9FFF << false << 0xF3FF << 0x4000 << 0x8BFF;
}

// The board gets the image over every area its pass plan sends, and the second pass's areas
// kept apart; the program buffer is as it was.
void TestBoardRun::passes()
{
    QFETCH(int, version);
    QFETCH(bool, extended);
    QFETCH(int, program_end);
    QFETCH(bool, no_first_version);
    QFETCH(int, first_last);
    QFETCH(int, second_first);
    QFETCH(int, second_last);
    const bool header = QByteArray(QTest::currentDataTag()).contains("46 B9");
    BoardWindow w(board_profile(quint8(version), extended, header));
    QVERIFY(w.attach());
    if (no_first_version)
        w.board.set_faults(BoardRequest::version, {0, 4, 0, 0, 0});
    w.open_hex(pattern(program_end + 1));
    const QByteArray program = w.window.files().buffers.AP_file.buffer;

    w.click("comTJXZ");
    QVERIFY2(w.pane_lines().endsWith(download_OK), qPrintable(w.pane_lines().join('\n')));
    verify_ended(w);
    QCOMPARE(w.window.files().buffers.AP_file.buffer, program);
    QCOMPARE(w.run().board_version, no_first_version ? QStringLiteral("0") : hex2(version));

    const BoardImage image = image_for(w, 64 * 1024);
    QCOMPARE(image.outcome, BoardImageOutcome::built);
    const QByteArray memory = w.board.memory();
    QVERIFY(span(memory, 0x4000, first_last) == span(image.image, 0x4000, first_last));
    QCOMPARE(span(memory, 0, 0x3FFF), QByteArray(0x4000, '\xFF'));
    QCOMPARE(span(memory, first_last + 1, 0xFFFF), QByteArray(0xFFFF - first_last, '\xFF'));
    const int lower_end = qMin(program_end, 0xABFF); // the lower window's last program byte
    QVERIFY(span(memory, 0x4000, 0x4000 + lower_end) == span(program, 0, lower_end));

    const QByteArray second = w.board.second_pass_memory();
    QCOMPARE(w.board.frames(BoardRequest::end_pass).size(), second_first ? 1 : 0);
    QCOMPARE(w.board.frames(BoardRequest::pass_link).size(), second_first ? 6 : 0);
    if (second_first == 0x2000)
        QVERIFY(span(second, 0x2000, 0x3FFF) == span(program, 0xAC00, 0xCBFF));
    if (second_first == 0x4000)
        QVERIFY(span(second, 0x4000, 0x8BFF) == span(program, 0xAC00, 0xF7FF));
    QByteArray outside = second; // nothing else went to the second pass
    if (second_first)
        outside.replace(second_first, second_last - second_first + 1,
                        QByteArray(second_last - second_first + 1, '\xFF'));
    QVERIFY(outside == QByteArray(0x10000, '\xFF'));
}

// A version-1.4 board from the click to "Download OK": the pane line by line.
void TestBoardRun::pane_of_a_full_run()
{
    BoardWindow w(board_profile(0x14));
    QVERIFY(w.attach());
    w.open_hex(pattern(0x100));
    w.click("comTJXZ");
    QCOMPARE(
        w.pane_text_lines(),
        QStringList({"We are connecting ... ", "正在连接...", "Please turn power on.",
                     "请给脱机下载板上电。", "Version: 1.4", "脱机下载固件版本号: 1.4", "",
                     "Connect OK. / 连接成功。", "", "we are  processing data, please wait...",
                     "正在处理数据，请稍候...", "We are erasing all ...", "正在擦除全片内容...",
                     "We are download ...", "正在下载 ...", download_OK}));
    QCOMPARE(w.services.prompter.texts(), QStringList());
    // The board saw the run's command frames with the family byte, then two passes.
    const QList<BoardFrame> frames = w.board.frames();
    QCOMPARE(w.board.frames(BoardRequest::link).size(), 11);
    QCOMPARE(w.board.frames(BoardRequest::version).size(), 2);
    QCOMPARE(w.board.frames(BoardRequest::capacity).size(), 1);
    QCOMPARE(w.board.frames(BoardRequest::erase).size(), 1);
    QCOMPARE(w.board.frames(BoardRequest::data).size(), 90 * 4 + 16 * 4);
    for (const BoardFrame &frame : frames)
        QVERIFY(frame.crc_ok && (frame.kind == BoardRequest::data || frame.family == 2));
    QCOMPARE(frames.first().raw.left(10), QByteArray::fromHex("46B96A000B8002F33601"));
    QCOMPARE(frames.first().raw.size(), 13);
}

void TestBoardRun::faults_data()
{
    QTest::addColumn<BoardRequest>("kind");
    QTest::addColumn<BoardFaults>("faults");
    QTest::addColumn<QStringList>("last_lines"); // the pane's last lines
    QTest::addColumn<int>("resent");             // data frames marked 30

    const BoardFaults always{0, -1, 0, 0, 0};
    const QStringList erase_failed = {"Erase application is failed.", "擦除失败"};
    const QStringList download_failed = {"Download is failure!", "下载失败。"};
    const QStringList second_refused = {"Erase application is failed.", "下载失败。"};

    QTest::newRow("silent at sync") << BoardRequest::sync << always << no_connection << 0;
    QTest::newRow("a bad CRC at sync")
        << BoardRequest::sync << BoardFaults{0, 0, 1, 0, 0} << QStringList(download_OK) << 0;
    QTest::newRow("no end byte at sync")
        << BoardRequest::sync << BoardFaults{0, 0, 0, 1, 0} << QStringList(download_OK) << 0;
    QTest::newRow("link unanswered")
        << BoardRequest::link << BoardFaults{3, -1, 0, 0, 0} << no_connection << 0;
    QTest::newRow("a bad CRC on the link")
        << BoardRequest::link << BoardFaults{2, 0, 1, 0, 0} << QStringList(download_OK) << 0;
    QTest::newRow("capacity unanswered") << BoardRequest::capacity << always << no_connection << 0;
    QTest::newRow("second version unanswered")
        << BoardRequest::version << BoardFaults{1, -1, 0, 0, 0} << no_connection << 0;
    QTest::newRow("erase unanswered") << BoardRequest::erase << always << erase_failed << 0;
    QTest::newRow("first pass fails")
        << BoardRequest::data << BoardFaults{40, -1, 0, 0, 0} << download_failed << 5;
    QTest::newRow("an acknowledgement with another command")
        << BoardRequest::data << BoardFaults{5, 0, 0, 0, 1} << QStringList(download_OK) << 1;
    QTest::newRow("a bad CRC on an acknowledgement")
        << BoardRequest::data << BoardFaults{0, 0, 1, 0, 0} << QStringList(download_OK) << 1;
    QTest::newRow("86 unanswered") << BoardRequest::end_pass << always << second_refused << 0;
    QTest::newRow("80/F1 unanswered")
        << BoardRequest::pass_link << BoardFaults{2, -1, 0, 0, 0} << second_refused << 0;
    QTest::newRow("second pass fails")
        << BoardRequest::data << BoardFaults{360, -1, 0, 0, 0} << download_failed << 5;
}

// How a version-1.4 board's faults end the run; a fault that a retry overcomes does not.
void TestBoardRun::faults()
{
    QFETCH(BoardRequest, kind);
    QFETCH(BoardFaults, faults);
    QFETCH(QStringList, last_lines);
    QFETCH(int, resent);
    BoardWindow w(board_profile(0x14));
    QVERIFY(w.attach());
    w.run().timing.sync_limit_ms = 300;
    if (kind == BoardRequest::sync && faults.drop)
        w.board.set_silent_at_sync(true);
    else
        w.board.set_faults(kind, faults);
    w.open_hex(pattern(0x100));

    w.click("comTJXZ");
    const QStringList lines = w.pane_lines();
    QVERIFY2(lines.mid(lines.size() - last_lines.size()) == last_lines,
             qPrintable(lines.join('\n')));
    verify_ended(w);
    int marked = 0;
    for (const BoardFrame &frame : w.board.frames(BoardRequest::data))
        marked += frame.cmd == 0x30;
    QCOMPARE(marked, resent);
}

void TestBoardRun::stop_data()
{
    QTest::addColumn<bool>("silent"); // the board never answers the sync
    QTest::addColumn<int>("frames");  // Stop once the board has this many data frames
    QTest::addColumn<bool>("close");  // by closing the window instead of Stop

    QTest::newRow("during the sync") << true << 0 << false;
    QTest::newRow("during the first pass") << false << 10 << false;
    QTest::newRow("closing the window during the second pass") << false << 380 << true;
}

// Stop ends the run with one stop report, the port closed and the window idle; a close
// request stops it the same way, and the window goes once the run has returned.
void TestBoardRun::stop()
{
    QFETCH(bool, silent);
    QFETCH(int, frames);
    QFETCH(bool, close);
    BoardWindow w(board_profile(0x14));
    QVERIFY(w.attach());
    w.run().timing.sync_limit_ms = 300000;
    w.board.set_silent_at_sync(silent);
    w.open_hex(pattern(0x100));
    QElapsedTimer clock;
    clock.start();
    qsizetype sent_at_stop = 0;
    w.act_when(
        [&] {
            sent_at_stop = w.board.frames(BoardRequest::data).size();
            return silent ? clock.elapsed() > 100 : sent_at_stop >= frames;
        },
        [&] { close ? (void)w.window.close() : w.click("comStop_Download"); });

    w.click("comTJXZ");
    QCOMPARE(w.pane_lines().mid(w.pane_lines().size() - 2), stop_lines);
    QCOMPARE(w.pane_lines().count(stop_lines[0]), 1);
    if (close) {
        QVERIFY(!w.window.download().link.is_open());
        QTRY_VERIFY(!w.window.isVisible());
        return;
    }
    verify_ended(w);
    QVERIFY(clock.elapsed() < 10000);
    if (!silent) // the transfer ended after the frame in progress
        QVERIFY(w.board.frames(BoardRequest::data).size() <= sent_at_stop + 1);
}

// A run stopped in its first pass leaves its bar and kilobytes on screen; the next run clears
// both as it begins, so nothing of the run before shows while it connects and erases.
void TestBoardRun::a_stopped_run_leaves_no_progress_to_the_next()
{
    BoardWindow w(board_profile(0x14));
    QVERIFY(w.attach());
    w.open_hex(pattern(0x100));
    auto *bar = w.window.findChild<QProgressBar *>(QStringLiteral("ProgressBar1"));
    QVERIFY(bar);
    const auto caption = [&w] {
        return w.window.controls().get(QStringLiteral("labKbyte"), -1, QStringLiteral("Caption"));
    };
    w.act_when([&] { return w.board.frames(BoardRequest::data).size() >= 40; },
               [&] { w.click("comStop_Download"); });
    w.click("comTJXZ");
    QVERIFY(bar->isVisible() && bar->value() > bar->minimum());
    QVERIFY(!caption().toString().isEmpty());

    // The board is powered only once the run waits for it, as the user does.
    w.board.power_cycle();
    w.board.set_silent_at_sync(true);
    w.run().timing.sync_limit_ms = 300000;
    bool bar_shown = true;
    QVariant shown_caption;
    w.act_when([&] { return w.pane_lines().contains(QStringLiteral("请给脱机下载板上电。")); },
               [&] {
                   bar_shown = bar->isVisible();
                   shown_caption = caption();
                   w.board.set_silent_at_sync(false);
               });
    w.click("comTJXZ");
    QVERIFY2(w.pane_lines().endsWith(download_OK), qPrintable(w.pane_lines().join('\n')));
    QVERIFY(!bar_shown);
    QCOMPARE(shown_caption.toString(), QString());
}

// A board that stays silent is given the sync phase's time by the clock, however fast the
// event loop turns, and then the run reports no connection.
void TestBoardRun::the_sync_waits_by_the_clock()
{
    BoardWindow w;
    QVERIFY(w.attach());
    w.run().timing.sync_limit_ms = 700;
    w.board.set_silent_at_sync(true);
    w.open_hex(pattern(0x100));
    QElapsedTimer clock;
    clock.start();
    w.click("comTJXZ");
    QVERIFY(clock.elapsed() >= 700);
    QVERIFY(clock.elapsed() < 5000);
    QCOMPARE(w.pane_lines().mid(w.pane_lines().size() - 2), no_connection);
    QVERIFY(w.board.frames().isEmpty());
    verify_ended(w);
}

QTEST_MAIN(TestBoardRun)
#include "test_board_run.moc"
