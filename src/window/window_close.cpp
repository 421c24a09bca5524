#include "window/auxiliary_area.h"
#include "window/download_area.h"
#include "window/files_area.h"
#include "window/frm_main.h"

#include <QCloseEvent>

void frmMain::closeEvent(QCloseEvent *event)
{
    bool Cancel = false;
    Form_QueryUnload(Cancel);
    if (Cancel) {
        event->ignore();
        return;
    }
    Form_Unload();
    event->accept();
}

void frmMain::Form_QueryUnload(bool &Cancel)
{
    DownloadArea &d = *download_;
    d.link.close_COM_port();
    setEnabled(false); // inert from the first request until it is unloaded
    d.stop.comStop_Download_Click();
    auxiliary_->demo.com_Demo_Stop_Click();
    // A stopped operation is still winding down in its wait: the window must outlive it.
    if (!form_flags_.operation.quit_pending() || form_flags_.operation.running()) {
        TimerUnload.set_enabled(true);
        Cancel = true;
    }
    form_flags_.operation.request_quit();
}

void frmMain::TimerUnload_Timer()
{
    if (form_flags_.operation.running())
        return; // ticks again until the operation has returned
    TimerUnload.set_enabled(false);
    close();
}

void frmMain::Form_Unload()
{
    // A change made within the last half second, before a quick second close request, would
    // otherwise never reach the store.
    files_->deferred_save.flush();
    download_->link.close_COM_port();
    download_->link.close_COM_port_at_exit();
}
