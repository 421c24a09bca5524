#pragma once
#include "platform/form_timer.h"
#include "records/download_plan.h"
#include "records/mcu_info.h"
#include "records/mcu_status.h"
#include "records/option_bytes.h"
#include "serial/com_port.h"
#include "serial/exchange_result.h"
#include "serial/receive_dispatcher.h"

#include <QByteArray>
#include <QString>
#include <QStringList>

#include <functional>

class Beeper;
class LineChoices;
class MessagePane;
class PortIndicator;
struct FormFlags;

// Calls of the serial link into parts of the tool above it, wired by the window; an empty
// hook is skipped.
struct SerialLinkHooks {
    // Appends the chip's type, version and revision lines (revision-letter byte, first
    // option byte of the information reply).
    std::function<void(qint16 revision, qint16 option)> show_MCU_info;
    // Fills the chip-option labels (version, revision-letter and option byte, flag).
    std::function<void(qint16 version, qint16 revision, qint16 option, qint16 flag)>
            show_MCU_options_in_LabLock;
    // Computes the option bytes from the panel and returns them (column 0 of OptionBytes); an
    // information read takes the host-side byte 16 from them.
    std::function<OptionByteColumn()> calculate_option_bytes;
    // Decodes the chip's option bytes, as the information read left them in chip_status, into
    // the chip's option states.
    std::function<void()> decode_chip_option_bytes;
    // Unloads the main window; Timer4's tick runs it. The window quits once the operation in
    // progress has returned, never from inside its wait.
    std::function<void()> unload_main_window;
};

// The serial link: the download port, the one receive handler, the frames that go out, the
// timed exchanges and boot-loader commands a download is made of, the rate negotiation, and
// the pauses, beeps and connection hints of every operation. The port, the timers and the
// receive state are its own.
//
// An exchange is one call: it sends its frame, waits while letting events run, and returns
// what came back (ExchangeResult): the reply, a broken or refusing answer, a time-out, a stop
// (stop_download, or DEMO_stop on the ISP-DEMO road) or a port failure. A port that the
// system reports gone (or that does not reopen) stops the operation at once, with the reason
// in the flags' port_failure, so no exchange waits or tries again on it; a frame the port
// refuses otherwise fails only its exchange, which waits out its time. Once a stop is raised
// (also by a lost port) the link neither opens the port nor writes to it: nothing more goes
// on the line in that operation.
class SerialLink {
public:
    // All collaborators must outlive the link. selected_MCU is the model chosen in the tree,
    // chip_status what the connected chip reported (the link follows its header_bit and
    // clock_Hz); flags gives the stop requests and the pending quit; choices the port, the
    // highest rate, the watchdog pin and TL.
    SerialLink(const MCU_info &selected_MCU, MCU_status &chip_status, FormFlags &flags,
               const LineChoices &choices, MessagePane &textMsg, Beeper &beeper,
               PortIndicator &port_indicator);
    SerialLink(const SerialLink &) = delete;
    SerialLink &operator=(const SerialLink &) = delete;

    // The rate at which every handshake catches the boot loader's greeting.
    static constexpr qint32 handshake_rate = 1200;

    SerialLinkHooks hooks;
    // How long Timer9 waits before the connection hints; tests shorten it.
    int connection_hint_ms = 4000;
    // How long each of the erase's three tries waits for its answer; tests shorten it.
    int erase_timeout_ms = 5000;

    // --- The port, on the device path the user chose.
    // (Re)opens the port with its current settings, up to three attempts; shows it open.
    // False when it could not be opened: the port that an operation opened before is gone,
    // which stops the operation with the reason (report_port_failure). False, and the port
    // left closed, while a stop is raised.
    bool open_COM_port();
    // Opens the port once: 0 when it is open, -1 when it could not be opened (or a stop is
    // raised).
    int try_open_COM_port();
    // Opens the port with its current settings when it is closed (the indicator unchanged),
    // unless a stop is raised.
    void open_if_closed();
    // Closes the port (up to three attempts) and shows it closed; true when still open.
    bool close_COM_port();
    void close_COM_port_at_exit();
    bool is_open() const;
    // The settings text the port has or will open with, such as "115200,n,8,1".
    QString port_settings() const;
    // Discards what the port holds and resets the default-mode receive state. A closed port
    // is opened for the flush and closed again, unless the highest rate is the handshake
    // rate; a port that Stop closed stays closed.
    void clear_comm_buffers();
    // Throws away what was received and not read, and what was written and not sent.
    void discard_queues();
    // Binary transfer with empty buffers (the port is always binary; this flushes it).
    void init_COM_binary();

    // --- The handshake's line.
    // The port opened afresh at the handshake rate (1200 Bd) with empty queues, shown open,
    // the connection hints armed. False, with the port's reason, when the port could not be
    // set up or opened (the hints then stay unarmed); false without opening it when a stop is
    // raised, also by closing the port, which can find it gone.
    bool open_handshake_port(QString &reason);
    // Sends the sync bytes 7F 7F every 10 ms until the chip's status frame arrives (reply,
    // the frame) or a stop (stopped). A frame too short to be a status frame is dropped and
    // the sync goes on; after the first such frame the pane says once that the chip answers,
    // but not with its greeting. After the frame the queues are flushed, the handshake
    // settings put again and the connection hints disarmed.
    ExchangeResult sync_with_boot_loader();
    // The highest rate chosen differs from the handshake rate, so the negotiated rate needs
    // the line switched.
    bool rate_switch_due() const;

    // --- Exchanges and boot-loader commands.
    // Sends command_frame (board_command_frame in CRC_mode) after clearing the receive state
    // and waits up to timeout_ms for the reply. In CRC_mode a reply that fails its CRC ends
    // the wait (bad_check).
    ExchangeResult send_command(int cmd, int timeout_ms, int param);
    // Sends a short command (80, 81, 82, 8A, 95) without waiting: 0 sent, -1 not sent (an
    // unknown command, a port that could not be opened or refused the bytes).
    int send_short_command(int cmd);
    // Sends an ISP-DEMO command once the output has drained, 20 ms later, without waiting.
    void send_DEMO_command(int cmd);
    // Sends a request frame the caller built (information, erase, option write) and waits up
    // to timeout_ms for a good reply; the caller has cleared the receive state.
    ExchangeResult send_frame_and_wait(const QByteArray &frame, int timeout_ms);
    // Command 80; the reply is waited for 200 ms.
    ExchangeResult send_80H_and_wait();
    // Reopens the port and asks for the chip's information (three tries of 900 ms). An answer
    // long enough for every byte read is the reply: it sets the firmware version and the
    // chip's option bytes; a shorter one counts as bad_check. ChipOptionBytes[16] takes the
    // host-side byte either way. A port that does not open is a port_failure.
    ExchangeResult read_MCU_info();
    // Reopens the port and erases what plan and the model text call for (three tries of
    // erase_timeout_ms);
    // the acknowledged erase's duration goes to erase_time and the pane. After a Stop no
    // erase frame goes out; a stop pending at the end makes the result stopped.
    ExchangeResult erase_application_flash(const download_plan &plan, const QString &model);
    // "mm:ss" of the last acknowledged erase; empty while one runs and after a failed one.
    QString erase_time() const { return erase_time_; }
    // Sends count bytes of buffer from address in one data frame (the ISP-DEMO one while
    // DEMO_frames) and checks the acknowledgement: reply when it acknowledged the data (code
    // 80 and its sum), bad_check for an answer that did not. A failure while the window's
    // close is pending arms Timer4, which unloads the window.
    ExchangeResult send_data_frame(qint32 address, qint16 count, bool resend,
                                   const QByteArray &buffer);
    // 82 and up to 100 ms for its reply (the result), 52, and the port closed.
    ExchangeResult finish_download();
    // The ISP-DEMO commands B0, B2 and B5, waited for 200, 5000 and 2000 ms.
    ExchangeResult send_B0H_and_wait();
    ExchangeResult send_B2H_and_wait();
    ExchangeResult send_B5H_and_wait();
    // One B0 of the ISP-DEMO connect loop, its answer waited for wait_ms.
    ExchangeResult send_B0H_and_listen(int wait_ms);
    // Runs then right after the next frame has been written, so that work for the window
    // (a repaint) is done while the chip takes the frame in; an empty then drops one waiting.
    void after_next_write(std::function<void()> then) { after_write_ = std::move(then); }
    // A pause that lets events run; 0 (or less) returns at once; a stop does not shorten it.
    void delay_ms(int ms);
    // A pause on Timer10 (the countdowns) that a stop ends: false when it was stopped.
    bool pause_unless_stopped(int ms);

    // --- The offline board (CRC_mode).
    // The port opened afresh with settings (the board's "115200,n,8,1") and empty queues,
    // shown open. False, with the port's reason, when it could not be set up or opened; false
    // without opening it when a stop is raised.
    bool open_board_port(const QString &settings, QString &reason);
    // Sends the sync byte AA whenever the output has drained and waits cycle_ms for the
    // board's answer, cycle after cycle, until it answers (reply), a stop (stopped) or limit_ms
    // have passed by the clock (time_out). An answer that fails its CRC is dropped with its
    // bytes and the sync goes on.
    ExchangeResult sync_with_board(int cycle_ms, qint64 limit_ms);
    // Sends a board frame the caller built (a data frame) and waits up to timeout_ms for the
    // reply, which passes or fails its CRC. After a stop nothing is sent. A failure while the
    // window's close is pending arms Timer4, which unloads the window.
    ExchangeResult send_board_frame(const QByteArray &frame, int timeout_ms);
    // --- The line of the user-code bytes and of the ISP-DEMO exchange.
    // Opens the port afresh on the chosen device at settings ("38400,E,8,1") with empty
    // queues and shows it open. False, with the system's reason, when the settings are refused
    // (1.5 stop bits, a rate the adapter rejects) or the port does not open; false without
    // opening it when a stop is raised.
    bool open_COM_port_at(const QString &settings, QString &reason);
    // Writes bytes raw once the output has drained (nothing for none), waits until they have
    // left the queue, then pauses 20 ms. A closed port or a stop ends the waits.
    void send_user_code(const QByteArray &bytes);

    // --- Rate negotiation.
    // calculate_baud of baud_calculation.h for the selected family and the highest rate.
    qint32 calculate_baud(qint32 crystal_frequency, qint16 &MaxNo, qint32 &baud, float &errNumb,
                          qint16 &double_baud);
    // Tells the chip the external-watchdog pin when one is chosen: a reply with no bytes when
    // none is chosen, else the last of up to three tries; after three unanswered tries the
    // port is closed.
    ExchangeResult send_extern_WDT_address();
    // Offers the rate and listens for the answer at it (950 ms); the port ends as it began.
    // A rate the port cannot take is a port_failure: never offered to the chip's answer.
    ExchangeResult test_new_baud(const QString &new_baud, quint8 newBaud_H, quint8 newBaud_L);
    // Commits the chip to the rate and moves the port to it for good (unless the highest
    // rate is the handshake rate), then waits 800 ms for the chip's confirmation.
    ExchangeResult set_new_baud(const QString &new_baud, quint8 newBaud_H, quint8 newBaud_L);

    // --- Receive routing.
    void begin_download_receive(); // ISP-DEMO replies
    void stop_download_receive();  // back to boot-loader replies
    bool DEMO_frames() const;
    // The offline board's frames carry a CRC-16 where the boot loader's carry a sum; its
    // replies are taken with or without 46 B9 in front.
    void set_CRC_mode(bool on);

    // --- Feedback.
    // Arms Timer9 (connection_hint_ms): unless disarmed first, its tick gives two beeps and
    // the connection hints, once per arming.
    void arm_connection_hints();
    void disarm_connection_hints();
    // n beeps, each followed by 150 ms that let events run.
    void beep_times(int n);
    // How an operation that stopped ends in the pane, given once per operation however often
    // it is called (stop_reported of the flags): when the port failed under the operation,
    // the lost line's ending of report_port_failure and no stop line; otherwise beeps beeps
    // (1: one plain beep) and the stop's lines.
    void report_stop(int beeps = 1, const QStringList &lines = {stop_line});
    // While a stop is raised (Stop, or a lost port): its ending as report_stop gives it, and
    // true. False, and nothing shown, otherwise.
    bool report_stop_if_raised();
    // When the port failed under the operation (port_failure of the flags): three beeps,
    // "The COM port failed! / 串口出错!" and the device with the reason, unless the operation's
    // stop was reported already, and true. False, and nothing shown, while the port works.
    bool report_port_failure();
    static const QString stop_line; // "Operation is stop. / 操作被停止."

private:
    void on_port_received();
    // The port failed for reason: the operation is stopped with it (the first reason stays).
    void lose_port(const QString &reason);
    // The receive handler wants 46 B9 before a reply exactly when the chip said it sends them.
    void follow_chip_header();
    // At the start of an exchange: no port failure and no failed check seen yet.
    void begin_exchange();
    // Disables the timer, sets its interval and enables it: a full interval afresh.
    static void arm(FormTimer &timer, int ms);
    // Waits while timer runs for a good reply, a stop or (in CRC_mode) a failed check, on the
    // boot-loader road or on the ISP-DEMO road; then what came back.
    ExchangeResult await_reply(const FormTimer &timer);
    // The ISP-DEMO waits end on either stop request.
    ExchangeResult await_DEMO_reply(const FormTimer &timer);
    // Lets events run until the port's output queue is empty, the port closed or a stop came.
    void await_output_drained();
    ExchangeResult result(bool reply, bool stop) const;
    // The frame the receive handler holds, from its first byte.
    QByteArray received_frame() const;
    // Drops each good frame the receive handler holds whose Len is below length, handing
    // the bytes that came behind it to the handler again; true when it dropped one.
    bool drop_frames_shorter_than(int length);
    // After a write: lets events run once when the output still holds bytes.
    void yield_if_sending();
    // Sends a frame the exchange built, leaving the receive state to the exchange; a port
    // that does not take all of it counts as failed. True when the port took all of it;
    // false, and nothing written, while a stop is raised.
    bool write_frame(const QByteArray &frame);
    // Puts the open port onto another settings text in place; false when it cannot.
    bool switch_port_settings(const QString &settings);
    // Arms Timer7 with the data-frame time-out for the clock and the port's rate.
    void set_reply_timeout();
    ExchangeResult DEMO_command_wait(int cmd, int ms);
    // Tick of Timer9: two beeps and the connection hints.
    void Timer9_Timer();

    const MCU_info &selected_MCU_;
    MCU_status &chip_status_;
    FormFlags &flags_;
    const LineChoices &choices_;
    MessagePane &textMsg_;
    Beeper &beeper_;
    PortIndicator &port_indicator_;

    ComPort MSComm1;       // the download port
    ReceiveDispatcher rx_; // the receive state the handler keeps
    QString handshake_baud_; // the handshake rate's text once a handshake opened the line
    QString erase_time_;
    bool port_failed_ = false; // the port refused a frame or reported an error in this exchange
    std::function<void()> after_write_; // after_next_write

    // One-shot timers: each tick disables its timer. Timer1 is the reply wait of
    // send_command, Timer4 unloads the window, Timer6 is delay_ms, Timer7 every other reply
    // wait, Timer8 the rate-set wait, Timer9 the connection hints, Timer10 the countdowns,
    // Timer_beep the pause between beeps.
    FormTimer Timer1{1000};
    FormTimer Timer4{500};
    FormTimer Timer6{200};
    FormTimer Timer7{200};
    FormTimer Timer8{200};
    FormTimer Timer9{4000};
    FormTimer Timer10{1000};
    FormTimer Timer_beep{150};
};
