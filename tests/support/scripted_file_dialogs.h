#pragma once
#include "platform/file_dialogs.h"

#include <QList>
#include <QStringList>

// Test double for the file dialogs: records every dialog shown and answers with the scripted
// paths in order; once they run out, every dialog is cancelled (empty path).
class ScriptedFileDialogs : public FileDialogs {
public:
    struct Shown {
        bool save;
        QString title;
        QString folder;
        QString filter;
        QString file_name;
    };
    QList<Shown> shown;
    QStringList answers;

    QString open_file(const QString &title, const QString &folder, const QString &filter,
                      const QString &file_name) override;
    QString save_file(const QString &title, const QString &folder, const QString &filter,
                      const QString &file_name) override;

private:
    QString answer(const Shown &dialog);
};
