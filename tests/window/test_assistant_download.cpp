#include "emulators/debug_monitor_peer.h"
#include "support/download_window.h"
#include "window/port_state_icon.h"
#include "window/serial_assistant.h"

#include <QLineEdit>
#include <QTabBar>
#include <QtTest>

// Every run takes the line from the serial debugging assistant first; a successful single
// download gives it back when "下载后打开串口" is ticked, so the user sees the program start.

namespace {

struct Family2Line {
    FamilyProfile chip = profile_for(2);
    BootLoaderEmulator line{chip.profile};
};

// The assistant open on the chip's own line, its single-string cycle running.
struct AssistantOnTheLine : Family2Line, DownloadWindow {
    // The assistant on the chip's line, or on device when one is given.
    bool prepare(bool reopen, const QString &device = QString())
    {
        if (!attach(chip, line))
            return false;
        window.TabStrip2()->setCurrentIndex(1);
        type("com_Debug_COM", device.isEmpty() ? line.slave_path() : device);
        window.controls().set("che_AutoOpenPort", -1, "Value", reopen ? 1 : 0);
        window.controls().set("texSendCycle", -1, "Text", QStringLiteral("60000"));
        click("comOpenCOM_0");
        click("comAutoSend");
        return window.assistant().port_open();
    }
    QString caption(const char *name)
    {
        return window.controls().get(name, -1, "Caption").toString();
    }
};

} // namespace

class TestAssistantDownload : public QObject {
    Q_OBJECT
private slots:
    void a_download_takes_the_line_first_data();
    void a_download_takes_the_line_first();
    void Test_Option_takes_the_line_first();
    void the_lamp_of_the_download_port_stops();
    void the_grey_lamp_does_nothing();
};

void TestAssistantDownload::a_download_takes_the_line_first_data()
{
    QTest::addColumn<bool>("reopen");
    QTest::newRow("下载后打开串口 ticked: open again") << true;
    QTest::newRow("unticked: closed") << false;
}

void TestAssistantDownload::a_download_takes_the_line_first()
{
    QFETCH(bool, reopen);
    AssistantOnTheLine w;
    QVERIFY(w.prepare(reopen));
    QVERIFY(w.window.port_state_icon()->is_open()); // the assistant holds the download port
    w.open_hex(QByteArray(700, '\x5A'));

    // While the run holds the line the assistant's port is closed and its line controls idle.
    bool open_during_run = true;
    QStringList enabled_during_run;
    QObject::connect(qobject_cast<QLineEdit *>(w.window.controls().control("txtWrite_OK_Count")),
                     &QLineEdit::textChanged, &w.window, [&] {
                         open_during_run = w.window.assistant().port_open();
                         enabled_during_run =
                             w.enabled_of({"comSpreadSendCom_0", "comSpreadAutoSend", "imgOpen_0",
                                           "comOpenCOM_0", "comAutoSend"});
                     });
    w.click("comDownload_0");
    QCOMPARE(w.line.flash().left(700), QByteArray(700, '\x5A'));
    QVERIFY(!open_during_run);
    QCOMPARE(enabled_during_run, QStringList());

    QCOMPARE(w.window.assistant().port_open(), reopen);
    QCOMPARE(w.caption("comOpenCOM_0"),
             reopen ? QStringLiteral("关闭串口") : QStringLiteral("打开串口"));
    QCOMPARE(w.window.port_state_icon()->is_open(), reopen);
    QCOMPARE(w.caption("comAutoSend"), QStringLiteral("自动发送")); // the cycle stopped for good
    QVERIFY(!w.window.assistant().TimerDebugAutoSend.enabled());
    QCOMPARE(w.enabled_of({"comSpreadSendCom_0", "comSpreadAutoSend", "imgOpen_0"}).size(), 3);
}

void TestAssistantDownload::Test_Option_takes_the_line_first()
{
    AssistantOnTheLine w;
    QVERIFY(w.prepare(true));
    w.window.TabStrip2()->setCurrentIndex(0);
    w.window.TabStrip1()->setCurrentIndex(3); // the chip test page
    w.click("comReadChipLock");
    QVERIFY(!w.window.assistant().port_open()); // not reopened: only a download does
    QCOMPARE(w.caption("comOpenCOM_0"), QStringLiteral("打开串口"));
    QVERIFY(w.pane_lines().size() > 1);
}

// A click on the download port's lamp runs Stop, which lets go of the line.
void TestAssistantDownload::the_lamp_of_the_download_port_stops()
{
    AssistantOnTheLine w;
    QVERIFY(w.prepare(false));
    QTest::mouseClick(w.window.port_state_icon(), Qt::LeftButton);
    QVERIFY(!w.window.assistant().port_open());
    QVERIFY(!w.window.port_state_icon()->is_open());
    QCOMPARE(w.caption("comOpenCOM_0"), QStringLiteral("打开串口"));
}

// The assistant open on another line leaves the download port's lamp grey; a click on it
// takes nothing from the assistant.
void TestAssistantDownload::the_grey_lamp_does_nothing()
{
    AssistantOnTheLine w;
    DebugMonitorPeer other;
    QVERIFY(w.prepare(false, other.slave_path()));
    QVERIFY(!w.window.port_state_icon()->is_open());
    QTest::mouseClick(w.window.port_state_icon(), Qt::LeftButton);
    QVERIFY(w.window.assistant().port_open());
    QCOMPARE(w.caption("comOpenCOM_0"), QStringLiteral("关闭串口"));
    QCOMPARE(w.caption("comAutoSend"), QStringLiteral("停止自动发送"));
}

QTEST_MAIN(TestAssistantDownload)
#include "test_assistant_download.moc"
