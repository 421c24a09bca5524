#pragma once
#include "buffers/file_buffers.h"
#include "catalogue/mcu_catalogue.h"
#include "download/download_state.h"
#include "download/option_writer.h"
#include "download/range_programmer.h"
#include "emulators/boot_loader_emulator.h"
#include "support/bytes_of_hex.h"
#include "support/link_fixture.h"

#include <QByteArray>
#include <QList>
#include <QString>
#include <QStringList>

// The download stages after the connection (range plan, programming, option write) over a
// link fixture, with the catalogue and the code buffers. The chosen model is selected and
// the chip on the line reports itself as that model, as a successful handshake leaves it.
struct StageFixture : LinkFixture {
    RecordingPrompter prompter;
    McuCatalogue catalogue{&prompter, [this] {
                               return controls.get(QStringLiteral("txtDevice"), -1,
                                                   QStringLiteral("Text")).toString();
                           }};
    FileBuffers files{selected_MCU, named, prompter};
    DownloadState state;
    RangeProgrammer programmer{link,   chip_status, state,   files,    selected_MCU, catalogue,
                               engine, pane,        choices, progress, flags};
    OptionWriter writer{link, chip_status, selected_MCU, engine, pane, choices, flags};

    // model must be in the catalogue and of family.
    StageFixture(int family, const QString &model);

    // Sets the chip's report: revision letter and firmware version byte (0x36 is "3.6");
    // the boot size came with the status frame unless ISP_size is 0.
    void chip_reports(const QString &revision, quint8 version, qint16 ISP_size = 1024);

    // Puts bytes into the program (or data) buffer from address first on, as a load does.
    void load_program(qint32 first, const QByteArray &bytes);
    void load_data(const QByteArray &bytes);
};

// Puts bytes into the program buffer from address first on (or into the data buffer from 0),
// as a load does.
void load_program(FileBuffers &files, qint32 first, const QByteArray &bytes);
void load_data(FileBuffers &files, const QByteArray &bytes);

// A test image: no byte is FF (the erased value), and neighbours differ.
QByteArray pattern(int size, int seed = 0);

// The data frames the chip received, as "cmd@address+count" ("00@512+128", "30@0+128").
QStringList data_frames(const BootLoaderEmulator &chip);


// A profile of family and revision letter whose firmware reports version.
BootLoaderProfile chip_profile(int family, char revision, quint8 version);

// The pane lines with every time of day written as hh:mm:ss.
QStringList lines_without_times(const RecordingMessagePane &pane);
