/*
 * Builds the filter lists that Qt's open and save dialogs take from the tool's "|"-separated
 * filter texts, and opens those dialogs over the active window. name_filters pairs each
 * description with its patterns, and both_cases rewrites those patterns. start_path chooses where
 * the dialog begins.
 */
#include "platform/file_dialogs.h"

#include <QApplication>
#include <QDir>
#include <QFileDialog>

namespace {

// Splits on ";", trims, drops empty patterns, and returns the rest joined by spaces; "*.hex;*.HEX"
// gives "*.hex *.HEX" once each, because a variant already listed is skipped.
QString both_cases(const QString &patterns)
{
    QStringList out;
    for (const QString &raw : patterns.split(QLatin1Char(';'))) {
        const QString pattern = raw.trimmed();
        if (pattern.isEmpty())
            continue;
        // Either spelling of every file becomes the single pattern "*", with no case variants.
        if (pattern == QLatin1String("*.*") || pattern == QLatin1String("*")) {
            out << QStringLiteral("*");
            continue;
        }
        // The pattern as written comes first, then its lower-case and upper-case forms; for
        // "*.hex" the lower form equals the original, so only "*.HEX" is added.
        for (const QString &variant : {pattern, pattern.toLower(), pattern.toUpper()}) {
            if (!out.contains(variant))
                out << variant;
        }
    }
    return out.join(QLatin1Char(' '));
}

// Where the dialog starts: the preset name inside the folder, or the folder alone.
QString start_path(const QString &folder, const QString &file_name)
{
    // QDir::filePath joins a relative name onto folder and returns an absolute name unchanged.
    return file_name.isEmpty() ? folder : QDir(folder).filePath(file_name);
}

} // namespace

QStringList name_filters(const QString &filter)
{
    QStringList out;
    const QStringList fields = filter.split(QLatin1Char('|'));
    // Steps over description/pattern pairs, so a trailing description with no patterns is dropped;
    // "All Files (*.*)|*.*" yields "All Files (*.*) (*)".
    for (int i = 0; i + 1 < fields.size(); i += 2)
        out << QStringLiteral("%1 (%2)").arg(fields.at(i).trimmed(), both_cases(fields.at(i + 1)));
    return out;
}

QString SystemFileDialogs::open_file(const QString &title, const QString &folder,
                                     const QString &filter, const QString &file_name)
{
    // Qt separates the entries of one filter string with ";;".
    return QFileDialog::getOpenFileName(QApplication::activeWindow(), title,
                                        start_path(folder, file_name),
                                        name_filters(filter).join(QStringLiteral(";;")));
}

QString SystemFileDialogs::save_file(const QString &title, const QString &folder,
                                     const QString &filter, const QString &file_name)
{
    return QFileDialog::getSaveFileName(QApplication::activeWindow(), title,
                                        start_path(folder, file_name),
                                        name_filters(filter).join(QStringLiteral(";;")));
}
