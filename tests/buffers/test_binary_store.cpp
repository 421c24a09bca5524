/*
 * Tests BinaryStore's saving of a slice of the program buffer. The start and length boxes are read
 * as hex, and a valid slice goes through a save dialog into a .bin file. Bad numbers, a cancelled
 * dialog and a failed write each end as shown here. StoreFixture fills the buffer and scripts the
 * dialog's answers, and each test makes its own fixture.
 */
#include "buffers/binary_store.h"
#include "support/files_fixture.h"

#include <QtTest>

namespace {

struct StoreFixture : FilesFixture {
    BinaryStore store{buffers, named, dialogs, settings, prompter};

    StoreFixture()
    {
        // Cast to char, i * 7 alone repeats every 256 bytes. Adding i / 256 shifts each page, so
        // byte 0 holds 0 but byte 256 holds 1, and a slice taken from the wrong offset does not
        // match.
        for (int i = 0; i < buffers.AP_file.buffer.size(); ++i)
            buffers.AP_file.buffer[i] = char(i * 7 + i / 256);
    }
    void type(const QString &start, const QString &length)
    {
        controls.set("txt_Start_Address", -1, "Text", start);
        controls.set("txt_length", -1, "Text", length);
    }
    QByteArray read(const QString &path)
    {
        QFile file(path);
        // A missing file reads as empty, which no non-empty expected slice equals.
        return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
    }
};

} // namespace

class TestBinaryStore : public QObject {
    Q_OBJECT
private slots:
    void slices_data();
    void slices();
    void replaces_a_larger_file_with_the_slice();
    void cancel_writes_nothing();
    void failed_write_is_reported();
    void button_needs_both_boxes();
};

void TestBinaryStore::slices_data()
{
    QTest::addColumn<QString>("start");
    QTest::addColumn<QString>("length");
    QTest::addColumn<int>("first"); // the slice written; -1 when refused
    QTest::addColumn<int>("count");
    QTest::addColumn<QString>("refusal");

    const QString small = QStringLiteral("Start Address is small in 0.\r\n      起始地址小于 0。");
    const QString too_small = QStringLiteral("File length too small.\r\n文件长度不能小于 0。");
    const QString too_big = QStringLiteral("File length too big.\r\n文件长度太大。");
    // Both boxes are hex: length "10" is 16 bytes and "10000" is the whole 0x10000.
    QTest::newRow("16 bytes from 0") << "0" << "10" << 0 << 16 << "";
    QTest::newRow("blanks around") << " 1a0 " << " 8 " << 0x1A0 << 8 << "";
    QTest::newRow("last byte") << "FFFF" << "1" << 0xFFFF << 1 << "";
    QTest::newRow("all 64 KB") << "0" << "10000" << 0 << 0x10000 << "";
    // FFFF plus 2 bytes would end at 0x10000, one past the last address FFFF, while "last byte"
    // ends exactly on it.
    QTest::newRow("one past FFFF") << "FFFF" << "2" << -1 << 0 << too_big;
    QTest::newRow("start not hex") << "1G" << "10" << -1 << 0 << small;
    QTest::newRow("length 0") << "0" << "0" << -1 << 0 << too_small;
    QTest::newRow("length not hex") << "0" << "x" << -1 << 0 << too_small;
    // Too many digits are refused, not cut to the last four or five.
    QTest::newRow("start 10000") << "10000" << "1" << -1 << 0 << too_big;
    QTest::newRow("length 100001") << "0" << "100001" << -1 << 0 << too_big;
}

void TestBinaryStore::slices()
{
    QFETCH(QString, start);
    QFETCH(QString, length);
    QFETCH(int, first);
    QFETCH(int, count);
    QFETCH(QString, refusal);
    StoreFixture f;
    f.type(start, length);
    const QString path = f.dir.filePath("slice.bin");
    f.dialogs.answers << path;
    f.store.comStoreFile_Click();

    // A refusal shows only its prompt: no save dialog opens and no file is written.
    if (first < 0) {
        QCOMPARE(f.prompter.texts(), QStringList(refusal));
        QVERIFY(f.dialogs.shown.isEmpty());
        QVERIFY(!QFile::exists(path));
        return;
    }
    QCOMPARE(f.prompter.texts(), QStringList());
    QCOMPARE(f.dialogs.shown.size(), 1);
    QVERIFY(f.dialogs.shown.first().save);
    QCOMPARE(f.dialogs.shown.first().title, QStringLiteral("Save .bin file"));
    QCOMPARE(f.dialogs.shown.first().filter, QStringLiteral("(*.bin)|*.bin|All Files (*.*)|*.*"));
    QCOMPARE(f.read(path), f.buffers.AP_file.buffer.mid(first, count));
}

void TestBinaryStore::replaces_a_larger_file_with_the_slice()
{
    StoreFixture f;
    // The old file is 1000 bytes, and "100" and "20" mean 0x100 and 0x20. A result of exactly 0x20
    // bytes shows the file was truncated, not overwritten in place.
    const QString path = f.write_file("old.bin", QByteArray(1000, 'x'));
    f.type("100", "20");
    f.dialogs.answers << path;
    f.store.comStoreFile_Click();
    QCOMPARE(f.read(path), f.buffers.AP_file.buffer.mid(0x100, 0x20));
}

void TestBinaryStore::cancel_writes_nothing()
{
    StoreFixture f;
    f.type("0", "10");
    f.store.comStoreFile_Click(); // no answer scripted: cancelled
    QCOMPARE(f.dialogs.shown.size(), 1);
    QCOMPARE(f.prompter.texts(), QStringList());
    QCOMPARE(QDir(f.dir.path()).entryList(QDir::Files), QStringList());
}

void TestBinaryStore::failed_write_is_reported()
{
    StoreFixture f;
    f.type("0", "10");
    // The folder does not exist, so the file cannot be opened for writing.
    const QString path = f.dir.filePath("no such folder/slice.bin");
    f.dialogs.answers << path;
    f.store.comStoreFile_Click();
    QCOMPARE(f.prompter.shown.size(), 1);
    // Only the start of the message is fixed: the first line, then the path; any text after it is
    // not compared.
    QVERIFY(f.prompter.shown.first().text.startsWith(
        QStringLiteral("Can not save the file./无法保存文件。\r\n") + path + "\r\n"));
    QVERIFY(!QFile::exists(path));
}

void TestBinaryStore::button_needs_both_boxes()
{
    StoreFixture f;
    f.type("0", "");
    // Only the start box's handler is called, yet the button follows both boxes: either one empty
    // disables it.
    f.store.txt_Start_Address_Change();
    QCOMPARE(f.controls.get("comStoreFile", -1, "Enabled"), QVariant(false));
    f.type("0", "1");
    f.store.txt_Start_Address_Change();
    QCOMPARE(f.controls.get("comStoreFile", -1, "Enabled"), QVariant(true));
    f.type("", "1");
    f.store.txt_Start_Address_Change();
    QCOMPARE(f.controls.get("comStoreFile", -1, "Enabled"), QVariant(false));
}

QTEST_GUILESS_MAIN(TestBinaryStore)
#include "test_binary_store.moc"
