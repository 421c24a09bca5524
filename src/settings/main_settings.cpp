#include "settings/main_settings.h"
#include "catalogue/device_tree.h"
#include "catalogue/model_selection.h"
#include "platform/control_access.h"
#include "platform/number_or_boolean.h"
#include "platform/settings_store.h"
#include "platform/trim_blanks.h"
#include "platform/vb_number.h"
#include "settings/main_setting_keys.h"

namespace {

const QString section = QStringLiteral("Settings");

QString text_of(bool value)
{
    return value ? QStringLiteral("True") : QStringLiteral("False");
}

} // namespace

MainSettings::MainSettings(SettingsStore &store, ControlAccess &controls, DeviceTree &tree,
                           ModelSelection &selection)
    : store_(store), controls_(controls), tree_(tree), selection_(selection)
{
}

QVariant MainSettings::get(const QPair<QString, int> &control, const QString &property) const
{
    return controls_.get(control.first, control.second, property);
}

void MainSettings::set(const QPair<QString, int> &control, const QString &property,
                       const QVariant &value)
{
    controls_.set(control.first, control.second, property, value);
}

void MainSettings::save_settings()
{
    const SettingsBatch one_write(store_);
    for (const MainSettingKey &key : keys_before_range)
        save(key);
    selection_.show_ISP_range();
    for (const MainSettingKey &key : keys_after_range)
        save(key);
}

void MainSettings::load_settings()
{
    for (const MainSettingKey &key : keys_before_range)
        load(key);
    for (const MainSettingKey &key : keys_after_range)
        load(key);
}

void MainSettings::save(const MainSettingKey &key)
{
    if (!key.key)
        return;
    const QList<QPair<QString, int>> controls = setting_controls(key);
    QString value;
    switch (key.kind) {
    case SettingKind::model:
        // The model applied, never a node only highlighted in the tree: the next start must
        // come up on the model the user chose. The default model stands in while none is
        // applied.
        value = selection_.selected_MCU.name;
        if (value.isEmpty())
            value = QString::fromUtf8(key.fallback);
        break;
    case SettingKind::security_lock: {
        int packed = 0;
        for (int i = 0; i < controls.size(); ++i)
            if (get(controls[i], control_property::Value).toBool())
                packed += 4 >> i;
        value = QString::number(packed);
        break;
    }
    case SettingKind::fill_byte: value = QStringLiteral("00"); break;
    case SettingKind::port:
    case SettingKind::text:
        value = trim_blanks(get(controls.first(), control_property::Text).toString());
        break;
    case SettingKind::beep:
    case SettingKind::choice:
        // A pair of option buttons is stored as whether its first one is chosen.
        value = text_of(get(controls.first(), control_property::Value).toBool());
        break;
    case SettingKind::list_position: {
        const QVariant position = get(controls.first(), control_property::ListIndex);
        value = QString::number(position.isValid() ? position.toInt() : -1);
        break;
    }
    case SettingKind::empty_list: return;
    }
    store_.SaveSetting(section, QString::fromUtf8(key.key), value);
}

// Setting a control runs its handlers as a user's change would; a stored value that does not
// fit its control leaves the control as it was.
void MainSettings::load(const MainSettingKey &key)
{
    if (key.kind == SettingKind::empty_list) {
        const QPair<QString, int> list = setting_controls(key).first();
        if (get(list, control_property::Text).toString().isEmpty())
            set(list, control_property::ListIndex, 0);
        return;
    }
    if (!key.fallback)
        return; // saved only
    const QList<QPair<QString, int>> controls = setting_controls(key);
    const QString fallback = QString::fromUtf8(key.fallback);
    const QString stored = store_.GetSetting(section, QString::fromUtf8(key.key), fallback);
    switch (key.kind) {
    case SettingKind::model:
        // Applied as a click on the saved model's node would apply it.
        tree_.select_node(stored);
        if (tree_.selected_key().isEmpty())
            tree_.select_node(fallback);
        tree_.TreeViewDevice_Click();
        break;
    case SettingKind::security_lock: load_security_lock(stored, controls); break;
    case SettingKind::port:
        // The port is a device path; with none saved the box keeps what it lists.
        if (!stored.isEmpty())
            set(controls.first(), control_property::Text, stored);
        break;
    case SettingKind::beep:
        set(stored == QLatin1String("True") ? controls[0] : controls[1], control_property::Value,
            true);
        break;
    case SettingKind::list_position: {
        // A text that is no number leaves the list as it was, as a position past its end does.
        const std::optional<double> number = number_or_boolean(stored);
        qint32 position = 0;
        if (number && assign_rounded(*number, position))
            set(controls.first(), control_property::ListIndex, position);
        break;
    }
    case SettingKind::text: set(controls.first(), control_property::Text, stored); break;
    case SettingKind::choice: {
        // The first button takes the stored Boolean; when it is not chosen then, the second is.
        const std::optional<double> first = number_or_boolean(stored);
        if (!first)
            break;
        set(controls[0], control_property::Value, *first != 0);
        if (!get(controls[0], control_property::Value).toBool())
            set(controls[1], control_property::Value, true);
        break;
    }
    case SettingKind::fill_byte:
    case SettingKind::empty_list: break;
    }
}

// The three groups packed as 4, 2 and 1; a stored sum chooses the first button of each.
void MainSettings::load_security_lock(const QString &stored,
                                      const QList<QPair<QString, int>> &groups)
{
    qint16 packed = 0;
    if (!assign_rounded(val(stored), packed))
        return;
    for (int i = 0; i < groups.size(); ++i) {
        const int weight = 4 >> i;
        if (packed >= weight)
            set(groups[i], control_property::Value, true);
        packed &= weight - 1;
    }
}
