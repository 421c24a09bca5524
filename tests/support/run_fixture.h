#pragma once
#include "buffers/file_selection.h"
#include "buffers/serial_numbers.h"
#include "download/download_run.h"
#include "download/option_writer.h"
#include "download/range_programmer.h"
#include "platform/settings_store.h"
#include "support/connection_fixture.h"
#include "support/fake_tab_strips.h"
#include "support/scripted_file_dialogs.h"

#include <QList>
#include <QTemporaryDir>

#include <functional>

// The whole download run over the connection of ConnectionFixture: the programming stage, the
// option write, the file selection, the serial numbers and a settings store in a folder of its
// own, wired as the window wires them. The window's options as a user leaves them: beep after
// a success, no reload, a Re-Download pause of "0", the counter at "0".
struct RunFixture : ConnectionFixture {
    QTemporaryDir dir;
    IniSettingsStore settings{dir.filePath(QStringLiteral("settings"))};
    FakeTabStrips tabs;
    ScriptedFileDialogs dialogs;
    FileSelection file_selection{buffers, settings, dialogs, prompter, named, tabs};
    SerialNumbers serials{buffers, selected_MCU, named, prompter, settings};
    RangeProgrammer programmer{link,   chip_status, state,   buffers,  selected_MCU, catalogue,
                               engine, pane,        choices, progress, flags};
    OptionWriter writer{link, chip_status, selected_MCU, engine, pane, choices, flags};
    DownloadRun run{link,    state,    chip_status, selected_MCU, connection, programmer,
                    writer,  stop,     buffers,     file_selection, serials,  pane,
                    choices, progress, prompter,    beeper,       settings,   flags,
                    UI_state};
    QList<qint16> views_redrawn; // vscFile_Change: the view's index

    // The model that matches the chip, on the chip's line, with nothing loaded.
    RunFixture(const FamilyProfile &chip, const BootLoaderEmulator &line);

    // Loads image into the program buffer from address 0 on.
    void load_program(const QByteArray &image);
    // Ticks the program side's serial number: bytes at address (hex text) in the numeral
    // system chosen, starting at next_value and stepping by 1.
    void use_serial_number(const QString &address, int bytes, const QString &next_value,
                           qint16 system);
    void set_text(const QString &name, const QString &text);
    void set_value(const QString &name, const QVariant &value);

    // Runs then(n) once the run has counted its n-th good chip (n from 1), nested in whatever
    // the run waits for next.
    void after_each_success(std::function<void(int n)> then);
};
