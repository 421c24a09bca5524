#include "window/port_combo_box.h"

#include <QAbstractItemView>
#include <QScrollBar>
#include <QSerialPortInfo>
#include <QSignalBlocker>

PortComboBox::PortComboBox(QWidget *parent) : QComboBox(parent)
{
    setEditable(true);
    setInsertPolicy(QComboBox::NoInsert);
    refresh_ports();
}

void PortComboBox::refresh_ports()
{
    QStringList paths;
    for (const QSerialPortInfo &port : QSerialPortInfo::availablePorts())
        paths << port.systemLocation();
    paths.sort();
    paths.removeDuplicates();

    const QString text = currentText();
    const QSignalBlocker blocker(this);
    clear();
    addItems(paths);
    setCurrentIndex(paths.indexOf(text));
    setEditText(text);
}

void PortComboBox::showPopup()
{
    refresh_ports();
    // The list as wide as its longest path, however narrow the box: a path cut in its middle
    // hides what tells two adapters apart.
    QAbstractItemView *list = view();
    list->setMinimumWidth(list->sizeHintForColumn(0) + 2 * list->frameWidth() +
                          list->verticalScrollBar()->sizeHint().width());
    QComboBox::showPopup();
}

#include "moc_port_combo_box.cpp" // compiled here, so linking the window pulls in no other moc code
