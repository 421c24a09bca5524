/*
 * Builds the option panel's widgets at their design places and wires them to their handlers.
 * build_option_panel creates the fourteen option groups, the prescaler row, Frame16 with the beep
 * and pause choices, and the hidden board-pin frames, all named the way OptionPanel and
 * fit_option_texts look them up, and it returns the buttons and lists that need signals.
 * connect_option_panel must come after it: it ties those widgets and the user-code box to
 * OptionPanel and OptionPanelHandlers, then runs the three pin handlers once. The design-time
 * checks happen before any connection exists, so building fires no handler.
 */
#include "options/option_panel_widgets.h"
#include "options/option_panel.h"
#include "options/option_panel_handlers.h"
#include "platform/design_controls.h"

#include <QComboBox>
#include <QEvent>
#include <QFrame>
#include <QGroupBox>
#include <QLabel>
#include <QPlainTextEdit>
#include <QRadioButton>

#include <functional>

namespace {

// The captions are UTF-8 literals with Chinese text, and decoding them as UTF-8 keeps them intact.
QString text(const char *utf8)
{
    return QString::fromUtf8(utf8);
}

// Joins a control name and an index with an underscore, e.g. Picture2 and 3 give Picture2_3, the
// form that fit_option_texts matches by its Picture2_ prefix.
QByteArray element(const char *name, int index)
{
    return QByteArray(name) + '_' + QByteArray::number(index);
}

// Design heights of the left (Frame2) and right (Frame12) group containers.
constexpr double left_group_height = 225;
constexpr double right_group_height = 270;
// Design heights of an option button and of a caption label.
constexpr double button_height = 195;
constexpr double caption_height = 255;

// Group k: the container, its caption label and its option buttons. The buttons of one
// container exclude each other. The rows of the option table place and caption them. The
// first two buttons are returned.
std::array<QRadioButton *, 2> build_option_group(QWidget *column, int group, double top,
                                                 double left, double width, double height)
{
    auto *picture = add_control<QFrame>(column, element("Picture2", group).constData(),
                                        {left, top, width, height});
    // Each container starts hidden; reset_panel and the family step decide which groups are shown.
    picture->hide();
    add_control<QLabel>(picture, element("LabOption", group).constData(),
                        {0, 0, 2000, caption_height});
    const QByteArray buttons = "Option" + QByteArray::number(group);
    // Groups 2, 3, 5 and 12 get a third button, Option<k>_2; the others stop at index 1.
    const bool three = group == 2 || group == 3 || group == 5 || group == 12;
    std::array<QRadioButton *, 2> first_two{};
    for (int index = 0; index <= (three ? 2 : 1); ++index) {
        // Buttons step 1500 apart from 2300, so indexes 0, 1 and 2 start at 2300, 3800 and 5300,
        // each 1400 wide, until the option rows move them.
        auto *button = add_control<QRadioButton>(
            picture, element(buttons.constData(), index).constData(),
            {2300.0 + 1500 * index, 0, 1400, button_height});
        // Only the first two buttons are handed back; a third one never is.
        if (index < 2)
            first_two[index] = button;
    }
    return first_two;
}

// Fills the list and selects index selected; -1 leaves the list with no current item, as QComboBox
// does for that index.
QComboBox *add_list(QWidget *parent, const char *name, const TwipsRect &rect,
                    const QStringList &items, int selected)
{
    auto *box = add_control<QComboBox>(parent, name, rect);
    box->addItems(items);
    box->setCurrentIndex(selected);
    return box;
}

// The pins an RS-485 direction or an external watchdog can use: P1 and P3 without P3.6.
QStringList board_pins()
{
    // Fifteen pins: P1.0-P1.7 at indexes 0-7, then P3.0-P3.5 and P3.7 at indexes 8-14.
    QStringList pins;
    for (int bit = 0; bit <= 7; ++bit)
        pins << QStringLiteral("P1.%1").arg(bit);
    for (int bit = 0; bit <= 7; ++bit)
        if (bit != 6)
            pins << QStringLiteral("P3.%1").arg(bit);
    return pins;
}

// The pins a watchdog can be fed on during an ISP-DEMO download: P0 to P3 and P4.0-P4.3.
QStringList watchdog_pins()
{
    // Thirty-six pins: eight bits each for P0 to P3, then P4.0-P4.3.
    QStringList pins;
    for (int port = 0; port <= 4; ++port)
        for (int bit = 0; bit <= (port == 4 ? 3 : 7); ++bit)
            pins << QStringLiteral("P%1.%2").arg(port).arg(bit);
    return pins;
}

void build_Frame16(QWidget *Frame12, OptionPanelWidgets &widgets)
{
    auto *frame = add_control<QFrame>(Frame12, "Frame16", {0, 2970, 5730, 420});
    // Named Label2_25, so OptionPanel reaches it as Label2 with index 25.
    add_control<QLabel>(frame, "Label2_25", {60, 120, 1500, 210}, text("下载成功声音提示:"));
    auto *picBeep = add_control<QFrame>(frame, "picBeep", {1500, 60, 1300, 300});
    widgets.optBeepYes =
        add_control<QRadioButton>(picBeep, "optBeepYes", {0, 45, 600, 210}, text("YES"));
    // YES starts chosen; this toggle fires no handler, because connect_option_panel connects
    // later.
    widgets.optBeepYes->setChecked(true);
    widgets.optBeepNo =
        add_control<QRadioButton>(picBeep, "optBeepNo", {650, 45, 600, 210}, text("NO"));
    add_control<QLabel>(frame, "Label6", {2850, 120, 2100, 210}, text("重复下载间隔时间(秒)"));
    // The pauses run from 9 down to 1, so selected index 4 starts the list at 5 seconds.
    add_list(frame, "comDalay_ReDownLoad", {4950, 60, 600, 300},
             {"9", "8", "7", "6", "5", "4", "3", "2", "1"}, 4);
}

// The settings of the user's board: RS-485 direction pin and logic, external watchdog pin,
// and the pin fed as a watchdog during a download. Their frames are never shown.
void build_board_pin_frames(QWidget *Frame12, OptionPanelWidgets &widgets)
{
    // Frame23 holds the RS-485 rows Picture4 and Picture7; it stays hidden, so those rows never
    // appear even when the arrangement shows them.
    auto *Frame23 = add_control<QGroupBox>(Frame12, "Frame23", {100, 100, 5500, 700});
    Frame23->hide();
    auto *Picture4 = add_control<QFrame>(Frame23, "Picture4", {500, 100, 4900, 255});
    add_control<QLabel>(Picture4, "Lab_485_pin", {0, 0, 450, 210});
    widgets.opt_485_pin = {
        add_control<QRadioButton>(Picture4, "opt_485_pin_0", {500, 0, 1000, 210}, text("无485")),
        add_control<QRadioButton>(Picture4, "opt_485_pin_1", {1550, 0, 1800, 210},
                                  text("用1个I/O口控制"))};
    widgets.opt_485_pin[0]->setChecked(true);
    // The RS-485 pin list starts at P1.0 and the external-watchdog list, with index 1, at P1.1, so
    // the two do not start on the same pin.
    widgets.comb_485_pin = add_list(Picture4, "comb_485_pin", {3400, 0, 900, 255}, board_pins(), 0);
    auto *Picture7 = add_control<QFrame>(Frame23, "Picture7", {500, 380, 4900, 255});
    // The logic pair sits in its own container Picture7, so choosing it does not clear the pin
    // pair in Picture4.
    widgets.opt_485_logic = {add_control<QRadioButton>(Picture7, "opt_485_logic_0",
                                                       {1000, 0, 2000, 210},
                                                       text("高电平发送,低接收")),
                             add_control<QRadioButton>(Picture7, "opt_485_logic_1",
                                                       {3050, 0, 1800, 210},
                                                       text("高接收,低发送"))};
    widgets.opt_485_logic[0]->setChecked(true);
    add_control<QLabel>(Picture7, "Lab__485_logic", {0, 0, 950, 210}, text("控制逻辑:"));

    auto *Frame20 = add_control<QGroupBox>(Frame12, "Frame20", {100, 900, 5500, 420});
    Frame20->hide();
    widgets.comb_External_WDT =
        add_list(Frame20, "comb_External_WDT", {2600, 80, 900, 300}, board_pins(), 1);
    widgets.opt_External_WDT = {
        add_control<QRadioButton>(Frame20, "opt_External_WDT_0", {200, 120, 600, 210}, text("无")),
        add_control<QRadioButton>(Frame20, "opt_External_WDT_1", {850, 120, 1700, 210},
                                  text("用1个I/O口喂狗"))};
    widgets.opt_External_WDT[0]->setChecked(true);
    add_control<QLabel>(Frame20, "Label9", {3600, 120, 1500, 210});

    auto *Frame15 = add_control<QGroupBox>(Frame12, "Frame15", {100, 1400, 5500, 700});
    Frame15->hide();
    // Two stand-alone buttons: they must not take part in the watchdog pair's choice.
    add_control<QRadioButton>(Frame15, "opt_erase_data", {200, 120, 2500, 210})
        ->setAutoExclusive(false);
    add_control<QRadioButton>(Frame15, "optShot_P10_P11_to_GND", {2800, 120, 2500, 210})
        ->setAutoExclusive(false);
    // With the two buttons above made stand-alone, this pair is the only exclusive choice in
    // Frame15.
    widgets.opt_ISP_DEMO_WDT = {
        add_control<QRadioButton>(Frame15, "opt_ISP_DEMO_WDT_0", {200, 400, 600, 210}, text("无")),
        add_control<QRadioButton>(Frame15, "opt_ISP_DEMO_WDT_1", {850, 400, 1700, 210},
                                  text("用1个I/O口喂狗"))};
    widgets.opt_ISP_DEMO_WDT[0]->setChecked(true);
    add_list(Frame15, "comb_WDT", {2600, 360, 900, 300}, watchdog_pins(), -1); // none: FF
}

// Forwards the click and focus events of the user-code box to its handlers.
class UserCodeEvents : public QObject {
public:
    // Parented to context, so Qt deletes the filter together with the context.
    UserCodeEvents(QObject *parent, OptionPanelHandlers &handlers)
        : QObject(parent), handlers_(handlers)
    {
    }

protected:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        switch (event->type()) {
        case QEvent::MouseButtonRelease: handlers_.txt_DEMO_UserCode_Click(); break;
        case QEvent::FocusIn: handlers_.txt_DEMO_UserCode_GotFocus(); break;
        case QEvent::FocusOut: handlers_.txt_DEMO_UserCode_LostFocus(); break;
        default: break;
        }
        // Returning the base class's answer passes every event on, so the box still handles the
        // clicks and focus changes itself.
        return QObject::eventFilter(watched, event);
    }

private:
    OptionPanelHandlers &handlers_;
};

// Runs handler whenever the option button becomes the chosen one of its group, by the user
// or by the program.
void on_chosen(QRadioButton *button, QObject *context, std::function<void()> handler)
{
    // toggled fires for both buttons of a pair on each change, false for the one left and true for
    // the one chosen, so the check makes the handler run once per change; the connection ends with
    // context.
    QObject::connect(button, &QRadioButton::toggled, context, [handler](bool checked) {
        if (checked)
            handler();
    });
}

// One handler serves both buttons of a pair and runs whichever of them becomes chosen.
void on_pair_chosen(const std::array<QRadioButton *, 2> &pair, QObject *context,
                    const std::function<void()> &handler)
{
    on_chosen(pair[0], context, handler);
    on_chosen(pair[1], context, handler);
}

void on_list_choice(QComboBox *box, QObject *context, std::function<void()> handler)
{
    // currentIndexChanged also fires on program-made index changes; the new index is dropped, and
    // the handlers read the pins themselves.
    QObject::connect(box, &QComboBox::currentIndexChanged, context,
                     [handler](int) { handler(); });
}

} // namespace

OptionPanelWidgets build_option_panel(QWidget *Frame2, QWidget *Frame12)
{
    OptionPanelWidgets widgets{};
    // Groups 0-7 start in Frame2 at 290 times (group + 1), from 290 to 2320, until the family step
    // moves them.
    for (int group = 0; group <= 7; ++group)
        build_option_group(Frame2, group, 290.0 * (group + 1), 100, 5400, left_group_height);
    add_control<QLabel>(Frame2, "Label7", {405, 870, 4920, 195})->hide();
    add_control<QLabel>(Frame2, "LabOptionC_0", {150, 1200, 5400, caption_height})->hide();
    add_control<QLabel>(Frame2, "LabOptionC_1", {150, 1455, 5400, caption_height})->hide();

    for (int group = 8; group <= 13; ++group) {
        // Groups 8-13 start at 600 and step 320, so group 13 stands at 2200, above the prescaler
        // row at 2280.
        const std::array<QRadioButton *, 2> buttons = build_option_group(
            Frame12, group, 600.0 + 320 * (group - 8), 200, 5430, right_group_height);
        // Only group 10's pair is kept, for Option10_Click.
        if (group == 10)
            widgets.Option10 = buttons;
    }
    // Label20 and comWDT_Prescalar start at 2280, the top that place_right_column keeps for
    // families without a long group.
    add_control<QLabel>(Frame12, "Label20", {600, 2280, 3165, caption_height},
                        text("上电自动启动内部看门狗时的预分频数"))
        ->hide();
    // Eight prescaler values from 2 to 256; index 7 starts the list at 256.
    add_list(Frame12, "comWDT_Prescalar", {4200, 2280, 780, 300},
             {"2", "4", "8", "16", "32", "64", "128", "256"}, 7)
        ->hide();
    build_Frame16(Frame12, widgets);
    build_board_pin_frames(Frame12, widgets);
    return widgets;
}

QPlainTextEdit *build_DEMO_user_code_box(QWidget *Frame11)
{
    // Only the design place is set here; connect_option_panel attaches the user-code handlers.
    return add_control<QPlainTextEdit>(Frame11, "txt_DEMO_UserCode", {120, 1200, 5400, 600});
}

void connect_option_panel(const OptionPanelWidgets &widgets, QPlainTextEdit *txt_DEMO_UserCode,
                          QObject *context, OptionPanel &panel, OptionPanelHandlers &handlers)
{
    const OptionPanelWidgets &w = widgets;
    // The lambdas keep panel and handlers by reference, so both must live as long as context and
    // the connected widgets.
    on_pair_chosen(w.Option10, context, [&panel] { panel.Option10_Click(); });
    on_list_choice(w.comb_485_pin, context, [&handlers] { handlers.comb_485_pin_changed_1(); });
    on_list_choice(w.comb_External_WDT, context,
                   [&handlers] { handlers.comb_External_WDT_changed_1(); });
    on_pair_chosen(w.opt_485_pin, context, [&handlers] { handlers.opt_485_pin_Click(); });
    on_pair_chosen(w.opt_485_logic, context, [&handlers] { handlers.opt_485_logic_Click(); });
    on_pair_chosen(w.opt_External_WDT, context, [&handlers] { handlers.opt_External_WDT_Click(); });
    on_pair_chosen(w.opt_ISP_DEMO_WDT, context, [&handlers] { handlers.opt_ISP_DEMO_WDT_Click(); });
    on_chosen(w.optBeepYes, context, [&handlers] { handlers.optBeepYes_Click(); });
    on_chosen(w.optBeepNo, context, [&handlers] { handlers.optBeepNo_Click(); });
    // textChanged also fires when the program sets the text, so that too arms the save.
    QObject::connect(txt_DEMO_UserCode, &QPlainTextEdit::textChanged, context,
                     [&handlers] { handlers.txt_DEMO_UserCode_Change(); });
    // One filter serves both the box and its viewport, and context owns it.
    auto *events = new UserCodeEvents(context, handlers);
    txt_DEMO_UserCode->installEventFilter(events);            // focus
    txt_DEMO_UserCode->viewport()->installEventFilter(events); // mouse clicks land on the viewport
    // The companions start in line with the buttons chosen at design time.
    handlers.opt_485_pin_Click();
    // None of these three calls arms the save, so connecting leaves the settings untouched.
    handlers.opt_External_WDT_Click();
    handlers.opt_ISP_DEMO_WDT_Click();
}
