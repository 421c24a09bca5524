/*
 * Fills the receive box from the port's ring on each display tick, keeps the send and receive
 * counters, shows the usage notes, and routes the receive box's typed keys and the splitter grip's
 * mouse events, which eventFilter catches, to the assistant's handlers.
 */
#include "terminal/debug_counters.h"
#include "terminal/debug_help_text.h"
#include "window/serial_assistant.h"

#include <QKeyEvent>
#include <QLabel>
#include <QPlainTextEdit>
#include <QRadioButton>
#include <QTextCursor>
#include <QTextDocument>

namespace {

// The text in the box, with the box's "\n" for each line break.
void append_at_end(QPlainTextEdit *box, const QString &text)
{
    QTextCursor end(box->document());
    end.movePosition(QTextCursor::End);
    end.insertText(text);
    box->setTextCursor(end);
    box->ensureCursorVisible();
}

} // namespace

// TimerDebugDisplay's tick: everything that waits goes into the receive box in one append.
void SerialAssistant::display_debug_receive()
{
    QPlainTextEdit *box = p_.texReceive;
    // characterCount includes the document's closing paragraph separator, hence the minus one.
    const qsizetype length = box->document()->characterCount() - 1;
    const qsizetype cut = receive_box_cut(length);
    // The leading characters that receive_box_cut gives are dropped before the new text is added.
    if (cut > 0) {
        QTextCursor front(box->document());
        front.setPosition(int(cut), QTextCursor::KeepAnchor);
        front.removeSelectedText();
    }
    const bool hex = p_.optReceiveHex[1]->isChecked();
    // In hex mode the pass runs even on an empty ring, so the decoder sees gap_follows on every
    // tick; in text mode an empty ring leaves the box and its counter as they are.
    if (hex || !port.ring.empty()) {
        const bool gap_follows = port.ring.gap_follows();
        const QString text = display_.pass_text(port.ring.take(), hex, gap_follows);
        if (!text.isEmpty())
            append_at_end(box, text);
        p_.labReceiveCount->setText(receive_count_caption(port.ring.receive_count()));
    }
    // The tick switches its own timer off, so each display pass runs once until the timer is
    // enabled again.
    port.TimerDebugDisplay.set_enabled(false);
}

void SerialAssistant::comClearCount_Click()
{
    port.ring.clear_count();
    send_count = 0;
    p_.labSendCount->setText(cleared_send_count_caption());
    p_.labReceiveCount->setText(receive_count_caption(0));
}

void SerialAssistant::comDebugClear_Click(qint16 Index)
{
    Q_UNUSED(Index); // the one button, index 0
    p_.texReceive->clear();
}

void SerialAssistant::comDebugHelp_Click(qint16 Index)
{
    if (Index != 0)
        return;
    QString help = debug_help_text();
    // The notes' CR LF becomes "\n", the box's own line break.
    help.replace(QLatin1String("\r\n"), QLatin1String("\n"));
    p_.texReceive->setPlainText(help);
    p_.texReceive->moveCursor(QTextCursor::End);
}

bool SerialAssistant::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == p_.texReceive && event->type() == QEvent::KeyPress) {
        auto *key = static_cast<QKeyEvent *>(event);
        // Keys without text, copy and select-all stay with the box; every other key is sent to the
        // port and never reaches the box.
        const bool navigation = key->text().isEmpty() || key->matches(QKeySequence::Copy)
            || key->matches(QKeySequence::SelectAll);
        if (!navigation) {
            texReceive_KeyPress(key->text());
            return true;
        }
        return false;
    }
    if (watched == p_.ImgSplitter) {
        switch (event->type()) {
        // The grip's press, move and release are consumed here, so the grip itself never sees
        // them.
        case QEvent::MouseButtonPress: ImgSplitter_MouseDown(); return true;
        case QEvent::MouseMove:
            ImgSplitter_MouseMove(static_cast<QMouseEvent *>(event)->position().toPoint().x());
            return true;
        case QEvent::MouseButtonRelease: ImgSplitter_MouseUp(); return true;
        default: break;
        }
    }
    return QObject::eventFilter(watched, event);
}
