#pragma once
#include "emulators/boot_loader_emulator.h"
#include "platform/port_indicator.h"
#include "serial/serial_link.h"
#include "support/option_fixture.h"
#include "support/recording_ui.h"

#include <QList>

class RecordingPortIndicator : public PortIndicator {
public:
    QList<bool> shown;
    void show_open(bool open) override { shown.append(open); }
    bool showing_open() const { return !shown.isEmpty() && shown.last(); }
};

// A serial link over test doubles: the option engine of OptionFixture with the family's
// default panel, wired to the link as the window wires it, a window of FakeControls (highest
// rate "115200"), a recording message pane, beeper and port indicator.
struct LinkFixture : OptionFixture {
    RecordingMessagePane pane;
    CountingBeeper beeper;
    RecordingPortIndicator indicator;
    SerialLink link{selected_MCU, chip_status, controls, pane, beeper, indicator};

    explicit LinkFixture(int family = 4);

    void use_port(const QString &device);
    void set_highest_rate(const QString &rate);

    // Leaves the link as a handshake does: the port open at 1200 on the chip's line, its status
    // frame received, the clock measured from it and handshake_baud "1200". False when no
    // status frame came within 3 s.
    bool connect_to(const BootLoaderEmulator &chip);
};
