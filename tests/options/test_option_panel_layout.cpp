/*
 * Tests how arranging the option panel for a chip family and an end address (AP_end) lays out the
 * Picture2 groups 0 to 13, their captions, the prescaler row, the Frame2 title and the help text
 * in the message pane. Expected positions are written in twips and turned into pixels with
 * twips_to_px before they are compared with widget geometry. The same window is arranged more than
 * once in most tests, to check that a new arrangement replaces everything from the previous one
 * and restores the initial choices. panel_snapshot turns the visible state of both columns into
 * text so that two arrangements can be compared line by line.
 */
#include "platform/twips.h"
#include "support/option_panel_window.h"

#include <QGroupBox>
#include <QLabel>
#include <QtTest>

namespace {

using Ints = QList<int>;

// The Frame2 title expected for families 0, 1 and 5; options_caption is expected for every other
// family.
const QString default_caption = QStringLiteral("Step4/步骤4: Double Speed  设置双倍速, 缺省为普通速度");
const QString options_caption = QStringLiteral("Step4/步骤4: 设置本框和右下方“选项”中的各项");

// Visible group indexes in ascending order, matching the order of the data table's groups column.
QList<int> shown_groups(const OptionPanelWindow &w)
{
    QList<int> groups;
    for (int k = 0; k <= 13; ++k)
        if (w.visible("Picture2", k))
            groups << k;
    return groups;
}

int top_px(const OptionPanelWindow &w, const QString &name, int index = -1)
{
    return w.control(name, index)->geometry().y();
}

// Converts each twips value with the same function the layout is checked against, so rounding
// matches exactly.
QList<int> px(const QList<int> &twips)
{
    QList<int> out;
    for (int t : twips)
        out << twips_to_px(t);
    return out;
}

// Everything the panel shows of itself, to compare two arrangements.
QStringList panel_snapshot(OptionPanelWindow &w)
{
    QStringList lines;
    for (QWidget *column : {w.control("Frame2"), w.control("Frame12")}) {
        for (QWidget *c : column->findChildren<QWidget *>()) {
            QString line = c->objectName() + QLatin1Char(' ')
                + QString::number(c->isVisibleTo(c->parentWidget()))
                + QString::number(c->isEnabled()) + QLatin1Char(' ')
                + QVariant(c->geometry()).toString();
            if (auto *button = qobject_cast<QAbstractButton *>(c))
                line += button->text() + QString::number(button->isChecked());
            if (auto *label = qobject_cast<QLabel *>(c))
                line += label->text();
            lines << line;
        }
    }
    lines << w.window.message_pane().text();
    return lines;
}

} // namespace

class TestOptionPanelLayout : public QObject {
    Q_OBJECT
private slots:
    void layout_per_family_data();
    void layout_per_family();
    void help_text_has_37_lines();
    void family1_shows_only_its_note();
    void family6_note_line_prescaler_row_and_two_button_group_12();
    void arranging_again_restores_the_initial_choices();
    void right_column_follows_the_width_of_the_options_page();
};

void TestOptionPanelLayout::layout_per_family_data()
{
    // The column Frame16_top is -1 when it is not checked, as for family 5. oscillator is -1 when
    // it is not checked; otherwise it is the Option0 button that must be chosen.
    QTest::addColumn<int>("family");
    QTest::addColumn<int>("AP_end");
    QTest::addColumn<Ints>("groups");  // shown, ascending
    QTest::addColumn<Ints>("tops");    // of those groups, in twips
    QTest::addColumn<int>("Frame16_top");
    QTest::addColumn<bool>("prescaler");
    QTest::addColumn<bool>("help");
    QTest::addColumn<int>("oscillator"); // chosen Option0 button of families 3/4, else -1

    QTest::newRow("family 0") << 0 << 0x1FFF << Ints{0} << Ints{650} << 1000 << false << false
                              << -1;
    QTest::newRow("family 1") << 1 << 0x0FFF << Ints{0} << Ints{850} << 1500 << false << false
                              << -1;
    QTest::newRow("family 2")
        << 2 << 0x7FFF << Ints{0, 1, 2, 3, 4, 5, 8, 9, 10}
        << Ints{290, 580, 870, 1160, 1450, 1740, 600, 920, 1240} << 2970 << false << true << -1;
    // Rows for the same family differ only at an AP_end boundary: family 3 picks Option0 button 0
    // at 13311 and button 1 at 13312. Family 4 at 14336 adds groups 3 and 4 and packs the left
    // tops from 350 to 1630.
    QTest::newRow("family 3, AP_end 13311")
        << 3 << 13311 << Ints{0, 1, 2, 8, 9, 10, 11} << Ints{500, 960, 1420, 450, 900, 1350, 1800}
        << 2970 << true << true << 0;
    QTest::newRow("family 3, AP_end 13312")
        << 3 << 13312 << Ints{0, 1, 2, 8, 9, 10, 11} << Ints{500, 960, 1420, 450, 900, 1350, 1800}
        << 2970 << true << true << 1;
    QTest::newRow("family 4, AP_end 14335")
        << 4 << 14335 << Ints{0, 1, 2, 8, 9, 10, 11} << Ints{500, 960, 1420, 450, 900, 1350, 1800}
        << 2970 << true << true << 1;
    QTest::newRow("family 4, AP_end 14336")
        << 4 << 14336 << Ints{0, 1, 2, 3, 4, 8, 9, 10, 11}
        << Ints{350, 670, 990, 1310, 1630, 450, 900, 1350, 1800} << 2970 << true << true << 1;
    QTest::newRow("family 6, AP_end 16383")
        << 6 << 16383 << Ints{0, 1, 2, 3, 8, 9, 10, 11, 12}
        << Ints{300, 585, 1155, 1440, 350, 800, 1250, 2150, 2600} << 2970 << true << true << -1;
    QTest::newRow("family 6, AP_end 16384")
        << 6 << 16384 << Ints{0, 1, 2, 3, 4, 8, 9, 10, 11, 12}
        << Ints{300, 585, 1155, 1440, 1725, 350, 800, 1250, 2150, 2600} << 2970 << true << true
        << -1;
    QTest::newRow("family 5") << 5 << 0x1FFF << Ints{} << Ints{} << -1 << false << false << -1;
}

void TestOptionPanelLayout::layout_per_family()
{
    QFETCH(int, family);
    QFETCH(int, AP_end);
    QFETCH(Ints, groups);
    QFETCH(Ints, tops);
    QFETCH(int, Frame16_top);
    QFETCH(bool, prescaler);
    QFETCH(bool, help);
    QFETCH(int, oscillator);

    OptionPanelWindow w;
    // A panel arranged for another family first: nothing of it may survive.
    w.arrange(6, 0xFFFF);
    w.arrange(family, AP_end);

    QCOMPARE(shown_groups(w), groups);
    QList<int> shown_tops;
    for (int k : groups)
        shown_tops << top_px(w, "Picture2", k);
    QCOMPARE(shown_tops, px(tops));
    // The left-column x is 400 twips for family 0, 800 for family 1 and 100 for the others; groups
    // 8 and above sit in the right column at 200.
    const int left_column_left = family == 0 ? 400 : family == 1 ? 800 : 100;
    for (int k : groups) {
        QCOMPARE(w.control("Picture2", k)->x(), twips_to_px(k <= 7 ? left_column_left : 200));
        QVERIFY(w.visible("LabOption", k));
    }
    if (Frame16_top >= 0)
        QCOMPARE(top_px(w, "Frame16"), twips_to_px(Frame16_top));
    QCOMPARE(w.visible("comWDT_Prescalar"), prescaler);
    QCOMPARE(w.visible("Label20"), prescaler);
    const QString pane = w.window.message_pane().text();
    // The help text must be present exactly when the help column is true; otherwise the pane must
    // be completely empty.
    QCOMPARE(pane.startsWith(QStringLiteral("    单片机出厂时的缺省设置是“P1.0,P1.1”与下载无关，")), help);
    if (!help)
        QVERIFY(pane.isEmpty());
    QCOMPARE(qobject_cast<QGroupBox *>(w.control("Frame2"))->title(),
             family >= 2 && family != 5 ? options_caption : default_caption);
    if (oscillator >= 0) {
        QCOMPARE(w.chosen("Option0", 0), oscillator == 0);
        QCOMPARE(w.chosen("Option0", 1), oscillator == 1);
    }
    // The board-pin frames stay out of sight in every family.
    for (const char *frame : {"Frame23", "Frame20", "Frame15"})
        QVERIFY(!w.visible(frame));
    // Family 0 always starts at single speed.
    if (family == 0) {
        QVERIFY(!w.chosen("Option0", 0));
        QVERIFY(w.chosen("Option0", 1));
        QVERIFY(w.visible("LabOptionC", 0));
    }
}

void TestOptionPanelLayout::help_text_has_37_lines()
{
    OptionPanelWindow w;
    w.window.message_pane().append_line(QStringLiteral("an earlier message"));
    w.arrange(2);
    const QString text = w.window.message_pane().text();
    QVERIFY(!text.endsWith(QLatin1Char('\n')));
    const QStringList lines = text.split(QStringLiteral("\r\n"));
    QCOMPARE(lines.size(), 37);
    QCOMPARE(lines[0], QStringLiteral("    单片机出厂时的缺省设置是“P1.0,P1.1”与下载无关，"));
    for (int empty : {8, 33, 35})
        QVERIFY2(lines[empty - 1].isEmpty(), qPrintable(QString::number(empty)));
    // The last line is indented by exactly eight spaces.
    QVERIFY(lines[36].startsWith(QString(8, QLatin1Char(' '))));
    QVERIFY(lines[36].at(8) != QLatin1Char(' '));
    // Arranging for a family without the condition empties the pane.
    w.arrange(0);
    QVERIFY(w.window.message_pane().text().isEmpty());
}

void TestOptionPanelLayout::family1_shows_only_its_note()
{
    OptionPanelWindow w;
    // Family 2 is arranged first so that its option buttons would still show if family 1 failed to
    // hide them.
    w.arrange(2);
    w.arrange(1, 0x0FFF);
    QCOMPARE(qobject_cast<QLabel *>(w.control("LabOption", 0))->text(),
             QStringLiteral("双倍速、加密位只能由编程器擦除、读、写。"));
    for (int k = 0; k <= 13; ++k)
        for (int i = 0; i <= 2; ++i) {
            const QString buttons = QStringLiteral("Option%1").arg(k);
            // has() skips button indexes that a group does not define; every existing button in a
            // visible group must be hidden.
            if (w.window.controls().has(buttons, i) && w.visible("Picture2", k))
                QVERIFY(!w.visible(buttons, i));
        }
    QVERIFY(!w.visible("LabOptionC", 0));
    QVERIFY(!w.visible("Label7"));
}

void TestOptionPanelLayout::family6_note_line_prescaler_row_and_two_button_group_12()
{
    OptionPanelWindow w;
    w.arrange(6, 16383);
    QVERIFY(w.visible("Label7"));
    QCOMPARE(top_px(w, "Label7"), twips_to_px(870));
    QCOMPARE(qobject_cast<QLabel *>(w.control("Label7"))->text(),
             QStringLiteral("     如需低功耗,16MHz 以下振荡器增益可选 1/2 gain"));
    QVERIFY(w.visible("Option12", 0));
    QVERIFY(w.visible("Option12", 1));
    QVERIFY(!w.visible("Option12", 2));
    // The prescaler row stands in the gap before group 11, not over it.
    QCOMPARE(top_px(w, "Label20"), twips_to_px(1700));
    QCOMPARE(top_px(w, "comWDT_Prescalar"), twips_to_px(1700));
    QCOMPARE(top_px(w, "Picture2", 11), twips_to_px(2150));
    w.arrange(4, 0x3FFF);
    QVERIFY(!w.visible("Label7"));
    QCOMPARE(top_px(w, "Label20"), twips_to_px(2280)); // below group 11 at 1800
}

void TestOptionPanelLayout::arranging_again_restores_the_initial_choices()
{
    OptionPanelWindow w;
    w.arrange(4, 0x3FFF);
    const QStringList first = panel_snapshot(w);
    w.set("Option0", 0, "Value", true);
    w.set("Option2", 0, "Value", true);
    w.set("Option10", 0, "Value", true);
    w.set("comWDT_Prescalar", -1, "Text", "16");
    w.window.message_pane().append_line("later");
    // Checked first so that the equality after re-arranging proves something was actually
    // restored.
    QVERIFY(panel_snapshot(w) != first);
    w.arrange(4, 0x3FFF);
    QCOMPARE(panel_snapshot(w), first);
}

void TestOptionPanelLayout::right_column_follows_the_width_of_the_options_page()
{
    OptionPanelWindow w;
    // With Frame12 at 4500 twips, groups 8 to 10 get 4200 twips. Frame16 spans the full 4500 twips
    // at x 0 for family 2, but 4440 twips at x 25 twips for family 0.
    w.set("Frame12", -1, "Width", 4500);
    w.arrange(2);
    for (int k : {8, 9, 10})
        QCOMPARE(w.control("Picture2", k)->width(), twips_to_px(4500 - 300));
    QCOMPARE(w.control("Frame16")->width(), twips_to_px(4500));
    QCOMPARE(w.control("Frame16")->x(), 0);
    w.arrange(0);
    QCOMPARE(w.control("Frame16")->width(), twips_to_px(4500 - 60));
    QCOMPARE(w.control("Frame16")->x(), twips_to_px(25));
}

QTEST_MAIN(TestOptionPanelLayout)
#include "test_option_panel_layout.moc"
