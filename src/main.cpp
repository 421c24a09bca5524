#include "platform/app_info.h"
#include "window/frm_main.h"

#include <QApplication>

int main(int argc, char *argv[])
{
    QApplication app(argc, argv);
    QApplication::setApplicationName(QString::fromLatin1(app_name));
    frmMain window;
    window.show();
    return app.exec();
}
