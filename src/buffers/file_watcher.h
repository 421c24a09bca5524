#pragma once
#include "platform/file_stamp.h"
#include "platform/form_timer.h"

#include <QString>

#include <functional>
#include <optional>

class FileBuffers;
class FileSelection;
class OperationGuard;
class ReloadBoxes;

// The program-file watcher: once a second, while a file (not a project's image) is loaded and
// one of the reload boxes is ticked, it looks at the watched file. When the file has changed
// and then held still for one tick (an editor that is still writing it is not read half-way),
// and no operation runs, it reloads the program file and asks for the download (or for the
// user's command before it).
class ProgramFileWatcher {
public:
    // Calls into the downloads, which are wired later; an empty hook is skipped.
    struct Hooks {
        std::function<void(qint16 Index)> comDownload_Click; // one download with Index 0
        std::function<void()> comSendUserCode_Click;         // the user's command, then a download
    };

    // Everything passed must outlive the watcher.
    ProgramFileWatcher(FileBuffers &buffers, FileSelection &selection, const ReloadBoxes &boxes,
                       const OperationGuard &guard);

    FormTimer Timer12{1000}; // start-up enables it for the whole run
    Hooks hooks;

    void Timer12_Timer();

private:
    void reload_and_download();

    FileBuffers &buffers_;
    FileSelection &selection_;
    const ReloadBoxes &boxes_;
    const OperationGuard &guard_;
    QString watched_path_;
    FileStamp remembered_;
    std::optional<FileStamp> changed_; // a change seen on the last tick, waiting to hold still
    bool in_tick_ = false;             // a reload's prompts and download let the timer tick
};
