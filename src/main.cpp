#include "platform/app_info.h"
#include "platform/file_dialogs.h"
#include "platform/prompter.h"
#include "platform/settings_store.h"
#include "window/frm_main.h"

#include <QApplication>

int main(int argc, char *argv[])
{
    QApplication app(argc, argv);
    QApplication::setApplicationName(QString::fromLatin1(app_name));
    IniSettingsStore settings;
    MessageBoxPrompter prompter;
    SystemFileDialogs dialogs;
    frmMain window(settings, prompter, dialogs);
    window.show();
    return app.exec();
}
