#include "settings/main_setting_keys.h"
#include "support/window_control_names.h"
#include "support/window_services.h"
#include "window/frm_main.h"
#include "window/options_area.h"

#include <QTabBar>
#include <QtTest>

namespace {

QString object_name(const QString &name, int index)
{
    return index == -1 ? name : name + QLatin1Char('_') + QString::number(index);
}

// The names the window gives its controls; the parts Qt gives its own widgets aside.
QSet<QString> built_names(const frmMain &window)
{
    QSet<QString> names;
    for (const QWidget *w : window.findChildren<QWidget *>()) {
        if (w->objectName().isEmpty() || w->objectName().startsWith(QLatin1String("qt_"))
            || qobject_cast<const QTabBar *>(w->parentWidget()))
            continue;
        names.insert(w->objectName());
    }
    return names;
}

} // namespace

// The controls that data names (the option table's rows, the settings' key list) are
// controls of the built window; so are the names the tests' stand-in knows. A control of a
// page that a later issue builds may be named before its page exists only while it stands in
// the pending list with that issue.
class TestControlNames : public QObject {
    Q_OBJECT
private slots:
    void the_option_table_names_controls_of_the_window();
    void the_settings_name_controls_of_the_window();
    void the_stand_in_knows_the_controls_of_the_window();
};

void TestControlNames::the_option_table_names_controls_of_the_window()
{
    WindowServices services;
    frmMain window(services.settings, services.prompter, services.dialogs);
    const OptionTable &table = window.options().option_table;
    QStringList missing;
    int named = 0;
    for (int plane = 0; plane < OptionTable::plane_count; ++plane)
        for (int row = 0; row < OptionTable::row_count; ++row) {
            const OptionControl control = table.row_control(row, plane);
            if (control.name.isEmpty())
                continue;
            ++named;
            if (!window.controls().has(control.name, control.index))
                missing << object_name(control.name, control.index);
        }
    QCOMPARE(missing, QStringList());
    QVERIFY(named > 150);
}

void TestControlNames::the_settings_name_controls_of_the_window()
{
    WindowServices services;
    frmMain window(services.settings, services.prompter, services.dialogs);
    QStringList missing;
    int named = 0;
    const auto check = [&](const MainSettingKey &key) {
        for (const auto &[name, index] : setting_controls(key)) {
            ++named;
            if (!window.controls().has(name, index))
                missing << object_name(name, index);
        }
    };
    for (const MainSettingKey &key : keys_before_range)
        check(key);
    for (const MainSettingKey &key : keys_after_range)
        check(key);
    for (const MainSettingKey &key : UserCode_keys)
        check(key);
    for (const MainSettingKey &key : ISP_DEMO_keys)
        check(key);
    QCOMPARE(missing, QStringList());
    QVERIFY(named > 10);
}

void TestControlNames::the_stand_in_knows_the_controls_of_the_window()
{
    WindowServices services;
    frmMain window(services.settings, services.prompter, services.dialogs);
    const QSet<QString> built = built_names(window);
    const QSet<QString> known(window_control_names.begin(), window_control_names.end());
    QCOMPARE(QStringList((known - built).values()), QStringList()); // known but not built
    QCOMPARE(QStringList((built - known).values()), QStringList()); // built but not known
    QCOMPARE(window_control_names.size(), known.size());
}

QTEST_MAIN(TestControlNames)
#include "test_control_names.moc"
