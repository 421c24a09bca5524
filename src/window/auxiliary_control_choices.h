#pragma once
#include "offline/auxiliary_choices.h"

class ControlAccess;

// The choices of the user-code and ISP-DEMO pages as their controls hold them, read when
// asked.
class AuxiliaryControlChoices : public AuxiliaryChoices {
public:
    // controls must outlive the choices.
    explicit AuxiliaryControlChoices(ControlAccess &controls);

    QString user_code_text() const override;
    QString user_code_settings() const override;
    bool DEMO_sends_user_code() const override;
    QString DEMO_user_code_text() const override;
    QString DEMO_user_code_settings() const override;
    QString DEMO_download_settings() const override;
    QString DEMO_download_baud() const override;

private:
    QString text(const QString &name) const;
    // The settings text of the four lists whose names follow prefix: "Baud", "Parity",
    // "DataBits" and "StopBits".
    QString settings_of(const QString &prefix) const;

    ControlAccess &controls_;
};
