#include "platform/app_info.h"
#include "platform/file_dialogs.h"
#include "platform/prompter.h"
#include "platform/settings_store.h"
#include "platform/tool_font.h"
#include "window/frm_main.h"

#include <QApplication>
#include <QtGlobal>

// Starts the Qt application: it sets the name, applies the tool font (warning but going on when it
// is missing), creates the settings store, prompter and file dialogs that the main window is
// given, shows the window and runs the event loop.
int main(int argc, char *argv[])
{
    QApplication app(argc, argv);
    QApplication::setApplicationName(QString::fromLatin1(app_name));
    if (!apply_tool_font(app))
        qWarning("The font \"%s\" is not installed (Debian: fonts-wqy-microhei); the Chinese "
                 "texts may show as boxes.", tool_font_family);
    IniSettingsStore settings;
    MessageBoxPrompter prompter;
    SystemFileDialogs dialogs;
    frmMain window(settings, prompter, dialogs);
    window.show();
    return app.exec();
}
