#include "settings/main_settings.h"
#include "catalogue/device_tree.h"
#include "catalogue/model_selection.h"
#include "platform/control_access.h"
#include "platform/number_or_boolean.h"
#include "platform/settings_store.h"
#include "platform/trim_blanks.h"
#include "platform/vb_number.h"

namespace {

const QString section = QStringLiteral("Settings");
const QString default_model = QStringLiteral("QVX32K84JK");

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

void MainSettings::save(const char *key, const QString &value)
{
    store_.SaveSetting(section, QString::fromUtf8(key), value);
}

void MainSettings::save_list_position(const char *key, const char *list)
{
    const QVariant position =
        controls_.get(QString::fromLatin1(list), -1, control_property::ListIndex);
    save(key, QString::number(position.isValid() ? position.toInt() : -1));
}

// A pair of option buttons is stored as whether its first one is chosen.
void MainSettings::save_choice(const char *key, const char *buttons)
{
    save(key, text_of(controls_.get(QString::fromLatin1(buttons), 0, control_property::Value)
                          .toBool()));
}

void MainSettings::save_settings()
{
    const SettingsBatch one_write(store_);
    // The model applied, never a node only highlighted in the tree: the next start must come
    // up on the model the user chose. The default model stands in while none is applied.
    const QString model = selection_.selected_MCU.name;
    save("DeviceProducts", model.isEmpty() ? default_model : model);
    const auto chosen = [this](const char *buttons) {
        return controls_.get(QString::fromLatin1(buttons), 0, control_property::Value).toBool();
    };
    save("安全锁", QString::number((chosen("Option0") ? 4 : 0) + (chosen("Option1") ? 2 : 0) +
                                  (chosen("Option2") ? 1 : 0)));
    save("fillbyte", QStringLiteral("00"));
    save("COM_port", trim_blanks(controls_.get(QStringLiteral("combCommPort"), -1,
                                               control_property::Text).toString()));
    selection_.show_ISP_range();
    save("BeepYesNo",
         text_of(controls_.get(QStringLiteral("optBeepYes"), -1, control_property::Value).toBool()));
    save_list_position("Dalay_ReDownLoad", "comDalay_ReDownLoad");
    save("Write_OK_Count", trim_blanks(controls_.get(QStringLiteral("txtWrite_OK_Count"), -1,
                                                     control_property::Text).toString()));
    save_choice("pin_for_485", "opt_485_pin");
    save_list_position("pin_address_for_485", "comb_485_pin");
    save_choice("logic_of_control_485", "opt_485_logic");
    save_choice("pin_External_WDT", "opt_External_WDT");
    save_list_position("pin_address_External_WDT", "comb_External_WDT");
    save_list_position("WDT_Prescalar", "comWDT_Prescalar");
}

QString MainSettings::stored(const char *key, const QString &fallback) const
{
    return store_.GetSetting(section, QString::fromUtf8(key), fallback);
}

// The three option buttons packed as 4, 2 and 1; a stored sum chooses the first button of each.
void MainSettings::load_security_lock()
{
    qint16 packed = 0;
    if (!assign_rounded(val(stored("安全锁", QStringLiteral("2"))), packed))
        return;
    const auto choose = [this](const char *buttons) {
        controls_.set(QString::fromLatin1(buttons), 0, control_property::Value, true);
    };
    if (packed > 3)
        choose("Option0");
    packed &= 3;
    if (packed > 1)
        choose("Option1");
    packed &= 1;
    if (packed > 0)
        choose("Option2");
}

void MainSettings::load_list_position(const char *key, const char *list, int fallback)
{
    // A text that is no number leaves the list as it was, as a position past its end does.
    const std::optional<double> number = number_or_boolean(stored(key, QString::number(fallback)));
    qint32 position = 0;
    if (number && assign_rounded(*number, position))
        controls_.set(QString::fromLatin1(list), -1, control_property::ListIndex, position);
}

// The first button takes the stored Boolean; when it is not chosen then, the second one is.
void MainSettings::load_choice(const char *key, const char *buttons)
{
    const std::optional<double> first = number_or_boolean(stored(key, QStringLiteral("1")));
    if (!first)
        return;
    const QString name = QString::fromLatin1(buttons);
    controls_.set(name, 0, control_property::Value, *first != 0);
    if (!controls_.get(name, 0, control_property::Value).toBool())
        controls_.set(name, 1, control_property::Value, true);
}

void MainSettings::load_settings()
{
    tree_.select_node(stored("DeviceProducts", default_model));
    if (tree_.selected_key().isEmpty())
        tree_.select_node(default_model);
    tree_.TreeViewDevice_Click();
    load_security_lock();

    // The port is a device path; with none saved the box keeps what it lists.
    const QString port = stored("COM_port", QString());
    if (!port.isEmpty())
        controls_.set(QStringLiteral("combCommPort"), -1, control_property::Text, port);
    const bool beep = stored("BeepYesNo", QStringLiteral("True")) == QLatin1String("True");
    controls_.set(beep ? QStringLiteral("optBeepYes") : QStringLiteral("optBeepNo"), -1,
                  control_property::Value, true);
    load_list_position("Dalay_ReDownLoad", "comDalay_ReDownLoad", 4);
    if (controls_.get(QStringLiteral("comb_WDT"), -1, control_property::Text).toString().isEmpty())
        controls_.set(QStringLiteral("comb_WDT"), -1, control_property::ListIndex, 0);
    controls_.set(QStringLiteral("txtWrite_OK_Count"), -1, control_property::Text,
                  stored("Write_OK_Count", QStringLiteral("0")));
    load_choice("pin_for_485", "opt_485_pin");
    load_list_position("pin_address_for_485", "comb_485_pin", 0);
    load_choice("logic_of_control_485", "opt_485_logic");
    load_choice("pin_External_WDT", "opt_External_WDT");
    load_list_position("pin_address_External_WDT", "comb_External_WDT", 1);
}
