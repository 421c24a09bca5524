#pragma once
#include <QtGlobal>

#include <functional>

class AuxiliaryChoices;
class DownloadRun;
class FileBuffers;
class MessagePane;
class OperationStop;
class Prompter;
class SerialLink;
struct FormFlags;

// The user-code command ("发送" on the page "自定义下载"): reprograms a chip whose application
// runs, without a power cycle. It sends the user's bytes at their own port settings, so that
// the application jumps into the boot loader, and then runs the normal single download on the
// same port, which catches the boot loader at its own settings. The bytes and the download are
// one operation: nothing else starts in between; a line that goes away under the bytes ends it
// before the download. The program-file watcher starts it too.
class UserCodeCommand {
public:
    struct Hooks {
        // imgOpen_Click of the debugging assistant: closes its port (index 0).
        std::function<void(qint16 index)> imgOpen_Click;
    };
    Hooks hooks;

    // Everything must outlive the command.
    UserCodeCommand(SerialLink &link, DownloadRun &run, OperationStop &stop,
                    const FileBuffers &files, const AuxiliaryChoices &choices,
                    MessagePane &textMsg, Prompter &prompter, FormFlags &flags);

    void comSendUserCode_Click();

private:
    // The command's work inside its operation: true when the debugging assistant's port is
    // to be reopened once the operation has ended.
    bool send_and_download();

    SerialLink &link_;
    DownloadRun &run_;
    OperationStop &stop_;
    const FileBuffers &files_;
    const AuxiliaryChoices &choices_;
    MessagePane &textMsg_;
    Prompter &prompter_;
    FormFlags &flags_;
};
