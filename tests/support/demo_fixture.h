#pragma once
#include "emulators/isp_demo_emulator.h"
#include "offline/demo_download.h"
#include "support/run_fixture.h"
#include "window/auxiliary_control_choices.h"

// The ISP-DEMO download over the run of RunFixture, its page's choices read from the stand-in
// window, wired as the window wires it: the model "QVX32K84JK" (F001) on the line of an
// emulated ISP-DEMO program. Both groups of the page at 38400,N,8,1 (a pseudo-terminal takes
// no parity), the user-code bytes off.
struct DemoFixture : RunFixture {
    AuxiliaryControlChoices auxiliary{controls};
    DemoDownload demo{link,    stop,     programmer, type_check, state,    chip_status,
                      selected_MCU, display, buffers, serials,    named,    auxiliary,
                      choices, pane,     progress,   prompter,   beeper,   flags,
                      UI_state};

    explicit DemoFixture(const IspDemoEmulator &program)
        : RunFixture(2, QStringLiteral("QVX32K84JK"), program.slave_path())
    {
        demo.hooks.set_ui_state = [this](UiState new_state) { set_ui_state(new_state); };
        demo.hooks.vscFile_Change = [this](qint16 Index) { views_redrawn.append(Index); };
        for (const char *group : {"cob_DEMO_DownLoad_", "cob_DEMO_UserCode_"}) {
            const QString prefix = QString::fromLatin1(group);
            set_text(prefix + QStringLiteral("Baud"), QStringLiteral("38400"));
            set_text(prefix + QStringLiteral("Parity"), QStringLiteral("None"));
            set_text(prefix + QStringLiteral("DataBits"), QStringLiteral("8"));
            set_text(prefix + QStringLiteral("StopBits"), QStringLiteral("1"));
        }
        set_value(QStringLiteral("che_Demo_DownLoad"), 0);
        set_text(QStringLiteral("txt_DEMO_UserCode"), QString());
    }
};
