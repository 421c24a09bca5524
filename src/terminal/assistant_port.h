#pragma once
#include "platform/form_timer.h"
#include "serial/com_port.h"
#include "terminal/debug_frame_assembler.h"
#include "terminal/debug_receive_ring.h"

#include <QObject>
#include <QString>

// The serial debugging assistant's own line: its port on the device and settings the user
// chose, the receive path that puts every byte into the terminal ring and searches it for
// debug-monitor frames, the monitor's answers, and the two timers of that path: TimerDebug
// (one second of silence in a frame) and TimerDebugDisplay (a display pass 35 ms after a
// burst began, whose tick the page connects to its display).
//
// The port stays open between operations until the user or a run closes it, or until it is
// lost (the device went away, a read or a write failed), which closes it too. Closing also
// stops TimerDebug and forgets the frame in progress, so that no resend request reaches
// whatever uses the line next.
class AssistantPort : public QObject {
    Q_OBJECT
public:
    explicit AssistantPort(QObject *parent = nullptr);

    // Opens device with settings such as "115200,N,8,1"; an open port is closed first.
    // False, with the port's description of the failure, when the device or the settings
    // cannot be had; the port is closed then.
    bool open(const QString &device, const QString &settings, QString &error);
    void close();
    bool is_open() const { return port_.is_open(); }
    QString device() const { return port_.device(); }
    QString settings() const { return port_.settings(); }

    // Writes raw bytes. True when the port took them all (also for no bytes); false when it
    // is closed or took less, or when the write found it gone (lost has been signalled then).
    bool write(const QByteArray &bytes);

    // che_disable_Debug_SFR_232: ticked, no answer goes to the monitor.
    void set_answers_silenced(bool silenced) { assembler_.set_answers_silenced(silenced); }

    DebugReceiveRing ring; // what arrived, waiting for the display, and its count
    // The one-second countdown of an unfinished frame; tests shorten its interval.
    FormTimer TimerDebug{DebugFrameAssembler::resend_period_ms};
    FormTimer TimerDebugDisplay{35};

signals:
    // The open port went away and is closed now; reason names the device and what happened.
    void lost(const QString &reason);

private:
    // One receive event: every read that waits goes to the ring and to the frame search.
    void MSComm1_OnComm();

    ComPort port_;
    DebugFrameAssembler assembler_;
};
