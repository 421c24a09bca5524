/*
 * Tests ControlRegistry, which finds widgets in a tree by name and optional array index. It reads
 * and writes them through property names such as Caption, Text, Value, ListIndex, Visible,
 * Enabled, and Left/Top/Width/Height in twips. A small Tree fixture holds one widget of each
 * adapted kind under a QGroupBox, with option buttons inside a child widget of their own and a
 * plain label beside a same-named element 0. Each test builds a fresh Tree. The tests cover
 * lookup, value conversion per kind, the change signal each write raises, the control's own
 * visible and enabled flags, twip geometry relative to the parent, and reports of unknown names or
 * properties, which FakeControls must give as well.
 */
#include "support/fake_controls.h"
#include "window/control_registry.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QRadioButton>
#include <QScrollBar>
#include <QSignalSpy>
#include <QtTest>

namespace {

// Creates the widget under parent, which owns it through Qt's parent-child link. The object name
// is what the registry looks up; array elements carry a "_index" suffix.
template <class W>
W *add(QWidget *parent, const char *name)
{
    auto *widget = new W(parent);
    widget->setObjectName(QString::fromLatin1(name));
    return widget;
}

// A small window: one frame holding a control of every adapted class, option buttons in a
// picture box of their own, and a plain control beside an array element of the same name.
struct Tree {
    // Members are initialised in declaration order, so root comes first, then the registry built
    // on it, then frame before the children that take it as parent.
    QWidget root;
    // The registry exists before any child widget, yet the lookup tests find them, so lookups see
    // widgets added after it.
    ControlRegistry registry{&root};
    QGroupBox *frame = add<QGroupBox>(&root, "fraOuter");
    // Placing the option buttons under a widget of their own keeps them in a separate exclusive
    // group, because Qt's radio button exclusivity works per parent.
    QWidget *picture = add<QWidget>(frame, "picOptions");
    QPushButton *button = add<QPushButton>(frame, "comGo");
    QCheckBox *check = add<QCheckBox>(frame, "cheFlag");
    QRadioButton *option0 = add<QRadioButton>(picture, "optPick_0");
    QRadioButton *option1 = add<QRadioButton>(picture, "optPick_1");
    QLabel *label = add<QLabel>(frame, "Label2");
    QLabel *label0 = add<QLabel>(frame, "Label2_0");
    QLineEdit *line = add<QLineEdit>(frame, "txtLine");
    QPlainTextEdit *box = add<QPlainTextEdit>(frame, "txtBox");
    QComboBox *list = add<QComboBox>(frame, "cobList");
    // cobList stays list-only while combEdit is editable, so the tests can compare how each takes
    // free text.
    QComboBox *editable = add<QComboBox>(frame, "combEdit");
    QScrollBar *scroll = add<QScrollBar>(frame, "vscFile_0");
    QProgressBar *progress = add<QProgressBar>(frame, "ProgressBar1");

    Tree()
    {
        frame->setTitle(QStringLiteral("Outer"));
        button->setText(QStringLiteral("Go"));
        check->setText(QStringLiteral("Flag"));
        option0->setText(QStringLiteral("A"));
        option1->setText(QStringLiteral("B"));
        label->setText(QStringLiteral("plain"));
        label0->setText(QStringLiteral("element 0"));
        line->setText(QStringLiteral("line"));
        box->setPlainText(QStringLiteral("first\nsecond"));
        list->addItems({QStringLiteral("a"), QStringLiteral("b"), QStringLiteral("c")});
        editable->setEditable(true);
        editable->addItems({QStringLiteral("x"), QStringLiteral("y")});
        scroll->setRange(0, 100);
        progress->setRange(0, 100);
        frame->setGeometry(20, 30, 400, 300); // 300, 450 twips
        button->setGeometry(10, 20, 80, 24);  // 150, 300, 1200, 360 twips
    }
};

} // namespace

class TestControlRegistry : public QObject {
    Q_OBJECT
private slots:
    void finds_controls_by_name_and_index_data();
    void finds_controls_by_name_and_index();
    void reads_and_writes_each_adapter_data();
    void reads_and_writes_each_adapter();
    void writing_raises_the_changed_signal_data();
    void writing_raises_the_changed_signal();
    void value_of_check_box_and_option_buttons();
    void list_only_combo_box_takes_only_listed_texts();
    void multi_line_text_keeps_CR_LF();
    void visible_and_enabled_are_the_controls_own_flags();
    void geometry_in_twips_relative_to_the_container_data();
    void geometry_in_twips_relative_to_the_container();
    void unknown_names_and_properties_do_nothing_data();
    void unknown_names_and_properties_do_nothing();
    void the_stand_in_reports_unknown_names_too();
};

void TestControlRegistry::finds_controls_by_name_and_index_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<int>("index");
    QTest::addColumn<QString>("found"); // object name of the control found, empty for none

    QTest::newRow("plain control") << "Label2" << -1 << "Label2";
    // Index 0 picks Label2_0 even though a plain Label2 exists; index -1 picks the plain one.
    QTest::newRow("element 0 beside a plain control") << "Label2" << 0 << "Label2_0";
    QTest::newRow("missing element") << "Label2" << 1 << "";
    QTest::newRow("nested element") << "optPick" << 1 << "optPick_1";
    // No plain optPick exists, so without an index nothing is found.
    QTest::newRow("array without index") << "optPick" << -1 << "";
    QTest::newRow("index below -1") << "Label2" << -2 << "";
    QTest::newRow("unknown name") << "cheNothing" << -1 << "";
    QTest::newRow("empty name") << "" << -1 << "";
    QTest::newRow("empty name, index") << "" << 0 << "";
}

void TestControlRegistry::finds_controls_by_name_and_index()
{
    QFETCH(QString, name);
    QFETCH(int, index);
    QFETCH(QString, found);
    Tree tree;
    QWidget *control = tree.registry.control(name, index);
    // A null control maps to an empty name, which matches the "none" rows.
    QCOMPARE(control ? control->objectName() : QString(), found);
    // has must agree with control on every row.
    QCOMPARE(tree.registry.has(name, index), !found.isEmpty());
}

void TestControlRegistry::reads_and_writes_each_adapter_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("property");
    QTest::addColumn<QVariant>("before");
    QTest::addColumn<QVariant>("written");
    QTest::addColumn<QVariant>("after");

    auto row = [](const char *tag, const char *name, const char *property, QVariant before,
                  QVariant written, QVariant after) {
        QTest::newRow(tag) << QString::fromLatin1(name) << QString::fromLatin1(property)
                           << before << written << after;
    };
    row("button caption", "comGo", "Caption", "Go", "停止", "停止");
    row("check box caption", "cheFlag", "Caption", "Flag", "Reload", "Reload");
    row("option button caption", "optPick_0", "Caption", "A", "YES", "YES");
    row("label caption", "Label2", "Caption", "plain", "MCU Type", "MCU Type");
    row("frame title", "fraOuter", "Caption", "Outer", "Step1/步骤1", "Step1/步骤1");
    // Property names match regardless of case.
    row("property name in any case", "Label2_0", "CAPTION", "element 0", "0.000K", "0.000K");
    // A number written as a caption reads back as its text.
    row("number as caption", "Label2", "Caption", "plain", 12, "12");
    row("line edit", "txtLine", "Text", "line", "0000", "0000");
    row("editable combo box, free text", "combEdit", "Text", "x", "/dev/pts/7", "/dev/pts/7");
    row("list-only combo box, listed text", "cobList", "Text", "a", "c", "c");
    row("scroll bar", "vscFile_0", "Value", 0, 40, 40);
    // A numeric string is converted before it becomes a value.
    row("scroll bar, number text", "vscFile_0", "Value", 0, "16", 16);
    row("progress bar", "ProgressBar1", "Value", 0, 30, 30);
    row("list position", "cobList", "ListIndex", 0, 2, 2);
    row("list position as stored text", "cobList", "ListIndex", 0, "1", 1);
    // An index past the three entries or below -1 is ignored, so the position stays 0. Only -1
    // clears the selection.
    row("list position past the list", "cobList", "ListIndex", 0, 3, 0);
    row("list position below -1", "cobList", "ListIndex", 0, -2, 0);
    row("no selection", "cobList", "ListIndex", 0, -1, -1);
    row("progress bar scale", "ProgressBar1", "Max", 100, 129, 129);
    row("progress bar scale, lower end", "ProgressBar1", "Min", 0, 96, 96);
    // Max and Min exist only on progress bars: on a scroll bar the read gives an invalid QVariant
    // and the write is dropped.
    row("no scale but a progress bar's", "vscFile_0", "Max", QVariant(), 5, QVariant());
}

void TestControlRegistry::reads_and_writes_each_adapter()
{
    QFETCH(QString, name);
    QFETCH(QString, property);
    QFETCH(QVariant, before);
    QFETCH(QVariant, written);
    QFETCH(QVariant, after);
    Tree tree;
    // Sets the progress value to 0 so that the progress rows read 0 before the write.
    tree.progress->setValue(0);
    QCOMPARE(tree.registry.get(name, -1, property), before);
    tree.registry.set(name, -1, property, written);
    QCOMPARE(tree.registry.get(name, -1, property), after);
}

void TestControlRegistry::writing_raises_the_changed_signal_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("property");
    QTest::addColumn<QVariant>("written");
    QTest::addColumn<QByteArray>("signal");

    // Each row names the Qt signal that widget kind emits. A list-only combo box reports an index
    // change, an editable one a text change.
    QTest::newRow("check box") << "cheFlag" << "Value" << QVariant(1)
                               << QByteArray(SIGNAL(toggled(bool)));
    QTest::newRow("option button") << "optPick_1" << "Value" << QVariant("True")
                                   << QByteArray(SIGNAL(toggled(bool)));
    QTest::newRow("line edit") << "txtLine" << "Text" << QVariant("12")
                               << QByteArray(SIGNAL(textChanged(QString)));
    QTest::newRow("multi-line box") << "txtBox" << "Text" << QVariant("x")
                                    << QByteArray(SIGNAL(textChanged()));
    QTest::newRow("list-only combo box") << "cobList" << "Text" << QVariant("b")
                                         << QByteArray(SIGNAL(currentIndexChanged(int)));
    QTest::newRow("editable combo box") << "combEdit" << "Text" << QVariant("/dev/ttyS0")
                                        << QByteArray(SIGNAL(currentTextChanged(QString)));
    QTest::newRow("scroll bar") << "vscFile_0" << "Value" << QVariant(5)
                                << QByteArray(SIGNAL(valueChanged(int)));
}

void TestControlRegistry::writing_raises_the_changed_signal()
{
    QFETCH(QString, name);
    QFETCH(QString, property);
    QFETCH(QVariant, written);
    QFETCH(QByteArray, signal);
    Tree tree;
    // QSignalSpy takes the signature built by SIGNAL. isValid confirms that the widget really has
    // that signal.
    QSignalSpy spy(tree.registry.control(name), signal.constData());
    QVERIFY(spy.isValid());
    tree.registry.set(name, -1, property, written);
    // Exactly one emission per write.
    QCOMPARE(spy.count(), 1);
}

// A check box reads 0 or 1 and an option button True or False; both take numbers, Booleans
// and their texts, and an option button set to False leaves its group with none chosen.
void TestControlRegistry::value_of_check_box_and_option_buttons()
{
    Tree tree;
    ControlRegistry &r = tree.registry;
    QCOMPARE(r.get("cheFlag", -1, "Value"), QVariant(0));
    // The check box is reset to 0 before each form, so every form has to turn it on by itself.
    for (const QVariant &on : {QVariant(1), QVariant(true), QVariant("1"), QVariant("True")}) {
        r.set("cheFlag", -1, "Value", 0);
        r.set("cheFlag", -1, "Value", on);
        QVERIFY2(tree.check->isChecked(), qPrintable(on.toString()));
        QCOMPARE(r.get("cheFlag", -1, "Value"), QVariant(1));
    }
    r.set("cheFlag", -1, "Value", "False");
    QVERIFY(!tree.check->isChecked());
    r.set("cheFlag", -1, "Value", "ticked"); // not a number: no change
    QVERIFY(!tree.check->isChecked());

    r.set("optPick", 0, "Value", 1);
    QCOMPARE(r.get("optPick", 0, "Value"), QVariant(true));
    r.set("optPick", 1, "Value", "1");
    // Choosing element 1 clears element 0, because the two are exclusive in their group.
    QCOMPARE(r.get("optPick", 0, "Value"), QVariant(false));
    QCOMPARE(r.get("optPick", 1, "Value"), QVariant(true));
    r.set("optPick", 0, "Value", 0); // the other button: nothing changes
    QVERIFY(tree.option1->isChecked());
    r.set("optPick", 1, "Value", "False");
    // Both buttons are off, a state that plain exclusive radio buttons do not allow.
    QVERIFY(!tree.option0->isChecked());
    QVERIFY(!tree.option1->isChecked());
    r.set("optPick", 0, "Value", true); // the group still works as a group afterwards
    tree.option1->setChecked(true);
    QVERIFY(!tree.option0->isChecked());
}

void TestControlRegistry::list_only_combo_box_takes_only_listed_texts()
{
    Tree tree;
    tree.registry.set("cobList", -1, "Text", "b");
    QCOMPARE(tree.list->currentIndex(), 1);
    // "z" is not in the list, so the selection stays at 1 and the text still reads "b".
    tree.registry.set("cobList", -1, "Text", "z");
    QCOMPARE(tree.list->currentIndex(), 1);
    QCOMPARE(tree.registry.get("cobList", -1, "Text"), QVariant("b"));
}

void TestControlRegistry::multi_line_text_keeps_CR_LF()
{
    Tree tree;
    // The widget keeps "\n" between lines, but the registry reads the text with "\r\n".
    QCOMPARE(tree.registry.get("txtBox", -1, "Text"), QVariant("first\r\nsecond"));
    tree.registry.set("txtBox", -1, "Text", "\r\none\r\ntwo");
    // The leading "\r\n" makes an empty first line, giving 3 blocks.
    QCOMPARE(tree.box->document()->blockCount(), 3);
    QCOMPARE(tree.registry.get("txtBox", -1, "Text"), QVariant("\r\none\r\ntwo"));
}

void TestControlRegistry::visible_and_enabled_are_the_controls_own_flags()
{
    Tree tree; // the root is never shown, so nothing is on screen
    ControlRegistry &r = tree.registry;
    QCOMPARE(r.get("comGo", -1, "Visible"), QVariant(true));
    r.set("comGo", -1, "Visible", false);
    // Visible reflects the control's own hidden flag. isVisible would read false throughout here,
    // since the root is never shown.
    QVERIFY(tree.button->isHidden());
    QCOMPARE(r.get("comGo", -1, "Visible"), QVariant(false));
    r.set("fraOuter", -1, "Visible", 0);
    r.set("comGo", -1, "Visible", "True");
    QVERIFY(!tree.button->isHidden());
    QCOMPARE(r.get("comGo", -1, "Visible"), QVariant(true));
    // Hiding the frame does not change what the button reports, and showing the button does not
    // show the frame.
    QCOMPARE(r.get("fraOuter", -1, "Visible"), QVariant(false));

    r.set("fraOuter", -1, "Enabled", false);
    // Qt disables the button with its frame, yet the registry still reads the button's own flag as
    // true.
    QVERIFY(!tree.button->isEnabled());
    QCOMPARE(r.get("comGo", -1, "Enabled"), QVariant(true));
    r.set("comGo", -1, "Enabled", 0);
    r.set("fraOuter", -1, "Enabled", true);
    // Once disabled by itself, the button stays disabled after the frame is enabled again.
    QVERIFY(!tree.button->isEnabled());
    QCOMPARE(r.get("comGo", -1, "Enabled"), QVariant(false));
}

void TestControlRegistry::geometry_in_twips_relative_to_the_container_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("property");
    QTest::addColumn<QVariant>("written"); // invalid: read only
    QTest::addColumn<double>("twips");
    QTest::addColumn<QRect>("pixels");

    const QRect frame(20, 30, 400, 300);
    const QRect button(10, 20, 80, 24);
    QTest::newRow("frame left") << "fraOuter" << "Left" << QVariant() << 300.0 << frame;
    QTest::newRow("frame top") << "fraOuter" << "Top" << QVariant() << 450.0 << frame;
    QTest::newRow("inner left, not the window's") << "comGo" << "Left" << QVariant() << 150.0
                                                  << button;
    QTest::newRow("inner width") << "comGo" << "Width" << QVariant() << 1200.0 << button;
    // 600 twips ÷ 15 = 40 pixels from the frame's left, not the window's.
    QTest::newRow("set left") << "comGo" << "Left" << QVariant(600) << 600.0
                              << QRect(40, 20, 80, 24);
    // "1410" is parsed as a number: 1410 ÷ 15 = 94 pixels.
    QTest::newRow("set top, number text") << "comGo" << "Top" << QVariant("1410") << 1410.0
                                          << QRect(10, 94, 80, 24);
    // 1000 ÷ 15 ≈ 66.7 rounds to 67 pixels, which read back as 67 × 15 = 1005 twips.
    QTest::newRow("set width, rounded to pixels") << "comGo" << "Width" << QVariant(1000.0)
                                                  << 1005.0 << QRect(10, 20, 67, 24);
    // 315 ÷ 15 = 21 pixels.
    QTest::newRow("set height") << "comGo" << "Height" << QVariant(315) << 315.0
                                << QRect(10, 20, 80, 21);
    QTest::newRow("negative left is applied") << "comGo" << "Left" << QVariant(-300) << -300.0
                                              << QRect(-20, 20, 80, 24);
    // Negative sizes leave the geometry as it was, while a negative position is applied and zero
    // height is accepted.
    QTest::newRow("negative width is refused") << "comGo" << "Width" << QVariant(-125)
                                               << 1200.0 << button;
    QTest::newRow("negative height is refused") << "comGo" << "Height" << QVariant(-1) << 360.0
                                                << button;
    QTest::newRow("zero height") << "comGo" << "Height" << QVariant(0) << 0.0
                                 << QRect(10, 20, 80, 0);
    // A non-numeric text leaves Top at 20 pixels, which read as 300 twips.
    QTest::newRow("not a number") << "comGo" << "Top" << QVariant("top") << 300.0 << button;
}

void TestControlRegistry::geometry_in_twips_relative_to_the_container()
{
    QFETCH(QString, name);
    QFETCH(QString, property);
    QFETCH(QVariant, written);
    QFETCH(double, twips);
    QFETCH(QRect, pixels);
    Tree tree;
    // An invalid written value marks a read-only row.
    if (written.isValid())
        tree.registry.set(name, -1, property, written);
    QCOMPARE(tree.registry.get(name, -1, property).toDouble(), twips);
    QCOMPARE(tree.registry.control(name)->geometry(), pixels);
}

void TestControlRegistry::unknown_names_and_properties_do_nothing_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<int>("index");
    QTest::addColumn<QString>("property");

    QTest::newRow("unknown control") << "comNothing" << -1 << "Caption";
    QTest::newRow("unknown element") << "optPick" << 5 << "Value";
    QTest::newRow("unknown property") << "comGo" << -1 << "ForeColor";
    QTest::newRow("empty property") << "comGo" << -1 << "";
    QTest::newRow("button has no Text") << "comGo" << -1 << "Text";
    QTest::newRow("button has no Value") << "comGo" << -1 << "Value";
    QTest::newRow("label has no Value") << "Label2" << -1 << "Value";
    QTest::newRow("line edit has no Caption") << "txtLine" << -1 << "Caption";
    QTest::newRow("combo box has no Value") << "cobList" << -1 << "Value";
    QTest::newRow("scroll bar has no Caption") << "vscFile" << 0 << "Caption";
}

void TestControlRegistry::unknown_names_and_properties_do_nothing()
{
    QFETCH(QString, name);
    QFETCH(int, index);
    QFETCH(QString, property);
    Tree tree;
    // Reads every named widget's common properties through the registry, so any change the bad
    // calls make shows up as a difference. Reads of properties a widget lacks are reported too.
    const auto snapshot = [&tree] {
        QStringList state;
        for (QWidget *w : tree.root.findChildren<QWidget *>()) {
            if (w->objectName().isEmpty())
                continue;
            for (const char *p : {"Caption", "Text", "Value", "Visible", "Enabled", "Left",
                                  "Top", "Width", "Height"})
                state << w->objectName() + QLatin1Char('.') + QLatin1String(p) + QLatin1Char('=')
                             + tree.registry.get(w->objectName(), -1, p).toString();
        }
        return state;
    };
    QStringList reported;
    // The handler is shared by all registries, so it is set just for this check and cleared again
    // before the test ends.
    ControlRegistry::set_unknown_control_handler([&reported](const QString &what) { reported << what; });
    const QStringList before = snapshot();
    // Clears the reports the first snapshot made, so only the three calls under test are counted.
    reported.clear();
    // An unknown name, element or property reads as an invalid QVariant.
    QVERIFY(!tree.registry.get(name, index, property).isValid());
    tree.registry.set(name, index, property, 1);
    tree.registry.set(name, index, property, "1");
    // The reports are copied before the second snapshot, which adds reports of its own.
    const QStringList reports = reported;
    QCOMPARE(snapshot(), before);
    ControlRegistry::set_unknown_control_handler({});
    // Each call is reported: a programming error, which tests let fail loudly.
    QCOMPARE(reports.size(), 3);
    // The report names the control in its object-name form: name, or name_index.
    QVERIFY2(reports.first().contains(index == -1 ? name : name + '_' + QString::number(index)),
             qPrintable(reports.first()));
}

// The stand-in of the window in logic tests knows the window's controls and no others.
void TestControlRegistry::the_stand_in_reports_unknown_names_too()
{
    // FakeControls keeps written values and calls report_unknown for names or properties the
    // window does not have.
    FakeControls fake;
    QStringList reported;
    fake.report_unknown = [&reported](const QString &what) { reported << what; };
    fake.set("txtDevice", -1, "Text", "QVX32K84JK");
    QCOMPARE(fake.get("txtDevice", -1, "Text"), QVariant("QVX32K84JK"));
    fake.set("che_AutoOpenPort", -1, "Value", 1); // a page to come: the tests drive it
    QCOMPARE(fake.get("che_AutoOpenPort", -1, "Value"), QVariant(1));
    QCOMPARE(reported, QStringList());

    // A misspelt name is reported and never stored, as the written check below confirms.
    fake.set("txtDevise", -1, "Text", "x");
    // An element index the window lacks is reported too.
    QVERIFY(!fake.get("Option0", 7, "Value").isValid());
    // An unknown property is reported, and the earlier Text value is left as it was.
    fake.set("txtDevice", -1, "Txt", "x");
    // One report for each of the three bad calls.
    QCOMPARE(reported.size(), 3);
    QVERIFY(!fake.written("txtDevise"));
    QCOMPARE(fake.get("txtDevice", -1, "Text"), QVariant("QVX32K84JK"));
}

// QTEST_MAIN creates the QApplication these widget tests need.
QTEST_MAIN(TestControlRegistry)
#include "test_control_registry.moc"
