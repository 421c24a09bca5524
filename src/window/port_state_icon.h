#pragma once
#include "platform/port_indicator.h"

#include <QLabel>

// The download port's state beside the port box. The design had two images at one place,
// imgOpen_sys (port open) and imgNotOpen_sys (port closed), and brought one to the front;
// here one icon, named imgOpen_sys, shows either picture. It starts closed.
class PortStateIcon : public QLabel, public PortIndicator {
    Q_OBJECT
public:
    explicit PortStateIcon(QWidget *parent = nullptr);

    void show_open(bool open) override;
    bool is_open() const { return open_; }

signals:
    // A click with the left button (press and release on the icon).
    void clicked();

protected:
    void mouseReleaseEvent(QMouseEvent *event) override;

private:
    bool open_ = false;
};
