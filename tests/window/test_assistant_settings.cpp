/*
 * Tests how the assistant's settings pass through the settings store. It covers the defaults on an
 * empty store, a full save by one window read back by a fresh window, stored values that match no
 * list entry, and the starting width of Frame24. Every window is built on one WindowServices whose
 * settings object outlives it, so a later frmMain reads what an earlier one wrote. The helpers
 * reach controls through the window's registry by name, index (-1 for a plain control) and
 * property name.
 */
#include "settings/debug_settings.h"
#include "support/window_services.h"
#include "window/files_area.h"
#include "window/frm_main.h"
#include "window/serial_assistant.h"

#include <QtTest>

// The assistant's settings through the store: what one window saves, a fresh window shows.

namespace {

QVariant get(frmMain &window, const QString &name, int index, const char *property)
{
    return window.controls().get(name, index, QString::fromLatin1(property));
}

void set(frmMain &window, const QString &name, int index, const char *property,
         const QVariant &value)
{
    window.controls().set(name, index, QString::fromLatin1(property), value);
}

QString stored(WindowServices &services, const QString &key)
{
    // "(none)" comes back only for a key never written, so it tells a missing key apart from an
    // empty value.
    return services.settings.GetSetting("Settings", key, QStringLiteral("(none)"));
}

} // namespace

class TestAssistantSettings : public QObject {
    Q_OBJECT
private slots:
    void an_empty_store_gives_the_defaults();
    void round_trip_through_a_fresh_window();
    void a_stored_value_that_does_not_fit_leaves_the_control();
    void Frame24_Width_at_start_up_data();
    void Frame24_Width_at_start_up();
};

void TestAssistantSettings::an_empty_store_gives_the_defaults()
{
    WindowServices services;
    frmMain window(services.settings, services.prompter, services.dialogs);
    QCOMPARE(get(window, "com_Debug_Baud", -1, "Text").toString(), QStringLiteral("115200"));
    QCOMPARE(get(window, "com_Debug_DataBits", -1, "Text").toString(), QStringLiteral("8"));
    QCOMPARE(get(window, "com_Debug_ParityCheck", -1, "Text").toString(), QStringLiteral("None"));
    QCOMPARE(get(window, "com_Debug_StopBits", -1, "Text").toString(), QStringLiteral("1"));
    QCOMPARE(get(window, "texSendCycle", -1, "Text").toString(), QStringLiteral("1000"));
    QCOMPARE(get(window, "texSpreadSendCycle", -1, "Text").toString(), QStringLiteral("1000"));
    QCOMPARE(get(window, "texSend", -1, "Text").toString(), default_send_text());
    for (int row = 0; row < 25; ++row) {
        QCOMPARE(get(window, "texSpreadSend", row, "Text").toString(), QString());
        QCOMPARE(get(window, "cheSpreadHex", row, "Value").toInt(), 0);
    }
    // On an empty store Frame24_Width starts at 2000.
    QCOMPARE(window.assistant().Frame24_Width, 2000);
}

void TestAssistantSettings::round_trip_through_a_fresh_window()
{
    WindowServices services;
    {
        frmMain window(services.settings, services.prompter, services.dialogs);
        set(window, "com_Debug_COM", -1, "Text", QStringLiteral("/dev/ttyUSB7"));
        set(window, "com_Debug_Baud", -1, "ListIndex", 10);
        set(window, "com_Debug_DataBits", -1, "ListIndex", 1);
        set(window, "com_Debug_ParityCheck", -1, "ListIndex", 0);
        set(window, "com_Debug_StopBits", -1, "ListIndex", 1);
        set(window, "che_AutoOpenPort", -1, "Value", 1);
        set(window, "optHexSend", 0, "Value", true);
        set(window, "texSendCycle", -1, "Text", QStringLiteral("250"));
        set(window, "texSend", -1, "Text", QStringLiteral(" two\r\nlines "));
        set(window, "texSpreadSendCycle", -1, "Text", QStringLiteral("75"));
        for (int row = 0; row < 25; ++row)
            set(window, "texSpreadSend", row, "Text", QStringLiteral(" row %1 ").arg(row));
        set(window, "cheSpreadHex", 7, "Value", 1);
        // A change arms the deferred save; its tick writes every key.
        QVERIFY(window.files().deferred_save.Timer3.enabled());
        // The deferred save's tick is called directly, so the test does not wait for the timer.
        window.files().deferred_save.Timer3_Timer();
    }
    // All 61 keys must be written, even those for controls left untouched, such as cheSpreadHex_8
    // stored as "0".
    QCOMPARE(debug_setting_keys().size(), 61);
    for (const DebugSettingKey &key : debug_setting_keys())
        QVERIFY2(stored(services, key.key) != QLatin1String("(none)"), qPrintable(key.key));
    QCOMPARE(stored(services, "DebugCOM"), QStringLiteral("/dev/ttyUSB7"));
    QCOMPARE(stored(services, "DebugBaud"), QStringLiteral("10"));
    QCOMPARE(stored(services, "DebugAutoOpenPort"), QStringLiteral("1"));
    // Each option button element gets its own key, stored as True or False.
    QCOMPARE(stored(services, "optHexSend_0"), QStringLiteral("True"));
    QCOMPARE(stored(services, "optHexSend_1"), QStringLiteral("False"));
    QCOMPARE(stored(services, "cheSpreadHex_7"), QStringLiteral("1"));
    QCOMPARE(stored(services, "cheSpreadHex_8"), QStringLiteral("0"));
    QCOMPARE(stored(services, "texSpreadSend_24"), QStringLiteral(" row 24 "));

    frmMain fresh(services.settings, services.prompter, services.dialogs);
    QCOMPARE(get(fresh, "com_Debug_COM", -1, "Text").toString(), QStringLiteral("/dev/ttyUSB7"));
    QCOMPARE(get(fresh, "com_Debug_Baud", -1, "Text").toString(), QStringLiteral("9600"));
    QCOMPARE(get(fresh, "com_Debug_DataBits", -1, "Text").toString(), QStringLiteral("7"));
    QCOMPARE(get(fresh, "com_Debug_ParityCheck", -1, "Text").toString(), QStringLiteral("Even"));
    QCOMPARE(get(fresh, "com_Debug_StopBits", -1, "Text").toString(), QStringLiteral("2"));
    QCOMPARE(get(fresh, "texSendCycle", -1, "Text").toString(), QStringLiteral("250"));
    // Restoring the period texts also sets the two timers' intervals: 250 and 75 ms.
    QCOMPARE(fresh.assistant().TimerDebugAutoSend.interval(), 250);
    QCOMPARE(fresh.assistant().TimerSpreadAutoSend.interval(), 75);
    QCOMPARE(get(fresh, "texSend", -1, "Text").toString(), QStringLiteral(" two\r\nlines "));
    for (int row = 0; row < 25; ++row) {
        QCOMPARE(get(fresh, "texSpreadSend", row, "Text").toString(),
                 QStringLiteral(" row %1 ").arg(row));
        QCOMPARE(get(fresh, "cheSpreadHex", row, "Value").toInt(), row == 7 ? 1 : 0);
    }
    // Saved, never restored.
    QCOMPARE(get(fresh, "che_AutoOpenPort", -1, "Value").toInt(), 0);
    // Element 0 was stored True, yet element 1 is chosen in the fresh window, so the stored option
    // state is not applied.
    QVERIFY(get(fresh, "optHexSend", 1, "Value").toBool());
}

void TestAssistantSettings::a_stored_value_that_does_not_fit_leaves_the_control()
{
    WindowServices services;
    // "20" is past the end of the baud list and "x" is not a number. Neither one selects an entry.
    services.settings.SaveSetting("Settings", "DebugBaud", "20");
    services.settings.SaveSetting("Settings", "DebugDataBits", "x");
    services.settings.SaveSetting("Settings", "DebugAutoOpenPort", "1");
    frmMain window(services.settings, services.prompter, services.dialogs);
    // No entry is selected: ListIndex reads -1 and Text reads empty.
    QCOMPARE(get(window, "com_Debug_Baud", -1, "ListIndex").toInt(), -1);
    QCOMPARE(get(window, "com_Debug_Baud", -1, "Text").toString(), QString());
    QCOMPARE(get(window, "com_Debug_DataBits", -1, "ListIndex").toInt(), -1);
    QCOMPARE(get(window, "che_AutoOpenPort", -1, "Value").toInt(), 0);
}

void TestAssistantSettings::Frame24_Width_at_start_up_data()
{
    QTest::addColumn<QString>("stored");
    QTest::addColumn<int>("width");
    // Stored widths below 300 start at 300.
    QTest::newRow("100 starts at 300") << "100" << 300;
    QTest::newRow("2500") << "2500" << 2500;
    // The page as wide as it starts, before the window takes its size: 387 pixels.
    QTest::newRow("wider than the page") << "30000" << 387 * 15 - 100;
}

void TestAssistantSettings::Frame24_Width_at_start_up()
{
    QFETCH(QString, stored);
    QFETCH(int, width);
    WindowServices services;
    // The width is written before the window is built, because the window reads it at
    // construction.
    services.settings.SaveSetting("Settings", "Frame24_Width", stored);
    frmMain window(services.settings, services.prompter, services.dialogs);
    QCOMPARE(window.assistant().Frame24_Width, width);
}

QTEST_MAIN(TestAssistantSettings)
#include "test_assistant_settings.moc"
