#pragma once
#include "platform/form_timer.h"
#include "records/download_plan.h"
#include "records/mcu_info.h"
#include "records/mcu_status.h"
#include "serial/com_port.h"
#include "serial/erase_plan.h"
#include "serial/receive_dispatcher.h"

#include <QByteArray>
#include <QString>

#include <functional>

class Beeper;
class ControlAccess;
class MessagePane;
class PortIndicator;

// Calls of the serial link into parts of the tool that later come into being; an empty hook
// is skipped (an empty quit_requested counts as false).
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
    // The window's close is pending (its first close request was cancelled).
    std::function<bool()> quit_requested;
    // Unloads the main window; Timer4's tick runs it. The window quits once the operation in
    // progress has returned, never from inside its wait.
    std::function<void()> unload_main_window;
};

// The serial link: the download port MSComm1, the one receive handler (inherited), the frames
// that go out, the timed exchanges and boot-loader commands a download is made of, the rate
// negotiation, and the pauses, beeps, progress bar and connection hints of every operation.
//
// Every exchange sends one frame, arms a one-shot timer and waits, letting events run, until
// the receive handler reports a good reply, a stop is requested (stop_download, or DEMO_stop
// on the ISP-DEMO road) or the timer runs out.
class SerialLink : public ReceiveDispatcher {
public:
    // All collaborators must outlive the link. selected_MCU is the model chosen in the tree,
    // chip_status what the connected chip reported; controls reaches the window's controls (combCommPort, cobBaudMax, txtDevice,
    // opt_ISP_DEMO_WDT, comb_WDT, cheTL, ProgressBar1, labKbyte, comDownload).
    SerialLink(const MCU_info &selected_MCU, MCU_status &chip_status, ControlAccess &controls,
               MessagePane &textMsg, Beeper &beeper, PortIndicator &port_indicator);

    SerialLinkHooks hooks;
    ComPort MSComm1;

    // Written by the download (and Stop) and read here:
    bool stop_download = false; // Stop sets it, each operation clears it at its start
    QString handshake_baud;     // "1200" once a handshake has run, empty before
    float MCU_clock_Hz = 0;     // the clock the handshake measured
    float baud_error = 0;       // error of the negotiated rate in percent (calculate_baud)
    download_plan download_range; // built by the download's range plan before each erase
    // Written by the ISP-DEMO road (its Stop sets it) and cleared by its exchanges here:
    bool DEMO_stop = false;

    // Left by the exchanges for their callers:
    bool Timer1_expired = false; // the reply time-out of send_command ran out
    bool MCU_info_OK = false;    // the last information read was answered
    QString erase_time;          // "mm:ss" of the last acknowledged erase, empty while one runs
    ReceiveBuffer reply_frame{}; // copy of the last data acknowledgement

    // One-shot timers: each tick disables its timer. Timer1 and Timer2 are the reply time-out
    // and bad-check flags of send_command, Timer4 unloads the window, Timer6 is delay_ms,
    // Timer7 every reply wait, Timer8 the rate-set wait, Timer9 the connection hints,
    // Timer10 the countdowns of the download loops, Timer_beep the pause between beeps.
    FormTimer Timer1{1000};
    FormTimer Timer2{500};
    FormTimer Timer4{500};
    FormTimer Timer6{200};
    FormTimer Timer7{200};
    FormTimer Timer8{200};
    FormTimer Timer9{4000};
    FormTimer Timer10{1000};
    FormTimer Timer_beep{150};

    // --- Port control. The port is the device path in combCommPort.
    // (Re)opens the port with its current settings, up to three attempts; shows it open.
    // False when it could not be opened.
    bool open_COM_port();
    // Opens the port once: 0 when it is open, -1 when it could not be opened.
    int try_open_COM_port();
    // Closes the port (up to three attempts) and shows it closed; true when still open.
    bool close_COM_port();
    void close_COM_port_at_exit();
    // Discards what the port holds and resets the default-mode receive state. A closed port
    // is opened for the flush and closed again, unless the highest rate is the handshake
    // rate; a port that Stop closed stays closed.
    void clear_comm_buffers() override;
    // Binary transfer with empty buffers (the port is always binary; this flushes it).
    void init_COM_binary();

    // --- Frames with a fixed size.
    // Sends command_frame (board_command_frame in CRC_mode) after clearing the receive state,
    // and arms Timer1 with timeout_ms.
    void send_command(int cmd, int timeout_ms, int param);
    // Sends a short command (80, 81, 82, 8A, 95): 0 sent, -1 not sent (unknown command or a
    // port that could not be opened).
    int send_short_command(int cmd);
    // Sends an ISP-DEMO command once the output has drained, 20 ms later.
    void send_DEMO_command(int cmd);

    // --- Timed exchanges and boot-loader commands. The callers read the outcome from the
    // flags: reply_OK (DEMO_reply_OK on the ISP-DEMO road) after a good reply, stop_download.
    // Command 80; the reply is waited for 200 ms.
    void send_80H_and_wait();
    // Reopens the port and asks for the chip's information (three tries of 900 ms). An answer
    // long enough for every byte read sets MCU_info_OK, the firmware version and the chip's
    // option bytes; ChipOptionBytes[16] takes the host-side byte either way.
    void read_MCU_info();
    // Reopens the port and erases as get_erase_sector_count and get_erase_address_range say
    // (three tries of 5 s); erase_time and the time in the pane when it was acknowledged.
    void erase_application_flash();
    qint16 get_erase_sector_count() const;
    EraseRange get_erase_address_range() const;
    // Sends count bytes of buffer from address in one data frame (the ISP-DEMO one while
    // DEMO_frames) and checks the acknowledgement: 0 acknowledged, -1 failed.
    qint16 send_data_frame(qint32 address, qint16 count, bool resend, const QByteArray &buffer);
    // Arms Timer7 with the data-frame time-out for the clock and the port's rate.
    void set_reply_timeout();
    // 82, up to 100 ms for its reply, 52, and the port closed.
    void finish_download();
    // Sends a request frame the caller built (information, erase, option write) and waits up
    // to timeout_ms for a good reply or a stop; the caller has cleared the receive state.
    void send_frame_and_wait(const QByteArray &frame, int timeout_ms);
    // The ISP-DEMO commands B0, B2 and B5, waited for 200, 5000 and 2000 ms.
    void send_B0H_and_wait();
    void send_B2H_and_wait();
    void send_B5H_and_wait();
    // A pause that lets events run; 0 (or less) returns at once; a stop does not shorten it.
    void delay_ms(int ms);

    // --- Rate negotiation.
    // calculate_baud of baud_calculation.h for the selected family and the highest rate in
    // cobBaudMax.
    qint32 calculate_baud(qint32 crystal_frequency, qint16 &MaxNo, qint32 &baud, float &errNumb,
                          qint16 &double_baud);
    // Tells the chip the external-watchdog pin when one is chosen: true when none is chosen
    // or the chip answered; false after three unanswered tries, the port then closed.
    bool send_extern_WDT_address();
    // Offers the rate and listens for the answer at it (950 ms); the port ends as it began.
    // A rate the port cannot take counts as unanswered.
    bool test_new_baud(const QString &new_baud, quint8 newBaud_H, quint8 newBaud_L);
    // Commits the chip to the rate and moves the port to it for good (unless the highest
    // rate is the handshake rate); true when the chip confirmed within 800 ms.
    bool set_new_baud(const QString &new_baud, quint8 newBaud_H, quint8 newBaud_L);
    void set_double_speed_baud_reload();

    // --- Feedback.
    // Tick of Timer9: two beeps and the connection hints, once per arming.
    void Timer9_Timer();
    // n beeps, each followed by 150 ms that let events run.
    void beep_times(int n);
    // "DOWN LOAD" places and shows ProgressBar1, "HIDE" hides it and empties labKbyte.
    void show_progress_bar(const QString &mode);
    // For chips whose status frame had no flags byte: the boot-area size, and no 46 B9
    // header, by firmware version (nothing from version 4.0 on).
    void get_ISP_size_by_version();
    void get_status_flag_by_version();

private:
    void on_port_received();
    // Throws away what was received and not read, and what was written and not sent.
    void discard_queues();
    // Disables the timer, sets its interval and enables it: a full interval afresh.
    static void arm(FormTimer &timer, int ms);
    // Waits while timer runs and neither flag is set.
    static void reply_wait(const FormTimer &timer, const bool &reply, const bool &stop);
    // After a write: lets events run once when the output still holds bytes.
    void yield_if_sending();
    // Sends a frame the exchange built, leaving the receive state to the exchange.
    void write_frame(const QByteArray &frame);
    // The rate switch is due: the highest rate differs from the handshake rate.
    bool rate_switch_due() const;
    // Puts the open port onto another settings text in place; false when it cannot.
    bool switch_port_settings(const QString &settings);
    void DEMO_command_wait(int cmd, int ms);
    QString control_text(const QString &name, int index = -1) const;
    bool control_value(const QString &name, int index = -1) const;

    const MCU_info &selected_MCU_;
    MCU_status &chip_status_;
    MessagePane &textMsg_;
    Beeper &beeper_;
    PortIndicator &port_indicator_;
};
