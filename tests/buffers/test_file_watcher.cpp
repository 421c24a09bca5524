#include "buffers/file_watcher.h"
#include "support/files_fixture.h"
#include "support/hex_records.h"

#include <QtTest>

namespace {

// The program file, chosen through the open button so that "FilePath" remembers it.
struct WatcherFixture : FilesFixture {
    ProgramFileWatcher watcher{buffers, file_selection, named, guard};
    QList<qint16> downloads;
    int user_commands = 0;
    QString path;
    QDateTime stamp = QDateTime::currentDateTime();

    WatcherFixture()
    {
        watcher.hooks.comDownload_Click = [this](qint16 index) { downloads << index; };
        watcher.hooks.comSendUserCode_Click = [this] { ++user_commands; };
        choose("QVX32K845JT");
        path = write_file("prog.hex", hex_file(hex_data(0, "\x01")));
        dialogs.answers << path;
        file_selection.comLoadFile_Click();
        controls.set("cekReloadFileWhileFileChange", -1, "Value", 1);
    }

    // Rewrites the program file and moves its time on, as an editor saving it would.
    void change(const QByteArray &first_byte)
    {
        QFile file(path);
        QVERIFY(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
        file.write(hex_file(hex_data(0, first_byte)));
        QVERIFY(file.flush()); // the time is set after the write, on the open file
        stamp = stamp.addSecs(10);
        QVERIFY(file.setFileTime(stamp, QFileDevice::FileModificationTime));
    }
    char first_byte() const { return buffers.AP_file.buffer.at(0); }
};

} // namespace

class TestFileWatcher : public QObject {
    Q_OBJECT
private slots:
    void a_changed_file_is_reloaded_once_it_holds_still();
    void not_during_an_operation();
    void not_once_the_window_closes();
    void a_change_already_read_anew_is_not_downloaded_again();
    void the_user_command_goes_first();
    void idle_without_a_file_or_a_ticked_box();
    void a_failed_reload_asks_for_no_download();
    void a_missing_file_is_skipped();
    void ticks_every_second();
};

void TestFileWatcher::a_changed_file_is_reloaded_once_it_holds_still()
{
    WatcherFixture f;
    QCOMPARE(f.first_byte(), char(1));
    f.watcher.Timer12_Timer(); // the first tick only remembers the file
    f.watcher.Timer12_Timer();
    QVERIFY(f.downloads.isEmpty());

    f.change("\x02");
    f.watcher.Timer12_Timer(); // changed: wait whether it holds still
    QCOMPARE(f.first_byte(), char(1));
    f.change("\x03\x03"); // still being written
    f.watcher.Timer12_Timer();
    QCOMPARE(f.first_byte(), char(1));
    QVERIFY(f.downloads.isEmpty());

    f.watcher.Timer12_Timer(); // unchanged for a tick: reloaded and downloaded
    QCOMPARE(f.first_byte(), char(3));
    QCOMPARE(f.downloads, QList<qint16>{0});
    QCOMPARE(f.prompter.texts(), QStringList());

    f.watcher.Timer12_Timer();
    f.watcher.Timer12_Timer();
    QCOMPARE(f.downloads.size(), 1);
}

void TestFileWatcher::not_during_an_operation()
{
    WatcherFixture f;
    f.watcher.Timer12_Timer();
    f.change("\x02");
    f.watcher.Timer12_Timer();
    {
        OperationScope operation(f.guard);
        f.watcher.Timer12_Timer();
        f.watcher.Timer12_Timer();
        QCOMPARE(f.first_byte(), char(1));
        QVERIFY(f.downloads.isEmpty());
    }
    f.watcher.Timer12_Timer(); // the next tick after the operation
    QCOMPARE(f.first_byte(), char(2));
    QCOMPARE(f.downloads, QList<qint16>{0});
}

void TestFileWatcher::not_once_the_window_closes()
{
    WatcherFixture f;
    f.watcher.Timer12_Timer();
    f.change("\x02");
    f.watcher.Timer12_Timer();
    f.guard.request_quit(); // the close request, while the unload timer runs
    f.watcher.Timer12_Timer();
    f.watcher.Timer12_Timer();
    QCOMPARE(f.first_byte(), char(1));
    QVERIFY(f.downloads.isEmpty());
}

// The user saved the file and downloaded it with "reload before each download" (or opened it
// again): the change is in the buffer already and gives no second download.
void TestFileWatcher::a_change_already_read_anew_is_not_downloaded_again()
{
    WatcherFixture f;
    f.watcher.Timer12_Timer();
    f.change("\x02");
    f.watcher.Timer12_Timer(); // seen, waiting whether it holds still
    QVERIFY(f.file_selection.reload_program_file());
    QCOMPARE(f.first_byte(), char(2));
    for (int tick = 0; tick < 3; ++tick)
        f.watcher.Timer12_Timer();
    QVERIFY(f.downloads.isEmpty());

    f.change("\x03"); // a later change is downloaded as before
    f.watcher.Timer12_Timer();
    f.watcher.Timer12_Timer();
    QCOMPARE(f.first_byte(), char(3));
    QCOMPARE(f.downloads, QList<qint16>{0});
}

void TestFileWatcher::the_user_command_goes_first()
{
    WatcherFixture f;
    f.named.user_code_reload_ticked = true;
    f.watcher.Timer12_Timer();
    f.change("\x02");
    f.watcher.Timer12_Timer();
    f.watcher.Timer12_Timer();
    QCOMPARE(f.user_commands, 1);
    QVERIFY(f.downloads.isEmpty());

    f.controls.set("cekReloadFileWhileFileChange", -1, "Value", 0); // the user command's box alone
    f.change("\x03");
    f.watcher.Timer12_Timer();
    f.watcher.Timer12_Timer();
    QCOMPARE(f.user_commands, 2);
    QCOMPARE(f.first_byte(), char(3));
}

void TestFileWatcher::idle_without_a_file_or_a_ticked_box()
{
    WatcherFixture f;
    f.watcher.Timer12_Timer();
    f.controls.set("cekReloadFileWhileFileChange", -1, "Value", 0);
    f.change("\x02");
    for (int i = 0; i < 3; ++i)
        f.watcher.Timer12_Timer();
    QCOMPARE(f.first_byte(), char(1));

    f.controls.set("cekReloadFileWhileFileChange", -1, "Value", 1);
    f.buffers.clear_file_buffer('\0', f.buffers.AP_file); // nothing loaded
    for (int i = 0; i < 3; ++i)
        f.watcher.Timer12_Timer();
    QCOMPARE(f.first_byte(), char(0));
    QVERIFY(f.downloads.isEmpty());
}

// A reload that does not load (here the user stops it at the bad lines) starts no download.
void TestFileWatcher::a_failed_reload_asks_for_no_download()
{
    WatcherFixture f;
    f.watcher.Timer12_Timer();
    QFile file(f.path);
    QVERIFY(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
    for (int i = 0; i < 3; ++i)
        file.write(hex_record(0, i, "\x05", 1) + "\r\n");
    QVERIFY(file.flush());
    QVERIFY(file.setFileTime(f.stamp.addSecs(10), QFileDevice::FileModificationTime));
    f.prompter.scripted = {PromptAnswer::Ok, PromptAnswer::Ok, PromptAnswer::Ok, PromptAnswer::No};
    f.watcher.Timer12_Timer();
    f.watcher.Timer12_Timer();
    QCOMPARE(f.prompter.shown.size(), 4);
    QVERIFY(!f.buffers.file_loaded);
    QVERIFY(f.downloads.isEmpty());
}

void TestFileWatcher::a_missing_file_is_skipped()
{
    WatcherFixture f;
    f.watcher.Timer12_Timer();
    QVERIFY(QFile::remove(f.path));
    for (int i = 0; i < 3; ++i)
        f.watcher.Timer12_Timer();
    QVERIFY(f.downloads.isEmpty());
    QCOMPARE(f.prompter.texts(), QStringList());

    f.change("\x07"); // back again, changed
    f.watcher.Timer12_Timer();
    f.watcher.Timer12_Timer();
    QCOMPARE(f.first_byte(), char(7));
    QCOMPARE(f.downloads.size(), 1);
}

void TestFileWatcher::ticks_every_second()
{
    WatcherFixture f;
    QCOMPARE(f.watcher.Timer12.interval(), 1000);
    f.watcher.Timer12_Timer();
    f.watcher.Timer12.set_enabled(true);
    f.change("\x02");
    QTRY_COMPARE_WITH_TIMEOUT(f.downloads.size(), 1, 5000);
    QCOMPARE(f.first_byte(), char(2));
}

QTEST_GUILESS_MAIN(TestFileWatcher)
#include "test_file_watcher.moc"
