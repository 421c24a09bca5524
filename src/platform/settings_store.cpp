/*
 * Stores the settings in one INI file through QSettings, under "section/key" keys. Each save syncs
 * at once unless a batch is open, and open batches are counted so that only the outermost end
 * writes the file.
 */
#include "platform/settings_store.h"
#include "platform/app_info.h"

#include <QDir>
#include <QSettings>
#include <QStandardPaths>

namespace {

QString settings_file(const QString &folder)
{
    // An empty folder means the platform's per-user configuration folder for this application.
    const QString dir = folder.isEmpty()
        ? QStandardPaths::writableLocation(QStandardPaths::AppConfigLocation)
        : folder;
    return QDir(dir).filePath(QString::fromLatin1(app_name) + QStringLiteral(".ini"));
}

QString settings_key(const QString &section, const QString &key)
{
    // The "/" makes the section a QSettings group, which the INI file writes as a [section]
    // header.
    return section + QLatin1Char('/') + key;
}

} // namespace

IniSettingsStore::IniSettingsStore(const QString &folder)
    : settings_(std::make_unique<QSettings>(settings_file(folder), QSettings::IniFormat))
{
}

IniSettingsStore::~IniSettingsStore() = default;

QString IniSettingsStore::GetSetting(const QString &section, const QString &key,
                                     const QString &default_value) const
{
    return settings_->value(settings_key(section, key), default_value).toString();
}

bool IniSettingsStore::SaveSetting(const QString &section, const QString &key,
                                   const QString &value)
{
    settings_->setValue(settings_key(section, key), value);
    // Inside a batch the value stays in memory and the result is true; the batch's end reports the
    // write.
    return open_batches_ > 0 || flush();
}

void IniSettingsStore::begin_batch()
{
    ++open_batches_;
}

bool IniSettingsStore::end_batch()
{
    // An end with no batch open does not go below zero, and it flushes.
    if (open_batches_ > 0)
        --open_batches_;
    return open_batches_ > 0 || flush();
}

bool IniSettingsStore::flush()
{
    // sync writes pending values; status then tells whether that write failed.
    settings_->sync();
    return settings_->status() == QSettings::NoError;
}

QString IniSettingsStore::file_name() const
{
    return settings_->fileName();
}
