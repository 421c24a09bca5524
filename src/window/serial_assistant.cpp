#include "window/serial_assistant.h"
#include "platform/port_indicator.h"
#include "platform/prompter.h"
#include "platform/trim_blanks.h"
#include "window/port_combo_box.h"
#include "window/port_state_icon.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>

namespace {

const QString open_caption = QStringLiteral("打开串口");
const QString close_caption = QStringLiteral("关闭串口");
const QString port_failure_title = QStringLiteral("  串口调试助手     ");

} // namespace

SerialAssistant::SerialAssistant(const DebugPage &page, QComboBox *combCommPort,
                                 PortIndicator &imgOpen_sys, Prompter &prompter,
                                 SettingsStore &settings)
    : p_(page), combCommPort_(combCommPort), imgOpen_sys_(imgOpen_sys), prompter_(prompter),
      settings_(settings)
{
    port.set_answers_silenced(p_.che_disable_Debug_SFR_232->isChecked());
    wire();
    wire_sending();
}

void SerialAssistant::wire()
{
    connect(p_.comOpenCOM_0, &QPushButton::clicked, this, [this] { comOpenCOM_Click(0); });
    // The lamp in front toggles the port as the button does.
    connect(p_.imgOpen_0, &PortStateIcon::clicked, this, [this] {
        if (port_open())
            imgOpen_Click(0);
        else
            imgNotOpen_Click(0);
    });
    connect(&port, &AssistantPort::lost, this, &SerialAssistant::port_lost);
    connect(p_.com_Debug_Baud, &QComboBox::currentIndexChanged, this,
            [this] { com_Debug_Baud_changed_1(); });
    connect(p_.com_Debug_COM, &QComboBox::currentTextChanged, this, &SerialAssistant::arm_save);
    for (QComboBox *box : {p_.com_Debug_DataBits, p_.com_Debug_ParityCheck, p_.com_Debug_StopBits})
        connect(box, &QComboBox::currentIndexChanged, this, &SerialAssistant::arm_save);
    connect(p_.che_AutoOpenPort, &QCheckBox::toggled, this, &SerialAssistant::arm_save);
    connect(p_.che_disable_Debug_SFR_232, &QCheckBox::toggled, this,
            [this](bool ticked) { port.set_answers_silenced(ticked); });

    connect(&port.TimerDebugDisplay, &FormTimer::tick, this,
            &SerialAssistant::display_debug_receive);
    connect(p_.comClearCount, &QPushButton::clicked, this, &SerialAssistant::comClearCount_Click);
    connect(p_.comDebugClear_0, &QPushButton::clicked, this, [this] { comDebugClear_Click(0); });
    connect(p_.comDebugHelp_0, &QPushButton::clicked, this, [this] { comDebugHelp_Click(0); });
    p_.texReceive->installEventFilter(this);
    p_.ImgSplitter->installEventFilter(this);
}

bool SerialAssistant::port_open() const
{
    return p_.comOpenCOM_0->text() != open_caption;
}

QString SerialAssistant::settings_text() const
{
    return trim_blanks(p_.com_Debug_Baud->currentText()) + QLatin1Char(',')
        + p_.com_Debug_ParityCheck->currentText().left(1) + QLatin1Char(',')
        + trim_blanks(p_.com_Debug_DataBits->currentText()) + QLatin1Char(',')
        + trim_blanks(p_.com_Debug_StopBits->currentText());
}

bool SerialAssistant::same_port_as_download() const
{
    return p_.com_Debug_COM->currentText() == combCommPort_->currentText();
}

void SerialAssistant::show_port_state(bool open)
{
    p_.imgOpen_0->show_open(open);
    p_.comOpenCOM_0->setText(open ? close_caption : open_caption);
    if (same_port_as_download())
        imgOpen_sys_.show_open(open);
}

void SerialAssistant::imgNotOpen_Click(qint16 Index)
{
    Q_UNUSED(Index); // every caller passes 0: the one port button
    if (port_open())
        return;
    QString error;
    if (!port.open(trim_blanks(p_.com_Debug_COM->currentText()), settings_text(), error)) {
        prompter_.inform(error, port_failure_title, PromptIcon::Exclamation);
        stop_cycles();
        return;
    }
    show_port_state(true);
}

void SerialAssistant::port_lost(const QString &reason)
{
    stop_cycles();
    show_port_state(false);
    // Told once the port's own handling has returned: the loss may be found inside a write or
    // a read, and a modal box would run the event loop in the middle of it.
    const auto tell = [this, reason] {
        prompter_.inform(reason, port_failure_title, PromptIcon::Exclamation);
    };
    QMetaObject::invokeMethod(this, tell, Qt::QueuedConnection);
}

void SerialAssistant::imgOpen_Click(qint16 Index)
{
    Q_UNUSED(Index);
    stop_cycles();
    port.close();
    show_port_state(false);
}

void SerialAssistant::comOpenCOM_Click(qint16 Index)
{
    Q_UNUSED(Index); // acts through the button of index 0
    if (port_open())
        imgOpen_Click(0);
    else
        imgNotOpen_Click(0);
}

void SerialAssistant::arm_save()
{
    if (hooks.arm_deferred_save)
        hooks.arm_deferred_save();
}

void SerialAssistant::com_Debug_Baud_changed_1()
{
    arm_save();
    com_Debug_Baud_changed_0();
}

// The port opened again at the new rate; the cycles go on. A rate the port refuses closes it
// with the opening's message, as any failed opening does. A close that finds the device gone
// has closed the port in the window and told why: no reopening adds a second box.
void SerialAssistant::com_Debug_Baud_changed_0()
{
    if (!port_open())
        return;
    port.close();
    if (!port_open())
        return;
    show_port_state(false);
    imgNotOpen_Click(0);
}

void SerialAssistant::set_ui_state(UiState state)
{
    const bool line_free = state == UiState::idle || state == UiState::locked;
    for (QPushButton *button : p_.comSpreadSendCom)
        button->setEnabled(line_free);
    p_.comSpreadAutoSend->setEnabled(line_free);
    p_.imgOpen_0->setEnabled(line_free);
}

#include "moc_serial_assistant.cpp" // compiled here, so linking the window pulls in no other moc code
