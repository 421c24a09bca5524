// The ISP-DEMO download against an emulated ISP-DEMO program on a pseudo-terminal.
#include "support/demo_fixture.h"
#include "support/stage_fixture.h"

#include <QElapsedTimer>
#include <QTimer>
#include <QtTest>

namespace {

const QString stop_line = QStringLiteral("Operation is stop. / 操作被停止.");
const QString program_OK = QStringLiteral("Program OK / 下载 OK");
const QString wrong_type = QStringLiteral("MCU Type is wrong. / MCU 型号错, 请重选");

constexpr quint8 B0 = 0xB0, B1 = 0xB1, B2 = 0xB2, B3 = 0xB3, B5 = 0xB5;

} // namespace

class TestDemoDownload : public QObject {
    Q_OBJECT
private slots:
    void single_download_with_a_serial_number();
    void the_user_code_goes_first_at_its_settings();
    void model_check_data();
    void model_check();
    void failures_data();
    void failures();
    void repeat_counts_down_and_stops();
    void the_ordinary_stop_ends_the_connect();
    void a_stop_sends_nothing_more_data();
    void a_stop_sends_nothing_more();
};

// One chip: connected, identified, erased, programmed page by page, told B1 twice; the report,
// one beep, and the serial number stepped and saved.
void TestDemoDownload::single_download_with_a_serial_number()
{
    IspDemoEmulator program(0x4001, 0xA5);
    DemoFixture f(program);
    const QByteArray image = pattern(1500);
    f.load_program(image);
    f.buffers.file_loaded = true;
    f.use_serial_number(QStringLiteral("0100"), 2, QStringLiteral("0007"), 1); // BCD at FF, 100

    f.demo.com_Demo_DownLoad_Click();

    QByteArray expected = image;
    expected.replace(0xFF, 2, bytes_of_hex("00 07"));
    QCOMPARE(program.flash().left(image.size()), expected);
    QCOMPARE(program.frames(B1).size(), 2);
    QCOMPARE(program.frames(B2).size(), 1);
    QVERIFY(!program.frames(B3).isEmpty());
    const QStringList lines = lines_without_times(f.pane);
    QCOMPARE(lines.mid(0, 5),
             (QStringList{"We are trying to connect to your MCU ... ",
                          "Chinese:正在尝试与 MCU/单片机 握手连接 ... ",
                          "Connection is OK... / 握手成功...", "We are read MCU Firmware Version ...",
                          "We are erasing application flash..."}));
    QCOMPARE(lines.mid(lines.size() - 2),
             (QStringList{program_OK, "Verify  OK / 校验 OK  ( Total: 00:00 )"}));
    QCOMPARE(f.beeper.count, 1);
    QCOMPARE(f.chip_status.model_name, QStringLiteral("QVX32K84JK"));
    QCOMPARE(int(f.chip_status.ChipOptionBytes[0]), 0xA5);
    QCOMPARE(f.serials.AP_auto_increase.next_value, QStringLiteral("0008"));
    QCOMPARE(f.settings.GetSetting("Auto_Increase", "next_value", ""), QStringLiteral("0008"));
    QCOMPARE(f.views_redrawn, QList<qint16>{0});
    QCOMPARE(f.ui_states, (QList<qint16>{1, 0}));
    QVERIFY(!f.link.is_open());
    QVERIFY(!f.link.DEMO_frames());
}

// The user-code bytes leave once, at their own settings, before the line is set up for the
// ISP-DEMO exchange.
void TestDemoDownload::the_user_code_goes_first_at_its_settings()
{
    IspDemoEmulator program;
    DemoFixture f(program);
    f.load_program(pattern(600));
    f.buffers.file_loaded = true;
    f.set_value(QStringLiteral("che_Demo_DownLoad"), 1);
    f.set_text(QStringLiteral("txt_DEMO_UserCode"), QStringLiteral("12 34 AB"));
    f.set_text(QStringLiteral("cob_DEMO_UserCode_Baud"), QStringLiteral("9600"));
    f.set_text(QStringLiteral("cob_DEMO_UserCode_StopBits"), QStringLiteral("2"));

    f.demo.com_Demo_DownLoad_Click();

    const QList<LineBytes> loose = program.loose_bytes();
    QCOMPARE(loose.size(), 1);
    QCOMPARE(loose[0].bytes, bytes_of_hex("12 34 AB"));
    QCOMPARE(loose[0].line_settings, QStringLiteral("9600,N,8,2"));
    QVERIFY(f.pane.lines().contains(program_OK));
}

void TestDemoDownload::model_check_data()
{
    QTest::addColumn<QString>("model");
    QTest::addColumn<int>("code");
    QTest::addColumn<bool>("passes");
    QTest::newRow("4001 is F001") << "QVX32K84JK" << 0x4001 << true;
    QTest::newRow("0051 is F001 too") << "QVX32K84JK" << 0x0051 << true;
    QTest::newRow("4001 is not F002") << "QVX32K89JK" << 0x4001 << false;
    QTest::newRow("a code outside the table") << "QVX32K84JK" << 0x1234 << false;
}

// The model code the program reports must be the selected model's; a mismatch writes nothing
// and the file must be opened again.
void TestDemoDownload::model_check()
{
    QFETCH(QString, model);
    QFETCH(int, code);
    QFETCH(bool, passes);
    IspDemoEmulator program(quint16(code), 0x00);
    DemoFixture f(program);
    f.select_model(model);
    f.load_program(pattern(600));
    f.buffers.file_loaded = true;

    f.demo.com_Demo_DownLoad_Click();

    QCOMPARE(f.pane.lines().contains(program_OK), passes);
    QCOMPARE(f.pane.lines().contains(wrong_type), !passes);
    QCOMPARE(program.frames(B2).isEmpty(), !passes);
    QCOMPARE(f.buffers.file_loaded, passes);
    QCOMPARE(f.prompter.shown.size(), passes ? 0 : 1);
    QCOMPARE(f.beeper.count, passes ? 1 : 3);
}

void TestDemoDownload::failures_data()
{
    QTest::addColumn<QString>("fault");
    QTest::addColumn<QString>("line"); // the last line, up to its time
    QTest::addColumn<QList<int>>("commands"); // how often B0, B5, B2 went out
    QTest::newRow("only the first B0 answered")
            << "first B0" << "Handshake is failed. / 握手失败 (End: " << QList<int>{4, 0, 0};
    QTest::newRow("B5 answer without the option byte")
            << "short B5" << "Read MCU Option is failed. / 读 Option 失败 (End: "
            << QList<int>{4, 3, 0};
    QTest::newRow("B5 answer with a bad sum")
            << "bad B5" << "Read MCU Option is failed. / 读 Option 失败 (End: "
            << QList<int>{4, 3, 0};
    QTest::newRow("wrong data sums")
            << "wrong sums" << "Try to use the lower baud. / 请尝试用稍低的波特率下载。"
            << QList<int>{4, 1, 1};
}

// Each step that the program fails ends the run with three beeps and its line; nothing of a
// later step goes out.
void TestDemoDownload::failures()
{
    QFETCH(QString, fault);
    QFETCH(QString, line);
    QFETCH(QList<int>, commands);
    IspDemoEmulator program;
    program.answer_only_first_B0(fault == QLatin1String("first B0"));
    if (fault == QLatin1String("short B5"))
        program.set_B5_fault(B5Fault::short_answer);
    if (fault == QLatin1String("bad B5"))
        program.set_B5_fault(B5Fault::bad_sum);
    if (fault == QLatin1String("wrong sums"))
        program.set_wrong_sums(-1);
    DemoFixture f(program);
    f.load_program(pattern(600));
    f.buffers.file_loaded = true;

    f.demo.com_Demo_DownLoad_Click();

    const QStringList lines = f.pane.lines();
    QVERIFY2(lines.last().startsWith(line), qPrintable(lines.join('\n')));
    QCOMPARE(f.beeper.count, 3);
    QCOMPARE((QList<int>{int(program.frames(B0).size()), int(program.frames(B5).size()),
                         int(program.frames(B2).size())}),
             commands);
    QVERIFY(program.frames(B1).isEmpty());
    QVERIFY(!lines.contains(stop_line));
    QCOMPARE(f.ui_states, (QList<qint16>{1, 0}));
}

// Repeated: after a chip the pane counts the pause down; the ISP-DEMO Stop during it ends the
// run with the stop line.
void TestDemoDownload::repeat_counts_down_and_stops()
{
    IspDemoEmulator program;
    DemoFixture f(program);
    f.load_program(pattern(600));
    f.buffers.file_loaded = true;
    f.set_text(QStringLiteral("comDalay_ReDownLoad"), QStringLiteral("3"));
    QStringList counted;
    QTimer watch;
    QObject::connect(&watch, &QTimer::timeout, [&] {
        const QStringList lines = f.pane.lines();
        if (lines.isEmpty() || !lines.last().startsWith(QStringLiteral("Chinese:几秒钟后")))
            return;
        if (counted.isEmpty() || counted.last() != lines.last())
            counted << lines.last();
        if (counted.size() == 2)
            f.demo.com_Demo_Stop_Click();
    });
    watch.start(20);

    f.demo.com_Demo_Re_DownLoad_Click();

    QCOMPARE(counted, (QStringList{"Chinese:几秒钟后将继续下载下一个 MCU...  3",
                                   "Chinese:几秒钟后将继续下载下一个 MCU...  2"}));
    QCOMPARE(f.pane.lines().last(), stop_line);
    QCOMPARE(f.pane.lines().filter(QStringLiteral("After a few seconds")).size(), 1);
    QCOMPARE(program.frames(B1).size(), 2); // one chip
    QCOMPARE(f.beeper.count, 2);            // its success and the stop
    QCOMPARE(f.UI_state, UiState::idle);
    QVERIFY(!f.link.DEMO_frames());
}

// The ordinary Stop, pressed while no program answers B0, ends the connect loop as well.
void TestDemoDownload::the_ordinary_stop_ends_the_connect()
{
    IspDemoEmulator program;
    program.set_silent(true);
    DemoFixture f(program);
    f.load_program(pattern(600));
    f.buffers.file_loaded = true;
    f.press_stop_after(400);

    f.demo.com_Demo_DownLoad_Click();

    QVERIFY(program.frames(B0).size() > 2);
    QCOMPARE(f.pane.lines().last(), stop_line);
    QCOMPARE(f.beeper.count, 1);
    QCOMPARE(f.UI_state, UiState::idle);
    QVERIFY(!f.flags.operation.running());
}

void TestDemoDownload::a_stop_sends_nothing_more_data()
{
    QTest::addColumn<int>("programmed"); // data frames taken when Stop is pressed
    QTest::addColumn<int>("beeps");
    // The erase answered, the pause before the first data frame running.
    QTest::newRow("in the pause after the erase answer") << 0 << 1;
    QTest::newRow("during programming") << 2 << 2; // the programming stage's two
}

// The ISP-DEMO Stop: one stop line, whichever step reports it, and not a frame more on the
// line, none of the boot loader's framing either.
void TestDemoDownload::a_stop_sends_nothing_more()
{
    QFETCH(int, programmed);
    QFETCH(int, beeps);
    IspDemoEmulator program;
    DemoFixture f(program);
    f.load_program(pattern(3000));
    f.buffers.file_loaded = true;
    qsizetype frames_at_stop = -1;
    QElapsedTimer erased;
    QTimer watch;
    QObject::connect(&watch, &QTimer::timeout, [&] {
        if (frames_at_stop >= 0 || program.frames(B2).isEmpty())
            return;
        if (!erased.isValid())
            erased.start();
        // The answer goes out with the erase; 30 ms on the tool has it and pauses 100 ms.
        if (programmed == 0 ? erased.elapsed() < 30 : program.frames(B3).size() < programmed)
            return;
        frames_at_stop = program.frames().size();
        f.demo.com_Demo_Stop_Click();
    });
    watch.start(1);

    f.demo.com_Demo_DownLoad_Click();
    QTest::qWait(100); // what was written has come in

    QVERIFY(frames_at_stop >= 0);
    QCOMPARE(f.pane.lines().count(stop_line), 1);
    QCOMPARE(f.pane.lines().last(), stop_line);
    QCOMPARE(f.beeper.count, beeps);
    QVERIFY(program.loose_bytes().isEmpty());
    QVERIFY(program.frames(B1).isEmpty());
    // At most the data frame that was on its way when Stop came.
    QVERIFY(program.frames().size() <= frames_at_stop + (programmed == 0 ? 0 : 1));
    QCOMPARE(f.UI_state, UiState::idle);
    QVERIFY(!f.link.is_open());
}

QTEST_MAIN(TestDemoDownload)
#include "test_demo_download.moc"
