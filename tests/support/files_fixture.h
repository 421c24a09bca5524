#pragma once
#include "buffers/file_buffers.h"
#include "buffers/file_selection.h"
#include "catalogue/mcu_catalogue.h"
#include "catalogue/model_selection.h"
#include "platform/operation_guard.h"
#include "platform/settings_store.h"
#include "support/fake_controls.h"
#include "support/fake_tab_strips.h"
#include "support/recording_ui.h"
#include "support/scripted_file_dialogs.h"
#include "window/window_controls.h"

#include <QFile>
#include <QTemporaryDir>

// The window's controls by name, with those of pages the window does not have yet as fields:
// the debug-monitor download button records its enabling, the user-code reload box is set by
// the test.
struct FixtureControls : WindowControls {
    using WindowControls::WindowControls;
    bool debug_monitor_download_enabled = false;
    bool user_code_reload_ticked = false;
    void enable_debug_monitor_download(bool enabled) override
    {
        debug_monitor_download_enabled = enabled;
    }
    bool reload_and_send_user_code() const override { return user_code_reload_ticked; }
};

// The model selection and the file buffers over a FakeControls window (reached by name as the
// window reaches its own), with recorded message boxes, scripted dialogs and a folder for the
// test's files and settings.
struct FilesFixture {
    FakeControls controls;
    FixtureControls named{controls};
    RecordingPrompter prompter;
    FakeTabStrips tabs;
    ScriptedFileDialogs dialogs;
    OperationGuard guard;
    QTemporaryDir dir;
    IniSettingsStore settings{dir.filePath(QStringLiteral("settings"))};
    McuCatalogue catalogue{&prompter, [this] { return named.model_box_text(); }};
    ModelSelection selection{catalogue, named, tabs};
    FileBuffers buffers{selection.selected_MCU, named, prompter};
    FileSelection file_selection{buffers, settings, dialogs, prompter, named, tabs};

    FilesFixture() { catalogue.setMCU_AP_ISP_range_all(); }

    // Puts the model into the model box and applies it; the notices it showed are forgotten.
    bool choose(const QString &model)
    {
        controls.set(QStringLiteral("txtDevice"), -1, QStringLiteral("Text"), model);
        const bool applied = !selection.apply_MCU_selection().isEmpty();
        prompter.shown.clear();
        return applied;
    }

    QString write_file(const QString &name, const QByteArray &bytes)
    {
        const QString path = dir.filePath(name);
        QFile file(path);
        if (!file.open(QIODevice::WriteOnly) || file.write(bytes) != bytes.size())
            return QString();
        return path;
    }

    // Loads a file into the program record at the load address typed as hex.
    bool load(const QString &name, const QByteArray &bytes, const QString &load_address = {})
    {
        controls.set(QStringLiteral("txtAP_FileStart"), -1, QStringLiteral("Text"), load_address);
        return buffers.open_file_into_buffer(write_file(name, bytes), buffers.AP_file);
    }
};
