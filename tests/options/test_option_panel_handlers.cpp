/*
 * Tests the option panel's change handlers through the OptionPanelWindow fixture. They cover which
 * control changes arm the deferred save (counted in saves_armed), the prompt when the RS-485 pin
 * box and the external watchdog pin box hold the same text, how companion controls follow the
 * buttons that enable them, and the design state together with the handler calls made after a
 * save. Each test builds a fresh window, sometimes arranges it for a family, and drives controls
 * by name, index and property through w.set. It then reads back enabling, choices, the prompts
 * recorded in w.prompter and the save counter.
 */
#include "support/option_panel_window.h"

#include <QPlainTextEdit>
#include <QtTest>

namespace {

// The exact conflict message, compared verbatim against the prompter's recorded texts.
const QString conflict = QStringLiteral("请不要用同一个 I/O 口线控制 485 和 外部看门狗。");

} // namespace

class TestOptionPanelHandlers : public QObject {
    Q_OBJECT
private slots:
    void which_changes_arm_the_deferred_save_data();
    void which_changes_arm_the_deferred_save();
    void beep_yes_and_the_user_code_box_arm_the_save();
    void same_pin_for_RS485_and_external_watchdog_is_reported();
    void companions_follow_their_buttons_data();
    void companions_follow_their_buttons();
    void design_state_and_the_calls_after_a_save();
};

// Each row gives a control, its button index (-1 for a single control), the property to set, the
// new value and whether that change must arm the deferred save.
void TestOptionPanelHandlers::which_changes_arm_the_deferred_save_data()
{
    QTest::addColumn<QString>("control");
    QTest::addColumn<int>("index");
    QTest::addColumn<QString>("property");
    QTest::addColumn<QVariant>("value");
    QTest::addColumn<bool>("arms");

    QTest::newRow("beep NO") << "optBeepNo" << -1 << "Value" << QVariant(true) << true;
    QTest::newRow("RS-485 logic") << "opt_485_logic" << 1 << "Value" << QVariant(true) << true;
    QTest::newRow("RS-485 pin") << "comb_485_pin" << -1 << "Text" << QVariant("P3.2") << true;
    QTest::newRow("user code") << "txt_DEMO_UserCode" << -1 << "Text" << QVariant("12 34") << true;
    QTest::newRow("external watchdog pin")
        << "comb_External_WDT" << -1 << "Text" << QVariant("P3.3") << false;
    QTest::newRow("RS-485 in use") << "opt_485_pin" << 1 << "Value" << QVariant(true) << false;
    QTest::newRow("external watchdog in use")
        << "opt_External_WDT" << 1 << "Value" << QVariant(true) << false;
    QTest::newRow("ISP-DEMO watchdog") << "opt_ISP_DEMO_WDT" << 1 << "Value" << QVariant(true)
                                       << false;
    QTest::newRow("option button") << "Option0" << 0 << "Value" << QVariant(true) << false;
    QTest::newRow("prescaler") << "comWDT_Prescalar" << -1 << "Text" << QVariant("16") << false;
}

void TestOptionPanelHandlers::which_changes_arm_the_deferred_save()
{
    QFETCH(QString, control);
    QFETCH(int, index);
    QFETCH(QString, property);
    QFETCH(QVariant, value);
    QFETCH(bool, arms);

    OptionPanelWindow w;
    w.arrange(4, 0x3FFF);
    // Zeroed after arrange, so only the change under test is counted.
    w.saves_armed = 0;
    w.set(control, index, property, value);
    QCOMPARE(w.saves_armed > 0, arms);
    // No row makes the pin boxes equal: from the design pins P1.0 and P1.1, setting RS-485 to P3.2
    // or the watchdog box to P3.3 leaves them different, so no prompt may appear.
    QVERIFY(w.prompter.shown.isEmpty());
}

// "YES" arms on the change itself, like "NO", so the choice survives a close right after.
void TestOptionPanelHandlers::beep_yes_and_the_user_code_box_arm_the_save()
{
    OptionPanelWindow w;
    // Shown and exposed so the mouse click and focus events below reach a real widget.
    w.window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&w.window));
    w.set("optBeepNo", -1, "Value", true);
    // YES is chosen in the design state, so NO is picked first to make the YES choice an actual
    // change.
    w.saves_armed = 0;
    w.set("optBeepYes", -1, "Value", true);
    QCOMPARE(w.saves_armed, 1);

    auto *box = qobject_cast<QPlainTextEdit *>(w.control("txt_DEMO_UserCode"));
    w.window.page("Frame11")->show();
    w.saves_armed = 0;
    // The click arms once itself and may arm again through the focus it gives, hence the lower
    // bound rather than an exact count.
    QTest::mouseClick(box->viewport(), Qt::LeftButton);
    QVERIFY(w.saves_armed >= 1); // the click, and the focus it brings
    w.saves_armed = 0;
    // Focus-out and focus-in are sent separately; a total of two means each one arms the save
    // once.
    QFocusEvent out(QEvent::FocusOut);
    QCoreApplication::sendEvent(box, &out);
    QFocusEvent in(QEvent::FocusIn);
    QCoreApplication::sendEvent(box, &in);
    QCOMPARE(w.saves_armed, 2);
    QCOMPARE(box->toPlainText(), QString()); // nothing typed
}

void TestOptionPanelHandlers::same_pin_for_RS485_and_external_watchdog_is_reported()
{
    OptionPanelWindow w;
    w.arrange(2);
    // The boxes are disabled (no RS-485, no external watchdog); the test runs all the same.
    QVERIFY(!w.enabled("comb_485_pin"));
    QVERIFY(!w.enabled("comb_External_WDT"));
    // The RS-485 box starts at P1.0, so this is a conflict: one Ok-only prompt with an empty
    // title, both texts kept as set, and no save armed.
    w.set("comb_External_WDT", -1, "Text", "P1.0");
    QCOMPARE(w.prompter.texts(), QStringList{conflict});
    QCOMPARE(w.prompter.shown[0].buttons, PromptButtons::Ok);
    QVERIFY(w.prompter.shown[0].title.isEmpty()); // the application's title
    QCOMPARE(w.window.controls().get("comb_485_pin", -1, "Text").toString(), "P1.0");
    QCOMPARE(w.window.controls().get("comb_External_WDT", -1, "Text").toString(), "P1.0");
    QCOMPARE(w.saves_armed, 0);

    // P3.2 differs from the watchdog's P1.0, so there is no prompt, but the RS-485 pin change arms
    // the save.
    w.set("comb_485_pin", -1, "Text", "P3.2");
    QCOMPARE(w.prompter.shown.size(), 1);
    QCOMPARE(w.saves_armed, 1);
    w.set("comb_External_WDT", -1, "Text", "P3.2");
    QCOMPARE(w.prompter.texts(), (QStringList{conflict, conflict}));
    w.set("comb_485_pin", -1, "Text", "P3.2"); // no change, no handler
    QCOMPARE(w.prompter.shown.size(), 2);
}

void TestOptionPanelHandlers::companions_follow_their_buttons_data()
{
    QTest::addColumn<QString>("buttons");
    QTest::addColumn<int>("enabling_index"); // the button that enables the companions
    QTest::addColumn<QStringList>("companions");

    QTest::newRow("RS-485 pin") << "opt_485_pin" << 1
                                << QStringList{"comb_485_pin", "Lab__485_logic", "opt_485_logic_0",
                                               "opt_485_logic_1"};
    QTest::newRow("external watchdog") << "opt_External_WDT" << 1
                                       << QStringList{"comb_External_WDT"};
    QTest::newRow("ISP-DEMO watchdog") << "opt_ISP_DEMO_WDT" << 1 << QStringList{"comb_WDT"};
}

void TestOptionPanelHandlers::companions_follow_their_buttons()
{
    QFETCH(QString, buttons);
    QFETCH(int, enabling_index);
    QFETCH(QStringList, companions);

    OptionPanelWindow w;
    auto all_enabled = [&](bool on) {
        for (const QString &name : companions)
            if (w.enabled(name) != on)
                return false;
        return true;
    };
    // Companions start disabled because button 0 is chosen at design time; choosing button 1
    // enables them and choosing button 0 disables them again, all without arming a save.
    QVERIFY(all_enabled(false)); // the design state chooses button 0
    w.set(buttons, enabling_index, "Value", true);
    QVERIFY(all_enabled(true));
    w.set(buttons, 1 - enabling_index, "Value", true);
    QVERIFY(all_enabled(false));
    QCOMPARE(w.saves_armed, 0);
}

// The deferred save calls the two pin handlers after saving; they must not arm it again.
void TestOptionPanelHandlers::design_state_and_the_calls_after_a_save()
{
    OptionPanelWindow w;
    QVERIFY(w.chosen("optBeepYes"));
    QCOMPARE(w.window.controls().get("comb_485_pin", -1, "Text").toString(), "P1.0");
    QCOMPARE(w.window.controls().get("comb_External_WDT", -1, "Text").toString(), "P1.1");
    QCOMPARE(w.window.controls().get("comDalay_ReDownLoad", -1, "Text").toString(), "5");

    // The box is enabled by hand so the handler call below must bring it back in line with the
    // chosen button.
    w.control("comb_External_WDT")->setEnabled(true); // out of line with opt_External_WDT_0
    // Called directly, as after a save; afterwards the save counter must still be zero.
    w.options.option_panel_handlers.opt_485_pin_Click();
    w.options.option_panel_handlers.opt_External_WDT_Click();
    QVERIFY(!w.enabled("comb_External_WDT"));
    QCOMPARE(w.saves_armed, 0);
}

QTEST_MAIN(TestOptionPanelHandlers)
#include "test_option_panel_handlers.moc"
