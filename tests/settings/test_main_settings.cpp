/*
 * Builds frmMain on WindowServices' store, prompter and file dialogs and checks what the main save
 * writes, what start-up restores, and which changes arm DeferredSave's 500 ms Timer3. A save runs
 * when that timer fires, when Timer3_Timer is called directly, or through
 * main_settings.save_settings; QTRY macros poll until a timer-driven save has landed. Many keys
 * hold list indices, Booleans or packed option groups, so stored text is checked against what the
 * controls show. CountingStore wraps the ini store to count saves and file writes.
 */
#include "support/shown_window.h"
#include "support/window_driver.h"
#include "support/window_services.h"

#include <QComboBox>
#include <QtTest>

#include <memory>

namespace {

// Counts the saves of the model key, to see how many saves ran, and the writes of the file:
// the saves outside a batch and the ends of the outermost batches.
class CountingStore : public IniSettingsStore {
public:
    using IniSettingsStore::IniSettingsStore;
    // Counts only saves of DeviceProducts, one for each run of the whole save.
    int model_saves = 0;
    int writes = 0;
    bool SaveSetting(const QString &section, const QString &key, const QString &value) override
    {
        if (key == QLatin1String("DeviceProducts"))
            ++model_saves;
        // A save inside a batch does not write the file; the outermost end_batch does, so begin,
        // begin, ten saves, end, end counts one write.
        if (open_batches_ == 0)
            ++writes;
        return IniSettingsStore::SaveSetting(section, key, value);
    }
    void begin_batch() override
    {
        ++open_batches_;
        IniSettingsStore::begin_batch();
    }
    bool end_batch() override
    {
        if (--open_batches_ == 0)
            ++writes;
        return IniSettingsStore::end_batch();
    }

private:
    int open_batches_ = 0;
};

QString saved(const SettingsStore &store, const char *key)
{
    return store.GetSetting("Settings", QString::fromUtf8(key), "<none>");
}

} // namespace

class TestMainSettings : public QObject {
    Q_OBJECT
private slots:
    void start_up_with_an_empty_store();
    void start_up_restores_the_saved_model_and_port_data();
    void start_up_restores_the_saved_model_and_port();
    void the_applied_model_is_saved_not_a_highlighted_node();
    void changes_within_half_a_second_give_one_save();
    void the_save_computes_the_application_range();
    void every_key_is_saved_with_its_start_up_value();
    void panel_settings_come_back_at_the_next_start();
    void stored_values_that_do_not_fit_data();
    void stored_values_that_do_not_fit();
    void the_security_lock_is_packed();
    void a_prescaler_choice_arms_nothing();
    void the_port_and_the_pause_arm_the_save();
    void a_due_save_is_not_lost_when_the_window_goes();
    void a_list_with_the_focus_arms_nothing_as_the_window_goes_data();
    void a_list_with_the_focus_arms_nothing_as_the_window_goes();
};

void TestMainSettings::start_up_with_an_empty_store()
{
    WindowServices s;
    frmMain window(s.settings, s.prompter, s.dialogs);
    QCOMPARE(control_text(window, "txtDevice"), QStringLiteral("QVX32K84JK"));
    QCOMPARE(control_text(window, "txtISP_reange", 1), QStringLiteral("0FFF"));
    QVERIFY(!window.files().buffers.file_loaded);
    QCOMPARE(saved(s.settings, "DeviceProducts"), QStringLiteral("<none>"));
    QCOMPARE(control_text(window, "txtWrite_OK_Count"), QStringLiteral("0"));
    // The start-up selection has armed the save.
    QTRY_COMPARE(saved(s.settings, "DeviceProducts"), QStringLiteral("QVX32K84JK"));
    QCOMPARE(saved(s.settings, "Write_OK_Count"), QStringLiteral("0"));
    QCOMPARE(s.prompter.texts(), QStringList());
    // The counter box shows a blank for the sign; the store holds the number alone.
    window.controls().set("txtWrite_OK_Count", -1, "Text", " 5");
    window.files().main_settings.save_settings();
    QCOMPARE(saved(s.settings, "Write_OK_Count"), QStringLiteral("5"));
}

void TestMainSettings::start_up_restores_the_saved_model_and_port_data()
{
    QTest::addColumn<QString>("stored");
    QTest::addColumn<QString>("applied"); // txtDevice after start-up
    QTest::addColumn<QString>("range_end");
    QTest::newRow("a model") << "QVX49K9789" << "QVX49K9789" << "07FF";
    // A model the tree lacks falls back to the default model and its range; a stored series
    // applies nothing and leaves both blank.
    QTest::newRow("a model the tree lacks") << "QVX46G773" << "QVX32K84JK" << "0FFF";
    QTest::newRow("a series: nothing applied") << "Family49K9789" << "" << "";
}

void TestMainSettings::start_up_restores_the_saved_model_and_port()
{
    QFETCH(QString, stored);
    QFETCH(QString, applied);
    QFETCH(QString, range_end);
    WindowServices s;
    // Stored before the window is built, so that start-up reads them.
    s.settings.SaveSetting("Settings", "DeviceProducts", stored);
    s.settings.SaveSetting("Settings", "COM_port", "/dev/pts/77");
    s.settings.SaveSetting("Settings", "Write_OK_Count", "12");
    frmMain window(s.settings, s.prompter, s.dialogs);
    QCOMPARE(control_text(window, "txtDevice"), applied);
    QCOMPARE(window.files().selection.selected_MCU.name, applied);
    QCOMPARE(control_text(window, "txtISP_reange", 1), range_end);
    QCOMPARE(control_text(window, "combCommPort"), QStringLiteral("/dev/pts/77"));
    QCOMPARE(control_text(window, "txtWrite_OK_Count"), QStringLiteral("12"));
}

// The save stores the model applied, never a node only highlighted in the tree, and the
// default model only while none is applied.
void TestMainSettings::the_applied_model_is_saved_not_a_highlighted_node()
{
    WindowServices s;
    frmMain window(s.settings, s.prompter, s.dialogs);
    QVERIFY(choose_model(window, "QVX32K88JT+"));
    QTreeWidget *tree = window.files().tree.TreeViewDevice();
    // Highlights a series without applying it; the check below shows its key.
    tree->setCurrentItem(tree->topLevelItem(2)); // a series
    // Timer3_Timer runs the save at once, without waiting for the interval.
    window.files().deferred_save.Timer3_Timer();
    QCOMPARE(saved(s.settings, "DeviceProducts"), QStringLiteral("QVX32K88JT+"));
    QCOMPARE(window.files().tree.selected_key(), QStringLiteral("Family49K8147N"));
    window.files().tree.select_node("QVX49K9789"); // another model, highlighted only
    window.files().deferred_save.Timer3_Timer();
    QCOMPARE(saved(s.settings, "DeviceProducts"), QStringLiteral("QVX32K88JT+"));
    QCOMPARE(control_text(window, "txtDevice"), QStringLiteral("QVX32K88JT+"));

    // A start on a stored series applies no model: the save falls back to the default.
    WindowServices fresh;
    // A fresh store and window, so the model applied above cannot carry over.
    fresh.settings.SaveSetting("Settings", "DeviceProducts", "Family49K9789");
    frmMain started(fresh.settings, fresh.prompter, fresh.dialogs);
    QCOMPARE(started.files().selection.selected_MCU.name, QString());
    started.files().deferred_save.Timer3_Timer();
    QCOMPARE(saved(fresh.settings, "DeviceProducts"), QStringLiteral("QVX32K84JK"));
}

void TestMainSettings::changes_within_half_a_second_give_one_save()
{
    QTemporaryDir folder;
    // The store sits in a temporary folder, so its writes go to a real file.
    CountingStore store(folder.path());
    RecordingPrompter prompter;
    ScriptedFileDialogs dialogs;
    frmMain window(store, prompter, dialogs);
    DeferredSave &save = window.files().deferred_save;
    QCOMPARE(save.Timer3.interval(), 500);
    QTRY_COMPARE(store.model_saves, 1); // the one of start-up
    // After the start-up save the timer is off again, so one arming gives one save.
    QVERIFY(!save.Timer3.enabled());

    const int writes_before = store.writes;
    QElapsedTimer clock;
    clock.start();
    // Three arms 100 ms apart, all inside one interval, give one save and not three.
    for (int i = 0; i < 3; ++i) {
        save.arm();
        QTest::qWait(100);
    }
    QTRY_COMPARE(store.model_saves, 2);
    QVERIFY(clock.elapsed() >= 500);
    // Every key of a save goes out in one batch.
    QCOMPARE(store.writes - writes_before, 1); // every key in one write of the file
    // A further 700 ms without a save shows that nothing stayed armed.
    QTest::qWait(700);
    QCOMPARE(store.model_saves, 2);

    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));
    QVERIFY(choose_model(window, "QVX32K89JK")); // a model choice arms it too
    QVERIFY(save.Timer3.enabled());
    QTRY_COMPARE(store.model_saves, 3);
    QCOMPARE(saved(store, "DeviceProducts"), QStringLiteral("QVX32K89JK"));
}

void TestMainSettings::the_save_computes_the_application_range()
{
    WindowServices s;
    frmMain window(s.settings, s.prompter, s.dialogs);
    // An empty range and a zero AP_limit are both filled in by the save, not stored as they are.
    window.controls().set("txtISP_reange", 1, "Text", "");
    window.files().selection.selected_MCU.AP_limit = 0;
    window.files().deferred_save.Timer3_Timer();
    QCOMPARE(control_text(window, "txtISP_reange", 1), QStringLiteral("0FFF"));
    QCOMPARE(window.files().selection.selected_MCU.AP_limit, 0x3800);
}

// index picks a member of a control array; the tests pass -1 for a control outside one.
QVariant value(frmMain &window, const char *name, int index, const QString &property)
{
    return window.controls().get(QString::fromLatin1(name), index, property);
}

void TestMainSettings::every_key_is_saved_with_its_start_up_value()
{
    WindowServices s;
    frmMain window(s.settings, s.prompter, s.dialogs);
    QTRY_COMPARE(saved(s.settings, "DeviceProducts"), QStringLiteral("QVX32K84JK"));
    // The store holds list indices and True or False, not what the controls show: a stored pause
    // of 4 shows as 5, a watchdog pin address of 1 as P0.0 and a prescaler of 7 as 256.
    const QList<std::pair<const char *, const char *>> expected = {
        {"fillbyte", "00"},
        {"BeepYesNo", "True"},
        {"Dalay_ReDownLoad", "4"},
        {"Write_OK_Count", "0"},
        {"pin_for_485", "True"},
        {"pin_address_for_485", "0"},
        {"logic_of_control_485", "True"},
        {"pin_External_WDT", "True"},
        {"pin_address_External_WDT", "1"},
        {"WDT_Prescalar", "7"},
    };
    for (const auto &[key, text] : expected)
        QCOMPARE(saved(s.settings, key), QString::fromLatin1(text));
    // The lock key only has to be present; its packing is checked by the_security_lock_is_packed.
    QVERIFY(saved(s.settings, "安全锁") != QStringLiteral("<none>"));
    QCOMPARE(control_text(window, "comDalay_ReDownLoad"), QStringLiteral("5"));
    QCOMPARE(control_text(window, "comb_WDT"), QStringLiteral("P0.0"));
    QCOMPARE(control_text(window, "comWDT_Prescalar"), QStringLiteral("256"));
}

// The beep, the pause and the pins of the user's board are the user's: a change is saved
// with the next save and applied at the next start. The prescaler is saved but not restored.
void TestMainSettings::panel_settings_come_back_at_the_next_start()
{
    WindowServices s;
    {
        // The inner scope destroys this window before the second one reads the store.
        frmMain window(s.settings, s.prompter, s.dialogs);
        ControlAccess &c = window.controls();
        c.set("optBeepNo", -1, "Value", true);
        QVERIFY(window.files().deferred_save.Timer3.enabled()); // the beep choice arms the save
        c.set("comDalay_ReDownLoad", -1, "ListIndex", 7);
        c.set("opt_485_pin", 1, "Value", true);
        c.set("comb_485_pin", -1, "ListIndex", 8);
        c.set("opt_485_logic", 1, "Value", true);
        c.set("opt_External_WDT", 1, "Value", true);
        c.set("comb_External_WDT", -1, "ListIndex", 3);
        // The prescaler index 2 is saved, yet the next start shows 256 again.
        c.set("comWDT_Prescalar", -1, "ListIndex", 2);
        window.files().deferred_save.Timer3_Timer();
    }
    QCOMPARE(saved(s.settings, "BeepYesNo"), QStringLiteral("False"));
    QCOMPARE(saved(s.settings, "pin_address_for_485"), QStringLiteral("8"));
    QCOMPARE(saved(s.settings, "WDT_Prescalar"), QStringLiteral("2"));

    frmMain window(s.settings, s.prompter, s.dialogs);
    QCOMPARE(value(window, "optBeepNo", -1, "Value"), QVariant(true));
    // ListIndex 7 comes back showing 2, since the pause list's text is not its index.
    QCOMPARE(control_text(window, "comDalay_ReDownLoad"), QStringLiteral("2"));
    QCOMPARE(value(window, "opt_485_pin", 1, "Value"), QVariant(true));
    QCOMPARE(control_text(window, "comb_485_pin"), QStringLiteral("P3.0"));
    QCOMPARE(value(window, "opt_485_logic", 1, "Value"), QVariant(true));
    QCOMPARE(value(window, "opt_External_WDT", 1, "Value"), QVariant(true));
    QCOMPARE(control_text(window, "comb_External_WDT"), QStringLiteral("P1.3"));
    QCOMPARE(control_text(window, "comWDT_Prescalar"), QStringLiteral("256"));
}

void TestMainSettings::stored_values_that_do_not_fit_data()
{
    QTest::addColumn<QString>("key");
    QTest::addColumn<QString>("stored");
    QTest::addColumn<QString>("control");
    QTest::addColumn<int>("index");
    QTest::addColumn<QString>("property");
    QTest::addColumn<QVariant>("expected");

    // Each row reads as tag, key, stored text, control, array index, property and expected value.
    auto row = [](const char *tag, const char *key, const char *stored, const char *control,
                  int index, const char *property, QVariant expected) {
        QTest::newRow(tag) << QString::fromUtf8(key) << QString::fromLatin1(stored)
                           << QString::fromLatin1(control) << index
                           << QString::fromLatin1(property) << expected;
    };
    // Only the exact text True means yes; "true" and "1" both select the no button.
    row("beep in lower case is no", "BeepYesNo", "true", "optBeepNo", -1, "Value", true);
    row("beep: anything but True is no", "BeepYesNo", "1", "optBeepNo", -1, "Value", true);
    // A pause outside the list or not a number falls back to the shown 5.
    row("pause past the list", "Dalay_ReDownLoad", "9", "comDalay_ReDownLoad", -1, "Text", "5");
    row("pause not a number", "Dalay_ReDownLoad", "x", "comDalay_ReDownLoad", -1, "Text", "5");
    // A pin stored as 0 or as FALSE in any case picks button 1, while a text that is no Boolean
    // leaves button 0 chosen.
    row("pin as a number", "pin_for_485", "0", "opt_485_pin", 1, "Value", true);
    row("pin as a word in any case", "pin_for_485", "FALSE", "opt_485_pin", 1, "Value", true);
    row("pin: no Boolean keeps the button", "pin_for_485", "maybe", "opt_485_pin", 0, "Value",
        true);
    // An address past the list falls back to P1.0.
    row("pin address past the list", "pin_address_for_485", "15", "comb_485_pin", -1, "Text",
        "P1.0");
    row("watchdog pin address", "pin_address_External_WDT", "14", "comb_External_WDT", -1,
        "Text", "P3.7");
}

void TestMainSettings::stored_values_that_do_not_fit()
{
    QFETCH(QString, key);
    QFETCH(QString, stored);
    QFETCH(QString, control);
    QFETCH(int, index);
    QFETCH(QString, property);
    QFETCH(QVariant, expected);
    WindowServices s;
    s.settings.SaveSetting("Settings", key, stored);
    frmMain window(s.settings, s.prompter, s.dialogs);
    // Compared as strings, so an expected Boolean true matches a property reading "true".
    QCOMPARE(window.controls().get(control, index, property).toString(), expected.toString());
}

// Each of the three option groups counts when its first button is chosen: 4, 2 and 1.
void TestMainSettings::the_security_lock_is_packed()
{
    WindowServices s;
    frmMain window(s.settings, s.prompter, s.dialogs);
    ControlAccess &c = window.controls();
    // Only Option1 has its first button chosen, so the lock is 2; after the next two lines all
    // three first buttons give 4 + 2 + 1 = 7.
    c.set("Option0", 1, "Value", true);
    c.set("Option1", 0, "Value", true);
    c.set("Option2", 1, "Value", true);
    window.files().main_settings.save_settings();
    QCOMPARE(saved(s.settings, "安全锁"), QStringLiteral("2"));
    c.set("Option0", 0, "Value", true);
    c.set("Option2", 0, "Value", true);
    window.files().main_settings.save_settings();
    QCOMPARE(saved(s.settings, "安全锁"), QStringLiteral("7"));
}

void TestMainSettings::a_prescaler_choice_arms_nothing()
{
    WindowServices s;
    frmMain window(s.settings, s.prompter, s.dialogs);
    DeferredSave &save = window.files().deferred_save;
    // Waits out the start-up save, so an armed timer afterwards can only come from the change.
    QTRY_VERIFY(!save.Timer3.enabled());
    window.controls().set("comWDT_Prescalar", -1, "ListIndex", 3);
    QVERIFY(!save.Timer3.enabled());
    // The store still holds the start-up value 7.
    QCOMPARE(saved(s.settings, "WDT_Prescalar"), QStringLiteral("7"));
}

// A port typed or picked, and a pause left, reach the store without any other change.
void TestMainSettings::the_port_and_the_pause_arm_the_save()
{
    WindowServices s;
    frmMain window(s.settings, s.prompter, s.dialogs);
    DeferredSave &save = window.files().deferred_save;
    QTRY_VERIFY(!save.Timer3.enabled());
    window.controls().set("combCommPort", -1, "Text", "/dev/ttyUSB3");
    // Setting the port text arms the save at once.
    QVERIFY(save.Timer3.enabled());
    QTRY_COMPARE(saved(s.settings, "COM_port"), QStringLiteral("/dev/ttyUSB3"));

    auto *pause = window.findChild<QComboBox *>("comDalay_ReDownLoad");
    pause->setCurrentIndex(8);
    // A new index alone leaves the pause unsaved; only losing the focus arms the save.
    QVERIFY(!save.Timer3.enabled());
    QFocusEvent left(QEvent::FocusOut);
    QCoreApplication::sendEvent(pause, &left);
    QVERIFY(save.Timer3.enabled());
    QTRY_COMPARE(saved(s.settings, "Dalay_ReDownLoad"), QStringLiteral("8"));
}

// A port chosen just before a quick second close request: the window goes before the save's
// half second is over, and the save it had armed runs as the window goes.
void TestMainSettings::a_due_save_is_not_lost_when_the_window_goes()
{
    WindowServices s;
    frmMain window(s.settings, s.prompter, s.dialogs);
    DeferredSave &save = window.files().deferred_save;
    QTRY_VERIFY(!save.Timer3.enabled());
    window.controls().set("combCommPort", -1, "Text", "/dev/ttyUSB3");
    QVERIFY(save.Timer3.enabled());
    QVERIFY(!window.close()); // the first request is refused
    QVERIFY(window.close());  // the second one unloads at once
    // The save armed by the port change has run during the unload, and the timer is off.
    QCOMPARE(saved(s.settings, "COM_port"), QStringLiteral("/dev/ttyUSB3"));
    QVERIFY(!save.Timer3.enabled());
}

void TestMainSettings::a_list_with_the_focus_arms_nothing_as_the_window_goes_data()
{
    QTest::addColumn<QString>("list");
    QTest::addColumn<int>("page"); // the lower strip's tab that shows it
    QTest::newRow("the port") << "combCommPort" << 0;
    QTest::newRow("the Re-Download pause") << "comDalay_ReDownLoad" << 0;
    QTest::newRow("a user-code list") << "cobUserCodeParity" << 1;
    QTest::newRow("an ISP-DEMO list") << "cob_DEMO_DownLoad_Baud" << 5;
}

// The shown window destroyed while a list that arms the save on losing the focus has it: the
// focus leaves the list as the window goes, after the save it would arm has gone.
void TestMainSettings::a_list_with_the_focus_arms_nothing_as_the_window_goes()
{
    QFETCH(QString, list);
    QFETCH(int, page);
    // ShownWindow holds a shown frmMain, so the list can really take the focus.
    auto w = std::make_unique<ShownWindow>();
    QVERIFY(w->show());
    // The list's tab is brought up first, since a widget on a hidden page cannot take the focus.
    w->window.TabStrip1()->setCurrentIndex(page);
    QWidget *box = w->window.controls().control(list);
    box->setFocus();
    QTRY_VERIFY(box->hasFocus());
    // Nothing is checked after this: the test passes if destroying the window with a focused list
    // completes.
    w.reset();
}

// QTEST_MAIN creates a QApplication, which the widgets need.
QTEST_MAIN(TestMainSettings)
#include "test_main_settings.moc"
