#include "offline/debug_monitor_download.h"
#include "support/download_window.h"
#include "support/stage_fixture.h"
#include "window/port_state_icon.h"

#include <QElapsedTimer>
#include <QTabBar>
#include <QTimer>
#include <QtTest>

// The page "仿真芯片" as a user meets it: the button follows the chosen model, and a click
// writes the monitor image into the chip on the line.
class TestDebugMonitorWindow : public QObject {
    Q_OBJECT
private slots:
    void the_button_follows_the_model_data();
    void the_button_follows_the_model();
    void download_from_the_page();
    void a_stop_in_the_last_pause_ends_it_at_once();
};

void TestDebugMonitorWindow::the_button_follows_the_model_data()
{
    QTest::addColumn<QString>("model");
    QTest::addColumn<bool>("enabled");
    QTest::newRow("QVX845 monitor") << "QVX32WZ845JT" << true;
    QTest::newRow("QVX83 monitor") << "QVX32K83JT" << true;
    QTest::newRow("no monitor") << "QVX32WN845HT" << false;
}

void TestDebugMonitorWindow::the_button_follows_the_model()
{
    QFETCH(QString, model);
    QFETCH(bool, enabled);
    ShownWindow w;
    QVERIFY(w.show());
    QVERIFY(choose_model(w.window, QStringLiteral("QVX32WN83HT"))); // no monitor first
    QVERIFY(choose_model(w.window, model));
    QCOMPARE(w.window.controls().control("comDownSoft_ICE")->isEnabled(), enabled);
}

void TestDebugMonitorWindow::download_from_the_page()
{
    const FamilyProfile chip = profile_for(0);
    BootLoaderEmulator line(chip.profile);
    DownloadWindow w;
    QVERIFY(w.attach(chip, line));
    QCOMPARE(w.window.files().selection.selected_MCU.ROM_file, QStringLiteral("QVX83_9776.ROM"));
    const QString folder = w.services.folder.filePath("files");
    const QByteArray monitor = pattern(384, 1);
    const QByteArray model = pattern(4096, 2);
    w.write("QVX9777.rom", monitor);
    w.write("QVX83_9776.ROM", model);
    DebugMonitorDownload &command = w.window.debug_monitor();
    command.folders = {folder};
    command.settle_step_ms = 0;

    w.window.TabStrip1()->setCurrentIndex(8);
    w.click("comDownSoft_ICE");
    const QByteArray image =
        compose_debug_monitor_image(monitor, model, QStringLiteral("QVX83_9776.ROM"));
    QCOMPARE(line.flash().left(image.size()), image);
    QCOMPARE(w.pane_lines(), QStringList{"Download Soft_ICE is succeed /下载 Soft_ICE 成功"});
    QCOMPARE(w.services.prompter.texts().size(), 3); // the two questions and the success
    QVERIFY(control_text(w.window, "txtBuffer").contains(QStringLiteral("02 22 00 FF FF")));
    QCOMPARE(w.window.UI_state, UiState::idle);
    QVERIFY(!w.window.port_state_icon()->is_open());
    QCOMPARE(w.enabled_of({"comDownSoft_ICE", "comDownload_0", "comStop_Download"}),
             (QStringList{"comDownSoft_ICE", "comDownload_0"}));
}

// The chip is complete once its closing commands went out; a Stop in the pause that follows
// (6 s at full length) ends the run at once, and as a success, not with a stop line.
void TestDebugMonitorWindow::a_stop_in_the_last_pause_ends_it_at_once()
{
    const FamilyProfile chip = profile_for(0);
    BootLoaderEmulator line(chip.profile);
    DownloadWindow w;
    QVERIFY(w.attach(chip, line));
    w.write("QVX9777.rom", pattern(384, 1));
    w.write("QVX83_9776.ROM", pattern(4096, 2));
    w.window.debug_monitor().folders = {w.services.folder.filePath("files")};

    QElapsedTimer since_stop;
    QTimer watch;
    QObject::connect(&watch, &QTimer::timeout, [&] {
        if (since_stop.isValid() || line.chip_state().finishes == 0)
            return;
        since_stop.start();
        w.click("comStop_Download");
    });
    watch.start(50);
    w.window.TabStrip1()->setCurrentIndex(8);
    w.click("comDownSoft_ICE");

    QVERIFY(since_stop.isValid());
    QVERIFY2(since_stop.elapsed() < 1000, qPrintable(QString::number(since_stop.elapsed())));
    QCOMPARE(w.pane_lines(), QStringList{"Download Soft_ICE is succeed /下载 Soft_ICE 成功"});
    QCOMPARE(w.services.prompter.texts().size(), 3); // the two questions and the success
    QCOMPARE(w.window.UI_state, UiState::idle);
    QCOMPARE(w.enabled_of({"comDownSoft_ICE", "comStop_Download"}), QStringList{"comDownSoft_ICE"});
}

QTEST_MAIN(TestDebugMonitorWindow)
#include "test_debug_monitor_window.moc"
