#pragma once
#include <array>

class OptionPanel;
class OptionPanelHandlers;
class QComboBox;
class QObject;
class QPlainTextEdit;
class QRadioButton;
class QWidget;

// The controls of the panel whose changes have handlers.
struct OptionPanelWidgets {
    std::array<QRadioButton *, 2> Option10;
    QComboBox *comb_485_pin;
    QComboBox *comb_External_WDT;
    std::array<QRadioButton *, 2> opt_485_pin;
    std::array<QRadioButton *, 2> opt_485_logic;
    std::array<QRadioButton *, 2> opt_External_WDT;
    std::array<QRadioButton *, 2> opt_ISP_DEMO_WDT;
    QRadioButton *optBeepYes;
    QRadioButton *optBeepNo;
};

// The controls of the option panel, all hidden until the panel is arranged for a family:
// groups 0-7 (Picture2_k with LabOption_k and Option<k>_i), Label7 and LabOptionC_0/1 in
// Frame2; groups 8-13, the prescaler row Label20/comWDT_Prescalar, the companion row Frame16
// and the board-pin frames Frame23, Frame20 and Frame15 in Frame12.
OptionPanelWidgets build_option_panel(QWidget *Frame2, QWidget *Frame12);

// The ISP-DEMO user-code box txt_DEMO_UserCode on its page.
QPlainTextEdit *build_DEMO_user_code_box(QWidget *Frame11);

// Connects the changed signals (and the user-code box's click and focus events) of the
// controls to their handlers. The connections live as long as context: it must go before
// panel and handlers do.
void connect_option_panel(const OptionPanelWidgets &widgets, QPlainTextEdit *txt_DEMO_UserCode,
                          QObject *context, OptionPanel &panel, OptionPanelHandlers &handlers);
