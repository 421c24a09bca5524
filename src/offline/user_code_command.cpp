/*
 * Runs the user-code command as one guarded operation. It first calls the debugging assistant's
 * imgOpen_Click hook with index 0, when that hook is set, and checks that a program file is
 * loaded. It then opens the serial port at the user-code settings, sends the bytes parsed from the
 * user-code text and, unless a Stop was raised, runs the single download on that port. Once the
 * operation scope has ended, the download run is told whether to reopen the assistant's port.
 */
#include "offline/user_code_command.h"
#include "buffers/file_buffers.h"
#include "download/download_run.h"
#include "download/operation_stop.h"
#include "download/port_failure_report.h"
#include "offline/auxiliary_choices.h"
#include "offline/user_code.h"
#include "platform/message_pane.h"
#include "platform/operation_guard.h"
#include "platform/prompter.h"
#include "records/form_flags.h"
#include "serial/serial_link.h"

UserCodeCommand::UserCodeCommand(SerialLink &link, DownloadRun &run, OperationStop &stop,
                                 const FileBuffers &files, const AuxiliaryChoices &choices,
                                 MessagePane &textMsg, Prompter &prompter, FormFlags &flags)
    : link_(link), run_(run), stop_(stop), files_(files), choices_(choices), textMsg_(textMsg),
      prompter_(prompter), flags_(flags)
{
}

void UserCodeCommand::comSendUserCode_Click()
{
    bool reopen = false;
    {
        OperationScope operation(flags_.operation);
        if (!operation.began())
            return; // another operation drives the port
        reopen = send_and_download();
    }
    // This runs only after the operation scope has ended. Every early exit of send_and_download
    // passes false here, and so does a Stop during the bytes.
    run_.after_download(reopen);
}

bool UserCodeCommand::send_and_download()
{
    if (hooks.imgOpen_Click)
        hooks.imgOpen_Click(0);
    if (!files_.file_loaded) {
        prompter_.inform(QStringLiteral("Please open file./请打开文件。"));
        return false;
    }
    textMsg_.clear();
    QString reason;
    if (!link_.open_COM_port_at(choices_.user_code_settings(), reason)) {
        report_port_not_opened(link_, textMsg_, reason);
        return false;
    }
    link_.send_user_code(user_code_bytes(choices_.user_code_text()));
    // A Stop while the bytes went out, or a line that went away under them, ends the command
    // here: no download follows.
    if (link_.report_stop_if_raised()) {
        stop_.comStop_Download_Click();
        return false;
    }
    return run_.download_in_operation(0);
}
