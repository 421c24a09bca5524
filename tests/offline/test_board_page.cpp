/*
 * Drives the offline-board button of a whole window against an emulated board and checks what a
 * user sees: message boxes, pane lines, the frames and memory the board received, the program
 * buffer, and that the window ends idle. Each test builds a BoardWindow from a board profile,
 * attaches it, opens a program and fills boxes before clicking. The last test checks that a normal
 * boot-loader download on the same window works after a board run.
 */
#include "emulators/boot_loader_profiles.h"
#include "offline/board_help.h"
#include "support/board_window.h"
#include "support/stage_fixture.h"
#include "window/download_area.h"

#include <QtTest>

namespace {

// The pane's last line after a board run that succeeds.
const QString download_OK = QStringLiteral("Download OK. / 下载成功。");

// The version byte chooses the board's behaviour: the rows use 0x17, and 0x15 for the 1.5 board
// whose highest address is 0ABFFH.
OfflineBoardProfile board_profile(quint8 version, quint8 capacity_kb = 64)
{
    OfflineBoardProfile profile;
    profile.version = version;
    profile.capacity_kb = capacity_kb;
    return profile;
}

// Ticks the program's serial number on the page "自动增量": the field's last byte's address,
// its length, the next value, the increment, BCD.
void use_serial_number(BoardWindow &w, const QStringList &boxes)
{
    // Tab 4 holds the boxes. The boxes are filled before the tick, so the page checks the typed
    // values when it is ticked, as the row on a field beyond the chip shows.
    w.window.TabStrip1()->setCurrentIndex(4);
    for (int box = 0; box < 4; ++box)
        w.type(QByteArray("texAuto_Increase_" + QByteArray::number(box)).constData(), boxes[box]);
    // Button 1 of optAuto_Increase is the BCD choice named in the comment above.
    QTest::mouseClick(w.window.controls().control("optAuto_Increase", 1), Qt::LeftButton);
    QTest::mouseClick(w.window.controls().control("cheAuto_Increase"), Qt::LeftButton);
    w.window.TabStrip1()->setCurrentIndex(2);
}

bool ended_idle(BoardWindow &w)
{
    // Idle means all three: the UI state is idle, the serial link is closed, and the operation
    // guard has finished.
    return w.window.UI_state == UiState::idle && !w.window.download().link.is_open()
        && !w.window.operation_guard().running();
}

} // namespace

class TestBoardPage : public QObject {
    Q_OBJECT
private slots:
    void without_a_file_only_the_message_box();
    void refusals_data();
    void refusals();
    void a_port_that_does_not_open();
    void serial_numbers_leave_the_program_as_it_was();
    void capacity_notice_on_a_small_board();
    void help_pages_in_order();
    void a_normal_download_afterwards_data();
    void a_normal_download_afterwards();
};

void TestBoardPage::without_a_file_only_the_message_box()
{
    BoardWindow w;
    QVERIFY(w.attach());
    w.click("comTJXZ");
    // Without a program the run ends at this box: the pane stays empty and the board sees nothing.
    QCOMPARE(w.services.prompter.texts(), QStringList("    Please open file./请打开文件。    "));
    QCOMPARE(control_text(w.window, "textMsg"), QString());
    QVERIFY(w.board.frames().isEmpty());
    QVERIFY(ended_idle(w));
}

void TestBoardPage::refusals_data()
{
    QTest::addColumn<int>("version");
    QTest::addColumn<int>("program_end");
    QTest::addColumn<QString>("limit");
    QTest::addColumn<QStringList>("serial_number"); // the four boxes; none: serial numbers off
    QTest::addColumn<QString>("message_box");       // the last one shown
    QTest::addColumn<QStringList>("last_lines");    // of the pane; none: the board untouched

    const QStringList off;
    QTest::newRow("limit 0") << 0x17 << 0xFF << "0" << off << "脱机下载板下载数量上限应大于 0。"
                             << QStringList();
    QTest::newRow("limit 1000001")
        << 0x17 << 0xFF << "1000001" << off << "脱机下载板下载数量上限应小于、等于 1000000。"
        << QStringList();
    QTest::newRow("increment beyond a byte")
        << 0x17 << 0xFF << "1" << QStringList({"0081", "4", "1000", "300"})
        << "自动增量的增量不适用于脱机下载板: 增量须在 0~255 之间。" << QStringList();
    // The page has said "自动增量低位地址太大" when the box was ticked; the box stays ticked.
    QTest::newRow("a serial number beyond the chip")
        << 0x17 << 0xFF << "1" << QStringList({"FFFF", "8", "1000", "1"})
        << "The serial number field FFF8-FFFF lies outside the program area 0000-F3FF of "
           "QVX32K54JT+: change its address or its length on the page \"自动增量\".\r\n"
           "自动增量字段 FFF8~FFFF 超出 QVX32K54JT+ 的程序区 0000~F3FF, 请修改存放地址或字节数。"
        << QStringList();
    // This case reaches the board: the overflow is found after connecting, and the run stops
    // before erasing.
    QTest::newRow("serial numbers overflow within the limit")
        << 0x17 << 0xFF << "649" << QStringList({"0081", "4", "2147483000", "1"})
        << "自动增量下一值 + (增量*脱机下载板下载数限量) 太大( >2147483648 ), \r\n"
           "请减小自动增量下一值, 或减小增量, 或减小脱机下载板下载数限量"
        << QStringList({"Connect OK. / 连接成功。", "Operation is stop.", "操作被停止."});
    // No message box here; the pane reports program end 0B000H against the board's highest address
    // 0ABFFH.
    QTest::newRow("a program beyond what a 1.5 board takes")
        << 0x15 << 0xB000 << "1" << off << ""
        << QStringList({"正在处理数据，请稍候...",
                        "The program reaches 0B000H, beyond the highest address this "
                        "offline board takes: 0ABFFH.",
                        "程序到达 0B000H, 超出此脱机下载板可下载的最高地址 0ABFFH。"});
}

// What the run refuses ends it before the board is erased, most of it before the board is
// contacted at all; the program buffer stays as it was.
void TestBoardPage::refusals()
{
    QFETCH(int, version);
    QFETCH(int, program_end);
    QFETCH(QString, limit);
    QFETCH(QStringList, serial_number);
    QFETCH(QString, message_box);
    QFETCH(QStringList, last_lines);
    BoardWindow w(board_profile(quint8(version)));
    QVERIFY(w.attach());
    // The program's last address is program_end.
    w.open_hex(pattern(program_end + 1));
    if (!serial_number.isEmpty())
        use_serial_number(w, serial_number);
    w.type("txt_download_max", limit);
    // The buffer is saved and earlier boxes are cleared, so only this run's boxes are compared and
    // any change to the program shows.
    const QByteArray program = w.window.files().buffers.AP_file.buffer;
    w.services.prompter.shown.clear();

    w.click("comTJXZ");
    const QStringList shown = w.services.prompter.texts();
    QCOMPARE(shown.isEmpty() ? QString() : shown.last(), message_box);
    const QStringList lines = w.pane_lines();
    // Only the tail of the pane is compared, as long as last_lines.
    QCOMPARE(lines.mid(lines.size() - last_lines.size()), last_lines);
    // With no expected pane lines the board must have seen no frames and given no sync answers.
    if (last_lines.isEmpty())
        QVERIFY(w.board.frames().isEmpty() && w.board.sync_answers() == 0);
    // Every refusal ends before the erase request.
    QVERIFY(w.board.frames(BoardRequest::erase).isEmpty());
    QCOMPARE(w.window.files().buffers.AP_file.buffer, program);
    QVERIFY(ended_idle(w));
}

void TestBoardPage::a_port_that_does_not_open()
{
    BoardWindow w;
    QVERIFY(w.attach());
    w.open_hex(pattern(0x100));
    // A path in the test's folder that does not exist, so opening it fails.
    const QString device = w.services.folder.filePath("no-such-port");
    w.type("combCommPort", device);
    w.click("comTJXZ");
    const QStringList lines = w.pane_text_lines();
    QCOMPARE(lines.mid(1, 2),
             QStringList({"Open COM port is failure!",
                          "The COM port opened by another Program or no the COM port."}));
    // The system's reason after the colon varies, so only the start of the line is fixed.
    QVERIFY2(lines.value(3).startsWith("Cannot open " + device + ": "), qPrintable(lines.value(3)));
    QCOMPARE(lines.mid(4),
             QStringList({"无法打开 " + device + ": 串口不存在。", "", "打开串口失败!",
                          "串口已被其它程序打开或不存在。"}));
    QVERIFY(ended_idle(w));
}

// The board writes the numbers itself: the image carries FF over the field and the
// serial-number areas, and the program buffer keeps the number it held.
void TestBoardPage::serial_numbers_leave_the_program_as_it_was()
{
    BoardWindow w(board_profile(0x17));
    QVERIFY(w.attach());
    w.open_hex(pattern(0x200));
    use_serial_number(w, {"0081", "4", "1000", "1"});
    w.type("txt_download_max", "5");
    const QByteArray program = w.window.files().buffers.AP_file.buffer;

    w.click("comTJXZ");
    QCOMPARE(w.pane_lines().last(), download_OK);
    QCOMPARE(w.window.files().buffers.AP_file.buffer, program);
    // The next-value box still reads 1000, as the run does not advance it.
    QCOMPARE(control_text(w.window, "texAuto_Increase", 2), QStringLiteral("1000"));
    const QByteArray memory = w.board.memory();
    QCOMPARE(memory.mid(0x4000, 0x7E), program.left(0x7E));
    // Field 007E-0081 reads FF in the board's copy at 0x4000 onward, while the buffer keeps its
    // own bytes.
    QCOMPARE(memory.mid(0x407E, 4), QByteArray(4, '\xFF'));
    QCOMPARE(memory.mid(0x4082, 0x17E), program.mid(0x82, 0x17E));
    QCOMPARE(memory.mid(0xEC80, 2), QByteArray::fromHex("0100"));
    // 000003E8 is 1000, the next value.
    QCOMPARE(memory.mid(0xEC90, 4), QByteArray::fromHex("000003E8"));
    QCOMPARE(memory.mid(0xF400, 0x200), QByteArray(0x200, '\xFF'));
    // A limit of 5 is five bits, 1F.
    QCOMPARE(memory.at(0xEE00), '\x1F');
}

// A 32 KB board takes the program up to 7FFF after the notice; the run goes on.
void TestBoardPage::capacity_notice_on_a_small_board()
{
    BoardWindow w(board_profile(0x17, 32));
    QVERIFY(w.attach());
    // The program ends at 0x9000, beyond the 32 KB board's 7FFF.
    w.open_hex(pattern(0x9001));
    w.services.prompter.shown.clear();
    w.click("comTJXZ");
    QCOMPARE(w.services.prompter.texts(),
             QStringList("此脱机下载板版本或该型号的 MCU 最多下载32K 程序和数据, 超出部分将不下载。"
                         "\r\n\r\n                      按确定继续"));
    QCOMPARE(w.pane_lines().last(), download_OK);
    // The run's record of the board takes the lowered capacity 0x8000, and 0xEC70 holds the cut
    // last address 7FFF.
    QCOMPARE(w.run().board_info.capacity, 0x8000);
    QCOMPARE(w.board.memory().mid(0xEC70, 3), QByteArray::fromHex("007FFF"));
}

// "详细帮助": three message boxes, each with its title and only OK; nothing else changes.
void TestBoardPage::help_pages_in_order()
{
    BoardWindow w;
    QVERIFY(w.attach());
    w.type("txt_download_max", "7");
    const QString pane = control_text(w.window, "textMsg");
    w.click("com_TJXZ_help");
    const QVector<BoardHelpPage> pages = board_help_pages();
    QCOMPARE(w.services.prompter.shown.size(), 3);
    for (int n = 0; n < 3; ++n) {
        const RecordingPrompter::Shown &shown = w.services.prompter.shown[n];
        QCOMPARE(shown.title, pages[n].title);
        QCOMPARE(shown.text, pages[n].text);
        QCOMPARE(shown.buttons, PromptButtons::Ok);
    }
    QVERIFY(pages[0].title.contains(QStringLiteral("第一页")));
    QVERIFY(pages[2].title.contains(QStringLiteral("第三页")));
    QVERIFY(pages[0].text.endsWith(QStringLiteral("按确定继续")));
    QVERIFY(!pages[2].text.contains(QStringLiteral("按确定继续")));
    // The pane, the limit box, the board and the UI state are the same as before the click.
    QCOMPARE(control_text(w.window, "textMsg"), pane);
    QCOMPARE(control_text(w.window, "txt_download_max"), QStringLiteral("7"));
    QVERIFY(w.board.frames().isEmpty());
    QCOMPARE(w.window.UI_state, UiState::idle);
}

void TestBoardPage::a_normal_download_afterwards_data()
{
    QTest::addColumn<bool>("board_silent");
    QTest::newRow("after a board run") << false;
    QTest::newRow("after a run that failed to connect") << true;
}

// The board's CRC frames end with its run: the boot loader gets 8-bit-sum frames again.
void TestBoardPage::a_normal_download_afterwards()
{
    QFETCH(bool, board_silent);
    // A family-2 chip; its boot-loader emulator receives the second download.
    const FamilyProfile chip = profile_for(2);
    BootLoaderEmulator line(chip.profile);
    BoardWindow w(board_profile(0x17));
    QVERIFY(w.attach(chip.model));
    // When silent, the board never answers sync, so the board run ends with the connection
    // failure.
    w.board.set_silent_at_sync(board_silent);
    // Keeps the failed connection short.
    w.run().timing.sync_limit_ms = 200;
    const QByteArray image = pattern(0x300);
    w.open_hex(image);
    w.click("comTJXZ");
    QCOMPARE(w.pane_lines().last(), board_silent ? QStringLiteral("连接失败。") : download_OK);

    // The normal download goes to the emulator's port, so only its frames are checked below.
    w.type("combCommPort", line.slave_path());
    w.click("comDownload_0");
    QCOMPARE(line.flash().left(image.size()), image);
    const QList<RequestFrame> frames = line.request_frames();
    QVERIFY(!frames.isEmpty());
    for (const RequestFrame &frame : frames)
        QVERIFY(frame.sum_ok && frame.end_ok);
}

// The window under test uses widgets, so it needs the full application.
QTEST_MAIN(TestBoardPage)
#include "test_board_page.moc"
