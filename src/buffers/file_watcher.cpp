#include "buffers/file_watcher.h"
#include "buffers/buffer_controls.h"
#include "buffers/file_buffers.h"
#include "buffers/file_selection.h"
#include "platform/operation_guard.h"

ProgramFileWatcher::ProgramFileWatcher(FileBuffers &buffers, FileSelection &selection,
                                       const ReloadBoxes &boxes, const OperationGuard &guard)
    : buffers_(buffers), selection_(selection), boxes_(boxes), guard_(guard)
{
    QObject::connect(&Timer12, &FormTimer::tick, &Timer12, [this] { Timer12_Timer(); });
}

void ProgramFileWatcher::Timer12_Timer()
{
    // A project's image has no program file to watch.
    if (in_tick_ || !buffers_.file_loaded || buffers_.AP_file.from_project)
        return;
    if (!boxes_.reload_and_download() && !boxes_.reload_and_send_user_code())
        return;
    if (buffers_.file_path != watched_path_) {
        // A newly chosen file is only remembered.
        watched_path_ = buffers_.file_path;
        remembered_ = FileStamp::of(watched_path_);
        changed_.reset();
        return;
    }
    const FileStamp now = FileStamp::of(watched_path_);
    // Read anew since the change (the download's own reload, an open): nothing to do.
    if (now == buffers_.AP_file.read_stamp)
        remembered_ = now;
    if (!now.exists || now == remembered_) {
        changed_.reset(); // a missing file is looked at again on the next tick
        return;
    }
    if (!changed_ || *changed_ != now) {
        changed_ = now;
        return;
    }
    if (guard_.running() || guard_.quit_pending())
        return; // tried again on the next tick, unless the window is closing
    remembered_ = now;
    changed_.reset();
    in_tick_ = true;
    reload_and_download();
    in_tick_ = false;
}

void ProgramFileWatcher::reload_and_download()
{
    if (!selection_.reload_program_file())
        return;
    if (boxes_.reload_and_send_user_code()) {
        if (hooks.comSendUserCode_Click)
            hooks.comSendUserCode_Click();
    } else if (hooks.comDownload_Click) {
        hooks.comDownload_Click(0);
    }
}
