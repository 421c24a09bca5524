/*
 * Tests the main window built from the services in WindowServices: its title and delayed close,
 * the container, class, caption and design placement of fixed controls, the baud and port combo
 * boxes, the port state icon, the two tab strips and their pages, the message pane, and the
 * ControlRegistry that reads and writes control properties by name, index and property. Every test
 * builds a fresh frmMain, so no state carries from one test to the next. The data-driven tests
 * pair a _data slot, whose rows are named by control name or by strip and position, with a test
 * that fetches those columns. Controls are reached through window.controls() by name, and pages
 * through window.page().
 */
#include "support/window_services.h"
#include "window/frm_main.h"
#include "window/port_combo_box.h"
#include "window/port_state_icon.h"

#include <QComboBox>
#include <QPlainTextEdit>
#include <QSerialPortInfo>
#include <QSignalSpy>
#include <QTabBar>
#include <QtTest>

namespace {

// Builds a QString from UTF-8 text for the captions that hold characters outside Latin-1, which
// fromLatin1 would garble.
QString utf8(const char *text)
{
    return QString::fromUtf8(text);
}

// Collects the item texts in list order so a whole list is compared in one QCOMPARE; an empty box
// gives an empty list.
QStringList items_of(const QComboBox *box)
{
    QStringList items;
    for (int i = 0; i < box->count(); ++i)
        items << box->itemText(i);
    return items;
}

// The pages of a strip that show inside the window, whatever the window itself shows.
QStringList visible_pages(const frmMain &window, const QStringList &pages)
{
    QStringList shown;
    // isVisibleTo asks whether the page would show if the window were shown, so this works before
    // show(), as tab_strips needs.
    for (const QString &name : pages)
        if (window.page(name)->isVisibleTo(&window))
            shown << name;
    return shown;
}

// Pages switched by TabStrip2, in tab order; frmDataFlash is also a child of the window but is not
// listed, so it never counts toward the visible set.
const QStringList upper_pages = {"Frame7", "fraDebug", "fra_Batch_quantity"};
// Pages switched by TabStrip1, in the same order as the TabStrip1 rows of tab_strips_data; they
// are children of Picture1, not of the window.
const QStringList lower_pages = {"Frame12", "Frame8",  "Frame18",          "Frame4",  "fraAuto_Increase",
                                 "Frame11", "Frame9", "fraAboutHardWare", "Frame10"};

} // namespace

// QTEST_MAIN runs the private slots in declaration order, and each foo_data slot supplies the rows
// for the slot foo.
class TestFrmMain : public QObject {
    Q_OBJECT
private slots:
    void opens_as_the_main_window();
    void fixed_contents_data();
    void fixed_contents();
    void baud_rates_in_order();
    void port_box_lists_the_system_ports_and_keeps_a_typed_path();
    void port_state_icon_shows_open_and_closed();
    void tab_strips_data();
    void tab_strips();
    void a_tab_shows_its_page_and_hides_the_others();
    void message_pane_appends_CR_LF_lines();
    void registry_reaches_the_window_controls();
};

void TestFrmMain::opens_as_the_main_window()
{
    WindowServices services;
    frmMain window(services.settings, services.prompter, services.dialogs);
    window.show();
    // Waiting for exposure makes geometry and childAt reflect the real layout rather than the
    // unshown sizes.
    QVERIFY(QTest::qWaitForWindowExposed(&window));
    QCOMPARE(window.objectName(), QStringLiteral("frmMain"));
    QCOMPARE(window.windowTitle(), QStringLiteral("QVX ISP"));
    // The tree's drop-down button lies over the right end of the model box.
    QWidget *button = window.controls().control("Command3");
    // childAt at the button's centre, in parent coordinates, returns the topmost child there, so
    // it equals the button only if nothing else lies over it.
    QCOMPARE(button->parentWidget()->childAt(button->geometry().center()), button);
    // The first close request is refused; the window goes half a second later.
    QVERIFY(!window.close());
    // QTRY_VERIFY polls until its timeout, five seconds by default, which leaves room for the
    // delayed close.
    QTRY_VERIFY(!window.isVisible());
}

// One row per control, tagged with its object name: the objectName of its parent, a class it must
// inherit, its caption and its design rectangle.
void TestFrmMain::fixed_contents_data()
{
    QTest::addColumn<QString>("container");
    QTest::addColumn<QString>("kind");
    QTest::addColumn<QString>("caption"); // null: not checked
    QTest::addColumn<QRectF>("twips");    // Left, Top, Width, Height; null: placed by the layout

    // A nullptr caption becomes a null QString, which makes fixed_contents skip the caption check.
    auto row = [](const char *container, const char *name, const char *kind, const char *caption,
                  qreal left, qreal top, qreal width, qreal height) {
        QTest::newRow(name) << QString::fromLatin1(container) << QString::fromLatin1(kind)
                            << (caption ? utf8(caption) : QString())
                            << QRectF(left, top, width, height);
    };
    // The step frames and the counter row: the layout places them (test_main_layout).
    const auto placed = [](const char *container, const char *name, const char *kind,
                           const char *caption) {
        QTest::newRow(name) << QString::fromLatin1(container) << QString::fromLatin1(kind)
                            << (caption ? utf8(caption) : QString()) << QRectF();
    };
    placed("frmMain", "Frame1", "QGroupBox", "Step1/步骤1: Select MCU Type  选择单片机型号");
    placed("frmMain", "Frame5", "QGroupBox",
           "Step2/步骤2: Open File / 打开文件(文件范围内未用区域填00)");
    placed("frmMain", "Frame3", "QGroupBox",
           "Step3/步骤3: Select COM Port,Max Baud/选择串行口,最高波特率");
    placed("frmMain", "Frame2", "QGroupBox", nullptr);
    placed("frmMain", "Frame6", "QGroupBox",
           "Step5/步骤5: Download/下载  先点下载按钮再MCU上电复位-冷启动");
    placed("frmMain", "labWrite_OK_Count", "QLabel", "成功计数");
    placed("frmMain", "txtWrite_OK_Count", "QLineEdit", nullptr);
    placed("frmMain", "comClear_OK_Count", "QPushButton", "Clear");
    placed("frmMain", "LabUpdataVersion", "QLabel", nullptr);

    // Rectangles are Left, Top, Width, Height in twips; Command3 spans 2980 to 3355 across and 477
    // to 707 down, inside txtDevice's 120 to 3375 and 450 to 714, which is the overlap that
    // opens_as_the_main_window checks.
    row("Frame1", "Label2_3", "QLabel", "MCU Type", 225, 225, 1035, 210);
    row("Frame1", "txtDevice", "QLineEdit", nullptr, 120, 450, 3255, 264);
    row("Frame1", "Command3", "QPushButton", nullptr, 2980, 477, 375, 230);
    row("Frame1", "Label3_0", "QLabel", "AP Memory", 4020, 225, 1140, 210);
    row("Frame1", "txtISP_reange_0", "QLineEdit", nullptr, 3720, 450, 630, 264);
    row("Frame1", "Label1_5", "QLabel", "-", 4410, 495, 135, 210);
    row("Frame1", "txtISP_reange_1", "QLineEdit", nullptr, 4560, 450, 630, 264);

    row("Frame5", "Label2_0", "QLabel", "起始地址(HEX)", 240, 360, 1215, 240);
    row("Frame5", "txtAP_FileStart", "QLineEdit", nullptr, 420, 660, 735, 225);
    row("Frame5", "LabFileCheckSum", "QLabel", "校验和", 1980, 360, 630, 240);
    row("Frame5", "txtFileCheckSum", "QLineEdit", nullptr, 1620, 660, 1230, 225);
    row("Frame5", "cheClearAP_Buffer", "QCheckBox", "打开文件前清0缓冲", 3240, 360, 1950, 180);
    row("Frame5", "comLoadFile", "QPushButton", "Open File / 打开文件", 3120, 660, 2100, 270);

    row("Frame3", "LabCOM", "QLabel", "COM:", 180, 270, 480, 255);
    row("Frame3", "combCommPort", "QComboBox", nullptr, 690, 225, 1680, 300);
    row("Frame3", "imgOpen_sys", "QLabel", nullptr, 2445, 270, 150, 150);
    row("Frame3", "LabMaxBaud_0", "QLabel", "Max Buad:", 2700, 270, 960, 255);
    row("Frame3", "cobBaudMax", "QComboBox", nullptr, 3720, 225, 1095, 300);
    row("Frame3", "LabMaxBaud_1", "QLabel", nullptr, 180, 540, 5220, 210);

    row("Frame6", "comDownload_0", "QPushButton", "Download/下载", 240, 240, 1425, 315);
    row("Frame6", "comStop_Download", "QPushButton", "Stop/停止", 1890, 240, 1200, 315);
    row("Frame6", "comDownload_1", "QPushButton", "Re-Download/重复下载", 3330, 240, 2055, 315);
    row("Frame6", "cekReloadFile", "QCheckBox", nullptr, 315, 600, 5070, 255);
    row("Frame6", "cekReloadFileWhileFileChange", "QCheckBox",
        "当目标代码发生变化后自动调入文件, 并立即发送下载命令", 315, 840, 5070, 255);
    row("Frame6", "labKbyte", "QLabel", "", 90, 1125, 795, 255); // start-up empties "0.000K"
    row("Frame6", "ProgressBar1", "QProgressBar", nullptr, 765, 1125, 4695, 210);
    placed("Frame6", "textMsg", "QPlainTextEdit", nullptr);

    // The tab strips and their pages, placed by the layout.
    placed("frmMain", "TabStrip2", "QTabBar", nullptr);
    for (const char *page : {"Frame7", "frmDataFlash", "fraDebug", "fra_Batch_quantity"})
        placed("frmMain", page, "QGroupBox", nullptr);
    placed("frmMain", "TabStrip1", "QTabBar", nullptr);
    placed("frmMain", "Picture1", "QFrame", nullptr);
    // The lower pages sit in Picture1, so the container checked here is that frame, not the
    // window.
    for (const char *page : {"Frame12", "Frame8", "Frame18", "Frame4", "fraAuto_Increase",
                             "Frame11", "Frame9", "fraAboutHardWare", "Frame10"})
        placed("Picture1", page, "QGroupBox", nullptr);
    // The assistant page's foot strip with the shrink button.
    placed("fraDebug", "picSpreadWindow", "QFrame", nullptr);
    row("picSpreadWindow", "comMastWindow", "QPushButton", "收缩主窗体", 60, 15, 1245, 300);
}

// Every control is found by its name in its container with its caption, and stands at its
// design place to within the rounding to whole pixels (half of 15 twips).
void TestFrmMain::fixed_contents()
{
    QFETCH(QString, container);
    QFETCH(QString, kind);
    QFETCH(QString, caption);
    QFETCH(QRectF, twips);
    WindowServices services;
    frmMain window(services.settings, services.prompter, services.dialogs);
    ControlRegistry &r = window.controls();
    // The row tag is the control name, so no separate column is needed for it.
    const QString name = QString::fromLatin1(QTest::currentDataTag());

    QWidget *control = r.control(name);
    // Stops the row if the lookup found nothing, before the parent is dereferenced.
    QVERIFY(control);
    QCOMPARE(control->parentWidget()->objectName(), container);
    // inherits takes the class name as bytes and also matches subclasses, so a PortComboBox passes
    // as QComboBox; on failure the message names the actual class.
    QVERIFY2(control->inherits(kind.toLatin1()), control->metaObject()->className());
    if (!caption.isNull())
        QCOMPARE(r.get(name, -1, "Caption").toString(), caption);
    if (twips.isNull())
        return;
    // Reading the placement back through the registry in twips tests its conversion from pixels as
    // well as the placement itself.
    const QRectF placed(r.get(name, -1, "Left").toDouble(), r.get(name, -1, "Top").toDouble(),
                        r.get(name, -1, "Width").toDouble(), r.get(name, -1, "Height").toDouble());
    // Half a pixel at 15 twips per pixel: txtDevice's design height 264 is 17.6 pixels, rounds to
    // 18, reads back as 270 and passes by 6; a whole pixel off, 15 twips, fails.
    const auto near = [](qreal got, qreal design) { return qAbs(got - design) <= 7.5; };
    QVERIFY2(near(placed.left(), twips.left()) && near(placed.top(), twips.top())
                 && near(placed.width(), twips.width()) && near(placed.height(), twips.height()),
             qPrintable(QStringLiteral("placed at %1, %2, %3, %4")
                            .arg(placed.left())
                            .arg(placed.top())
                            .arg(placed.width())
                            .arg(placed.height())));
}

void TestFrmMain::baud_rates_in_order()
{
    WindowServices services;
    frmMain window(services.settings, services.prompter, services.dialogs);
    auto *rates = qobject_cast<QComboBox *>(window.controls().control("cobBaudMax"));
    QVERIFY(rates);
    // Fastest rate first; with the box not editable and 115200 current, the start-up choice is the
    // first item.
    QCOMPARE(items_of(rates), QStringList({"115200", "57600", "38400", "28800", "19200",
                                           "14400", "12800", "11520", "9600", "4800", "2400",
                                           "1200"}));
    QVERIFY(!rates->isEditable());
    QCOMPARE(rates->currentText(), QStringLiteral("115200"));
}

void TestFrmMain::port_box_lists_the_system_ports_and_keeps_a_typed_path()
{
    WindowServices services;
    frmMain window(services.settings, services.prompter, services.dialogs);
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));
    auto *ports = qobject_cast<PortComboBox *>(window.controls().control("combCommPort"));
    QVERIFY(ports);
    QVERIFY(ports->isEditable());

    // Expected items: every location Qt's serial port enumeration reports, sorted, since the box
    // must show them in that order.
    QStringList system;
    for (const QSerialPortInfo &port : QSerialPortInfo::availablePorts())
        system << port.systemLocation();
    system.sort();

    // A stale entry that is no system port; the refresh must drop it.
    ports->addItem(QStringLiteral("/dev/gone"));
    // A typed path that is no system port; the refresh must keep it as the current text.
    window.controls().set("combCommPort", -1, "Text", "/dev/pts/42");
    // The spies start after the text is set, so they count only what the refresh emits, and both
    // must stay at zero.
    QSignalSpy text_changes(ports, &QComboBox::currentTextChanged);
    QSignalSpy index_changes(ports, &QComboBox::currentIndexChanged);
    ports->showPopup(); // opening the list refreshes it
    ports->hidePopup();
    QCOMPARE(items_of(ports), system);
    QCOMPARE(ports->currentText(), QStringLiteral("/dev/pts/42"));
    QCOMPARE(text_changes.count(), 0);
    QCOMPARE(index_changes.count(), 0);
}

void TestFrmMain::port_state_icon_shows_open_and_closed()
{
    WindowServices services;
    frmMain window(services.settings, services.prompter, services.dialogs);
    // The icon has its own accessor and is also registered under imgOpen_sys.
    PortStateIcon *icon = window.port_state_icon();
    QCOMPARE(icon->objectName(), QStringLiteral("imgOpen_sys"));
    QVERIFY(!window.controls().has("imgNotOpen_sys")); // one icon stands for both images
    QVERIFY(!icon->is_open());
    // QImage comparison checks size, format and pixels, so the open and closed pictures are told
    // apart without stored images.
    const QImage closed = icon->pixmap().toImage();
    icon->show_open(true);
    QVERIFY(icon->is_open());
    QVERIFY(icon->pixmap().toImage() != closed);
    icon->show_open(false);
    QVERIFY(!icon->is_open());
    QCOMPARE(icon->pixmap().toImage(), closed);
}

// Rows are tagged like "TabStrip1 3"; a nullptr key becomes an invalid QVariant, matching tabData
// of a tab that was given no data.
void TestFrmMain::tab_strips_data()
{
    QTest::addColumn<QString>("strip");
    QTest::addColumn<int>("position");
    QTest::addColumn<QString>("caption");
    QTest::addColumn<QVariant>("key"); // invalid: the tab has no key
    QTest::addColumn<QString>("page");

    auto row = [](const char *strip, int position, const char *caption, const char *key,
                  const char *page) {
        QTest::addRow("%s %d", strip, position)
            << QString::fromLatin1(strip) << position << utf8(caption)
            << (key ? QVariant(utf8(key)) : QVariant()) << QString::fromLatin1(page);
    };
    row("TabStrip2", 0, "文件缓冲区", "tab_file", "Frame7");
    row("TabStrip2", 1, "串口调试助手", "Debug_COM", "fraDebug");
    row("TabStrip2", 2, "工程文件", "Batch_quantity", "fra_Batch_quantity");
    row("TabStrip1", 0, "选项", "options", "Frame12");
    row("TabStrip1", 1, "自定义下载", "user_code", "Frame8");
    row("TabStrip1", 2, "脱机下载", "TJXZ", "Frame18");
    row("TabStrip1", 3, "检查MCU选项", nullptr, "Frame4");
    row("TabStrip1", 4, "自动增量", nullptr, "fraAuto_Increase");
    row("TabStrip1", 5, "ISP DEMO", "ISP DEMO", "Frame11");
    row("TabStrip1", 6, "存储文件", "store_buffer", "Frame9");
    row("TabStrip1", 7, "硬件帮助", nullptr, "fraAboutHardWare");
    row("TabStrip1", 8, "仿真芯片", "softICE", "Frame10");
}

// Each tab has its caption and key, and choosing it shows exactly its page.
void TestFrmMain::tab_strips()
{
    QFETCH(QString, strip);
    QFETCH(int, position);
    QFETCH(QString, caption);
    QFETCH(QVariant, key);
    QFETCH(QString, page);
    WindowServices services;
    frmMain window(services.settings, services.prompter, services.dialogs);
    // The strip comes from the window's accessor, and objectName then confirms which strip it is.
    QTabBar *tabs = strip == QLatin1String("TabStrip1") ? window.TabStrip1() : window.TabStrip2();
    QCOMPARE(tabs->objectName(), strip);
    // 9 lower tabs and 3 upper ones, the lengths of lower_pages and upper_pages.
    QCOMPARE(tabs->count(), strip == QLatin1String("TabStrip1") ? 9 : 3);
    QCOMPARE(tabs->tabText(position), caption);
    QCOMPARE(tabs->tabData(position), key);

    const QStringList &pages = strip == QLatin1String("TabStrip1") ? lower_pages : upper_pages;
    // At position 0 the tab is already current and setCurrentIndex emits nothing, so those rows
    // check that the start-up page is already right.
    tabs->setCurrentIndex(position);
    // A one-element list: exactly one page of the strip may be visible.
    QCOMPARE(visible_pages(window, pages), QStringList(page));
}

void TestFrmMain::a_tab_shows_its_page_and_hides_the_others()
{
    WindowServices services;
    frmMain window(services.settings, services.prompter, services.dialogs);
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));
    // At the start each strip shows the page of its first tab; the data-file twin is hidden.
    QCOMPARE(visible_pages(window, upper_pages), QStringList("Frame7"));
    QCOMPARE(visible_pages(window, lower_pages), QStringList("Frame12"));
    // isHidden reads the page's own hidden flag, independent of the tabs and of the window being
    // shown.
    QVERIFY(window.page("frmDataFlash")->isHidden());

    // A click on a tab switches only its own strip.
    QTabBar *lower = window.TabStrip1();
    // A mouse click at the tab's centre goes through QTabBar's event handling instead of calling
    // setCurrentIndex.
    QTest::mouseClick(lower, Qt::LeftButton, {}, lower->tabRect(2).center());
    QCOMPARE(lower->currentIndex(), 2);
    QCOMPARE(visible_pages(window, lower_pages), QStringList("Frame18"));
    QCOMPARE(visible_pages(window, upper_pages), QStringList("Frame7"));
    QTabBar *upper = window.TabStrip2();
    QTest::mouseClick(upper, Qt::LeftButton, {}, upper->tabRect(2).center());
    QCOMPARE(visible_pages(window, upper_pages), QStringList("fra_Batch_quantity"));
    QCOMPARE(visible_pages(window, lower_pages), QStringList("Frame18"));
    // The shown page lies in front of the strip.
    QWidget *project_page = window.page("fra_Batch_quantity");
    // childAt returns the deepest child at the point, so a control on the page counts as the page
    // being in front.
    QWidget *in_front = window.childAt(project_page->geometry().center());
    QVERIFY(in_front == project_page || project_page->isAncestorOf(in_front));

    // page() must give null for a step frame.
    QVERIFY(!window.page("Frame2")); // a step frame is no page
}

void TestFrmMain::message_pane_appends_CR_LF_lines()
{
    WindowServices services;
    frmMain window(services.settings, services.prompter, services.dialogs);
    MessagePane &pane = window.message_pane();
    auto *textMsg = qobject_cast<QPlainTextEdit *>(window.controls().control("textMsg"));
    QVERIFY(textMsg->isReadOnly());
    QCOMPARE(textMsg->verticalScrollBarPolicy(), Qt::ScrollBarAlwaysOn);

    pane.clear(); // start-up arranged the option panel, which wrote its help text
    pane.append_line("We are erasing application flash...");
    pane.append_line(utf8("正在擦除应用程序区..."));
    // Each line is preceded, not followed, by CR LF: the text starts with CR LF and ends without
    // one.
    const QString expected = utf8("\r\nWe are erasing application flash...\r\n正在擦除应用程序区...");
    QCOMPARE(pane.text(), expected);
    // The registry's Text property of textMsg reads the same text, CR LF included.
    QCOMPARE(window.controls().get("textMsg", -1, "Text").toString(), expected);

    // Appending leaves the caret where it was; scrolling puts it after the last line.
    textMsg->moveCursor(QTextCursor::Start);
    pane.append_line("3");
    QCOMPARE(textMsg->textCursor().position(), 0);
    pane.scroll_to_end();
    QVERIFY(textMsg->textCursor().atEnd());

    // Many lines: the newest one is in view after scrolling.
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));
    // Block number at the bottom-left of the viewport, just inside its edge: the last line in
    // view.
    const auto bottom_line = [textMsg] {
        const QPoint bottom_left(1, textMsg->viewport()->height() - 2);
        return textMsg->cursorForPosition(bottom_left).blockNumber();
    };
    for (int i = 0; i < 200; ++i)
        pane.append_line(QString::number(i));
    const int last_line = textMsg->document()->blockCount() - 1;
    // Two hundred lines overflow the pane, so the last block lies below the view until
    // scroll_to_end; append_line alone does not scroll.
    QVERIFY(bottom_line() < last_line);
    pane.scroll_to_end();
    QCOMPARE(bottom_line(), last_line);

    pane.clear();
    // Clearing leaves no leading CR LF behind.
    QCOMPARE(pane.text(), QString());
}

void TestFrmMain::registry_reaches_the_window_controls()
{
    WindowServices services;
    frmMain window(services.settings, services.prompter, services.dialogs);
    ControlRegistry &r = window.controls();

    // With an index the name addresses one member of a set: the set name is no control of its own
    // (has is false), and indices 0 and 1 hold separate values.
    r.set("txtISP_reange", 1, "Text", "FFFF");
    QCOMPARE(r.get("txtISP_reange", 1, "Text"), QVariant("FFFF"));
    QCOMPARE(r.get("txtISP_reange", 0, "Text"), QVariant("0000")); // the start-up model's
    QVERIFY(!r.has("txtISP_reange"));

    // Writing index 0's caption leaves index 1 at its start-up caption.
    r.set("comDownload", 0, "Caption", "Download");
    QCOMPARE(r.get("comDownload", 0, "Caption"), QVariant("Download"));
    QCOMPARE(r.get("comDownload", 1, "Caption"), QVariant(utf8("Re-Download/重复下载")));

    QSignalSpy reload(r.control("cekReloadFile"), SIGNAL(toggled(bool)));
    // Value 1 checks the box and emits toggled exactly once, and reads back as the integer 1.
    r.set("cekReloadFile", -1, "Value", 1);
    QCOMPARE(reload.count(), 1);
    QCOMPARE(r.get("cekReloadFile", -1, "Value"), QVariant(1));

    // On the non-editable baud box, Text selects the matching item: 9600 is at index 8 in the list
    // checked by baud_rates_in_order.
    r.set("cobBaudMax", -1, "Text", "9600");
    QCOMPARE(qobject_cast<QComboBox *>(r.control("cobBaudMax"))->currentIndex(), 8);
    // On the editable port box a path that is no item is kept as the text.
    r.set("combCommPort", -1, "Text", "/dev/ttyUSB3");
    QCOMPARE(r.get("combCommPort", -1, "Text"), QVariant("/dev/ttyUSB3"));

    r.set("ProgressBar1", -1, "Visible", false);
    QCOMPARE(r.get("ProgressBar1", -1, "Visible"), QVariant(false));
    r.set("labKbyte", -1, "Caption", "");
    QCOMPARE(r.get("labKbyte", -1, "Caption"), QVariant(""));

    // Height reads back as exactly the 3000 twips written.
    r.set("Frame6", -1, "Height", 3000);
    QCOMPARE(r.get("Frame6", -1, "Height").toDouble(), 3000.0);
    QCOMPARE(r.get("textMsg", -1, "Top").toDouble(), 1410.0); // inside its frame
    r.set("Frame2", -1, "Caption", utf8("Step4/步骤4: 设置本框和右下方“选项”中的各项"));
    QCOMPARE(r.get("Frame2", -1, "Caption"), QVariant(utf8("Step4/步骤4: 设置本框和右下方“选项”中的各项")));
}

// QTEST_MAIN creates a QApplication, which widget tests need; the moc include is needed because
// the Q_OBJECT class is declared in this .cpp.
QTEST_MAIN(TestFrmMain)
#include "test_frm_main.moc"
