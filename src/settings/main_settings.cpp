#include "settings/main_settings.h"
#include "catalogue/device_tree.h"
#include "catalogue/model_selection.h"
#include "platform/control_access.h"
#include "platform/trim_blanks.h"
#include "settings/settings_store.h"

namespace {

const QString section = QStringLiteral("Settings");
const QString default_model = QStringLiteral("QVX32K84JK");

} // namespace

MainSettings::MainSettings(SettingsStore &store, ControlAccess &controls, DeviceTree &tree,
                           ModelSelection &selection)
    : store_(store), controls_(controls), tree_(tree), selection_(selection)
{
}

void MainSettings::save_settings()
{
    // A series node is no model: the default model's node is selected (not applied) and saved.
    if (tree_.selected_key().isEmpty() || tree_.selected_key().startsWith(QLatin1String("Family")))
        tree_.select_node(default_model);
    store_.SaveSetting(section, QStringLiteral("DeviceProducts"), tree_.selected_key());
    store_.SaveSetting(section, QStringLiteral("COM_port"),
                       trim_blanks(controls_.get(QStringLiteral("combCommPort"), -1,
                                                 QStringLiteral("Text")).toString()));
    selection_.show_ISP_range();
    store_.SaveSetting(section, QStringLiteral("Write_OK_Count"),
                       trim_blanks(controls_.get(QStringLiteral("txtWrite_OK_Count"), -1,
                                                 QStringLiteral("Text")).toString()));
}

void MainSettings::load_settings()
{
    tree_.select_node(store_.GetSetting(section, QStringLiteral("DeviceProducts"), default_model));
    if (tree_.selected_key().isEmpty())
        tree_.select_node(default_model);
    tree_.TreeViewDevice_Click();

    // The port is a device path; with none saved the box keeps what it lists.
    const QString port = store_.GetSetting(section, QStringLiteral("COM_port"));
    if (!port.isEmpty())
        controls_.set(QStringLiteral("combCommPort"), -1, QStringLiteral("Text"), port);
    controls_.set(QStringLiteral("txtWrite_OK_Count"), -1, QStringLiteral("Text"),
                  store_.GetSetting(section, QStringLiteral("Write_OK_Count"),
                                    QStringLiteral("0")));
}
