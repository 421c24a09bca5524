#pragma once

class OptionPanel;
class OptionPanelHandlers;
class QObject;
class QWidget;

// The controls of the option panel, all hidden until the panel is arranged for a family:
// groups 0-7 (Picture2_k with LabOption_k and Option<k>_i), Label7 and LabOptionC_0/1 in
// Frame2; groups 8-13, the prescaler row Label20/comWDT_Prescalar, the companion row Frame16
// and the board-pin frames Frame23, Frame20 and Frame15 in Frame12.
void build_option_panel(QWidget *Frame2, QWidget *Frame12);

// The ISP-DEMO user-code box txt_DEMO_UserCode on its page.
void build_DEMO_user_code_box(QWidget *Frame11);

// Connects the changed signals (and the user-code box's click and focus events) of the
// controls under root to their handlers. The connections live as long as context: it must
// go before panel and handlers do.
void connect_option_panel(QWidget *root, QObject *context, OptionPanel &panel,
                          OptionPanelHandlers &handlers);
