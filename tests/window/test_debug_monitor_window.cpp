#include "offline/debug_monitor_download.h"
#include "support/download_window.h"
#include "support/stage_fixture.h"
#include "window/port_state_icon.h"

#include <QTabBar>
#include <QtTest>

// The page "仿真芯片" as a user meets it: the button follows the chosen model, and a click
// writes the monitor image into the chip on the line.
class TestDebugMonitorWindow : public QObject {
    Q_OBJECT
private slots:
    void the_button_follows_the_model_data();
    void the_button_follows_the_model();
    void download_from_the_page();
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

QTEST_MAIN(TestDebugMonitorWindow)
#include "test_debug_monitor_window.moc"
