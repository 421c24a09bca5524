#pragma once
#include <QString>

#include <memory>

class QSettings;

// The per-user settings: text values under a section and a key, for the one application key
// "QVX ISP". Reading an absent key gives the caller's default. Every save is flushed at once,
// so a crash loses nothing that was saved.
class SettingsStore {
public:
    virtual ~SettingsStore() = default;
    virtual QString GetSetting(const QString &section, const QString &key,
                               const QString &default_value = QString()) const = 0;
    // Returns false when the store could not be written (the caller may go on regardless).
    virtual bool SaveSetting(const QString &section, const QString &key, const QString &value) = 0;
};

// The real store: an INI file per user. Tests pass a folder of their own.
class IniSettingsStore : public SettingsStore {
public:
    // folder empty: the platform's per-user configuration folder.
    explicit IniSettingsStore(const QString &folder = QString());
    ~IniSettingsStore() override;

    QString GetSetting(const QString &section, const QString &key,
                       const QString &default_value = QString()) const override;
    bool SaveSetting(const QString &section, const QString &key, const QString &value) override;

    QString file_name() const;

private:
    std::unique_ptr<QSettings> settings_;
};
