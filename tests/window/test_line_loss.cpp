// Every road that uses the download line, in the shown window, with the line pulled away
// under it (both ends of the pseudo-terminal closed, as when the adapter is unplugged): the
// same ending on every road, at once, and nothing more on the line. An earlier operation's
// loss changes nothing of the next one. A Stop ends every road alike too.
#include "emulators/isp_demo_emulator.h"
#include "emulators/offline_board_emulator.h"
#include "offline/debug_monitor_download.h"
#include "support/download_window.h"
#include "support/stage_fixture.h"
#include "window/download_area.h"
#include "window/offline_board_area.h"
#include "window/port_state_icon.h"

#include <QElapsedTimer>
#include <QRegularExpression>
#include <QTabBar>
#include <QTimer>
#include <QtTest>

#include <memory>
#include <tuple>

namespace {

using namespace std::chrono_literals;

enum class Road { download, chip_test, user_code, isp_demo, offline_board, debug_monitor };
enum class Case {
    first_exchange,          // the line goes in the road's first exchange
    mid_run,                 // while the road writes the chip (or, for the chip test, after
                             // the chip's greeting)
    after_an_earlier_loss,   // a download lost its line before; now the first exchange
    healthy_after_a_loss,    // a download lost its line before; now a peer that fails the road
    closing_command,         // at the command that ends a written chip (82, or the ISP-DEMO
                             // B1), every page acknowledged: no success either
};

const QString lost_line = QStringLiteral("The COM port failed! / 串口出错!");
const QString hang_up = QStringLiteral(": the line hung up (the device went away)");
const QString hang_up_in_chinese = QStringLiteral(": 线路已断开, 设备已拔出。");
const QString lower_baud = QStringLiteral("Try to use the lower baud. / 请尝试用稍低的波特率下载。");

// The road's peer on the far end of its line: the chip's boot loader, an ISP-DEMO program or
// the offline board.
struct Peer {
    std::unique_ptr<BootLoaderEmulator> chip;
    std::unique_ptr<IspDemoEmulator> program;
    std::unique_ptr<OfflineBoardEmulator> board;

    explicit Peer(Road road)
    {
        if (road == Road::isp_demo)
            program = std::make_unique<IspDemoEmulator>();
        else if (road == Road::offline_board)
            board = std::make_unique<OfflineBoardEmulator>();
        else
            chip = std::make_unique<BootLoaderEmulator>(profile_for(0).profile);
    }
    PtyLine &line() { return chip ? chip->line() : program ? program->line() : board->line(); }
    // The frames the peer has received.
    qsizetype frames() const
    {
        return chip ? chip->request_frames().size()
                    : program ? program->frames().size() : board->frames().size();
    }
    // Those of the road's exchange that the Stop is to come after: none for a peer that
    // stays silent (the Stop comes while the road waits for it); else the mid-run ones of
    // vanish_mid_run.
    bool due_for_stop(Road road, bool silent) const
    {
        if (silent)
            return true;
        if (road == Road::chip_test)
            return chip->request_frames(0x80).size() >= 2;
        if (chip)
            return chip->request_frames(0x00).size() >= 3;
        if (program)
            return program->frames(0xB3).size() >= 3;
        return board->frames(BoardRequest::data).size() >= 3;
    }
    void keep_silent()
    {
        if (chip)
            chip->set_silent(true);
        else if (program)
            program->set_silent(true);
        else
            board->set_silent_at_sync(true);
    }

    void vanish_in_the_first_exchange()
    {
        if (chip)
            chip->vanish_at_sync();
        else if (program)
            program->vanish_when_sent(0xB0);
        else
            board->vanish_when_sent(BoardRequest::sync);
    }
    void vanish_mid_run(Road road)
    {
        if (road == Road::chip_test)
            chip->vanish_when_sent(0x80, 2); // the chip test writes nothing
        else if (chip)
            chip->vanish_when_sent(0x00, 3);
        else if (program)
            program->vanish_when_sent(0xB3, 3);
        else
            board->vanish_when_sent(BoardRequest::data, 3);
    }
    void vanish_at_the_closing_command()
    {
        if (chip)
            chip->vanish_when_sent(0x82);
        else
            program->vanish_when_sent(0xB1);
    }
    // The road's own failure (the chip test just reads the chip: it succeeds).
    void refuse_the_program()
    {
        if (chip) {
            AnswerFaults refuse;
            refuse.refuse = -1;
            chip->set_answer_faults(0x00, refuse);
            chip->set_answer_faults(0x30, refuse); // the page sent again
        } else if (program) {
            program->set_wrong_sums(-1);
        } else {
            BoardFaults broken;
            broken.bad_crc = -1;
            board->set_faults(BoardRequest::data, broken);
        }
    }
};

// Every road, by the name its table rows give it.
const QList<std::pair<const char *, Road>> &every_road()
{
    static const QList<std::pair<const char *, Road>> roads = {
        {"download", Road::download},           {"Test Option", Road::chip_test},
        {"user code", Road::user_code},         {"ISP-DEMO", Road::isp_demo},
        {"offline board", Road::offline_board}, {"debug monitor", Road::debug_monitor},
    };
    return roads;
}

// The model of the road's peer chosen, a program opened, the road's page shown and set up as
// a user sets it on a pseudo-terminal (no parity), waits on the board shortened; false when
// the window did not come up with the model.
bool prepare(DownloadWindow &w, Road road)
{
    const QString model = road == Road::isp_demo ? QStringLiteral("QVX32K84JK")
            : road == Road::offline_board        ? QStringLiteral("QVX32K54JT+")
                                                 : profile_for(0).model;
    if (!w.show() || !choose_model(w.window, model))
        return false;
    w.open_hex(pattern(1500));
    const QMap<Road, int> page = {{Road::user_code, 1}, {Road::offline_board, 2},
                                  {Road::chip_test, 3}, {Road::isp_demo, 5},
                                  {Road::debug_monitor, 8}};
    w.window.TabStrip1()->setCurrentIndex(page.value(road, 0));
    if (road == Road::isp_demo)
        w.window.controls().set("cob_DEMO_DownLoad_Parity", -1, "ListIndex", 2); // None
    if (road == Road::offline_board) {
        BoardTiming &t = w.window.offline_board().run.timing;
        t.sync_limit_ms = 2000;
        t.link_reply_ms = 10;
        t.version_reply_ms = t.query_reply_ms = t.erase_reply_ms = t.data_reply_ms = 200;
    }
    if (road == Road::debug_monitor) {
        w.write("QVX9777.rom", pattern(384, 1));
        w.write("QVX83_9776.ROM", pattern(4096, 2));
        DebugMonitorDownload &command = w.window.debug_monitor();
        command.folders = {w.services.folder.filePath("files")};
        command.settle_step_ms = 0;
    }
    return true;
}

void start(DownloadWindow &w, Road road)
{
    static const QMap<Road, const char *> button = {
        {Road::download, "comDownload_0"},     {Road::chip_test, "comReadChipLock"},
        {Road::user_code, "comSendUserCode"},  {Road::isp_demo, "com_Demo_DownLoad"},
        {Road::offline_board, "comTJXZ"},      {Road::debug_monitor, "comDownSoft_ICE"}};
    w.click(button.value(road));
}

// A download whose chip's line goes away at the sync, the loss the next operation follows;
// the pane's lines it ended with.
QStringList lose_a_download(DownloadWindow &w)
{
    BootLoaderEmulator earlier(profile_for(0).profile);
    earlier.vanish_at_sync();
    w.type("combCommPort", earlier.slave_path());
    w.click("comDownload_0");
    const QStringList lines = w.pane_lines();
    return lines.mid(lines.size() - 3);
}

// The operation has ended: the window idle, the port closed.
bool idle(DownloadWindow &w)
{
    return w.window.UI_state == UiState::idle && !w.window.operation_guard().running()
            && !w.window.download().link.is_open() && !w.window.port_state_icon()->is_open();
}

} // namespace

Q_DECLARE_METATYPE(Road)
Q_DECLARE_METATYPE(Case)

class TestLineLoss : public QObject {
    Q_OBJECT
private slots:
    void every_road_ends_a_lost_line_alike_data();
    void every_road_ends_a_lost_line_alike();
    void every_road_ends_a_stop_alike_data();
    void every_road_ends_a_stop_alike();
    void the_window_goes_after_a_lost_line_data();
    void the_window_goes_after_a_lost_line();
};

void TestLineLoss::every_road_ends_a_lost_line_alike_data()
{
    QTest::addColumn<Road>("road");
    QTest::addColumn<Case>("loss");
    QTest::addColumn<QString>("own_ending"); // the last line of a healthy peer's run
    const QList<std::tuple<const char *, Road, QString>> roads = {
        {"download", Road::download, lower_baud},
        {"Test Option", Road::chip_test, QStringLiteral("Double speed: ")}, // its listing
        {"user code", Road::user_code, lower_baud},
        {"ISP-DEMO", Road::isp_demo, lower_baud},
        {"offline board", Road::offline_board, QStringLiteral("下载失败。")},
        {"debug monitor", Road::debug_monitor, lower_baud},
    };
    const QList<std::pair<const char *, Case>> cases = {
        {"lost in the first exchange", Case::first_exchange},
        {"lost mid-run", Case::mid_run},
        {"lost after an earlier loss", Case::after_an_earlier_loss},
        {"a failing peer after an earlier loss", Case::healthy_after_a_loss},
    };
    for (const auto &[road_name, road, own_ending] : roads) {
        for (const auto &[case_name, loss] : cases)
            QTest::addRow("%s, %s", road_name, case_name) << road << loss << own_ending;
        // The chip test writes nothing and the board has no closing command.
        if (road != Road::chip_test && road != Road::offline_board)
            QTest::addRow("%s, lost at the closing command", road_name)
                    << road << Case::closing_command << own_ending;
    }
}

// Lost: the lines of the lost port (the device and that it hung up, in English and in
// Chinese; the window's beeps are not counted here) and nothing after them, no stop line and no
// failure line, the port closed and the window idle within a second of the loss, nothing written to
// the line from then on. A healthy peer after a loss gets the road's own ending.
void TestLineLoss::every_road_ends_a_lost_line_alike()
{
    QFETCH(Road, road);
    QFETCH(Case, loss);
    QFETCH(QString, own_ending);
    DownloadWindow w;
    QVERIFY(prepare(w, road));
    if (loss == Case::after_an_earlier_loss || loss == Case::healthy_after_a_loss)
        QCOMPARE(lose_a_download(w).value(0), lost_line);
    Peer peer(road);
    if (loss == Case::mid_run)
        peer.vanish_mid_run(road);
    else if (loss == Case::closing_command)
        peer.vanish_at_the_closing_command();
    else if (loss == Case::healthy_after_a_loss)
        peer.refuse_the_program();
    else
        peer.vanish_in_the_first_exchange();
    const QString device = peer.line().device_link();
    w.type("combCommPort", device);

    start(w, road);
    const auto returned = PtyLine::Clock::now();
    QVERIFY(idle(w));
    const QStringList lines = w.pane_lines();

    if (loss == Case::healthy_after_a_loss) {
        QVERIFY2(lines.last().startsWith(own_ending), qPrintable(lines.join('\n')));
        QVERIFY(!lines.contains(lost_line));
        return;
    }
    const std::optional<PtyLine::Clock::time_point> gone = peer.line().closed_at();
    QVERIFY(gone);
    const auto to_idle = std::chrono::duration_cast<std::chrono::milliseconds>(returned - *gone);
    QVERIFY2(to_idle < 1000ms, qPrintable(QString::number(to_idle.count())));
    QCOMPARE(lines.mid(lines.size() - 3),
             (QStringList{lost_line, device + hang_up, device + hang_up_in_chinese}));
    // Nothing failed but the port, and nobody pressed Stop.
    QCOMPARE(lines.filter(QRegularExpression("fail", QRegularExpression::CaseInsensitiveOption)),
             QStringList{lost_line});
    QVERIFY(lines.filter(QStringLiteral("操作被停止")).isEmpty());
    QTest::qWait(100);
    QCOMPARE(peer.line().written_after_close(), QByteArray());
}

void TestLineLoss::every_road_ends_a_stop_alike_data()
{
    QTest::addColumn<Road>("road");
    QTest::addColumn<bool>("silent"); // Stop while the road waits for a silent peer
    for (const auto &[road_name, road] : every_road()) {
        QTest::addRow("%s, Stop in the first exchange", road_name) << road << true;
        QTest::addRow("%s, Stop mid-run", road_name) << road << false;
    }
}

// Stopped: one stop line, the last, and no failure line; the port closed and the window idle;
// at most the frame that was on its way when Stop came reaches the peer.
void TestLineLoss::every_road_ends_a_stop_alike()
{
    QFETCH(Road, road);
    QFETCH(bool, silent);
    DownloadWindow w;
    QVERIFY(prepare(w, road));
    Peer peer(road);
    if (silent)
        peer.keep_silent();
    else if (peer.chip)
        peer.chip->set_reply_delay_ms(20); // the chip test's exchanges outlast the watch
    w.type("combCommPort", peer.line().device_link());
    qsizetype frames_at_stop = -1;
    QElapsedTimer waited;
    QTimer watch;
    QObject::connect(&watch, &QTimer::timeout, [&] {
        if (frames_at_stop >= 0 || !peer.due_for_stop(road, silent))
            return;
        if (!waited.isValid())
            waited.start();
        if (silent && waited.elapsed() < 200)
            return; // the road is in its wait for the peer
        frames_at_stop = peer.frames();
        w.click(road == Road::isp_demo ? "com_Demo_Stop" : "comStop_Download");
    });
    watch.start(1);

    start(w, road);
    QVERIFY(idle(w));
    QTest::qWait(100); // what was written has come in
    const QStringList lines = w.pane_lines();
    const QString stop_ending = road == Road::offline_board
            ? QStringLiteral("操作被停止.")
            : QStringLiteral("Operation is stop. / 操作被停止.");
    QVERIFY(frames_at_stop >= 0);
    QCOMPARE(lines.filter(QStringLiteral("操作被停止")).size(), 1);
    QVERIFY2(lines.last() == stop_ending, qPrintable(lines.join('\n')));
    const QRegularExpression failure("fail|error", QRegularExpression::CaseInsensitiveOption);
    QVERIFY(lines.filter(failure).isEmpty());
    QVERIFY(peer.frames() <= frames_at_stop + 1);
}

void TestLineLoss::the_window_goes_after_a_lost_line_data()
{
    QTest::addColumn<Road>("road");
    QTest::addColumn<bool>("closed_during_run");
    for (const auto &[road_name, road] : every_road()) {
        QTest::addRow("%s, closed once the line is gone", road_name) << road << true;
        QTest::addRow("%s, destroyed once the road returned", road_name) << road << false;
    }
}

// The line goes mid-run. Closed then, the window refuses inside the road's wait, the road
// ends at once and the window unloads only after it has returned; then it is destroyed. Or it
// is destroyed as soon as the road has returned. Its going touches nothing already gone (the
// sanitizers watch it) and puts nothing on the line.
void TestLineLoss::the_window_goes_after_a_lost_line()
{
    QFETCH(Road, road);
    QFETCH(bool, closed_during_run);
    auto w = std::make_unique<DownloadWindow>();
    QVERIFY(prepare(*w, road));
    Peer peer(road);
    peer.vanish_mid_run(road);
    w->type("combCommPort", peer.line().device_link());
    QList<bool> closed;
    QTimer watch;
    QObject::connect(&watch, &QTimer::timeout, [&] {
        if (!peer.line().closed_at())
            return;
        watch.stop();
        closed << w->window.close();
    });
    if (closed_during_run)
        watch.start(1);

    start(*w, road);
    QVERIFY(idle(*w));
    if (closed_during_run) {
        QCOMPARE(closed, QList<bool>{false});
        QVERIFY(w->window.isVisible()); // the road has just returned
        QTRY_VERIFY(!w->window.isVisible());
    }
    w.reset();
    QCOMPARE(peer.line().written_after_close(), QByteArray());
}

QTEST_MAIN(TestLineLoss)
#include "test_line_loss.moc"
