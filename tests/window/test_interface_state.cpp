/*
 * Checks which watched controls frmMain enables in each interface state, for a model with a data
 * flash and one without. Each row types a model into txtDevice and applies it, then sets a first
 * state and then the state under test, so the result reflects a transition such as running back to
 * locked. Values outside 0 to 3 must leave the enabling of the earlier state in place. Enabling is
 * read from Qt::WA_ForceDisabled, the control's own disabled flag, so a control under a disabled
 * parent still counts as enabled.
 */
#include "support/window_services.h"
#include "window/files_area.h"
#include "window/frm_main.h"

#include <QtTest>

namespace {

// Controls of the window that the interface state governs: the model and program-file
// controls, the data-file controls, an option button, the commands and Stop.
const QStringList watched = {
    "txtDevice",       "txtAP_FileStart",  "txtFileCheckSum", "cheClearAP_Buffer",
    "comLoadFile",     "Command3",         "comStoreFile",    "cheClearDataBuffer",
    "comLoadDataFile", "txtDataFileStart", "Option0_0",       "comDownload_0",
    "comDownload_1",   "comReadChipLock",  "comStop_Download", "combCommPort",
    "cobBaudMax",      "comClear_OK_Count",
};

// Watched controls that are not explicitly disabled, sorted so the comparison ignores order; a
// missing name aborts the run with qFatal instead of silently shrinking the list.
QStringList enabled_controls(frmMain &window)
{
    QStringList enabled;
    for (const QString &name : watched) {
        QWidget *control = window.controls().control(name);
        if (!control)
            qFatal("no control %s", qPrintable(name));
        if (!control->testAttribute(Qt::WA_ForceDisabled))
            enabled << name;
    }
    enabled.sort();
    return enabled;
}

// Takes the list by value, leaving the caller's list untouched; removeAll drops every copy of each
// name.
QStringList without(QStringList list, const QStringList &names)
{
    for (const QString &name : names)
        list.removeAll(name);
    return list;
}

const QString no_data_flash = QStringLiteral("QVX32K84JK");
const QString data_flash = QStringLiteral("QVX49K8191HT");

} // namespace

class TestInterfaceState : public QObject {
    Q_OBJECT
private slots:
    void enabling_per_state_data();
    void enabling_per_state();
};

void TestInterfaceState::enabling_per_state_data()
{
    QTest::addColumn<QString>("model");
    QTest::addColumn<int>("before"); // the state set first
    QTest::addColumn<int>("state");
    QTest::addColumn<QStringList>("enabled");

    const QStringList data_file = {"cheClearDataBuffer", "comLoadDataFile", "txtDataFileStart"};
    // Idle enables every watched control except Stop and the three data-file controls.
    const QStringList idle = without(watched, QStringList{"comStop_Download"} + data_file);
    const QStringList only_stop = {"comStop_Download"};
    // Locked keeps the download, read-lock, port, baud and counter-clear controls, without the
    // model, file or option controls.
    const QStringList batch = {"comDownload_0",   "comDownload_1",  "comReadChipLock",
                               "combCommPort",    "cobBaudMax",     "comClear_OK_Count"};

    QTest::newRow("idle: no data file without a data flash")
            << no_data_flash << 1 << 0 << idle;
    QTest::newRow("idle: the data file for a data flash")
            << data_flash << 1 << 0 << idle + data_file;
    QTest::newRow("running: only Stop") << no_data_flash << 0 << 1 << only_stop;
    QTest::newRow("running: no data file whatever the model") << data_flash << 0 << 1 << only_stop;
    QTest::newRow("locked: what a batch needs") << data_flash << 0 << 2 << batch;
    QTest::newRow("running while locked: only Stop") << data_flash << 2 << 3 << only_stop;
    QTest::newRow("locked again after running") << no_data_flash << 3 << 2 << batch;
    QTest::newRow("outside 0 to 3 changes nothing (running)")
            << data_flash << 1 << 4 << only_stop;
    QTest::newRow("outside 0 to 3 changes nothing (idle)") << data_flash << 0 << -1
                                                           << idle + data_file;
}

void TestInterfaceState::enabling_per_state()
{
    QFETCH(QString, model);
    QFETCH(int, before);
    QFETCH(int, state);
    QFETCH(QStringList, enabled);
    WindowServices services;
    frmMain window(services.settings, services.prompter, services.dialogs);
    window.controls().set("txtDevice", -1, "Text", model);
    // The applied model must be the typed one before any state is set.
    QCOMPARE(window.files().selection.apply_MCU_selection(), model);

    // Two calls make the outcome depend on the transition, not only on the target state.
    window.set_ui_state(UiState(before));
    window.set_ui_state(UiState(state));
    // Even for values outside 0 to 3, UI_state reads back the value set, though the enabling stays
    // as it was.
    QCOMPARE(window.UI_state, UiState(state));
    enabled.sort();
    QCOMPARE(enabled_controls(window), enabled);
}

QTEST_MAIN(TestInterfaceState)
#include "test_interface_state.moc"
