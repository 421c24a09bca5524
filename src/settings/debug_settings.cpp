/*
 * Builds the assistant's fixed key list once and moves each key between the settings store and its
 * named control. load_debug_settings sets controls from the restored keys only, while
 * save_debug_settings reads every control and writes every key. A key's kind decides both which
 * control property is touched and how the value is spelled as text, so the load and save cases of
 * a kind must stay in step. The list's order is the order of reading and of writing.
 */
#include "settings/debug_settings.h"
#include "platform/control_access.h"
#include "platform/number_or_boolean.h"
#include "platform/settings_store.h"
#include "platform/vb_number.h"

namespace {

const QString section = QStringLiteral("Settings");

QList<DebugSettingKey> build_keys()
{
    using K = DebugSettingKind;
    // Makes one key from Latin-1 names; a restored value of false makes the key write-only.
    const auto key = [](const char *name, K kind, const char *control, int index, bool restored,
                        const QString &fallback) {
        return DebugSettingKey{QString::fromLatin1(name),
                               kind,
                               QString::fromLatin1(control),
                               index,
                               restored,
                               fallback};
    };
    QList<DebugSettingKey> keys = {
        key("DebugCOM", K::port, "com_Debug_COM", -1, true, QString()),
        key("DebugBaud", K::position, "com_Debug_Baud", -1, true, QStringLiteral("2")),
        key("DebugDataBits", K::position, "com_Debug_DataBits", -1, true, QStringLiteral("0")),
        key("DebugParity", K::position, "com_Debug_ParityCheck", -1, true, QStringLiteral("2")),
        key("DebugStopBits", K::position, "com_Debug_StopBits", -1, true, QStringLiteral("0")),
        // Saved, never restored: the box starts unticked and hex sending chosen.
        key("DebugAutoOpenPort", K::tick, "che_AutoOpenPort", -1, false, QString()),
        key("optHexSend_0", K::choice, "optHexSend", 0, false, QString()),
        key("optHexSend_1", K::choice, "optHexSend", 1, false, QString()),
        key("texSendCycle", K::text, "texSendCycle", -1, true, QStringLiteral("1000")),
        key("texSendText", K::text, "texSend", -1, true, default_send_text()),
        key("texSpreadSendCycle", K::text, "texSpreadSendCycle", -1, true, QStringLiteral("1000")),
    };
    // Rows 0 to 24 of the cheSpreadHex array, keyed cheSpreadHex_0 to cheSpreadHex_24, each
    // unticked ("0") when missing.
    for (int row = 0; row < 25; ++row)
        keys << DebugSettingKey{QStringLiteral("cheSpreadHex_%1").arg(row),
                                K::tick,
                                QStringLiteral("cheSpreadHex"),
                                row,
                                true,
                                QStringLiteral("0")};
    // Rows 0 to 24 of texSpreadSend, keyed texSpreadSend_0 to texSpreadSend_24, each empty when
    // missing.
    for (int row = 0; row < 25; ++row)
        keys << DebugSettingKey{QStringLiteral("texSpreadSend_%1").arg(row),
                                K::text,
                                QStringLiteral("texSpreadSend"),
                                row,
                                true,
                                QString()};
    return keys;
}

} // namespace

const QList<DebugSettingKey> &debug_setting_keys()
{
    // Built on the first call and shared after that; a function-local static is initialised only
    // once.
    static const QList<DebugSettingKey> keys = build_keys();
    return keys;
}

QString default_send_text()
{
    return QStringLiteral("12 34 AB CD FF");
}

DebugSettings::DebugSettings(SettingsStore &store, ControlAccess &controls)
    : store_(store), controls_(controls)
{
}

void DebugSettings::load_debug_settings()
{
    for (const DebugSettingKey &k : debug_setting_keys()) {
        // Write-only keys, the two choice keys and DebugAutoOpenPort, keep the state the page
        // starts with.
        if (!k.restored)
            continue;
        // The port key's fallback is empty, so a missing port key reaches the isEmpty test below
        // and leaves the box alone.
        const QString stored = store_.GetSetting(section, k.key, k.fallback);
        switch (k.kind) {
        case DebugSettingKind::port:
            if (!stored.isEmpty())
                controls_.set(k.control, k.index, control_property::Text, stored);
            break;
        case DebugSettingKind::position:
        case DebugSettingKind::tick: {
            // When the text gives no number, or the number cannot be rounded into a qint16, the
            // control keeps its value.
            const std::optional<double> number = number_or_boolean(stored);
            qint16 value = 0;
            if (!number || !assign_rounded(*number, value))
                break;
            const bool tick = k.kind == DebugSettingKind::tick;
            // For example, a missing DebugBaud gives "2", which sets ListIndex 2, the list's third
            // entry.
            controls_.set(k.control, k.index,
                          tick ? control_property::Value : control_property::ListIndex, value);
            break;
        }
        case DebugSettingKind::text:
            controls_.set(k.control, k.index, control_property::Text, stored);
            break;
        // Every choice key is write-only, so none of them reaches this case.
        case DebugSettingKind::choice: break;
        }
    }
}

void DebugSettings::save_debug_settings()
{
    // Held until the function returns, so every SaveSetting call below falls inside the same batch
    // of the store.
    const SettingsBatch one_write(store_);
    for (const DebugSettingKey &k : debug_setting_keys()) {
        QString value;
        switch (k.kind) {
        case DebugSettingKind::port:
        case DebugSettingKind::text:
            // Text and port values are written exactly as the control holds them, with no trimming
            // of blanks.
            value = controls_.get(k.control, k.index, control_property::Text).toString();
            break;
        case DebugSettingKind::position: {
            const QVariant position =
                controls_.get(k.control, k.index, control_property::ListIndex);
            // A list with nothing selected gives an invalid variant, which is written as -1.
            value = QString::number(position.isValid() ? position.toInt() : -1);
            break;
        }
        case DebugSettingKind::tick:
            value =
                QString::number(controls_.get(k.control, k.index, control_property::Value).toInt());
            break;
        case DebugSettingKind::choice:
            // Choice keys are written as words, while tick keys are written as the integer of
            // Value.
            value = controls_.get(k.control, k.index, control_property::Value).toBool()
                ? QStringLiteral("True")
                : QStringLiteral("False");
            break;
        }
        store_.SaveSetting(section, k.key, value);
    }
}
