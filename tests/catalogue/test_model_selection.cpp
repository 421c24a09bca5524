/*
 * Checks how choosing a model from the catalogue changes the window: the application range shown
 * in txtISP_reange, the lower tab captions, the data-file controls, the debug-monitor switch and
 * the hooks run afterwards. Each case builds a FilesFixture, picks a model through choose(), and
 * reads back the fake controls, tabs and selection record. count_hooks swaps the selection's four
 * hooks for counters, so a case can tell how often each one ran. The failure case first picks a
 * valid model, then proves that an unknown name leaves that whole state as it was.
 */
#include "support/files_fixture.h"

#include <QtTest>

namespace {

// Names as the fake controls store them. Names starting with tex or opt are control arrays whose
// index follows the last underscore; the rest are single controls.
const QStringList data_file_controls = {
    "comLoadDataFile",         "txtDataFileStart",        "txtDataFileCheckSum",
    "cheClearDataBuffer",      "cheData_Auto_Increase",   "texData_Auto_Increase_0",
    "texData_Auto_Increase_1", "texData_Auto_Increase_2", "texData_Auto_Increase_3",
    "optData_Auto_Increase_0", "optData_Auto_Increase_1", "optData_Auto_Increase_2"};

// The Enabled state of the twelve data-file controls: "" when all agree on it, else "mixed".
QString data_file_controls_enabled(const FakeControls &controls)
{
    // A set keeps only distinct Enabled values, so its size tells agreement directly: one value
    // means all twelve agree, two means they differ.
    QSet<bool> states;
    for (const QString &name : data_file_controls) {
        const int cut = name.lastIndexOf('_');
        const bool indexed = name.startsWith("tex") || name.startsWith("opt");
        // For example, "texData_Auto_Increase_2" is read as control "texData_Auto_Increase" with
        // index 2, while "cheClearDataBuffer" is read with index -1.
        states << controls.get(indexed ? name.left(cut) : name, indexed ? name.mid(cut + 1).toInt() : -1,
                               "Enabled").toBool();
    }
    if (states.size() != 1)
        return "mixed";
    // When the controls agree, the single value in the set gives "enabled" or "disabled".
    return *states.begin() ? "enabled" : "disabled";
}

// The hooks count how often they ran.
struct HookCounts {
    // Each field counts one hook and starts at zero, so a fresh instance per case holds only that
    // case's calls.
    int debug_list = 0, lab_lock = 0, option_panel = 0, deferred_save = 0;
};

// The lambdas capture counts by reference, so counts must outlive every call that can fire a hook
// on this selection.
void count_hooks(ModelSelection &selection, HookCounts &counts)
{
    selection.hooks.init_debug_SFR_list = [&counts] { ++counts.debug_list; };
    selection.hooks.clear_LabLock = [&counts] { ++counts.lab_lock; };
    selection.hooks.arrange_option_panel = [&counts] { ++counts.option_panel; };
    selection.hooks.arm_deferred_save = [&counts] { ++counts.deferred_save; };
}

} // namespace

class TestModelSelection : public QObject {
    Q_OBJECT
private slots:
    void application_range_data();
    void application_range();
    void family_effects_data();
    void family_effects();
    void family_1_to_6_after_family_0_gets_the_tabs_back();
    void data_serial_numbers_ticked_keep_the_data_controls_disabled();
    void failed_selection_changes_nothing();
};

// The shown end is AP_limit minus one only in some rows (0x10000 gives FFFF, and 0xF400 with the
// range flag gives F3FF). The other rows show an end of their own: 0xF400 without the flag shows
// 4FFF, and family 6 with AP_limit 0 shows 1FFF.
void TestModelSelection::application_range_data()
{
    QTest::addColumn<QString>("model");
    QTest::addColumn<int>("AP_limit");
    QTest::addColumn<QString>("end_shown");
    QTest::newRow("family 2, 2 KB boundary") << "QVX32K88JT+" << 0xF400 << "4FFF";
    QTest::newRow("family 2, 1 KB boundary") << "QVX32K84JK" << 0x3800 << "0FFF";
    QTest::newRow("family 2, range flag, 2 KB boundary") << "QVX32WN54JT+" << 0xF400 << "F3FF";
    QTest::newRow("family 1, range flag") << "QVX32WN845HT" << 0xFC00 << "FBFF";
    QTest::newRow("family 0") << "QVX32K845JT" << 0x10000 << "FFFF";
    QTest::newRow("family 3") << "QVX49K9789" << 0x1400 << "07FF";
    QTest::newRow("family 4") << "QVX49K8147" << 0x3000 << "27FF";
    QTest::newRow("family 6") << "QVX46G773" << 0 << "1FFF";
}

// The range shows at the selection itself, and the deferred save computes the same again.
void TestModelSelection::application_range()
{
    QFETCH(QString, model);
    QFETCH(int, AP_limit);
    QFETCH(QString, end_shown);
    FilesFixture f;
    QVERIFY(f.choose(model));
    QCOMPARE(f.selection.selected_MCU.AP_limit, AP_limit);
    QCOMPARE(f.controls.get("txtISP_reange", 0, "Text").toString(), QStringLiteral("0000"));
    QCOMPARE(f.controls.get("txtISP_reange", 1, "Text").toString(), end_shown);
    // Running show_ISP_range a second time must leave both AP_limit and the shown end unchanged,
    // so the value is not shifted by a repeated pass.
    f.selection.show_ISP_range();
    QCOMPARE(f.selection.selected_MCU.AP_limit, AP_limit);
    QCOMPARE(f.controls.get("txtISP_reange", 1, "Text").toString(), end_shown);
}

// Only the family-0 row expects "_no_" on both TabStrip1 tabs and no Debug_COM caption. Only the
// family-4 data-flash row expects enabled data controls and two debug-list builds.
void TestModelSelection::family_effects_data()
{
    QTest::addColumn<QString>("model");
    QTest::addColumn<QString>("tab_caption"); // of "ISP DEMO" and "TJXZ"
    QTest::addColumn<QString>("data_controls");
    QTest::addColumn<int>("debug_lists");
    QTest::addColumn<int>("lower_tab_refreshes");
    QTest::addColumn<bool>("softice");
    QTest::newRow("family 0") << "QVX32K845JT" << "_no_" << "disabled" << 0 << 1 << true;
    QTest::newRow("family 1") << "QVX32WN89HT" << "ISP DEMO" << "disabled" << 1 << 0 << false;
    QTest::newRow("family 2") << "QVX32K84JK" << "ISP DEMO" << "disabled" << 1 << 0 << false;
    QTest::newRow("family 3") << "QVX49K9789" << "ISP DEMO" << "disabled" << 1 << 0 << false;
    QTest::newRow("family 4 in the tree") << "QVX49K8149" << "ISP DEMO" << "disabled" << 1 << 1
                                          << false;
    QTest::newRow("family 4 with data flash") << "QVX49K8191HT" << "ISP DEMO" << "enabled" << 2
                                              << 0 << false;
    QTest::newRow("family 4 series row") << "49K/WN81xx Series" << "ISP DEMO" << "disabled" << 1
                                         << 1 << false;
    QTest::newRow("family 6") << "QVX46G757O9" << "ISP DEMO" << "disabled" << 1 << 0 << false;
}

void TestModelSelection::family_effects()
{
    QFETCH(QString, model);
    QFETCH(QString, tab_caption);
    QFETCH(QString, data_controls);
    QFETCH(int, debug_lists);
    QFETCH(int, lower_tab_refreshes);
    QFETCH(bool, softice);
    FilesFixture f;
    HookCounts counts;
    count_hooks(f.selection, counts);
    // Ticked before the choice, so the unticked value checked after it proves the selection clears
    // the box.
    f.controls.set("cheData_Auto_Increase", -1, "Value", 1);

    QVERIFY(f.choose(model));
    QCOMPARE(f.selection.selected_MCU.name, model);
    QCOMPARE(f.tabs.caption("TabStrip1", "ISP DEMO"), tab_caption);
    QCOMPARE(f.tabs.caption("TabStrip1", "TJXZ"),
             tab_caption == "_no_" ? tab_caption : QStringLiteral("脱机下载"));
    QCOMPARE(f.tabs.caption("TabStrip2", "Debug_COM"),
             tab_caption == "_no_" ? QString() : QStringLiteral("串口调试助手"));
    QCOMPARE(f.controls.get("cheData_Auto_Increase", -1, "Value").toInt(), 0); // unticked
    QCOMPARE(data_file_controls_enabled(f.controls), data_controls);
    // has_data_flash_area must agree with the data controls being enabled, in every row.
    QCOMPARE(f.selection.has_data_flash_area(), data_controls == "enabled");
    QCOMPARE(f.named.debug_monitor_download_enabled, softice);
    QCOMPARE(counts.debug_list, debug_lists);
    QCOMPARE(f.tabs.TabStrip1_clicks, lower_tab_refreshes);
    // These three hooks run exactly once per successful selection, whatever the family.
    QCOMPARE(counts.lab_lock, 1);
    QCOMPARE(counts.deferred_save, 1);
    QCOMPARE(counts.option_panel, 1);
}

// A family-0 model hides the TJXZ tab; choosing a model of another family afterwards must restore
// both captions.
void TestModelSelection::family_1_to_6_after_family_0_gets_the_tabs_back()
{
    FilesFixture f;
    QVERIFY(f.choose("QVX32K83JT"));
    QCOMPARE(f.tabs.caption("TabStrip1", "TJXZ"), QStringLiteral("_no_"));
    QVERIFY(f.choose("QVX32WN83JT+"));
    QCOMPARE(f.tabs.caption("TabStrip1", "ISP DEMO"), QStringLiteral("ISP DEMO"));
    QCOMPARE(f.tabs.caption("TabStrip1", "TJXZ"), QStringLiteral("脱机下载"));
}

// With the serial-number box ticked, passing true still leaves the twelve controls disabled.
// Passing false disables them too, whatever the box says.
void TestModelSelection::data_serial_numbers_ticked_keep_the_data_controls_disabled()
{
    FilesFixture f;
    QVERIFY(f.choose("QVX49K8145"));
    QCOMPARE(data_file_controls_enabled(f.controls), QStringLiteral("enabled"));
    f.controls.set("cheData_Auto_Increase", -1, "Value", 1);
    f.selection.enable_data_file_controls(true);
    QCOMPARE(data_file_controls_enabled(f.controls), QStringLiteral("disabled"));
    f.controls.set("cheData_Auto_Increase", -1, "Value", 0);
    f.selection.enable_data_file_controls(false);
    QCOMPARE(data_file_controls_enabled(f.controls), QStringLiteral("disabled"));
}

// A name the catalogue lacks is reported; the model that stays selected keeps its record
// (range flag included), the page size and the window as they were, and nothing is armed.
void TestModelSelection::failed_selection_changes_nothing()
{
    FilesFixture f;
    QVERIFY(f.choose("QVX32K845JT+")); // family 2, range flag set
    // A copy taken before the failed attempt, so later comparisons can detect any change to the
    // record.
    const MCU_info before = f.selection.selected_MCU;
    const qint16 page_size = f.catalogue.page_size();
    const auto captions = f.tabs.captions;
    HookCounts counts;
    count_hooks(f.selection, counts);

    // The device name is read from txtDevice, so typing a name the catalogue lacks is enough to
    // make apply_MCU_selection fail.
    f.controls.set("txtDevice", -1, "Text", "QVX99X1");
    // On failure the selection returns an empty string instead of a model name.
    QCOMPARE(f.selection.apply_MCU_selection(), QString());
    QCOMPARE(f.prompter.texts(), QStringList(QStringLiteral("找不到 MCU: QVX99X1")));
    QCOMPARE(f.selection.selected_MCU.name, before.name);
    QVERIFY(f.selection.selected_MCU.range_flag);
    QCOMPARE(f.selection.selected_MCU.AP_limit, before.AP_limit);
    QCOMPARE(f.catalogue.page_size(), page_size);
    QCOMPARE(f.tabs.captions, captions);
    QCOMPARE(f.controls.get("txtISP_reange", 1, "Text").toString(), QStringLiteral("F7FF"));
    // A sum of zero shows that none of the four hooks ran.
    QCOMPARE(counts.deferred_save + counts.option_panel + counts.lab_lock + counts.debug_list, 0);
}

QTEST_GUILESS_MAIN(TestModelSelection)
#include "test_model_selection.moc"
