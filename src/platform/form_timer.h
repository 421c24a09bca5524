#pragma once
#include <QObject>
#include <QTimer>

// A window timer with the semantics the tool's procedures are written against:
// - the interval is whole milliseconds, 0 to 65535; the first tick comes one interval after
//   the timer is enabled, then one every interval;
// - an interval of 0 suspends the ticks while the timer stays enabled; giving it a non-zero
//   interval later starts the count from then;
// - enabling an enabled timer changes nothing (its count goes on);
// - setting the interval of an enabled timer, also to the value it has, restarts the count
//   with that interval (a sender that re-arms its time-out gets a full interval afresh);
// - disabling stops it; a tick handler may disable its own timer (one-shot use).
class FormTimer : public QObject {
    Q_OBJECT
public:
    explicit FormTimer(int interval_ms = 0, QObject *parent = nullptr);

    int interval() const { return interval_; }
    // An interval outside 0..65535 is refused: the timer keeps its interval, result false.
    bool set_interval(int ms);

    bool enabled() const { return enabled_; }
    void set_enabled(bool on);

signals:
    void tick();

private:
    void restart();

    QTimer timer_;
    int interval_ = 0;
    bool enabled_ = false;
};
