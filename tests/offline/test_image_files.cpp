/*
 * Checks the lookup and reading of image files. find_file_in_folders searches an ordered list of
 * folders for a name and records the folders it looked in. file_not_found_message turns a failed
 * search into one line per folder, and read_file_head reads at most a given count of bytes. Two
 * temporary folders, rebuilt before every test, take the places of the executable's folder and the
 * user's folder, and each row creates its entries in them before searching.
 */
#include "offline/image_files.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QtTest>

namespace {

// Writes bytes to a new file; a failed open or short write fails the running test and returns from
// this helper.
void write_file(const QString &path, const QByteArray &bytes)
{
    QFile file(path);
    QVERIFY(file.open(QIODevice::WriteOnly));
    QCOMPARE(file.write(bytes), bytes.size());
}

} // namespace

class TestImageFiles : public QObject {
    Q_OBJECT
private slots:
    void init();
    void lookup_data();
    void lookup();
    void missing_file_names_every_folder_searched();
    void only_the_head_is_read();
    void unreadable_file();

private:
    std::unique_ptr<QTemporaryDir> beside_; // stands for the executable's folder
    std::unique_ptr<QTemporaryDir> user_;   // stands for the per-user data folder
};

void TestImageFiles::init()
{
    // init runs before each test function and each data row, so every row starts with empty
    // folders; replacing a pointer deletes the previous QTemporaryDir along with its contents.
    beside_ = std::make_unique<QTemporaryDir>();
    user_ = std::make_unique<QTemporaryDir>();
    QVERIFY(beside_->isValid() && user_->isValid());
}

void TestImageFiles::lookup_data()
{
    QTest::addColumn<QStringList>("beside");  // files (folders end in /) beside the executable
    QTest::addColumn<QStringList>("user");    // files in the user's folder
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("found");       // "beside/NAME", "user/NAME" or empty
    QTest::addColumn<int>("searched");        // folders looked in

    QTest::newRow("exact name beside the executable")
            << QStringList{"QVX9777.rom"} << QStringList{} << "QVX9777.rom"
            << "beside/QVX9777.rom" << 1;
    // Names match regardless of case, but the exact spelling is preferred when both are present.
    QTest::newRow("other case") << QStringList{"QVX9777.ROM"} << QStringList{} << "QVX9777.rom"
                                << "beside/QVX9777.ROM" << 1;
    QTest::newRow("the exact spelling wins")
            << QStringList{"qvx83_9776.rom", "QVX83_9776.ROM"} << QStringList{}
            << "QVX83_9776.ROM" << "beside/QVX83_9776.ROM" << 1;
    // The second folder is searched only when the first has no match, so searched counts 2.
    QTest::newRow("in the user's folder") << QStringList{} << QStringList{"qvx845_9776.rom"}
                                          << "QVX845_9776.ROM" << "user/qvx845_9776.rom" << 2;
    QTest::newRow("beside the executable first")
            << QStringList{"QVX845_9776.ROM"} << QStringList{"QVX845_9776.ROM"}
            << "QVX845_9776.ROM" << "beside/QVX845_9776.ROM" << 1;
    // A longer name, a folder with the matching name and a name lacking the extension all fail to
    // count, so both folders are searched and the path stays empty.
    QTest::newRow("missing") << QStringList{"QVX9777.rom.bak", "qvx9777.ROM/"}
                             << QStringList{"QVX9777"} << "QVX9777.rom" << "" << 2;
    // Even with a file present, an empty name searches both folders and finds nothing.
    QTest::newRow("an empty name is never found") << QStringList{"QVX9777.rom"}
                                                  << QStringList{} << "" << "" << 2;
}

void TestImageFiles::lookup()
{
    QFETCH(QStringList, beside);
    QFETCH(QStringList, user);
    QFETCH(QString, name);
    QFETCH(QString, found);
    QFETCH(int, searched);
    // Entries ending in '/' become folders; the rest become one-byte files.
    const auto make = [](const QTemporaryDir &folder, const QString &entry) {
        if (entry.endsWith(QLatin1Char('/')))
            QVERIFY(QDir(folder.path()).mkdir(entry.chopped(1)));
        else
            write_file(folder.filePath(entry), "x");
    };
    for (const QString &entry : beside)
        make(*beside_, entry);
    for (const QString &entry : user)
        make(*user_, entry);

    const FileLookup lookup = find_file_in_folders({beside_->path(), user_->path()}, name);
    QString expected = found;
    // Rows write expected paths with the words beside and user, replaced here by the real folder
    // paths, so entry names must not contain those words.
    expected.replace(QLatin1String("beside"), beside_->path());
    expected.replace(QLatin1String("user"), user_->path());
    QCOMPARE(lookup.path, expected);
    QCOMPARE(lookup.searched.size(), searched);
}

void TestImageFiles::missing_file_names_every_folder_searched()
{
    const FileLookup lookup = find_file_in_folders({beside_->path(), user_->path()},
                                                   QStringLiteral("QVX83_9776.ROM"));
    QVERIFY(lookup.path.isEmpty());
    // The message has one line per searched folder, in search order, each with the native folder
    // path, a separator and the name.
    QCOMPARE(file_not_found_message(lookup, QStringLiteral("QVX83_9776.ROM")),
             QStringLiteral("找不到文件 ") + QDir::toNativeSeparators(beside_->path())
                     + QDir::separator() + "QVX83_9776.ROM\n" + QStringLiteral("找不到文件 ")
                     + QDir::toNativeSeparators(user_->path()) + QDir::separator()
                     + "QVX83_9776.ROM");
}

void TestImageFiles::only_the_head_is_read()
{
    const QString path = beside_->filePath(QStringLiteral("QVX845_9776.ROM"));
    write_file(path, QByteArray(9000, 'x') + "tail");
    // A 9004-byte file yields only its first 4096 bytes, while a file shorter than the limit is
    // returned whole.
    QCOMPARE(read_file_head(path, 4096), std::optional<QByteArray>(QByteArray(4096, 'x')));
    write_file(path, "short");
    QCOMPARE(read_file_head(path, 4096), std::optional<QByteArray>("short"));
}

void TestImageFiles::unreadable_file()
{
    QString reason;
    // A missing file gives no value at all rather than an empty array, and fills the reason text.
    QCOMPARE(read_file_head(beside_->filePath(QStringLiteral("gone")), 384, &reason),
             std::optional<QByteArray>());
    QVERIFY(!reason.isEmpty());
}

QTEST_GUILESS_MAIN(TestImageFiles)
#include "test_image_files.moc"
