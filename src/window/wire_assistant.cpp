#include "settings/debug_settings.h"
#include "window/debug_page.h"
#include "window/download_area.h"
#include "window/files_area.h"
#include "window/frm_main.h"
#include "window/port_state_icon.h"
#include "window/serial_assistant.h"

#include <QComboBox>

// The serial debugging assistant in the window: its page, its settings in every save, the
// runs that take the line from it first (Download, Re-Download, Test Option) and the reopen
// after a single download, and the download port's lamp, whose click runs Stop.
void frmMain::wire_assistant()
{
    const DebugPage page = build_debug_page(tabs_.page(QStringLiteral("fraDebug")));
    auto *combCommPort =
        qobject_cast<QComboBox *>(registry_.control(QStringLiteral("combCommPort")));
    assistant_ = std::make_unique<SerialAssistant>(page, combCommPort, *steps_.imgOpen_sys,
                                                   prompter_, settings_);
    debug_settings_ = std::make_unique<DebugSettings>(settings_, registry_);
    SerialAssistant &a = *assistant_;
    DownloadArea &d = *download_;
    a.hooks.arm_deferred_save = [this] { files_->deferred_save.arm(); };
    a.hooks.comStop_Download_Click = [&d] { d.stop.comStop_Download_Click(); };
    files_->main_settings.save_debug_settings = [this] { debug_settings_->save_debug_settings(); };

    const auto close_assistant_port = [&a](qint16 Index) { a.imgOpen_Click(Index); };
    d.run.hooks.imgOpen_Click = close_assistant_port;
    d.connection.hooks.imgOpen_Click = close_assistant_port;
    d.run.hooks.imgNotOpen_Click = [&a](qint16 Index) { a.imgNotOpen_Click(Index); };

    // The lamp lit (the download port open) stops: Stop ends what runs and closes the line,
    // the assistant's port too when it is open. The grey lamp does nothing.
    connect(steps_.imgOpen_sys, &PortStateIcon::clicked, this, [this, &a, &d] {
        if (!steps_.imgOpen_sys->is_open())
            return;
        d.stop.comStop_Download_Click();
        if (a.port_open())
            a.imgOpen_Click(0);
    });

    a.measure();
    layout_.set_assistant_page_least(debug_page_min_width(a.sizes()),
                                     debug_page_min_height(a.sizes()));
}
