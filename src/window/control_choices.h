#pragma once
#include "download/download_choices.h"
#include "serial/line_choices.h"

class ControlAccess;

// The user's choices for the line and the download as the window's controls hold them, read
// when asked.
class ControlChoices : public LineChoices, public DownloadChoices {
public:
    // controls must outlive the choices.
    explicit ControlChoices(ControlAccess &controls);

    QString port_path() const override;
    QString highest_rate() const override;
    bool external_WDT() const override;
    QString WDT_pin() const override;
    bool TL() const override;

    QString model_text() const override;
    bool reload_file() const override;
    bool beep_on_success() const override;
    bool reopen_assistant_port() const override;
    QString re_download_pause() const override;
    bool double_speed_chosen() const override;
    QString success_count() const override;
    void set_success_count(const QString &count) override;

private:
    QString text(const char *name) const;
    bool ticked(const char *name, int index = -1) const;

    ControlAccess &controls_;
};
