#pragma once
#include <QString>

// What the user chose on the user-code page and the ISP-DEMO page, read when used. The port
// settings come as texts such as "38400,E,8,1", made from the four lists of their group. The
// window implements it over its controls.
class AuxiliaryChoices {
public:
    virtual ~AuxiliaryChoices() = default;
    // txtUserCode and the four cobUserCode lists.
    virtual QString user_code_text() const = 0;
    virtual QString user_code_settings() const = 0;
    // che_Demo_DownLoad: the ISP-DEMO download sends its user-code bytes first.
    virtual bool DEMO_sends_user_code() const = 0;
    // txt_DEMO_UserCode and the four cob_DEMO_UserCode_ lists.
    virtual QString DEMO_user_code_text() const = 0;
    virtual QString DEMO_user_code_settings() const = 0;
    // The four cob_DEMO_DownLoad_ lists, and the rate's text alone.
    virtual QString DEMO_download_settings() const = 0;
    virtual QString DEMO_download_baud() const = 0;
};
