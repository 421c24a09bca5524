/*
 * Both dialog kinds funnel into answer, which logs the request with its save flag and hands back
 * the next scripted path, or an empty string once the script is used up.
 */
#include "support/scripted_file_dialogs.h"

QString ScriptedFileDialogs::open_file(const QString &title, const QString &folder,
                                       const QString &filter, const QString &file_name)
{
    return answer({false, title, folder, filter, file_name});
}

QString ScriptedFileDialogs::save_file(const QString &title, const QString &folder,
                                       const QString &filter, const QString &file_name)
{
    return answer({true, title, folder, filter, file_name});
}

QString ScriptedFileDialogs::answer(const Shown &dialog)
{
    shown.append(dialog);
    return answers.isEmpty() ? QString() : answers.takeFirst();
}
