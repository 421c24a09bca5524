#include "platform/prompter.h"
#include "terminal/debug_counters.h"
#include "terminal/debug_send.h"
#include "terminal/send_cycles.h"
#include "window/serial_assistant.h"

#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>

namespace {

const QString single_idle = QStringLiteral("自动发送");
const QString single_cycling = QStringLiteral("停止自动发送");
const QString spread_idle = QStringLiteral("自动循环发送");
const QString spread_cycling = QStringLiteral("停止循环发送");

// A cyclic send's controls: its button, whose caption is its state, its timer and its period.
struct Cycle {
    QPushButton *button;
    FormTimer &timer;
    const QLineEdit *period;
    const QString &idle;    // the caption while idle
    const QString &cycling; // the caption while cycling
};

void stop_cycle(const Cycle &cycle)
{
    cycle.button->setText(cycle.idle);
    cycle.timer.set_enabled(false);
}

// A click on the cycle's button: stops a running cycle; starts an idle one at the period its
// text gives, or refuses a period below 1 ms with too_small.
void toggle_cycle(const Cycle &cycle, Prompter &prompter, const QString &too_small)
{
    if (cycle.button->text() != cycle.idle) {
        stop_cycle(cycle);
        return;
    }
    const std::optional<int> period = cycle_start_period(cycle.period->text());
    if (!period) {
        cycle.timer.set_enabled(false);
        prompter.inform(too_small);
        return;
    }
    cycle.timer.set_interval(*period);
    cycle.timer.set_enabled(true);
    cycle.button->setText(cycle.cycling);
}

} // namespace

void SerialAssistant::wire_sending()
{
    connect(p_.comDebugSend, &QPushButton::clicked, this, &SerialAssistant::comDebugSend_Click);
    connect(p_.comClearSend, &QPushButton::clicked, this, &SerialAssistant::comClearSend_Click);
    connect(p_.texSend, &QPlainTextEdit::textChanged, this, &SerialAssistant::arm_save);
    connect(p_.comAutoSend, &QPushButton::clicked, this, &SerialAssistant::comAutoSend_Click);
    connect(&TimerDebugAutoSend, &FormTimer::tick, this,
            &SerialAssistant::TimerDebugAutoSend_Timer);
    connect(p_.texSendCycle, &QLineEdit::textChanged, this, &SerialAssistant::texSendCycle_Change);
    for (int row = 0; row < spread_rows; ++row) {
        connect(p_.comSpreadSendCom[size_t(row)], &QPushButton::clicked, this,
                [this, row] { comSpreadSendCom_Click(row); });
        connect(p_.texSpreadSend[size_t(row)], &QLineEdit::textChanged, this,
                &SerialAssistant::arm_save);
        connect(p_.cheSpreadHex[size_t(row)], &QCheckBox::toggled, this,
                &SerialAssistant::arm_save);
    }
    connect(p_.comSpreadAutoSend, &QPushButton::clicked, this,
            &SerialAssistant::comSpreadAutoSend_Click);
    connect(&TimerSpreadAutoSend, &FormTimer::tick, this,
            &SerialAssistant::TimerSpreadAutoSend_Timer);
    connect(p_.texSpreadSendCycle, &QLineEdit::textChanged, this,
            &SerialAssistant::texSpreadSendCycle_Change);
    TimerDebugAutoSend.set_interval(cycle_period(p_.texSendCycle->text()));
    TimerSpreadAutoSend.set_interval(cycle_period(p_.texSpreadSendCycle->text()));
}

void SerialAssistant::show_send_count()
{
    p_.labSendCount->setText(send_count_caption(send_count));
}

void SerialAssistant::debug_send_string(const QString &text, bool hex)
{
    imgNotOpen_Click(0);
    if (!port_open())
        return; // the opening failed and said why
    const DebugSend send = debug_send_bytes(text, hex);
    if (!send.refusal.isEmpty()) {
        prompter_.inform(send.refusal, debug_hex_refusal_title());
        stop_cycles();
        return;
    }
    if (hex && send.bytes.isEmpty())
        return; // blanks only: nothing happens
    // Counted once the port took the bytes: a port that went away took nothing.
    if (!port.write(send.bytes))
        return;
    send_count += send.count;
    show_send_count();
}

void SerialAssistant::comDebugSend_Click()
{
    // The box holds its line breaks as "\n"; they go out as CR LF.
    QString text = p_.texSend->toPlainText();
    text.replace(QLatin1Char('\n'), QLatin1String("\r\n"));
    debug_send_string(text, p_.optHexSend[1]->isChecked());
}

void SerialAssistant::comClearSend_Click()
{
    p_.texSend->clear();
}

void SerialAssistant::texReceive_KeyPress(const QString &key)
{
    if (!port_open() || key.isEmpty())
        return;
    const QChar character = key.front();
    if (character.unicode() > 0xFF)
        return; // keys up to U+00FF only: a character beyond them goes through the send box
    // In the send text's encoding: é goes out as C3 A9, as it does from the send box.
    const DebugSend send = debug_send_bytes(QString(character), false);
    if (!port.write(send.bytes))
        return;
    send_count += send.count;
    show_send_count();
}

void SerialAssistant::stop_single_cycle()
{
    stop_cycle({p_.comAutoSend, TimerDebugAutoSend, p_.texSendCycle, single_idle, single_cycling});
}

void SerialAssistant::stop_spread_cycle()
{
    stop_cycle({p_.comSpreadAutoSend, TimerSpreadAutoSend, p_.texSpreadSendCycle, spread_idle,
                spread_cycling});
}

void SerialAssistant::stop_cycles()
{
    stop_single_cycle();
    stop_spread_cycle();
}

void SerialAssistant::comAutoSend_Click()
{
    toggle_cycle({p_.comAutoSend, TimerDebugAutoSend, p_.texSendCycle, single_idle, single_cycling},
                 prompter_, single_cycle_period_too_small());
}

void SerialAssistant::TimerDebugAutoSend_Timer()
{
    comDebugSend_Click();
}

void SerialAssistant::texSendCycle_Change()
{
    TimerDebugAutoSend.set_interval(cycle_period(p_.texSendCycle->text()));
    arm_save();
}

void SerialAssistant::comSpreadSendCom_Click(int Index)
{
    const auto row = size_t(Index);
    debug_send_string(p_.texSpreadSend[row]->text(), p_.cheSpreadHex[row]->isChecked());
    spread_index = spread_index_after(Index);
}

void SerialAssistant::comSpreadAutoSend_Click()
{
    toggle_cycle({p_.comSpreadAutoSend, TimerSpreadAutoSend, p_.texSpreadSendCycle, spread_idle,
                  spread_cycling},
                 prompter_, spread_cycle_period_too_small());
}

void SerialAssistant::TimerSpreadAutoSend_Timer()
{
    QStringList rows;
    for (const QLineEdit *row : p_.texSpreadSend)
        rows << row->text();
    const std::optional<int> row = next_spread_row(rows, spread_index);
    if (!row) {
        stop_spread_cycle();
        return;
    }
    comSpreadSendCom_Click(*row);
}

void SerialAssistant::texSpreadSendCycle_Change()
{
    TimerSpreadAutoSend.set_interval(cycle_period(p_.texSpreadSendCycle->text()));
    arm_save();
}
