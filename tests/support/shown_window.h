#pragma once
#include "support/window_services.h"
#include "window/frm_main.h"

#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QLineEdit>
#include <QTest>

// The main window shown and active, with its services, files in its folder, and typing and
// clicking as a user does.
struct ShownWindow {
    WindowServices services;
    frmMain window{services.settings, services.prompter, services.dialogs};

    bool show()
    {
        window.show();
        window.activateWindow();
        return QTest::qWaitForWindowActive(&window);
    }
    QString write(const QString &name, const QByteArray &bytes)
    {
        QDir().mkpath(services.folder.filePath("files"));
        const QString path = services.folder.filePath("files/" + name);
        QFile file(path);
        file.open(QIODevice::WriteOnly);
        file.write(bytes);
        return path;
    }
    // Types into a text box or the edit field of an editable combo box.
    void type(const char *box, const QString &text)
    {
        QWidget *control = window.controls().control(box);
        auto *combo = qobject_cast<QComboBox *>(control);
        QLineEdit *edit = combo ? combo->lineEdit() : qobject_cast<QLineEdit *>(control);
        edit->clear();
        QTest::keyClicks(edit, text);
    }
    void click(const char *button)
    {
        QTest::mouseClick(window.controls().control(button), Qt::LeftButton);
    }
    QByteArray read(const QString &path)
    {
        QFile file(path);
        return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
    }
};
