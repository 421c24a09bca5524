/*
 * Answers the line and download choices by reading the window's controls by name on every call,
 * through ControlAccess. The success count is the only value written back. Texts come from the
 * Text property. A tick is any nonzero Value.
 */
#include "window/control_choices.h"
#include "platform/control_access.h"

ControlChoices::ControlChoices(ControlAccess &controls) : controls_(controls) {}

QString ControlChoices::text(const char *name) const
{
    return controls_.get(QString::fromLatin1(name), -1, control_property::Text).toString();
}

bool ControlChoices::ticked(const char *name, int index) const
{
    return controls_.get(QString::fromLatin1(name), index, control_property::Value).toInt() != 0;
}

bool ControlChoices::ticked_once_built(const char *name) const
{
    // has is asked first, so a control that is not present reads as unticked and never reaches
    // get.
    return controls_.has(QString::fromLatin1(name)) && ticked(name);
}

QString ControlChoices::port_path() const
{
    return text("combCommPort");
}

QString ControlChoices::highest_rate() const
{
    return text("cobBaudMax");
}

bool ControlChoices::external_WDT() const
{
    // Index 1 reads the second element of the opt_ISP_DEMO_WDT array.
    return ticked("opt_ISP_DEMO_WDT", 1);
}

QString ControlChoices::WDT_pin() const
{
    return text("comb_WDT");
}

bool ControlChoices::TL() const
{
    return ticked("cheTL");
}

QString ControlChoices::model_text() const
{
    return text("txtDevice");
}

bool ControlChoices::reload_file() const
{
    return ticked("cekReloadFile");
}

bool ControlChoices::beep_on_success() const
{
    return ticked("optBeepYes");
}

bool ControlChoices::reopen_assistant_port() const
{
    return ticked_once_built("che_AutoOpenPort"); // on the debugging assistant's page
}

QString ControlChoices::re_download_pause() const
{
    return text("comDalay_ReDownLoad");
}

bool ControlChoices::double_speed_chosen() const
{
    // Index 0 reads the first element of the Option0 array.
    return ticked("Option0", 0);
}

QString ControlChoices::success_count() const
{
    return text("txtWrite_OK_Count");
}

void ControlChoices::set_success_count(const QString &count)
{
    // Index -1 writes the single control named txtWrite_OK_Count.
    controls_.set(QStringLiteral("txtWrite_OK_Count"), -1, control_property::Text, count);
}
