#include "platform/app_info.h"

#include <QApplication>
#include <QMainWindow>

int main(int argc, char *argv[])
{
    QApplication app(argc, argv);
    QApplication::setApplicationName(QString::fromLatin1(app_name));
    QMainWindow w;
    w.show();
    return app.exec();
}
