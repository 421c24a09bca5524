#pragma once
#include "platform/form_timer.h"
#include "records/ui_state.h"
#include "terminal/assistant_port.h"
#include "terminal/receive_display.h"
#include "window/debug_page.h"
#include "window/debug_page_layout.h"

#include <QObject>

#include <functional>

class PortIndicator;
class Prompter;
class QComboBox;
class SettingsStore;

// The serial debugging assistant: a terminal on a port and settings of its own. It opens and
// closes its port (the button, the lamp, every run of the tool, which takes the line by
// closing it first, and a device that goes away), shows what arrives as text or hex with the
// counters, sends typed keys, the single string once or cyclically and the 25 stored strings
// one by one or in a cycle, answers a debug monitor on the chip, shows its usage notes, and
// lays its page out around the splitter between the receive area and the stored strings.
class SerialAssistant : public QObject {
    Q_OBJECT
public:
    struct Hooks {
        std::function<void()> arm_deferred_save;      // switches Timer3 on
        std::function<void()> comStop_Download_Click; // the Stop routine
    };

    // page holds the built controls; combCommPort is the download port's box, imgOpen_sys its
    // lamp. Everything passed must outlive the assistant.
    SerialAssistant(const DebugPage &page, QComboBox *combCommPort, PortIndicator &imgOpen_sys,
                    Prompter &prompter, SettingsStore &settings);

    Hooks hooks;
    AssistantPort port;
    FormTimer TimerDebugAutoSend;  // the single string's cycle; disabled at start
    FormTimer TimerSpreadAutoSend; // the stored strings' cycle; disabled at start
    qint64 send_count = 0;
    int spread_index = 0; // the row where the string cycle goes on

    // --- The port (serial_assistant.cpp).
    // Opens the port at the page's settings, unless it is open (its caption then is not
    // "打开串口"). On a failure it says why, stops both cycles and stays closed.
    void imgNotOpen_Click(qint16 Index);
    // Closes the port and stops both cycles; every run calls it with Index 0 first.
    void imgOpen_Click(qint16 Index);
    void comOpenCOM_Click(qint16 Index);
    bool port_open() const;
    // A new rate on an open port: closed and opened again at it; the cycles go on.
    void com_Debug_Baud_changed_0();
    void com_Debug_Baud_changed_1();

    // --- Sending (serial_assistant_send.cpp).
    // Opens the port when closed and sends; a send counts only once the port took all of it.
    void debug_send_string(const QString &text, bool hex);
    void comDebugSend_Click();
    void comClearSend_Click();
    void texReceive_KeyPress(const QString &key);
    void comAutoSend_Click();
    void TimerDebugAutoSend_Timer();
    void texSendCycle_Change();
    void comSpreadSendCom_Click(int Index);
    void comSpreadAutoSend_Click();
    void TimerSpreadAutoSend_Timer();
    void texSpreadSendCycle_Change();

    // --- Receiving (serial_assistant_receive.cpp).
    void display_debug_receive();
    void comClearCount_Click();
    void comDebugClear_Click(qint16 Index);
    void comDebugHelp_Click(qint16 Index);

    // --- The page (serial_assistant_page.cpp).
    // Takes the sizes the page's texts need; run once, before the first layout.
    void measure();
    const DebugPageSizes &sizes() const { return sizes_; }
    // Frame24_Width from the store at start-up, held between 300 and the page's width less 100.
    void load_Frame24_Width();
    int Frame24_Width = 2000;
    // Lays the page out for its size and the splitter.
    void size_debug_controls();

    // The run's interface state: the stored strings, their cycle and the port lamp are
    // disabled while a run holds the line.
    void set_ui_state(UiState state);

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    // The port went away while open: shown closed and the cycles stopped, as by imgOpen_Click,
    // and the user told why once, in the box of a failed opening.
    void port_lost(const QString &reason);
    void wire();
    void wire_sending();
    // Switches the deferred save on, as every change of a saved value does.
    void arm_save();
    // The button captions and the lamps for the port's state.
    void show_port_state(bool open);
    // The assistant's port is the download port: their paths are the same.
    bool same_port_as_download() const;
    QString settings_text() const;
    // Both cycles stop: captions back, timers disabled.
    void stop_cycles();
    void stop_single_cycle();
    void stop_spread_cycle();
    void show_send_count();
    // The drag of the splitter grip (press, move, release), x in the grip's pixels.
    void ImgSplitter_MouseDown();
    void ImgSplitter_MouseMove(int x);
    void ImgSplitter_MouseUp();

    DebugPage p_;
    QComboBox *combCommPort_;
    PortIndicator &imgOpen_sys_;
    Prompter &prompter_;
    SettingsStore &settings_;
    DebugReceiveDisplay display_; // one decoder for the whole session
    DebugPageSizes sizes_;
    bool splitter_drag = false;
};
