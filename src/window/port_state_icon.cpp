#include "window/port_state_icon.h"

#include <QMouseEvent>
#include <QPainter>
#include <QPixmap>

namespace {

// A round lamp, green while the port is open, grey while it is closed; the label scales it to
// its own size.
QPixmap lamp(bool open)
{
    QPixmap pixmap(20, 20);
    pixmap.fill(Qt::transparent);
    QPainter painter(&pixmap);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(Qt::darkGray);
    painter.setBrush(open ? QColor(0, 190, 0) : QColor(200, 200, 200));
    painter.drawEllipse(pixmap.rect().adjusted(0, 0, -1, -1));
    return pixmap;
}

} // namespace

PortStateIcon::PortStateIcon(QWidget *parent) : QLabel(parent)
{
    setScaledContents(true);
    show_open(false);
}

void PortStateIcon::show_open(bool open)
{
    open_ = open;
    setPixmap(lamp(open));
}

void PortStateIcon::mouseReleaseEvent(QMouseEvent *event)
{
    QLabel::mouseReleaseEvent(event);
    if (event->button() == Qt::LeftButton && rect().contains(event->position().toPoint()))
        emit clicked();
}

#include "moc_port_state_icon.cpp" // compiled here, so linking the window pulls in no other moc code
