#pragma once
#include "emulators/boot_loader_emulator.h"
#include "emulators/boot_loader_profiles.h"
#include "support/hex_records.h"
#include "support/shown_window.h"
#include "support/window_driver.h"

#include <QDateTime>
#include <QFile>
#include <QFileInfo>
#include <QStringList>

// The shown main window before a download, as a user prepares it: the chip's model chosen,
// the chip's line typed into the port box, a program opened from a HEX file.
struct DownloadWindow : ShownWindow {
    // Shows the window, chooses the chip's model and types the chip's line; false when the
    // window did not come up or the catalogue lacks the model. A model that the tree does not
    // list (family 6) is applied by its name, as a project file applies it.
    bool attach(const FamilyProfile &chip, const BootLoaderEmulator &line)
    {
        if (!show())
            return false;
        if (!choose_model(window, chip.model)) {
            window.controls().set("txtDevice", -1, "Text", chip.model);
            if (window.files().selection.apply_MCU_selection() != chip.model)
                return false;
        }
        type("combCommPort", line.slave_path());
        return true;
    }

    // Writes image as a HEX file from address 0 on and opens it with "Open File".
    QString open_hex(const QByteArray &image, const QString &name = QStringLiteral("prog.hex"))
    {
        const QString path = write(name, hex_file(hex_data(0, image)));
        services.dialogs.answers << path;
        click("comLoadFile");
        return path;
    }

    // Writes image over the HEX file at path (opened by open_hex) and dates it a few seconds
    // ahead, so that the file watcher sees a change; false when the date cannot be set.
    bool change_hex(const QString &path, const QByteArray &image)
    {
        write(QFileInfo(path).fileName(), hex_file(hex_data(0, image)));
        QFile file(path);
        if (!file.open(QIODevice::ReadWrite))
            return false;
        return file.setFileTime(QDateTime::currentDateTime().addSecs(5),
                                QFileDevice::FileModificationTime);
    }

    // The message pane's lines.
    QStringList pane_lines()
    {
        return control_text(window, "textMsg").split(QStringLiteral("\r\n"), Qt::SkipEmptyParts);
    }

    // Those of names whose control is enabled (whatever its containers say).
    QStringList enabled_of(const QStringList &names)
    {
        QStringList enabled;
        for (const QString &name : names)
            if (!window.controls().control(name)->testAttribute(Qt::WA_ForceDisabled))
                enabled << name;
        return enabled;
    }
};
