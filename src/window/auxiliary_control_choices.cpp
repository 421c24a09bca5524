/*
 * Reads the choices of the user-code and ISP-DEMO pages from their named controls each time one is
 * asked for, through ControlAccess. Nothing is cached. A port's settings text comes from the four
 * lists that share a name prefix, joined by port_settings_text.
 */
#include "window/auxiliary_control_choices.h"
#include "offline/user_code.h"
#include "platform/control_access.h"

AuxiliaryControlChoices::AuxiliaryControlChoices(ControlAccess &controls) : controls_(controls) {}

QString AuxiliaryControlChoices::text(const QString &name) const
{
    // Index -1 reads the control named exactly name, not an array element.
    return controls_.get(name, -1, control_property::Text).toString();
}

QString AuxiliaryControlChoices::settings_of(const QString &prefix) const
{
    return port_settings_text(text(prefix + QStringLiteral("Baud")),
                              text(prefix + QStringLiteral("Parity")),
                              text(prefix + QStringLiteral("DataBits")),
                              text(prefix + QStringLiteral("StopBits")));
}

QString AuxiliaryControlChoices::user_code_text() const
{
    return text(QStringLiteral("txtUserCode"));
}

QString AuxiliaryControlChoices::user_code_settings() const
{
    return settings_of(QStringLiteral("cobUserCode"));
}

bool AuxiliaryControlChoices::DEMO_sends_user_code() const
{
    // The box counts as ticked for any Value above 0.
    return controls_.get(QStringLiteral("che_Demo_DownLoad"), -1, control_property::Value).toInt()
            > 0;
}

QString AuxiliaryControlChoices::DEMO_user_code_text() const
{
    return text(QStringLiteral("txt_DEMO_UserCode"));
}

QString AuxiliaryControlChoices::DEMO_user_code_settings() const
{
    // These prefixes end in an underscore, so the lists read are cob_DEMO_UserCode_Baud and its
    // siblings, while the user-code page's are cobUserCodeBaud and so on.
    return settings_of(QStringLiteral("cob_DEMO_UserCode_"));
}

QString AuxiliaryControlChoices::DEMO_download_settings() const
{
    return settings_of(QStringLiteral("cob_DEMO_DownLoad_"));
}

QString AuxiliaryControlChoices::DEMO_download_baud() const
{
    // Only the baud list of the download settings, read on its own.
    return text(QStringLiteral("cob_DEMO_DownLoad_Baud"));
}
