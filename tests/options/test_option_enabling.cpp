#include "support/option_panel_window.h"

#include <QtTest>

namespace {

// The controls a family's rows enable in a telling way: an option button, a spare button,
// the never-enabled power-on-lock buttons, an idle-watchdog button and the power-on choice.
struct FamilyControls {
    QString spare;          // "" when the family has none
    QString unchangeable;   // Unchangeable_WDT_YES
    QString idle_watchdog;  // Idle_Run_WDT_YES
    QString power_on;       // Power_On_Run_WDT_YES
};

FamilyControls controls_of(int family)
{
    switch (family) {
    case 2: return {"Option8", "", "", ""};
    case 3:
    case 4: return {"Option3", "Option9", "Option11", "Option10"};
    case 6: return {"", "Option8", "Option10", "Option9"};
    default: return {};
    }
}

} // namespace

class TestOptionEnabling : public QObject {
    Q_OBJECT
private slots:
    void enabling_per_state_data();
    void enabling_per_state();
    void family6_power_on_choice_waits_for_the_next_pass();
    void family3_Option10_switches_the_fixed_list_only();
    void Option10_switches_the_fixed_list_data();
    void Option10_switches_the_fixed_list();
    void every_pass_applies_the_data_flash_test();
};

void TestOptionEnabling::enabling_per_state_data()
{
    QTest::addColumn<int>("family");
    QTest::addColumn<int>("state");
    QTest::addColumn<bool>("power_on"); // the watchdog starts at power-on (families 3, 4, 6)
    QTest::addColumn<bool>("options");  // option buttons and the project item txtDevice
    QTest::addColumn<bool>("watchdog"); // idle-watchdog buttons and the prescaler box

    QTest::newRow("0 idle") << 0 << 0 << false << true << false;
    QTest::newRow("0 running") << 0 << 1 << false << false << false;
    QTest::newRow("0 locked") << 0 << 2 << false << false << false;
    QTest::newRow("0 running while locked") << 0 << 3 << false << false << false;
    QTest::newRow("2 idle") << 2 << 0 << false << true << false;
    QTest::newRow("2 running") << 2 << 1 << false << false << false;
    QTest::newRow("2 locked") << 2 << 2 << false << false << false;
    QTest::newRow("3 idle, watchdog off") << 3 << 0 << false << true << false;
    QTest::newRow("3 idle, watchdog on") << 3 << 0 << true << true << true;
    QTest::newRow("3 running, watchdog on") << 3 << 1 << true << false << false;
    QTest::newRow("3 locked, watchdog on") << 3 << 2 << true << false << false;
    QTest::newRow("4 idle, watchdog off") << 4 << 0 << false << true << false;
    QTest::newRow("4 idle, watchdog on") << 4 << 0 << true << true << true;
    QTest::newRow("4 running, watchdog on") << 4 << 1 << true << false << false;
    QTest::newRow("4 running while locked") << 4 << 3 << true << false << false;
    QTest::newRow("6 idle, watchdog off") << 6 << 0 << false << true << false;
    QTest::newRow("6 idle, watchdog on") << 6 << 0 << true << true << true;
    QTest::newRow("6 running, watchdog on") << 6 << 1 << true << false << false;
    QTest::newRow("6 locked, watchdog on") << 6 << 2 << true << false << false;
    QTest::newRow("1 idle") << 1 << 0 << false << true << false;
    QTest::newRow("1 running") << 1 << 1 << false << false << false;
    QTest::newRow("1 locked") << 1 << 2 << false << false << false;
    QTest::newRow("5 idle") << 5 << 0 << false << true << false;
    QTest::newRow("5 running") << 5 << 1 << false << false << false;
    QTest::newRow("5 locked") << 5 << 2 << false << false << false;
}

void TestOptionEnabling::enabling_per_state()
{
    QFETCH(int, family);
    QFETCH(int, state);
    QFETCH(bool, power_on);
    QFETCH(bool, options);
    QFETCH(bool, watchdog);

    OptionPanelWindow w;
    w.arrange(family, 0x3FFF);
    const FamilyControls c = controls_of(family);
    if (power_on)
        w.set(c.power_on, 0, "Value", true);
    w.window.UI_state = UiState(state);
    w.options.option_panel.enable_option_controls(); // as every change of the state does

    // The project items: txtDevice only while idle, the checksum box always.
    QCOMPARE(w.enabled("txtDevice"), options);
    QVERIFY(w.enabled("txtFileCheckSum"));
    if (family == 1 || family == 5)
        return; // nothing else is theirs
    QCOMPARE(w.enabled("Option0", 0), options);
    QCOMPARE(w.enabled("Option0", 1), options);
    QVERIFY(w.enabled("LabOption", 0)); // captions stay enabled in every state
    if (!c.spare.isEmpty())
        QVERIFY(!w.enabled(c.spare, 0));
    if (!c.unchangeable.isEmpty()) {
        QVERIFY(!w.enabled(c.unchangeable, 0));
        QVERIFY(!w.enabled(c.unchangeable, 1));
        QCOMPARE(w.enabled(c.power_on, 0), options);
        QCOMPARE(w.enabled(c.idle_watchdog, 0), watchdog);
        QCOMPARE(w.enabled(c.idle_watchdog, 1), watchdog);
        QCOMPARE(w.enabled("comWDT_Prescalar"), watchdog);
    }
}

// Family 6 keeps its power-on choice on Option9, which has no handler: the idle-watchdog
// buttons follow it at the next pass, which a click on Option10 runs.
void TestOptionEnabling::family6_power_on_choice_waits_for_the_next_pass()
{
    OptionPanelWindow w;
    w.arrange(6, 0x3FFF);
    w.set("Option9", 0, "Value", true);
    QVERIFY(!w.enabled("Option10", 0));
    QVERIFY(!w.enabled("comWDT_Prescalar"));
    w.set("Option10", 0, "Value", true);
    QVERIFY(w.enabled("Option10", 0));
    QVERIFY(w.enabled("Option10", 1));
    QVERIFY(w.enabled("comWDT_Prescalar"));
}

// Family 3 goes through the fixed list like the families without watchdog rows; the next
// pass enables group 11's caption again from its flags but leaves Label20 alone.
void TestOptionEnabling::family3_Option10_switches_the_fixed_list_only()
{
    OptionPanelWindow w;
    w.arrange(3, 0x3FFF);
    w.set("Option10", 0, "Value", true);
    for (const auto &[name, index] : QList<QPair<QString, int>>{
             {"Label20", -1}, {"comWDT_Prescalar", -1}, {"LabOption", 11}, {"Option11", 0}, {"Option11", 1}})
        QVERIFY2(w.enabled(name, index), qPrintable(name));
    w.set("Option10", 1, "Value", true);
    for (const auto &[name, index] : QList<QPair<QString, int>>{
             {"Label20", -1}, {"comWDT_Prescalar", -1}, {"LabOption", 11}, {"Option11", 0}, {"Option11", 1}})
        QVERIFY2(!w.enabled(name, index), qPrintable(name));
    QVERIFY(w.enabled("Option0", 0)); // no pass ran

    w.options.option_panel.enable_option_controls();
    QVERIFY(w.enabled("LabOption", 11));
    QVERIFY(!w.enabled("Label20"));
}

void TestOptionEnabling::Option10_switches_the_fixed_list_data()
{
    QTest::addColumn<int>("family");
    QTest::newRow("family 0") << 0;
    QTest::newRow("family 2") << 2;
    QTest::newRow("family 5") << 5;
}

void TestOptionEnabling::Option10_switches_the_fixed_list()
{
    QFETCH(int, family);
    OptionPanelWindow w;
    w.arrange(family);
    w.window.UI_state = UiState::running; // the state plays no part
    const bool option0_enabled = w.enabled("Option0", 0);
    w.set("Option10", 1, "Value", true);
    QVERIFY(!w.enabled("Label20"));
    QVERIFY(!w.enabled("comWDT_Prescalar"));
    QVERIFY(!w.enabled("LabOption", 11));
    QVERIFY(!w.enabled("Option11", 1));
    w.set("Option10", 0, "Value", true);
    QVERIFY(w.enabled("Label20"));
    QVERIFY(w.enabled("comWDT_Prescalar"));
    QVERIFY(w.enabled("Option11", 0));
    QCOMPARE(w.enabled("Option0", 0), option0_enabled); // no pass ran
}

void TestOptionEnabling::every_pass_applies_the_data_flash_test()
{
    OptionPanelWindow w;
    QList<bool> passed;
    bool has_data_flash = true;
    w.options.option_panel.hooks.has_data_flash_area = [&] { return has_data_flash; };
    w.options.option_panel.hooks.enable_data_file_controls = [&](bool on) { passed << on; };
    w.arrange(4, 0x3FFF);
    QVERIFY(!passed.isEmpty());
    QVERIFY(passed.last());
    passed.clear();
    has_data_flash = false;
    w.window.UI_state = UiState::locked;
    w.options.option_panel.enable_option_controls();
    QCOMPARE(passed, QList<bool>{false});
    // Without the test the data-file controls are disabled.
    w.options.option_panel.hooks.has_data_flash_area = nullptr;
    w.options.option_panel.enable_option_controls();
    QCOMPARE(passed, (QList<bool>{false, false}));
}

QTEST_MAIN(TestOptionEnabling)
#include "test_option_enabling.moc"
