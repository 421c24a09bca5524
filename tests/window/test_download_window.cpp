/*
 * Drives the main window's download-side commands against an emulated boot loader and checks the
 * enabled commands, UI state, message pane, port icon and the frames the emulator received. A
 * click returns only after its operation has ended, so single-shot timers set before it act during
 * the operation. A close is refused while anything runs; the window goes once the operation has
 * returned, or about half a second later when idle.
 */
#include "support/download_window.h"
#include "window/port_state_icon.h"

#include <QTabBar>
#include <QTimer>
#include <QtTest>

namespace {

const QString stop_line = QStringLiteral("Operation is stop. / 操作被停止.");

// The commands of the window's download side.
const QStringList commands = {"comDownload_0", "comDownload_1", "comReadChipLock",
                              "comStop_Download"};

// The window attached to the chip, with the chip-test page open.
struct ChipTestWindow : DownloadWindow {
    // Attaches, then selects the tab with that caption; the visibility of comReadChipLock is the
    // result, which tells whether the chip-test page really came up.
    bool prepare(const FamilyProfile &chip, const BootLoaderEmulator &line)
    {
        if (!attach(chip, line))
            return false;
        QTabBar *strip = window.TabStrip1();
        for (int tab = 0; tab < strip->count(); ++tab)
            if (strip->tabText(tab) == QStringLiteral("检查MCU选项"))
                strip->setCurrentIndex(tab);
        return window.controls().control("comReadChipLock")->isVisible();
    }
};

} // namespace

class TestDownloadWindow : public QObject {
    Q_OBJECT
private slots:
    void start_up_enables_all_but_Stop();
    void Clear_resets_the_success_counter();
    void Test_Option_data();
    void Test_Option();
    void Stop_ends_a_waiting_Test_Option();
    void close_while_idle_data();
    void close_while_idle();
    void close_during_Test_Option();
};

void TestDownloadWindow::start_up_enables_all_but_Stop()
{
    DownloadWindow w;
    QCOMPARE(w.window.UI_state, UiState::idle);
    QCOMPARE(w.enabled_of(commands),
             (QStringList{"comDownload_0", "comDownload_1", "comReadChipLock"}));
}

void TestDownloadWindow::Clear_resets_the_success_counter()
{
    DownloadWindow w;
    QVERIFY(w.show());
    w.type("txtWrite_OK_Count", " 5");
    w.click("comClear_OK_Count");
    // One confirming question is asked, then both the shown counter and the stored Write_OK_Count
    // go back to 0.
    QCOMPARE(w.services.prompter.texts(), QStringList{"您要把下载成功计数清0吗(Y/N)? "});
    QCOMPARE(control_text(w.window, "txtWrite_OK_Count"), QStringLiteral("0"));
    QCOMPARE(w.services.settings.GetSetting("Settings", "Write_OK_Count"), QStringLiteral("0"));
}

void TestDownloadWindow::Test_Option_data()
{
    QTest::addColumn<int>("frame_length");
    QTest::addColumn<int>("state");
    QTest::addColumn<QStringList>("report"); // lines in this order, among others
    QTest::addColumn<QString>("model_label"); // LabLock_1 when shown

    // A 34-byte status frame carries the model and firmware shown in LabLock 1; the 24-byte one
    // does not, so that case expects an empty label and a separate lock read.
    QTest::newRow("full status frame, idle")
            << 34 << 0
            << QStringList{QStringLiteral("MCU Type is: QVX49K8145"),
                           QStringLiteral("MCU Firmware Version: 3.6F"),
                           QStringLiteral("下次下载时 P1.0, P1.1 与下载无关")}
            << QStringLiteral("     MCU: QVX49K8145    固件版本号: 3.6F");
    // A frame without the identification: the chip's information is read separately.
    QTest::newRow("short status frame (Len 24), locked")
            << 24 << 2
            << QStringList{QStringLiteral("We are Reading Chip Lock./ 正在读加密位,双倍速,版本号"),
                           QStringLiteral("MCU Firmware Version: 3.6")}
            << QString();
}

void TestDownloadWindow::Test_Option()
{
    QFETCH(int, frame_length);
    QFETCH(int, state);
    QFETCH(QStringList, report);
    QFETCH(QString, model_label);
    FamilyProfile chip = profile_for(4, 'F');
    chip.profile.frame_length = frame_length;
    BootLoaderEmulator line(chip.profile);
    ChipTestWindow w;
    QVERIFY(w.prepare(chip, line));
    w.window.set_ui_state(UiState(state)); // as the option lock does

    w.click("comReadChipLock");
    const QStringList lines = w.pane_lines();
    QCOMPARE(lines.first(), QStringLiteral("We are trying to connect to your MCU ... "));
    int at = 0;
    for (const QString &expected : report) {
        // Each expected line is searched from where the previous one was found, so the report must
        // keep this order.
        at = lines.indexOf(expected, at);
        QVERIFY2(at >= 0, qPrintable(expected));
    }
    QVERIFY(!lines.contains(stop_line));
    const bool label_shown = w.window.controls().control("LabLock", 1)->isVisible();
    const QVariant caption = w.window.controls().get("LabLock", 1, "Caption");
    QCOMPARE(label_shown ? caption.toString() : QString(), model_label);

    // Read, nothing negotiated or written; the port closed and the window back where it was.
    QCOMPARE(line.request_frames(0x80).size(), 5);
    // Besides the five 0x80 reads, none of these commands may reach the line.
    for (quint8 cmd : {0x8F, 0x8E, 0x84, 0x8D, 0x00})
        QVERIFY(line.request_frames(cmd).isEmpty());
    QVERIFY(!w.window.port_state_icon()->is_open());
    QCOMPARE(w.window.UI_state, UiState(state));
    QVERIFY(!w.window.operation_guard().running());
    const QStringList locked_out = {"txtDevice", "comLoadFile", "Option0_0"};
    // In state 0 the model field, load button and option box are usable again; in state 2 they
    // stay disabled while the three commands come back.
    QCOMPARE(w.enabled_of(commands + locked_out),
             state == 0 ? commands.mid(0, 3) + locked_out : commands.mid(0, 3));
}

void TestDownloadWindow::Stop_ends_a_waiting_Test_Option()
{
    const FamilyProfile chip = profile_for(2);
    BootLoaderEmulator line(chip.profile);
    line.set_silent(true); // no chip powered: the handshake waits for its greeting
    ChipTestWindow w;
    QVERIFY(w.prepare(chip, line));
    qint16 state_while_waiting = -1;
    QStringList enabled_while_waiting;
    // Because the click blocks until the operation ends, this fires while the silent handshake
    // waits, seeing state 1 with only Stop enabled.
    QTimer::singleShot(300, &w.window, [&] {
        state_while_waiting = qint16(w.window.UI_state);
        enabled_while_waiting = w.enabled_of(commands);
        w.click("comStop_Download");
    });

    w.click("comReadChipLock");
    QCOMPARE(state_while_waiting, qint16(1));
    QCOMPARE(enabled_while_waiting, QStringList{"comStop_Download"});
    const QStringList lines = w.pane_lines();
    QCOMPARE(lines.last(), stop_line);
    QCOMPARE(lines.count(stop_line), 1);
    QCOMPARE(w.window.UI_state, UiState::idle);
    QCOMPARE(w.enabled_of(commands), commands.mid(0, 3));
    QVERIFY(!w.window.port_state_icon()->is_open());
}

void TestDownloadWindow::close_while_idle_data()
{
    QTest::addColumn<bool>("second_request");
    QTest::newRow("unloaded half a second later") << false;
    QTest::newRow("a second request unloads at once") << true;
}

void TestDownloadWindow::close_while_idle()
{
    QFETCH(bool, second_request);
    ShownWindow w;
    QVERIFY(w.show());
    QElapsedTimer since;
    since.start();
    // An idle close is refused at first and leaves the window visible but disabled; it goes by
    // itself no sooner than about 450 ms later, or at once on a second close.
    QVERIFY(!w.window.close());
    QVERIFY(w.window.isVisible());
    QVERIFY(!w.window.isEnabled()); // inert until it goes
    if (second_request) {
        QVERIFY(w.window.close());
        QVERIFY(!w.window.isVisible());
        return;
    }
    QTRY_VERIFY(!w.window.isVisible());
    QVERIFY(since.elapsed() >= 450);
}

// The close stops the waiting operation at once; the window goes only after the operation
// has returned from its wait, however often the close is asked for.
void TestDownloadWindow::close_during_Test_Option()
{
    const FamilyProfile chip = profile_for(2);
    BootLoaderEmulator line(chip.profile);
    line.set_silent(true);
    ChipTestWindow w;
    QVERIFY(w.prepare(chip, line));
    QList<bool> closed;
    QTimer::singleShot(300, &w.window, [&] {
        closed << w.window.close();
        // The second close, after the half second, is still refused because the operation has not
        // yet returned from its wait.
        QTest::qWait(700); // past the half second, still inside the operation's wait
        closed << w.window.close();
    });

    w.click("comReadChipLock");
    QCOMPARE(closed, (QList<bool>{false, false}));
    QCOMPARE(w.pane_lines().last(), stop_line);
    QVERIFY(!w.window.port_state_icon()->is_open());
    // The window hides only after the operation has returned, so it is still shown right after the
    // click.
    QVERIFY(w.window.isVisible()); // the operation has just returned
    QTRY_VERIFY(!w.window.isVisible());
}

QTEST_MAIN(TestDownloadWindow)
#include "test_download_window.moc"
