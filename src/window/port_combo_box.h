#pragma once
#include <QComboBox>

// The serial-port box: an editable list of the system's serial devices by path, refreshed each
// time the list opens; any path (a by-id link, a pseudo-terminal) can be typed instead.
class PortComboBox : public QComboBox {
    Q_OBJECT
public:
    explicit PortComboBox(QWidget *parent = nullptr);

    // Lists the devices present now and keeps the text in the box. A refresh is no change of
    // the user's choice, so it raises no signal.
    void refresh_ports();

    // Opening the list refreshes it first; the list is as wide as its longest path.
    void showPopup() override;
};
