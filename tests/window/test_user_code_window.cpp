// The user-code page and the ISP-DEMO page in the shown window, as a user drives them.
#include "emulators/isp_demo_emulator.h"
#include "serial/com_port.h"
#include "settings/main_setting_keys.h"
#include "support/download_window.h"
#include "support/stage_fixture.h"
#include "window/files_area.h"
#include "window/port_state_icon.h"

#include <QTabBar>
#include <QTimer>
#include <QtTest>

namespace {

const QString stop_line = QStringLiteral("Operation is stop. / 操作被停止.");
const QString program_OK = QStringLiteral("Program OK / 下载 OK");
const QByteArray default_user_code =
        bytes_of_hex("12 34 56 78 90 AB CD EF 12 34 56 78 90 AB CD EF");

void choose(frmMain &window, const char *list, int position)
{
    window.controls().set(QString::fromLatin1(list), -1, QStringLiteral("ListIndex"), position);
}

QString shown(frmMain &window, const char *list)
{
    return control_text(window, list);
}

// The user-code bytes at 9600 Bd with two stop bits and no parity.
void choose_user_code_line(DownloadWindow &w)
{
    w.window.TabStrip1()->setCurrentIndex(1);
    choose(w.window, "cobUserCodeBaud", 8);
    choose(w.window, "cobUserCodeParity", 2);
    choose(w.window, "cobUserCodeStopBits", 2);
}

} // namespace

class TestUserCodeWindow : public QObject {
    Q_OBJECT
private slots:
    void the_user_code_goes_before_the_download();
    void a_port_that_cannot_be_opened_data();
    void a_port_that_cannot_be_opened();
    void the_file_watcher_sends_the_user_code();
    void the_port_settings_survive_a_restart();
    void ISP_DEMO_download_and_the_ordinary_stop();
};

// The bytes leave at their settings while the boot loader still waits for its sync; then the
// download catches the boot loader at 1200 Bd and programs it.
void TestUserCodeWindow::the_user_code_goes_before_the_download()
{
    const FamilyProfile chip = profile_for(2);
    BootLoaderEmulator line(chip.profile);
    DownloadWindow w;
    QVERIFY(w.attach(chip, line));
    const QByteArray image = pattern(1500);
    w.open_hex(image);
    choose_user_code_line(w);

    w.click("comSendUserCode");

    QCOMPARE(line.flash().left(image.size()), image);
    const QList<LineBytes> before = line.bytes_before_sync();
    QVERIFY(before.size() >= 2);
    QCOMPARE(before[0].bytes, default_user_code);
    QCOMPARE(before[0].line_settings, QStringLiteral("9600,N,8,2"));
    QVERIFY(before[1].bytes.startsWith("\x7F\x7F"));
    QCOMPARE(before[1].line_settings, QStringLiteral("1200,N,8,1"));
    QVERIFY(w.pane_lines().contains(program_OK));
    QCOMPARE(control_text(w.window, "txtWrite_OK_Count"), QStringLiteral(" 1"));
    QCOMPARE(w.window.UI_state, UiState::idle);
    QVERIFY(!w.window.operation_guard().running());
}

void TestUserCodeWindow::a_port_that_cannot_be_opened_data()
{
    QTest::addColumn<bool>("held");
    QTest::addColumn<QString>("reason");  // in the fourth line
    QTest::addColumn<QString>("chinese"); // the start of the fifth, after "无法打开 <device>: "
    QTest::newRow("held by another program") << true << "in use by another program"
                                             << "被其它程序占用 (";
    QTest::newRow("1.5 stop bits") << false << "do not take 1.5 stop bits" << QString();
}

// Nothing is sent and no download starts; the pane says why.
void TestUserCodeWindow::a_port_that_cannot_be_opened()
{
    QFETCH(bool, held);
    QFETCH(QString, reason);
    QFETCH(QString, chinese);
    const FamilyProfile chip = profile_for(2);
    BootLoaderEmulator line(chip.profile);
    DownloadWindow w;
    QVERIFY(w.attach(chip, line));
    w.open_hex(pattern(600));
    choose_user_code_line(w);
    if (!held)
        choose(w.window, "cobUserCodeStopBits", 1);
    ComPort holder;
    holder.set_device(line.slave_path());
    QVERIFY(!held || holder.open());

    w.click("comSendUserCode");

    const QStringList lines = w.pane_lines();
    QCOMPARE(lines.mid(0, 3),
             (QStringList{"Open COM port failure! / 打开串口失败!",
                          "The COM port opened by another Program or no the COM port.",
                          "Chinese:串口已被其它程序打开或该串口不存在。"}));
    QVERIFY2(lines[3].contains(reason), qPrintable(lines[3]));
    if (chinese.isEmpty()) { // the settings text is no device's: its line is English only
        QCOMPARE(lines.size(), 4);
    } else {
        QCOMPARE(lines.size(), 5);
        const QString cannot_open = QStringLiteral("无法打开 ") + line.slave_path() + ": ";
        QVERIFY2(lines[4].startsWith(cannot_open + chinese), qPrintable(lines[4]));
    }
    QTest::qWait(100);
    QVERIFY(line.received_bytes().isEmpty());
    QCOMPARE(w.window.UI_state, UiState::idle);
    QCOMPARE(w.enabled_of({"comSendUserCode", "comDownload_0"}),
             (QStringList{"comSendUserCode", "comDownload_0"}));
}

// With its box ticked the watcher sends the user code before it downloads a changed file,
// also when the plain download's box is ticked too.
void TestUserCodeWindow::the_file_watcher_sends_the_user_code()
{
    const FamilyProfile chip = profile_for(2);
    BootLoaderEmulator line(chip.profile);
    DownloadWindow w;
    QVERIFY(w.attach(chip, line));
    const QString path = w.open_hex(pattern(800));
    choose_user_code_line(w);
    w.window.controls().set("cekReloadFileWhileFileChange", -1, "Value", 1);
    w.window.controls().set("cekReloadFileWhileFileChange1", -1, "Value", 1);
    QTest::qWait(1100); // the watcher has seen the file as it was

    const QByteArray changed = pattern(900, 3);
    QVERIFY(w.change_hex(path, changed));

    QTRY_COMPARE_WITH_TIMEOUT(control_text(w.window, "txtWrite_OK_Count"), QStringLiteral(" 1"),
                              10000);
    QCOMPARE(line.flash().left(changed.size()), changed);
    QCOMPARE(line.bytes_before_sync().value(0).bytes, default_user_code);
    QTRY_VERIFY(!w.window.operation_guard().running());
}

// Each list's position is saved with the deferred save and chosen again at the next start;
// a first start shows the defaults.
void TestUserCodeWindow::the_port_settings_survive_a_restart()
{
    ShownWindow w;
    frmMain &window = w.window;
    QStringList first_start;
    for (const char *list :
         {"cobUserCodeBaud", "cobUserCodeParity", "cobUserCodeDataBits", "cobUserCodeStopBits",
          "cob_DEMO_DownLoad_Baud", "cob_DEMO_DownLoad_Parity", "cob_DEMO_DownLoad_DataBits",
          "cob_DEMO_DownLoad_StopBits", "cob_DEMO_UserCode_Baud", "cob_DEMO_UserCode_Parity",
          "cob_DEMO_UserCode_DataBits", "cob_DEMO_UserCode_StopBits"})
        first_start << shown(window, list);
    QCOMPARE(first_start,
             (QStringList{"38400", "None", "8", "1", "38400", "Even", "8", "1", "38400", "Even",
                          "8", "1"}));

    // Every key a position of its own, and one list without a selection.
    QList<int> positions;
    int position = 0;
    QList<const MainSettingKey *> keys;
    for (const MainSettingKey &key : UserCode_keys)
        keys << &key;
    for (const MainSettingKey &key : ISP_DEMO_keys)
        keys << &key;
    for (const MainSettingKey *key : keys) {
        position = (position + 1) % 3;
        positions << position;
        choose(window, key->control, position);
    }
    choose(window, "cob_DEMO_DownLoad_Baud", 6); // "9600"
    positions[4] = 6;
    choose(window, "cobUserCodeStopBits", -1);
    positions[3] = -1;
    QTRY_COMPARE(w.services.settings.GetSetting("Settings", "ISP_DEMO_DownLoad_Baud", ""),
                 QStringLiteral("6"));
    for (int i = 0; i < keys.size(); ++i)
        QCOMPARE(w.services.settings.GetSetting("Settings", keys[i]->key, ""),
                 QString::number(positions[i]));

    frmMain restarted(w.services.settings, w.services.prompter, w.services.dialogs);
    for (int i = 0; i < keys.size(); ++i)
        QCOMPARE(restarted.controls().get(QString::fromLatin1(keys[i]->control), -1,
                                          QStringLiteral("ListIndex")),
                 QVariant(positions[i]));
    QCOMPARE(shown(restarted, "cob_DEMO_DownLoad_Baud"), QStringLiteral("9600"));
}

// A single ISP-DEMO download from the page's button, then a run that no program answers,
// ended by the ordinary Stop: while it runs only the two Stop buttons can be reached.
void TestUserCodeWindow::ISP_DEMO_download_and_the_ordinary_stop()
{
    IspDemoEmulator program;
    DownloadWindow w;
    QVERIFY(w.show());
    QVERIFY(choose_model(w.window, QStringLiteral("QVX32K84JK")));
    w.type("combCommPort", program.slave_path());
    const QByteArray image = pattern(1500);
    w.open_hex(image);
    w.window.TabStrip1()->setCurrentIndex(5);
    choose(w.window, "cob_DEMO_DownLoad_Parity", 2);

    w.click("com_Demo_DownLoad");
    QCOMPARE(program.flash().left(image.size()), image);
    QVERIFY(w.pane_lines().contains(program_OK));

    program.set_silent(true);
    const QStringList buttons = {"com_Demo_DownLoad", "com_Demo_Re_DownLoad", "com_Demo_Stop",
                                 "comSendUserCode",   "comDownload_0",        "comStop_Download"};
    QStringList enabled_while_running;
    QTimer::singleShot(400, &w.window, [&] {
        enabled_while_running = w.enabled_of(buttons);
        w.click("comStop_Download");
    });
    w.click("com_Demo_Re_DownLoad");

    QCOMPARE(enabled_while_running, (QStringList{"com_Demo_Stop", "comStop_Download"}));
    QCOMPARE(w.pane_lines().last(), stop_line);
    QCOMPARE(w.window.UI_state, UiState::idle);
    QCOMPARE(w.enabled_of(buttons),
             (QStringList{"com_Demo_DownLoad", "com_Demo_Re_DownLoad", "comSendUserCode",
                          "comDownload_0"}));
    QVERIFY(!w.window.port_state_icon()->is_open());
}

QTEST_MAIN(TestUserCodeWindow)
#include "test_user_code_window.moc"
