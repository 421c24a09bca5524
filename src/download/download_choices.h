#pragma once
#include <QString>

// What the download reads from the window besides the message pane, each at the moment it is
// used, and the success counter it writes. The window implements it over its controls.
class DownloadChoices {
public:
    virtual ~DownloadChoices() = default;
    // txtDevice: the model box's text, as typed or chosen.
    virtual QString model_text() const = 0;
    // cekReloadFile: read the program file again before each download.
    virtual bool reload_file() const = 0;
    // optBeepYes: one beep after each good chip.
    virtual bool beep_on_success() const = 0;
    // che_AutoOpenPort: reopen the debugging assistant's port after a single download.
    virtual bool reopen_assistant_port() const = 0;
    // comDalay_ReDownLoad: the pause between Re-Download chips in seconds, as its text.
    virtual QString re_download_pause() const = 0;
    // Option0 element 0: the panel chooses double speed.
    virtual bool double_speed_chosen() const = 0;
    // txtWrite_OK_Count: the success counter's text.
    virtual QString success_count() const = 0;
    virtual void set_success_count(const QString &count) = 0;
};
