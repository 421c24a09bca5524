#include "support/window_driver.h"
#include "support/window_services.h"

#include <QtTest>

namespace {

// Counts the saves of the model key, to see how many saves ran.
class CountingStore : public IniSettingsStore {
public:
    using IniSettingsStore::IniSettingsStore;
    int model_saves = 0;
    bool SaveSetting(const QString &section, const QString &key, const QString &value) override
    {
        if (key == QLatin1String("DeviceProducts"))
            ++model_saves;
        return IniSettingsStore::SaveSetting(section, key, value);
    }
};

QString saved(const SettingsStore &store, const char *key)
{
    return store.GetSetting("Settings", QString::fromLatin1(key), "<none>");
}

} // namespace

class TestMainSettings : public QObject {
    Q_OBJECT
private slots:
    void start_up_with_an_empty_store();
    void start_up_restores_the_saved_model_and_port_data();
    void start_up_restores_the_saved_model_and_port();
    void a_series_node_saves_the_default_model();
    void changes_within_half_a_second_give_one_save();
    void the_save_computes_the_application_range();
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
    QTest::newRow("a model the tree lacks") << "QVX46G773" << "QVX32K84JK" << "0FFF";
    QTest::newRow("a series: nothing applied") << "Family49K9789" << "" << "";
}

void TestMainSettings::start_up_restores_the_saved_model_and_port()
{
    QFETCH(QString, stored);
    QFETCH(QString, applied);
    QFETCH(QString, range_end);
    WindowServices s;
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

// The save stores a model, never a series: the tree's selection moves to the default model
// without applying it.
void TestMainSettings::a_series_node_saves_the_default_model()
{
    WindowServices s;
    frmMain window(s.settings, s.prompter, s.dialogs);
    QVERIFY(choose_model(window, "QVX32K88JT+"));
    QTreeWidget *tree = window.files().tree.TreeViewDevice();
    tree->setCurrentItem(tree->topLevelItem(2));
    window.files().deferred_save.Timer3_Timer();
    QCOMPARE(saved(s.settings, "DeviceProducts"), QStringLiteral("QVX32K84JK"));
    QCOMPARE(window.files().tree.selected_key(), QStringLiteral("QVX32K84JK"));
    QCOMPARE(control_text(window, "txtDevice"), QStringLiteral("QVX32K88JT+"));
}

void TestMainSettings::changes_within_half_a_second_give_one_save()
{
    QTemporaryDir folder;
    CountingStore store(folder.path());
    RecordingPrompter prompter;
    ScriptedFileDialogs dialogs;
    frmMain window(store, prompter, dialogs);
    DeferredSave &save = window.files().deferred_save;
    QCOMPARE(save.Timer3.interval(), 500);
    QTRY_COMPARE(store.model_saves, 1); // the one of start-up
    QVERIFY(!save.Timer3.enabled());

    QElapsedTimer clock;
    clock.start();
    for (int i = 0; i < 3; ++i) {
        save.arm();
        QTest::qWait(100);
    }
    QTRY_COMPARE(store.model_saves, 2);
    QVERIFY(clock.elapsed() >= 500);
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
    window.controls().set("txtISP_reange", 1, "Text", "");
    window.files().selection.selected_MCU.AP_limit = 0;
    window.files().deferred_save.Timer3_Timer();
    QCOMPARE(control_text(window, "txtISP_reange", 1), QStringLiteral("0FFF"));
    QCOMPARE(window.files().selection.selected_MCU.AP_limit, 0x3800);
}

QTEST_MAIN(TestMainSettings)
#include "test_main_settings.moc"
