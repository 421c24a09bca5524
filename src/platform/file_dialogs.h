#pragma once
#include <QString>
#include <QStringList>

// Open and save dialogs. Behind an interface so tests can record what was asked and script
// the choice.
//
// A filter is written as the tool's dialogs name it: descriptions and patterns alternating,
// joined by "|", several patterns of one entry joined by ";", e.g.
// "(*.hex, *.bin)|*.hex;*.bin|(*.bin)|*.bin|All Files (*.*)|*.*".
// file_name presets the name in the dialog (empty for none; a relative name lies in folder).
// The result is the chosen path, or empty when the user cancelled.
class FileDialogs {
public:
    virtual ~FileDialogs() = default;
    // The chosen file must exist.
    virtual QString open_file(const QString &title, const QString &folder, const QString &filter,
                              const QString &file_name = QString()) = 0;
    // Asks before an existing file is overwritten.
    virtual QString save_file(const QString &title, const QString &folder, const QString &filter,
                              const QString &file_name = QString()) = 0;
};

// The filter as Qt's name filters, one per entry: "description (patterns)". Linux file names
// are case-sensitive, so each pattern is listed in both cases ("*.hex *.HEX"); "*.*" means
// every file ("*").
QStringList name_filters(const QString &filter);

// The real dialogs: QFileDialog over the active window.
class SystemFileDialogs : public FileDialogs {
public:
    QString open_file(const QString &title, const QString &folder, const QString &filter,
                      const QString &file_name) override;
    QString save_file(const QString &title, const QString &folder, const QString &filter,
                      const QString &file_name) override;
};
