#include "support/shown_window.h"
#include "support/window_driver.h"
#include "window/port_combo_box.h"

#include <QAbstractItemView>
#include <QPushButton>
#include <QTabBar>
#include <QtTest>

// The window on the screen: where it starts, how its bands follow its size, its least size,
// the shrunk mode, and the order in which the keyboard visits its controls.

namespace {

QWidget *control(frmMain &window, const char *name)
{
    return window.controls().control(QString::fromLatin1(name));
}

QRect placed(frmMain &window, const char *name)
{
    QWidget *widget = control(window, name);
    return QRect(widget->mapTo(&window, QPoint()), widget->size());
}

QPushButton *shrink_button(frmMain &window)
{
    return static_cast<QPushButton *>(control(window, "comMastWindow"));
}

} // namespace

class TestWindowResizing : public QObject {
    Q_OBJECT
private slots:
    void the_stored_placement_is_applied_data();
    void the_stored_placement_is_applied();
    void the_bands_follow_the_size();
    void the_least_size_fits_a_small_screen();
    void the_assistant_page_lies_over_the_lower_strip();
    void shrink_and_restore();
    void the_keyboard_follows_the_steps();
    void the_port_list_shows_whole_paths();
    void a_box_shows_the_start_of_a_set_text();
};

void TestWindowResizing::the_stored_placement_is_applied_data()
{
    QTest::addColumn<QStringList>("stored"); // MainLeft, MainTop, MainWidth, MainHeight
    QTest::addColumn<QPoint>("position");
    QTest::addColumn<QSize>("size"); // the client area; invalid: the default, 0 x 0: the least
    QTest::newRow("nothing stored") << QStringList() << QPoint(0, 0) << QSize();
    QTest::newRow("a placement") << QStringList{"1500", "750", "18000", "12000"}
                                 << QPoint(100, 50) << QSize(1192, 766);
    QTest::newRow("no numbers") << QStringList{"left", "", "wide", "1e12"} << QPoint(0, 0)
                                << QSize();
    QTest::newRow("too small") << QStringList{"-150", "30", "1000", "800"} << QPoint(-10, 2)
                               << QSize(0, 0);
}

// Nothing writes the four keys; a placement put there by other means is applied, a value
// that is no number gives the default, and the least size wins over a smaller one.
void TestWindowResizing::the_stored_placement_is_applied()
{
    QFETCH(QStringList, stored);
    QFETCH(QPoint, position);
    QFETCH(QSize, size);
    WindowServices services;
    const char *keys[] = {"MainLeft", "MainTop", "MainWidth", "MainHeight"};
    for (int i = 0; i < stored.size(); ++i)
        services.settings.SaveSetting("Settings", QString::fromLatin1(keys[i]), stored.at(i));
    frmMain window(services.settings, services.prompter, services.dialogs);
    QCOMPARE(window.pos(), position);
    // 12000 x 9045 twips outer, 792 x 569 pixels inside the frame, is narrower than the least.
    if (!size.isValid())
        size = QSize(792, 569).expandedTo(window.minimumSize());
    QCOMPARE(window.size(), size.isNull() ? window.minimumSize() : size);
    QCOMPARE(window.minimumSize().height(), 529);
}

// The left column keeps its width; the message pane takes the height; the counter row stays at
// the bottom; the strips take the width, the lower one a fixed height at the bottom.
void TestWindowResizing::the_bands_follow_the_size()
{
    ShownWindow shown;
    QVERIFY(shown.show());
    frmMain &window = shown.window;
    window.resize(1100, 700);
    const QRect pane = placed(window, "textMsg");
    const QRect column = placed(window, "Frame1");
    const QRect counter = placed(window, "labWrite_OK_Count");
    const QRect lower = placed(window, "Picture1");
    const QRect upper = placed(window, "Frame7");
    window.resize(1400, 900);
    QCOMPARE(placed(window, "Frame1"), column);
    QCOMPARE(placed(window, "textMsg").height(), pane.height() + 200);
    QCOMPARE(placed(window, "textMsg").width(), pane.width());
    QCOMPARE(placed(window, "labWrite_OK_Count").top(), counter.top() + 200);
    QCOMPARE(placed(window, "Picture1").size(), lower.size() + QSize(300, 0));
    QCOMPARE(placed(window, "Picture1").top(), lower.top() + 200);
    QCOMPARE(placed(window, "Frame7").size(), upper.size() + QSize(300, 200));
    // The counter row ends just above the bottom edge, the strips 5 pixels from the right.
    QVERIFY(window.height() - placed(window, "comClear_OK_Count").bottom() <= 4);
    QCOMPARE(window.width() - placed(window, "TabStrip1").right() - 1, 5);
    QCOMPARE(placed(window, "TabStrip1").right(), placed(window, "TabStrip2").right());
    // The row of the beep and the Re-Download pause spans the options page.
    QCOMPARE(placed(window, "Frame16").width(), placed(window, "Frame12").width());
}

// Every text whole needs this much; the window still fits a screen of 1024 x 768.
void TestWindowResizing::the_least_size_fits_a_small_screen()
{
    ShownWindow shown;
    QVERIFY(shown.show());
    shown.window.resize(300, 200);
    QCOMPARE(shown.window.size(), shown.window.minimumSize());
    QVERIFY(shown.window.width() <= 1000);
    QVERIFY(shown.window.height() <= 700);
}

void TestWindowResizing::the_assistant_page_lies_over_the_lower_strip()
{
    ShownWindow shown;
    QVERIFY(shown.show());
    frmMain &window = shown.window;
    window.TabStrip2()->setCurrentIndex(1);
    QVERIFY(window.page("fraDebug")->isVisible());
    QVERIFY(!window.TabStrip1()->isVisible());
    QVERIFY(!control(window, "Picture1")->isVisible());
    QVERIFY(placed(window, "fraDebug").bottom() > window.height() - 40);
    // The shrink button stands at the page's foot.
    QVERIFY(shrink_button(window)->isVisible());
    window.TabStrip2()->setCurrentIndex(0);
    QVERIFY(window.TabStrip1()->isVisible());
    QVERIFY(placed(window, "Frame7").bottom() < placed(window, "TabStrip1").top());
}

// The shrink narrows the window by the left column and 300 twips and moves it right by as
// much; the upper strip fills it and the counter box and button are hidden. The restore
// gives back the width kept from the shrink, whatever happened in between.
void TestWindowResizing::shrink_and_restore()
{
    ShownWindow shown;
    QVERIFY(shown.show());
    frmMain &window = shown.window;
    window.resize(1200, 700);
    window.move(200, 40);
    window.TabStrip2()->setCurrentIndex(1);
    window.TabStrip1()->setCurrentIndex(4);
    const QSize before = window.size();
    QCOMPARE(shrink_button(window)->text(), QString::fromUtf8("收缩主窗体"));
    const int delta = window.controls().control("Frame1")->width() + 20; // 300 twips

    QTest::mouseClick(shrink_button(window), Qt::LeftButton);
    QVERIFY(window.window_shrunk);
    QCOMPARE(shrink_button(window)->text(), QString::fromUtf8("恢复主窗体"));
    QCOMPARE(window.size(), before - QSize(delta, 0));
    QCOMPARE(window.pos(), QPoint(200 + delta, 40));
    QCOMPARE(placed(window, "TabStrip2").left(), 0);
    QCOMPARE(placed(window, "TabStrip2").width(), window.width());
    for (const char *hidden : {"Frame1", "Frame6", "txtWrite_OK_Count", "comClear_OK_Count",
                               "labWrite_OK_Count", "TabStrip1", "Picture1"})
        QVERIFY2(!control(window, hidden)->isVisible(), hidden);
    // Another page of the strip stays shrunk.
    window.TabStrip2()->setCurrentIndex(0);
    QCOMPARE(placed(window, "TabStrip2").width(), window.width());
    QVERIFY(!control(window, "Picture1")->isVisible());
    window.TabStrip2()->setCurrentIndex(1);
    window.resize(window.width() + 30, window.height());

    QTest::mouseClick(shrink_button(window), Qt::LeftButton);
    QVERIFY(!window.window_shrunk);
    QCOMPARE(shrink_button(window)->text(), QString::fromUtf8("收缩主窗体"));
    QCOMPARE(window.size(), before + QSize(30, 0));
    QCOMPARE(window.pos(), QPoint(200, 40));
    for (const char *shown_again : {"Frame1", "Frame6", "txtWrite_OK_Count", "comClear_OK_Count"})
        QVERIFY2(control(window, shown_again)->isVisible(), shown_again);
    QCOMPARE(window.TabStrip2()->currentIndex(), 1);
    QCOMPARE(window.TabStrip1()->currentIndex(), 4);

    // Only while idle.
    window.set_ui_state(UiState::running);
    QVERIFY(!shrink_button(window)->isEnabled());
    window.set_ui_state(UiState::idle);
    QVERIFY(shrink_button(window)->isEnabled());
}

// Tab goes Step 1 to Step 5, the counter row, then the upper strip and its page, then the
// lower strip and its page.
void TestWindowResizing::the_keyboard_follows_the_steps()
{
    ShownWindow shown;
    QVERIFY(shown.show());
    frmMain &window = shown.window;
    QStringList visited;
    QWidget *start = control(window, "txtDevice");
    start->setFocus();
    for (QWidget *focus = start; visited.size() < 200; focus = focus->nextInFocusChain()) {
        if (focus->isVisible() && focus->isEnabled() && (focus->focusPolicy() & Qt::TabFocus)
            && !focus->focusProxy())
            visited << focus->objectName();
        if (focus->nextInFocusChain() == start)
            break;
    }
    const QStringList in_order = {"txtDevice",        "Command3",      "txtISP_reange_0",
                                  "txtAP_FileStart",  "comLoadFile",   "combCommPort",
                                  "cobBaudMax",       "Option3_1",     "comDownload_0",
                                  "cekReloadFileWhileFileChange",      "textMsg",
                                  "txtWrite_OK_Count", "comClear_OK_Count", "TabStrip2",
                                  "txtBuffer2",       "TabStrip1",     "Option10_1",
                                  "comDalay_ReDownLoad"};
    int last = -1;
    for (const QString &name : in_order) {
        const int at = visited.indexOf(name);
        QVERIFY2(at > last, qPrintable(name + QStringLiteral(" out of order: ") + visited.join(' ')));
        last = at;
    }
}

void TestWindowResizing::the_port_list_shows_whole_paths()
{
    ShownWindow shown;
    QVERIFY(shown.show());
    auto *ports = static_cast<PortComboBox *>(control(shown.window, "combCommPort"));
    ports->resize(30, ports->height());
    ports->showPopup();
    QAbstractItemView *list = ports->view();
    QVERIFY(list->width() >= list->sizeHintForColumn(0));
    ports->hidePopup();
}

// A checksum with its trailing blanks, or a long path, shows its first characters.
void TestWindowResizing::a_box_shows_the_start_of_a_set_text()
{
    ShownWindow shown;
    QVERIFY(shown.show());
    auto *sum = static_cast<QLineEdit *>(control(shown.window, "txtFileCheckSum"));
    shown.window.controls().set("txtFileCheckSum", -1, "Text", "074CF75H       ");
    QCOMPARE(sum->cursorPosition(), 0);
    QVERIFY(sum->width() > sum->fontMetrics().horizontalAdvance("074CF75H") + 6);
    auto *port = static_cast<QComboBox *>(control(shown.window, "combCommPort"))->lineEdit();
    shown.window.controls().set("combCommPort", -1, "Text",
                                "/dev/serial/by-id/usb-FTDI_FT232R_USB_UART_A1234567-if00-port0");
    QCOMPARE(port->cursorPosition(), 0);
    QVERIFY(port->width() > port->fontMetrics().horizontalAdvance("/dev/ttyUSB0"));
}

QTEST_MAIN(TestWindowResizing)
#include "test_window_resizing.moc"
