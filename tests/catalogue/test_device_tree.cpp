#include "platform/twips.h"
#include "support/hex_records.h"
#include "support/window_driver.h"
#include "support/window_services.h"

#include <QFile>
#include <QLineEdit>
#include <QTabBar>
#include <QtTest>

namespace {

// A shown main window with its doubles.
struct ShownWindow {
    WindowServices services;
    frmMain window{services.settings, services.prompter, services.dialogs};
    QTreeWidget *tree = window.files().tree.TreeViewDevice();

    bool show()
    {
        window.show();
        window.activateWindow();
        return QTest::qWaitForWindowActive(&window);
    }
    bool tree_open() const { return tree->isVisible(); }
    // Loads a small file into the program buffer, to see whether a choice empties it.
    void load_something()
    {
        const QString path = services.folder.filePath("p.hex");
        QFile file(path);
        file.open(QIODevice::WriteOnly);
        file.write(hex_file(hex_data(0x10, "\x5A")));
        file.close();
        window.files().buffers.open_file_into_buffer(path, window.files().buffers.AP_file);
    }
    char first_loaded_byte() { return window.files().buffers.AP_file.buffer.at(0x10); }
};

} // namespace

class TestDeviceTree : public QObject {
    Q_OBJECT
private slots:
    void series_and_model_counts();
    void a_model_click_applies_the_model_data();
    void a_model_click_applies_the_model();
    void clicks_that_choose_no_model();
    void keys_and_pointer_close_the_tree();
    void the_keyboard_works_the_picker();
    void family_0_tabs_open_no_page();
    void no_model_change_while_an_operation_runs();
};

void TestDeviceTree::series_and_model_counts()
{
    ShownWindow w;
    QTreeWidget *tree = w.tree;
    QVERIFY(!tree->isVisible());
    QCOMPARE(tree->width(), twips_to_px(3250));
    QCOMPARE(tree->height(), twips_to_px(3300));
    const QStringList texts = {"32K8xJK/JT+ 系列", "49K9789 系列", "49K8147 系列",
                               "32K845JT 系列", "32WN845HT 系列"};
    const QList<int> counts = {16, 24, 29, 4, 5};
    QCOMPARE(tree->topLevelItemCount(), 5);
    int models = 0;
    for (int i = 0; i < 5; ++i) {
        QCOMPARE(tree->topLevelItem(i)->text(0), texts.at(i));
        QCOMPARE(tree->topLevelItem(i)->childCount(), counts.at(i));
        models += counts.at(i);
    }
    QCOMPARE(models, 78);
    QCOMPARE(tree->topLevelItem(2)->child(28)->text(0), QStringLiteral("49K/WN81xx Series"));
    QCOMPARE(tree->topLevelItem(4)->child(4)->text(0), QStringLiteral("QVX32WN89HT"));
    // Not offered: page-5 sizes marked 0, the alias page 4 and page 6.
    for (const char *absent : {"QVX49K8145", "QVX49WN8193HT", "QVX46G773"})
        QVERIFY2(!tree_node(w.window, absent), absent);
}

void TestDeviceTree::a_model_click_applies_the_model_data()
{
    QTest::addColumn<QString>("model");
    QTest::addColumn<QString>("range_end");
    QTest::addColumn<QString>("offline_tab");
    QTest::newRow("family 0") << "QVX32K845JT" << "FFFF" << "_no_";
    QTest::newRow("family 1") << "QVX32WN845HT" << "FBFF" << "脱机下载";
    QTest::newRow("family 2") << "QVX32K88JT+" << "4FFF" << "脱机下载";
    QTest::newRow("family 3") << "QVX49WN7889HT" << "01FF" << "脱机下载";
    QTest::newRow("family 4") << "QVX49K8147" << "27FF" << "脱机下载";
}

// A click on a model takes it into the model box, empties the buffers, closes the tree and
// shows the model's range at once; no model of the tree has a data file.
void TestDeviceTree::a_model_click_applies_the_model()
{
    QFETCH(QString, model);
    QFETCH(QString, range_end);
    QFETCH(QString, offline_tab);
    ShownWindow w;
    QVERIFY(w.show());
    w.load_something();
    QCOMPARE(w.first_loaded_byte(), char(0x5A));

    open_device_tree(w.window);
    QVERIFY(w.tree_open());
    QLineEdit *box = qobject_cast<QLineEdit *>(w.window.controls().control("txtDevice"));
    QVERIFY(!box->isVisible());
    QCOMPARE(w.tree->pos(), box->pos() + box->parentWidget()->pos());
    click_tree_node(w.window, tree_node(w.window, model));

    QVERIFY(!w.tree_open());
    QVERIFY(box->isVisible());
    QCOMPARE(box->text(), model);
    QCOMPARE(w.window.files().selection.selected_MCU.name, model);
    QCOMPARE(control_text(w.window, "txtISP_reange", 0), QStringLiteral("0000"));
    QCOMPARE(control_text(w.window, "txtISP_reange", 1), range_end);
    QCOMPARE(w.first_loaded_byte(), char(0));
    QVERIFY(!w.window.files().buffers.file_loaded);
    QCOMPARE(control_text(w.window, "txtFileCheckSum"), QString());
    QTabBar *lower = w.window.TabStrip1();
    QCOMPARE(lower->tabText(2), offline_tab);
    for (const char *name : {"comLoadDataFile", "txtDataFileStart", "txtDataFileCheckSum",
                             "cheClearDataBuffer"}) {
        QWidget *control = w.window.controls().control(name);
        QVERIFY2(control && !control->isEnabled() && control->isHidden(), name);
    }
}

void TestDeviceTree::clicks_that_choose_no_model()
{
    ShownWindow w;
    QVERIFY(w.show());
    w.load_something();
    open_device_tree(w.window);
    QTreeWidgetItem *series = w.tree->topLevelItem(1);
    QVERIFY(!series->isExpanded());

    // The series node: the tree stays open and nothing changes.
    click_tree_node(w.window, series);
    QVERIFY(w.tree_open());
    QCOMPARE(control_text(w.window, "txtDevice"), QStringLiteral("QVX32K84JK"));
    QCOMPARE(w.first_loaded_byte(), char(0x5A));

    // With a model node selected, a click on another node's expand arrow or on empty space
    // applies nothing again.
    w.tree->setCurrentItem(tree_node(w.window, "QVX32K84JK"));
    w.tree->scrollToItem(series);
    const QRect row = w.tree->visualItemRect(series);
    QTest::mouseClick(w.tree->viewport(), Qt::LeftButton, {},
                      QPoint(row.left() - w.tree->indentation() / 2, row.center().y()));
    QVERIFY(series->isExpanded());
    w.tree->collapseAll();
    QTest::mouseClick(w.tree->viewport(), Qt::LeftButton, {},
                      QPoint(10, w.tree->viewport()->height() - 5));
    QVERIFY(w.tree_open());
    QCOMPARE(w.first_loaded_byte(), char(0x5A));
}

void TestDeviceTree::keys_and_pointer_close_the_tree()
{
    ShownWindow w;
    QVERIFY(w.show());
    open_device_tree(w.window);
    QTest::keyClick(w.tree, Qt::Key_A);
    QVERIFY(w.tree_open());
    QTest::keyClick(w.tree, Qt::Key_Escape);
    QVERIFY(!w.tree_open());
    QCOMPARE(control_text(w.window, "txtDevice"), QStringLiteral("QVX32K84JK"));

    // A click into the model box opens it too; the pointer over a step frame closes it.
    QTest::mouseClick(w.window.controls().control("txtDevice"), Qt::LeftButton);
    QVERIFY(w.tree_open());
    QWidget *frame = w.window.controls().control("Frame6");
    QTest::mouseMove(frame, QPoint(5, 5)); // the fifth frame lies below the tree: no effect
    QVERIFY(w.tree_open());
    QTest::mouseMove(w.window.controls().control("Frame3"), QPoint(w.tree->width() + 40, 5));
    QTRY_VERIFY(!w.tree_open());

    // The focus leaving the tree closes it.
    open_device_tree(w.window);
    QVERIFY(w.tree->hasFocus());
    w.window.controls().control("txtAP_FileStart")->setFocus();
    QVERIFY(!w.tree_open());
}

// The model box takes no typed text: Space or Return opens the tree, on the model it shows.
// The arrows only move; Return takes the highlighted model as a click does, Esc closes the
// tree without a change. Either way the focus is back on the model box.
void TestDeviceTree::the_keyboard_works_the_picker()
{
    ShownWindow w;
    QVERIFY(w.show());
    w.load_something();
    QWidget *box = w.window.controls().control("txtDevice");
    box->setFocus();
    QTest::keyClicks(box, QStringLiteral("xy"));
    QCOMPARE(control_text(w.window, "txtDevice"), QStringLiteral("QVX32K84JK"));
    QVERIFY(!w.tree_open());
    QTest::keyClick(box, Qt::Key_Space);
    QVERIFY(w.tree_open());
    QVERIFY(w.tree->hasFocus());
    QCOMPARE(w.window.files().tree.selected_key(), QStringLiteral("QVX32K84JK"));

    QTest::keyClick(w.tree, Qt::Key_Down);
    QTest::keyClick(w.tree, Qt::Key_Down);
    const QString highlighted = w.window.files().tree.selected_key();
    QVERIFY(highlighted != QStringLiteral("QVX32K84JK"));
    QVERIFY(w.tree_open());
    QCOMPARE(w.first_loaded_byte(), char(0x5A)); // moving applied nothing
    QTest::keyClick(w.tree, Qt::Key_Escape);
    QVERIFY(!w.tree_open());
    QVERIFY(box->hasFocus());
    QCOMPARE(control_text(w.window, "txtDevice"), QStringLiteral("QVX32K84JK"));
    QCOMPARE(w.window.files().selection.selected_MCU.name, QStringLiteral("QVX32K84JK"));
    QCOMPARE(w.first_loaded_byte(), char(0x5A));

    // Reopened, the tree stands on the applied model again; Return takes the next one.
    QTest::keyClick(box, Qt::Key_Return);
    QCOMPARE(w.window.files().tree.selected_key(), QStringLiteral("QVX32K84JK"));
    QTest::keyClick(w.tree, Qt::Key_Down);
    QTest::keyClick(w.tree, Qt::Key_Enter);
    QVERIFY(!w.tree_open());
    QVERIFY(box->hasFocus());
    QCOMPARE(control_text(w.window, "txtDevice"), QStringLiteral("QVX32K89JK"));
    QCOMPARE(w.window.files().selection.selected_MCU.name, QStringLiteral("QVX32K89JK"));
    QCOMPARE(w.first_loaded_byte(), char(0)); // both buffers emptied, as by a click

    // Return on a series applies nothing and leaves the tree open.
    QTest::keyClick(box, Qt::Key_Return);
    w.tree->setCurrentItem(w.tree->topLevelItem(0));
    QTest::keyClick(w.tree, Qt::Key_Return);
    QVERIFY(w.tree_open());
    QCOMPARE(control_text(w.window, "txtDevice"), QStringLiteral("QVX32K89JK"));
}

// A family-0 model captions the offline and ISP-DEMO tabs "_no_": they open no page and the
// strip stays on the page it shows. Another family gives them back.
void TestDeviceTree::family_0_tabs_open_no_page()
{
    ShownWindow w;
    QVERIFY(w.show());
    QVERIFY(choose_model(w.window, "QVX32K845JT"));
    QTabBar *lower = w.window.TabStrip1();
    QCOMPARE(lower->tabText(5), QStringLiteral("_no_"));
    QCOMPARE(w.window.TabStrip2()->tabText(1), QStringLiteral("串口调试助手"));
    QTest::mouseClick(lower, Qt::LeftButton, {}, lower->tabRect(2).center());
    QCOMPARE(lower->currentIndex(), 0);
    QVERIFY(w.window.page("Frame12")->isVisible());
    QVERIFY(!w.window.page("Frame18")->isVisible());

    QVERIFY(choose_model(w.window, "QVX32K89JK"));
    QCOMPARE(lower->tabText(5), QStringLiteral("ISP DEMO"));
    QTest::mouseClick(lower, Qt::LeftButton, {}, lower->tabRect(2).center());
    QCOMPARE(lower->currentIndex(), 2);
    QVERIFY(w.window.page("Frame18")->isVisible());
}

void TestDeviceTree::no_model_change_while_an_operation_runs()
{
    ShownWindow w;
    QVERIFY(w.show());
    w.load_something();
    open_device_tree(w.window);
    OperationScope operation(w.window.operation_guard());
    click_tree_node(w.window, tree_node(w.window, "QVX32K88JT+"));
    QVERIFY(!w.tree_open());
    QCOMPARE(control_text(w.window, "txtDevice"), QStringLiteral("QVX32K84JK"));
    QCOMPARE(w.first_loaded_byte(), char(0x5A));
}

QTEST_MAIN(TestDeviceTree)
#include "test_device_tree.moc"
