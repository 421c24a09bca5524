#pragma once
#include "emulators/boot_loader_emulator.h"
#include "platform/port_indicator.h"
#include "records/form_flags.h"
#include "serial/serial_link.h"
#include "support/option_fixture.h"
#include "support/recording_ui.h"
#include "window/control_choices.h"
#include "window/progress_panel.h"

#include <QList>
#include <QObject>

class RecordingPortIndicator : public PortIndicator {
public:
    QList<bool> shown;
    void show_open(bool open) override { shown.append(open); }
    bool showing_open() const { return !shown.isEmpty() && shown.last(); }
};

// A serial link over test doubles: the option engine of OptionFixture with the family's
// default panel, wired to the link as the window wires it, a window of FakeControls (highest
// rate "115200") read through the window's choices and progress panel, the shared flags, and
// a recording message pane, beeper and port indicator.
struct LinkFixture : OptionFixture {
    RecordingMessagePane pane;
    CountingBeeper beeper;
    RecordingPortIndicator indicator;
    FormFlags flags;
    ControlChoices choices{controls};
    ProgressPanel progress{controls};
    SerialLink link{selected_MCU, chip_status, flags, choices, pane, beeper, indicator};
    // The context of the fixture's timed calls: one still pending when the fixture goes is
    // dropped.
    QObject timers;

    explicit LinkFixture(int family = 4);

    void use_port(const QString &device);
    void set_highest_rate(const QString &rate);

    // Leaves the link as a handshake does: the port open at 1200 on the chip's line, its status
    // frame received and the clock measured from it. False when no status frame came within 3 s
    // (the stop request then stays raised).
    bool connect_to(const BootLoaderEmulator &chip);
};
