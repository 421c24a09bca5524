#pragma once
#include "buffers/file_buffers.h"
#include "catalogue/mcu_catalogue.h"
#include "download/chip_connection.h"
#include "download/chip_type_check.h"
#include "download/download_state.h"
#include "download/mcu_info_display.h"
#include "download/operation_stop.h"
#include "emulators/boot_loader_profiles.h"
#include "options/chip_option_listing.h"
#include "options/chip_option_readback.h"
#include "platform/operation_guard.h"
#include "support/link_fixture.h"
#include "window/lab_lock_labels.h"

#include <QList>

// The connection to a chip over the test doubles of LinkFixture: the catalogue, the chip
// report, the type check, the stop routine and the connection, wired as the window wires
// them. set_ui_state stores the state in UI_state and records it in ui_states; a file counts
// as loaded.
struct ConnectionFixture : LinkFixture {
    RecordingPrompter prompter;
    McuCatalogue catalogue{&prompter, [this] { return text(QStringLiteral("txtDevice")); }};
    ChipOptionReadback readback{table, chip_status};
    LabLockLabels LabLock{controls};
    ChipOptionListing listing{readback, chip_status, pane, LabLock};
    McuInfoDisplay display{chip_status, selected_MCU, listing, pane, LabLock};
    FileBuffers buffers{selected_MCU, named, prompter};
    DownloadState state;
    OperationGuard &guard = flags.operation;
    UiState UI_state = UiState::idle;
    QList<qint16> ui_states;
    OperationStop stop{link, flags, UI_state};
    ChipTypeCheck type_check{chip_status, selected_MCU, catalogue, state, buffers,
                             link,        pane,         choices,   prompter};
    ChipConnection connection{link,   chip_status, state,      catalogue, selected_MCU,
                              engine, display,     type_check, stop,      pane,
                              choices, flags,      UI_state};

    // The model of family selected in the window as a user selects it: txtDevice, the
    // catalogue record and the family's default option panel.
    ConnectionFixture(int family, const QString &model);
    // The model that matches the chip, on the chip's line.
    ConnectionFixture(const FamilyProfile &chip, const BootLoaderEmulator &line);

    void select_model(const QString &model);
    QString text(const QString &name) const;
    // The window's set_ui_state as the hooks reach it.
    void set_ui_state(UiState new_state);
    // Runs the Stop button's handler ms from now, nested in whatever waits then.
    void press_stop_after(int ms);
    // Runs the Stop button's handler as soon as the chip has received a frame with command cmd.
    void press_stop_once_sent(const BootLoaderEmulator &chip, quint8 cmd);
};

