// After a chip was programmed: the report, the success counter, the beep and the serial
// numbers; and the counter's Clear button.
#include "buffers/serial_numbers.h"
#include "download/download_choices.h"
#include "download/download_run.h"
#include "download/download_state.h"
#include "platform/beeper.h"
#include "platform/message_pane.h"
#include "platform/prompter.h"
#include "platform/settings_store.h"
#include "platform/time_text.h"
#include "platform/trim_blanks.h"
#include "platform/vb_number.h"
#include "serial/serial_link.h"

#include <QDateTime>

void DownloadRun::report_success(bool erased)
{
    const qint16 seconds = qint16(state_.program_start_time.msecsTo(QDateTime::currentDateTime())
                                  / 1000);
    // A file not written whole says so in both halves of the line.
    const QString english = state_.partial_note.isEmpty() ? QString() : partial_download_note_english;
    append(QStringLiteral("Program OK") + english + QStringLiteral(" / 下载 OK") + state_.partial_note);
    append(QStringLiteral("Verify  OK / 校验 OK "));
    if (erased && !link_.erase_time().isEmpty())
        append(QStringLiteral("erase times/擦除时间 :  ") + link_.erase_time());
    append(QStringLiteral("program times/下载时间: ") + duration_text(seconds));
    append(QStringLiteral("Have already encrypt. / 已加密"));
}

void DownloadRun::count_success()
{
    choices_.set_success_count(vb_str(val(choices_.success_count()) + 1));
    save_count();
    if (choices_.beep_on_success())
        beeper_.beep();
    textMsg_.scroll_to_end();
}

bool DownloadRun::step_serial_numbers()
{
    const bool program_side = step_serial_number(serials_.AP_auto_increase, 0);
    const bool data_side = step_serial_number(serials_.data_auto_increase, 1);
    return program_side && data_side;
}

bool DownloadRun::step_serial_number(auto_increase &record, qint16 view)
{
    if (val(record.next_value) == 0 || !record.active)
        return true;
    serials_.increase_next_value(record);
    const bool written = serials_.write_auto_increase_value(record);
    if (hooks.vscFile_Change)
        hooks.vscFile_Change(view);
    serials_.save_auto_increase_settings();
    // A number that does not fit its field leaves the last chip's number in the buffer: the
    // side stays inactive, so the next download checks it again instead of stepping it.
    record.active = written;
    return written;
}

void DownloadRun::comClear_OK_Count_Click()
{
    if (val(choices_.success_count()) > 0
        && prompter_.ask(QStringLiteral("您要把下载成功计数清0吗(Y/N)? "), PromptButtons::YesNo,
                         PromptAnswer::Yes)
                == PromptAnswer::Yes)
        choices_.set_success_count(QStringLiteral("0"));
    save_count();
}

void DownloadRun::save_count()
{
    settings_.SaveSetting(QStringLiteral("Settings"), QStringLiteral("Write_OK_Count"),
                          trim_blanks(choices_.success_count()));
}

void DownloadRun::report_stop()
{
    link_.report_stop();
}

void DownloadRun::append(const QString &line)
{
    textMsg_.append_line(line);
    textMsg_.scroll_to_end();
}
