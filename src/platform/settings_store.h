#pragma once
#include <QString>

#include <memory>

class QSettings;

// The per-user settings: text values under a section and a key, for the one application key
// "QVX ISP". Reading an absent key gives the caller's default. A save is flushed at once, so a
// crash loses nothing that was saved; the saves of a batch are flushed together at its end.
class SettingsStore {
public:
    virtual ~SettingsStore() = default;
    virtual QString GetSetting(const QString &section, const QString &key,
                               const QString &default_value = QString()) const = 0;
    // Returns false when the store could not be written (the caller may go on regardless);
    // inside a batch a failure shows at the batch's end.
    virtual bool SaveSetting(const QString &section, const QString &key, const QString &value) = 0;
    // Opens a batch; batches nest, and the outermost one's end writes the store once.
    virtual void begin_batch() = 0;
    // Closes a batch: false when its write failed.
    virtual bool end_batch() = 0;
};

// Keeps a batch open while it lives: the settings saved meanwhile reach the file in one write.
class SettingsBatch {
public:
    explicit SettingsBatch(SettingsStore &store) : store_(store) { store_.begin_batch(); }
    ~SettingsBatch() { store_.end_batch(); }
    SettingsBatch(const SettingsBatch &) = delete;
    SettingsBatch &operator=(const SettingsBatch &) = delete;

private:
    SettingsStore &store_;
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
    void begin_batch() override;
    bool end_batch() override;

    QString file_name() const;

private:
    // Writes what was saved to the file.
    bool flush();

    std::unique_ptr<QSettings> settings_;
    int open_batches_ = 0;
};
