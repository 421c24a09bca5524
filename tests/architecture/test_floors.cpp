/*
 * Keeps includes going down through layers of folders. read_floors turns the floor list into a map
 * from folder to floor. floor_violations scans each .h and .cpp under a root for quoted includes
 * and lists those that neither stay inside a folder with a floor nor reach a strictly lower one.
 * The test class runs that scan over the real source tree and over temporary trees with one
 * include each. Angle-bracket includes never match, so library headers lie outside the rule.
 */
#include <QDirIterator>
#include <QFile>
#include <QHash>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QtTest>

namespace {

// The floor of each folder of a source tree, read from its floor list: one line per floor,
// the bottom one first, folders separated by blanks, '#' starting a comment.
QHash<QString, int> read_floors(const QString &floor_list)
{
    QHash<QString, int> floor_of;
    QFile file(floor_list);
    // An unreadable list yields an empty map, in which no folder has a floor, so every quoted
    // include offends.
    if (!file.open(QIODevice::ReadOnly | QIODevice::Text))
        return floor_of;
    int floor = 0;
    while (!file.atEnd()) {
        // Only the text before the first '#' counts, so a trailing comment such as "# two" drops
        // out.
        const QString line = QString::fromUtf8(file.readLine()).section(QLatin1Char('#'), 0, 0);
        const QStringList folders = line.split(QLatin1Char(' '), Qt::SkipEmptyParts);
        for (const QString &folder : folders)
            floor_of.insert(folder.trimmed(), floor);
        // Only lines that name a folder raise the floor, so blank and comment lines leave no gap:
        // the test's list gives bottom 0, middle and beside 1, top 2 and the root "." 3.
        if (!folders.isEmpty())
            ++floor;
    }
    return floor_of;
}

// Every quoted include below root that does not go down a floor: one line per offence, naming
// the file, its line and the include. A folder that the list lacks has no floor and offends
// wherever it appears. An include without a folder is one of its own folder.
QStringList floor_violations(const QString &root, const QString &floor_list)
{
    const QHash<QString, int> floor_of = read_floors(floor_list);
    // Blanks may stand before and around '#', as in "  #  include", and the first capture is the
    // path inside the quotes.
    static const QRegularExpression include(QStringLiteral("^\\s*#\\s*include\\s*\"([^\"]+)\""));
    QStringList violations;
    QDirIterator files(root, {QStringLiteral("*.h"), QStringLiteral("*.cpp")}, QDir::Files,
                       QDirIterator::Subdirectories);
    while (files.hasNext()) {
        const QString path = QDir(root).relativeFilePath(files.next());
        // A file at the root belongs to the folder ".", which the list must name to give the root
        // a floor.
        const QString folder = path.contains(QLatin1Char('/'))
            ? path.section(QLatin1Char('/'), 0, 0)
            : QStringLiteral(".");
        QFile file(files.filePath());
        if (!file.open(QIODevice::ReadOnly | QIODevice::Text)) {
            violations << path + QStringLiteral(": cannot be read");
            continue;
        }
        for (int number = 1; !file.atEnd(); ++number) {
            const QRegularExpressionMatch match = include.match(QString::fromUtf8(file.readLine()));
            if (!match.hasMatch())
                continue;
            const QString target = match.captured(1);
            const QString target_folder =
                target.contains(QLatin1Char('/')) ? target.section(QLatin1Char('/'), 0, 0) : folder;
            // Staying in one's own folder passes only when that folder has a floor.
            if (target_folder == folder && floor_of.contains(folder))
                continue;
            // Otherwise the target must sit strictly lower: middle at 1 may include bottom at 0,
            // but not beside, which shares floor 1.
            if (floor_of.contains(folder) && floor_of.contains(target_folder)
                && floor_of[target_folder] < floor_of[folder])
                continue;
            violations << QStringLiteral("%1:%2 includes \"%3\"").arg(path).arg(number).arg(target);
        }
    }
    // Sorted so the failure text keeps one order whatever order the directory walk takes.
    violations.sort();
    return violations;
}

void write_file(const QString &path, const QByteArray &text)
{
    // Parent folders are made first, so rows such as "middle/a.cpp" can be written into an empty
    // temporary directory.
    QDir().mkpath(QFileInfo(path).path());
    QFile file(path);
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.write(text);
}

} // namespace

class TestFloors : public QObject {
    Q_OBJECT
private slots:
    void the_sources_go_down_only();
    void the_rule_data();
    void the_rule();
};

void TestFloors::the_sources_go_down_only()
{
    const QString root = QStringLiteral(QVX_SOURCE_DIR);
    // Without the list every include would offend, so a missing list fails here on its own.
    QVERIFY(QFile::exists(root + QStringLiteral("/floors.txt")));
    const QStringList violations = floor_violations(root, root + QStringLiteral("/floors.txt"));
    QVERIFY2(violations.isEmpty(), qPrintable(violations.join(QLatin1Char('\n'))));
}

void TestFloors::the_rule_data()
{
    QTest::addColumn<QString>("file");
    QTest::addColumn<QString>("included");
    QTest::addColumn<bool>("allowed");
    QTest::newRow("down one floor") << "middle/a.cpp"
                                    << "bottom/b.h" << true;
    QTest::newRow("down two floors") << "top/a.cpp"
                                     << "bottom/b.h" << true;
    QTest::newRow("own folder") << "middle/a.cpp"
                                << "middle/a.h" << true;
    QTest::newRow("own folder without a path") << "middle/a.cpp"
                                               << "a.h" << true;
    QTest::newRow("the root on top") << "main.cpp"
                                     << "top/a.h" << true;
    QTest::newRow("up a floor") << "bottom/b.cpp"
                                << "middle/a.h" << false;
    QTest::newRow("sideways") << "middle/a.cpp"
                              << "beside/c.h" << false;
    QTest::newRow("a folder without a floor") << "middle/a.cpp"
                                              << "cellar/d.h" << false;
    QTest::newRow("from a folder without a floor") << "cellar/d.cpp"
                                                   << "bottom/b.h" << false;
}

// A small tree with one include shows which includes the rule lets through.
void TestFloors::the_rule()
{
    QFETCH(QString, file);
    QFETCH(QString, included);
    QFETCH(bool, allowed);
    QTemporaryDir dir;
    write_file(dir.filePath("floors.txt"),
               "# a comment line\nbottom\nmiddle beside # two\n\ntop\n.\n");
    write_file(dir.filePath(file),
               "#pragma once\n#include <QString>\n  #  include \"" + included.toUtf8() + "\"\n");
    const QStringList expected = allowed
        ? QStringList()
        : QStringList{QStringLiteral("%1:3 includes \"%2\"").arg(file, included)};
    QCOMPARE(floor_violations(dir.path(), dir.filePath("floors.txt")), expected);
}

QTEST_GUILESS_MAIN(TestFloors)
#include "test_floors.moc"
