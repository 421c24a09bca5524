#include "buffers/hex_view_box.h"
#include "settings/project_folder.h"
#include "support/project_window.h"
#include "support/stage_fixture.h"

#include <QDir>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QtTest>

#include <csignal>
#include <fcntl.h>
#include <sys/inotify.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <thread>
#include <unistd.h>

// Project files through the project page of the shown window: what a saved project brings
// back in a fresh window, what an opening says about a file it cannot take, how saving fails
// safely, and the option lock.

namespace {

const QString program_sum_message = QStringLiteral("应用程序代码校验和错。");
const QString data_sum_message = QStringLiteral("数据文件校验和错。");
const QString older_notice =
    QStringLiteral("您使用的是旧版本的工程文件，打开文件后请仔细核对各选项是否正确。");
const QString older_version_notice =
    older_notice + QStringLiteral("\r\n") + QString(25, ' ') + QStringLiteral("按确认键继续");
const QString serial_number_warning = QStringLiteral(
    "    您打开的工程文件启用了自动增量功能，请检查自动增量“下一个值(10进制)”的数值是否正确。"
    "\r\n若要修改“下一个值(10进制)”，请先点击“允许修改参数和选项”按钮。");

// A project file's text: the header lines, the program sum as stated, END and the image.
QByteArray project_text(const QStringList &header, const QByteArray &image_digits,
                        const QByteArray &sum, const QByteArray &tail = QByteArray())
{
    QByteArray text;
    for (const QString &line : header)
        text += line.toUtf8() + "\r\n";
    return text + "buffer_check_sum:  " + sum + "\r\nEND\r\n" + image_digits + tail;
}

const QStringList current_header = {"VER: 1.1", "MCU_Type: QVX32K84JK"};

// The 21 item lines and the option lines are compared whole; the image and its range too.
void compare_projects(ProjectWindow &saved, ProjectWindow &opened, int image_size, int data_size)
{
    QCOMPARE(control_text(opened.window, "txtDevice"), control_text(saved.window, "txtDevice"));
    // A value comes back without the blanks around it (the checksum box pads its text).
    QVector<ProjectEntry> items = saved.item_lines();
    for (ProjectEntry &item : items)
        item.value = item.value.trimmed();
    QCOMPARE(opened.item_lines(), items);
    QCOMPARE(opened.option_lines(), saved.option_lines());
    const FileBuffers &a = saved.window.files().buffers;
    const FileBuffers &b = opened.window.files().buffers;
    // The reader refuses an image its buffer cannot hold: the capacities are the buffers'.
    QCOMPARE(b.AP_file.buffer.size(), project_program_capacity);
    QCOMPARE(b.data_file.buffer.size(), project_data_capacity);
    QCOMPARE(b.AP_file.buffer.left(image_size), a.AP_file.buffer.left(image_size));
    QCOMPARE(b.AP_file.buffer_start, 0);
    QCOMPARE(b.AP_file.buffer_end, image_size - 1);
    QCOMPARE(b.AP_file.file_end, image_size - 1);
    QVERIFY(b.file_loaded);
    QVERIFY(b.AP_file.holds_file_data);
    QCOMPARE(b.data_file.loaded, data_size > 0);
    if (data_size > 0) {
        QCOMPARE(b.data_file.buffer.left(data_size), a.data_file.buffer.left(data_size));
        QCOMPARE(b.data_file.buffer_end, data_size - 1);
        QVERIFY(b.data_file.holds_file_data);
    }
    QCOMPARE(opened.window.UI_state, UiState::locked);
    QVERIFY(opened.window.project_opened());
}

// Before an opening: the window shown with the model QVX32K84JK and a program of 300 bytes,
// which the function returns (empty when the window or the model did not come up).
QByteArray open_earlier_program(ProjectWindow &w)
{
    if (!w.show() || !w.use_model("QVX32K84JK"))
        return QByteArray();
    const QByteArray program = pattern(300, 1);
    w.open_hex(program);
    return program;
}

// A program that feeds the named pipe at path: it opens the pipe for writing, which waits for a
// reader, and closes it at once. An opening that waits on the pipe then reads it empty instead
// of hanging the test; at the end a reader of our own lets a feeder still waiting go.
class PipeFeeder {
public:
    explicit PipeFeeder(const QByteArray &path)
        : path_(path), thread_([path] {
              const int fd = ::open(path.constData(), O_WRONLY | O_CLOEXEC);
              if (fd >= 0)
                  ::close(fd);
          })
    {
    }
    ~PipeFeeder()
    {
        const int fd = ::open(path_.constData(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
        thread_.join();
        if (fd >= 0)
            ::close(fd);
    }

private:
    QByteArray path_;
    std::thread thread_;
};

// Writes are cut at a file size limit for as long as it lives; the signal the cut raises is
// ignored, so that the write fails as on a full disk.
class FileSizeLimit {
public:
    explicit FileSizeLimit(rlim_t bytes) : old_signal_(std::signal(SIGXFSZ, SIG_IGN))
    {
        getrlimit(RLIMIT_FSIZE, &old_);
        const rlimit limit{bytes, old_.rlim_max};
        setrlimit(RLIMIT_FSIZE, &limit);
    }
    ~FileSizeLimit()
    {
        setrlimit(RLIMIT_FSIZE, &old_);
        std::signal(SIGXFSZ, old_signal_);
    }

private:
    rlimit old_{};
    void (*old_signal_)(int);
};

} // namespace

class TestProjectFiles : public QObject {
    Q_OBJECT
private slots:
    void round_trip_through_a_fresh_window_data();
    void round_trip_through_a_fresh_window();
    void opening_data();
    void opening();
    void opening_refuses_what_no_project_can_be_data();
    void opening_refuses_what_no_project_can_be();
    void saving_keeps_the_old_file_when_it_fails();
    void saving_gives_the_system_reason_data();
    void saving_gives_the_system_reason();
    void saving_needs_a_loaded_file();
    void unlock_makes_the_serial_numbers_editable();
    void the_hex_view_edits_nothing_while_locked();
    void instructions_box();
    void project_folder_beside_the_program_or_in_the_user_data();
};

void TestProjectFiles::round_trip_through_a_fresh_window_data()
{
    QTest::addColumn<QString>("model");
    QTest::addColumn<bool>("with_data");
    QTest::newRow("family 0") << "QVX32K845JT" << false;
    QTest::newRow("family 1") << "QVX32WN845HT" << false;
    QTest::newRow("family 2") << "QVX32K84JK" << false;
    QTest::newRow("family 3 with a data image") << "QVX49K9789" << true;
    QTest::newRow("family 4") << "QVX49K8145" << false;
    QTest::newRow("family 6, not in the tree") << "QVX46G773" << false;
}

// A set-up saved in one window comes back whole in another: model, the 21 items (the program
// file's path holds colons), the options, the images with their ranges, locked and opened.
void TestProjectFiles::round_trip_through_a_fresh_window()
{
    QFETCH(QString, model);
    QFETCH(bool, with_data);
    QTemporaryDir shared;
    const QString path = shared.filePath("batch.QVX");
    const int image_size = 700;
    int data_size = 0;

    ProjectWindow saved;
    QVERIFY(saved.show());
    QVERIFY(saved.use_model(model));
    saved.open_hex(pattern(image_size, 3), "C:build:app.hex");
    ControlAccess &c = saved.window.controls();
    for (const auto &[name, values] :
         {std::pair{"texAuto_Increase", QStringList{"1FF", "4", "1234", "2"}},
          std::pair{"texData_Auto_Increase", QStringList{"3F", "2", "77", "5"}}})
        for (int box = 0; box < 4; ++box)
            c.set(name, box, "Text", values[box]);
    c.set("optAuto_Increase", 2, "Value", 1);
    c.set("optData_Auto_Increase", 0, "Value", 1);
    saved.choose_other_options();
    if (with_data) {
        const QString data_path = saved.write("data.bin", pattern(64, 9));
        FileBuffers &buffers = saved.window.files().buffers;
        QVERIFY(buffers.open_file_into_buffer(data_path, buffers.data_file));
        data_size = buffers.data_file.buffer_end + 1; // merged into the emptied range 0..1023
    }
    saved.save_project(path);
    const QByteArray file = saved.read(path);
    QCOMPARE(file.count("\r\n") + (with_data ? 0 : 1), with_data ? 57 : 53);
    QVERIFY(file.contains("File_Name: File Buffer: "
                          + saved.services.folder.filePath("files/C:build:app.hex").toUtf8()
                          + "\r\n"));
    QCOMPARE(saved.services.prompter.texts(), QStringList());

    ProjectWindow opened;
    QVERIFY(opened.show());
    opened.open_project(path);
    QCOMPARE(opened.services.prompter.texts(), QStringList());
    compare_projects(saved, opened, image_size, data_size);
    QCOMPARE(control_text(opened.window, "texBatchFileName"), path);
}

void TestProjectFiles::opening_data()
{
    QTest::addColumn<QByteArray>("content");  // null: no file
    QTest::addColumn<QStringList>("notices"); // each the start of a message shown
    QTest::addColumn<bool>("opened");
    QTest::addColumn<QString>("chosen_option"); // an option key the file chose, or ""

    const QByteArray image = "0102FF";
    const QByteArray sum = "258";
    const QStringList none;
    QTest::newRow("current") << project_text(current_header, image, sum) << none << true << "";
    QTest::newRow("VER: 1.0") << project_text({"VER: 1.0", "MCU_Type: QVX32K84JK"}, image, sum)
                              << QStringList{older_version_notice} << true << "";
    QTest::newRow("VER: abc") << project_text({"VER: abc", "MCU_Type: QVX32K84JK"}, image, sum)
                              << QStringList{older_version_notice} << true << "";
    QTest::newRow("older format, family 2 table")
        << project_text({"MCU type: QVX32K84JK", "Option0(1): True", "Option0(0): False"}, image,
                        sum)
        << QStringList{older_notice} << true << "Double_speed_NO";
    QTest::newRow("older format, table of the other families")
        << project_text({"MCU type: QVX49K9789", "Option0(1): True", "Option0(0): False"}, image,
                        sum)
        << QStringList{older_notice} << true << "Exterior_Oscillate";
    QTest::newRow("older format, model unknown")
        << project_text({"MCU type: QVX00", "Option0(1): True"}, image, sum)
        << QStringList{"找不到 MCU: QVX00", older_notice, "找不到 MCU 型号: MCU_Type"} << false
        << "";
    QTest::newRow("no MCU_Type line") << project_text({"VER: 1.1"}, image, sum)
                                      << QStringList{"找不到 MCU 型号: MCU_Type"} << false << "";
    QTest::newRow("model unknown") << project_text({"VER: 1.1", "MCU_Type: QVX00"}, image, sum)
                                   << QStringList{"找不到 MCU: QVX00"} << false << "";
    QTest::newRow("MCU_Type not in second place")
        << project_text({"VER: 1.1", "File_Name: x", "MCU_Type: QVX32K84JK"}, image, sum) << none
        << true << "";
    QTest::newRow("LF line ends, a line without colon, trailing empty lines")
        << QByteArray("VER: 1.1\nMCU_Type: QVX32K84JK\nno colon here\nbuffer_check_sum:  258\n"
                      "END\n0102FF\n\n\n")
        << none << true << "";
    QTest::newRow("no END line") << QByteArray("VER: 1.1\r\nMCU_Type: QVX32K84JK\r\n0102FF")
                                 << QStringList{"The project file has no END line"} << false << "";
    QTest::newRow("image longer than the program buffer")
        << project_text(current_header, QByteArray(2 * 0x12001 + 2, '0'), "0")
        << QStringList{"The program code of the project file is longer"} << false << "";
    QTest::newRow("unreadable file")
        << QByteArray() << QStringList{"Can not read the file./无法读取文件。"} << false << "";
    QTest::newRow("program sum differs") << project_text(current_header, image, "257")
                                         << QStringList{program_sum_message} << false << "";
    QTest::newRow("data sum differs") << project_text(
        current_header, image, sum,
        "\r\nData_File_Begin:\r\ndata_buffer_check_sum:  4\r\n0102\r\nData_File_End\r\n")
                                      << QStringList{data_sum_message} << true << "";
    QTest::newRow("serial numbers on")
        << project_text({"VER: 1.1", "MCU_Type: QVX32K84JK", "Auto_Increase_Address: 1F",
                         "Auto_Increase_Bytes: 2", "Auto_Increase_Enable: 1"},
                        image, sum)
        << QStringList{serial_number_warning} << true << "";
    // A save writes each check box before its boxes, and the window starts with the default
    // field FFFF, 8 bytes, which lies outside this model.
    QTest::newRow("serial numbers on, in the order a save writes them")
        << project_text({"VER: 1.1", "MCU_Type: QVX32K84JK", "Auto_Increase_Enable: 1",
                         "Auto_Increase_Address: 1F", "Auto_Increase_Bytes: 2",
                         "Data_Increase_Enable: 1", "Data_Increase_Address: 3F",
                         "Data_Increase_Bytes: 2"},
                        image, sum)
        << QStringList{serial_number_warning} << true << "";
    QTest::newRow("older format, no model line")
        << project_text({"garbage: 1", "more garbage"}, image, sum)
        << QStringList{"找不到 MCU: ", older_notice, "找不到 MCU 型号: MCU_Type"} << false << "";
    QTest::newRow("two MCU_Type lines, two models")
        << project_text({"VER: 1.1", "MCU_Type: QVX32K84JK", "MCU_Type: QVX49K9789"}, image, sum)
        << QStringList{"The project file names two MCU models, QVX32K84JK and QVX49K9789"}
        << false << "";
    // A box laid out around a megabyte leaves the window without answer for many seconds.
    const QString megabyte_name(1000000, QLatin1Char('X'));
    const QString quoted_name = QString(64, QLatin1Char('X')) + QStringLiteral("…");
    QTest::newRow("two MCU_Type lines, the second a megabyte long")
        << project_text({"VER: 1.1", "MCU_Type: QVX32K84JK", "MCU_Type: " + megabyte_name}, image,
                        sum)
        << QStringList{"The project file names two MCU models, QVX32K84JK and " + quoted_name
                       + ": it is damaged./工程文件中有两个不同的 MCU 型号：QVX32K84JK 和 "
                       + quoted_name + "，文件已损坏。"}
        << false << "";
    QTest::newRow("model unknown, a megabyte long")
        << project_text({"VER: 1.1", "MCU_Type: " + megabyte_name}, image, sum)
        << QStringList{"找不到 MCU: " + quoted_name} << false << "";
    QTest::newRow("two MCU_Type lines, one model")
        << project_text({"VER: 1.1", "MCU_Type: QVX32K84JK", "MCU_Type: QVX32K84JK"}, image, sum)
        << none << true << "";
}

// What each file shows, whether it opens (loaded, locked, project open), that the model box
// always names the model applied, and that a file the opening cannot take leaves the window as
// it was: the loaded program, and a set-up whose save opens again.
void TestProjectFiles::opening()
{
    QFETCH(QByteArray, content);
    QFETCH(QStringList, notices);
    QFETCH(bool, opened);
    QFETCH(QString, chosen_option);

    ProjectWindow w;
    const QByteArray earlier = open_earlier_program(w);
    QVERIFY(!earlier.isEmpty());
    const QString path =
        content.isNull() ? w.services.folder.filePath("missing.QVX") : w.write("p.QVX", content);
    w.open_project(path);

    const QStringList shown = w.services.prompter.texts();
    QVERIFY2(shown.size() == notices.size(), qPrintable(shown.join('|')));
    for (int n = 0; n < notices.size(); ++n)
        QVERIFY2(shown[n].startsWith(notices[n]), qPrintable(shown[n]));
    const FileBuffers &buffers = w.window.files().buffers;
    QCOMPARE(w.window.project_opened(), opened);
    QCOMPARE(w.window.UI_state, opened ? UiState::locked : UiState::idle);
    QCOMPARE(control_text(w.window, "texBatchFileName"), path);
    QCOMPARE(control_text(w.window, "txtDevice"), w.window.files().selection.selected_MCU.name);
    if (opened) {
        QCOMPARE(buffers.AP_file.buffer.left(3), QByteArray("\x01\x02\xFF"));
        QCOMPARE(buffers.AP_file.file_end, 2);
        QVERIFY(!buffers.data_file.loaded);
    }
    const bool reached_the_images = opened || notices == QStringList{program_sum_message};
    if (!reached_the_images) {
        QCOMPARE(buffers.AP_file.buffer.left(300), earlier);
        QVERIFY(buffers.file_loaded);
        QCOMPARE(w.window.files().selection.selected_MCU.name, QStringLiteral("QVX32K84JK"));
        const QString again = w.services.folder.filePath("again.QVX");
        w.save_project(again);
        w.open_project(again);
        QCOMPARE(w.services.prompter.texts().mid(shown.size()), QStringList());
        QVERIFY(w.window.project_opened());
    } else if (!opened) {
        QVERIFY(!buffers.file_loaded);
    }
    if (!chosen_option.isEmpty()) {
        const QVector<ProjectEntry> lines = w.option_lines();
        QVERIFY(lines.contains(ProjectEntry{chosen_option, "True"}));
    }
}

// A save that cannot be completed says which file and why, and leaves an old file as it was.
void TestProjectFiles::saving_keeps_the_old_file_when_it_fails()
{
    ProjectWindow w;
    QVERIFY(w.show());
    QVERIFY(w.use_model("QVX32K84JK"));
    w.open_hex(pattern(100));

    const QString no_folder = w.services.folder.filePath("no/such/folder/p.QVX");
    w.save_project(no_folder);
    // The dialog started in the project folder, which the save made.
    const QString project_folder = w.services.folder.filePath("QVX_Project");
    QCOMPARE(w.services.dialogs.shown.last().folder, project_folder);
    QVERIFY(QDir(project_folder).exists());

    // The longest name a folder takes leaves no room for the replacement written beside it.
    const QString old_path = w.write(QString(251, 'p') + ".QVX", "old project");
    w.save_project(old_path);
    QCOMPARE(w.read(old_path), QByteArray("old project"));

    const QStringList shown = w.services.prompter.texts();
    QCOMPARE(shown.size(), 2);
    for (int n = 0; n < 2; ++n) {
        const QStringList lines = shown[n].split("\r\n");
        QCOMPARE(lines.size(), 3);
        QCOMPARE(lines[0], QStringLiteral("Can not save the file./无法保存文件。"));
        QCOMPARE(lines[1], n == 0 ? no_folder : old_path);
        QVERIFY(!lines[2].isEmpty()); // the system's reason
    }
}

void TestProjectFiles::opening_refuses_what_no_project_can_be_data()
{
    QTest::addColumn<QString>("kind");
    QTest::addColumn<QString>("notice"); // the first line of the message; empty: it opens
    const QString not_a_file =
        QStringLiteral("Not a project file: only a regular file can be opened./"
                       "不是工程文件：只能打开普通文件。");
    QTest::newRow("named pipe") << "pipe" << not_a_file;
    QTest::newRow("device") << "/dev/zero" << not_a_file;
    QTest::newRow("folder") << "folder" << not_a_file;
    QTest::newRow("one byte past the largest size")
        << "too large"
        << QStringLiteral("The file is larger than any project file (1024 KB): it is not a "
                          "project file./文件超过工程文件的最大长度（1024 KB），不是工程文件。");
    QTest::newRow("the largest project a save can write") << "largest" << QString();
}

// What cannot be a project file is refused before it is read, without waiting on it, and
// leaves the window as it was; the largest project a save can write still opens.
void TestProjectFiles::opening_refuses_what_no_project_can_be()
{
    QFETCH(QString, kind);
    QFETCH(QString, notice);
    ProjectWindow w;
    const QByteArray earlier = open_earlier_program(w);
    QVERIFY(!earlier.isEmpty());

    QString path = w.services.folder.filePath("p.QVX");
    std::optional<PipeFeeder> feeder;
    if (kind == "pipe") {
        QCOMPARE(mkfifo(QFile::encodeName(path).constData(), 0600), 0);
        feeder.emplace(QFile::encodeName(path));
    } else if (kind == "folder") {
        QVERIFY(QDir().mkpath(path));
    } else if (kind == "too large") {
        QFile file(path);
        QVERIFY(file.open(QIODevice::WriteOnly));
        QVERIFY(file.resize(project_file_size_limit + 1)); // sparse: nothing to write
    } else if (kind == "largest") {
        // Both images fill their buffers and both file names are as long as a path can be.
        QVector<ProjectEntry> items = w.item_lines();
        items[1].value = "File Buffer: /" + QString(4095, 'a');
        items[3].value = "Data File: /" + QString(4095, 'b');
        const ProjectFileContents largest{items, w.option_lines(),
                                          QByteArray(project_program_capacity, '\xA5'),
                                          QByteArray(project_data_capacity, '\x5A')};
        path = w.write("largest.QVX", write_project_file(largest));
    } else {
        path = kind;
    }
    // A pipe or a folder of our own is refused without being opened: only this test could
    // open it. (Opening a pipe would release a writer waiting for a reader; opening a serial
    // device would change its control lines.)
    const bool private_kind = kind == "pipe" || kind == "folder";
    const int watch = inotify_init1(IN_NONBLOCK | IN_CLOEXEC);
    QVERIFY(watch >= 0);
    if (private_kind)
        QVERIFY(inotify_add_watch(watch, QFile::encodeName(path).constData(), IN_OPEN) >= 0);
    w.open_project(path);
    char event[4096];
    const bool opened = ::read(watch, event, sizeof event) > 0;
    ::close(watch);
    feeder.reset();
    QVERIFY(!(private_kind && opened));

    if (notice.isEmpty()) {
        QCOMPARE(w.services.prompter.texts(), QStringList());
        QVERIFY(w.window.project_opened());
        QCOMPARE(w.window.files().buffers.AP_file.file_end, project_program_capacity - 1);
        QCOMPARE(w.window.files().buffers.data_file.file_end, project_data_capacity - 1);
        return;
    }
    QCOMPARE(w.services.prompter.texts(), QStringList{notice + "\r\n" + path});
    QVERIFY(!w.window.project_opened());
    QCOMPARE(w.window.UI_state, UiState::idle);
    QCOMPARE(w.window.files().buffers.AP_file.buffer.left(300), earlier);
    QCOMPARE(control_text(w.window, "txtDevice"), QStringLiteral("QVX32K84JK"));
}

void TestProjectFiles::saving_gives_the_system_reason_data()
{
    QTest::addColumn<int>("image_size");
    QTest::addColumn<int>("error"); // the error whose text the message gives
    QTest::newRow("file size limit, a small project") << 1000 << EFBIG;
    QTest::newRow("file size limit, a project larger than a write buffer") << 12000 << EFBIG;
    QTest::newRow("read-only folder") << 1000 << EACCES;
}

// A save cut short by the system says why, as the system words it, and keeps the old file with
// nothing left beside it.
void TestProjectFiles::saving_gives_the_system_reason()
{
    QFETCH(int, image_size);
    QFETCH(int, error);
    if (error == EACCES && geteuid() == 0)
        QSKIP("The superuser writes into a read-only folder.");
    ProjectWindow w;
    QVERIFY(w.show());
    QVERIFY(w.use_model("QVX32K845JT")); // 64 KB of program
    w.open_hex(pattern(image_size));
    QCOMPARE(w.services.prompter.texts(), QStringList());
    const QString folder = w.services.folder.filePath("batch");
    QVERIFY(QDir().mkpath(folder));
    const QString old_path = folder + "/p.QVX";
    {
        QFile old(old_path);
        QVERIFY(old.open(QIODevice::WriteOnly) && old.write("old project") == 11);
    }
    const QFile::Permissions writable = QFile::permissions(folder);
    if (error == EFBIG) {
        // The file holds the image twice over as digits: the limit cuts it half-way.
        const FileSizeLimit limit{rlim_t(image_size)};
        w.save_project(old_path);
    } else {
        QVERIFY(QFile::setPermissions(folder, QFile::ReadOwner | QFile::ExeOwner));
        w.save_project(old_path);
        QVERIFY(QFile::setPermissions(folder, writable));
    }

    QCOMPARE(w.services.prompter.texts(),
             QStringList{"Can not save the file./无法保存文件。\r\n" + old_path + "\r\n"
                         + qt_error_string(error)});
    QCOMPARE(w.read(old_path), QByteArray("old project"));
    QCOMPARE(QDir(folder).entryList(QDir::Files | QDir::Hidden), QStringList{"p.QVX"});
}

void TestProjectFiles::saving_needs_a_loaded_file()
{
    ProjectWindow w;
    QVERIFY(w.show());
    w.save_project(w.services.folder.filePath("p.QVX"));
    QCOMPARE(w.services.prompter.texts(),
             QStringList{QStringLiteral("    Please open file./请打开应用文件。    ")});
    QVERIFY(w.services.dialogs.shown.isEmpty());
    QVERIFY(!QFile::exists(w.services.folder.filePath("p.QVX")));
}

// The serial numbers of an opened project can be corrected after the unlock, although their
// check box stays ticked; the lock takes them away again.
void TestProjectFiles::unlock_makes_the_serial_numbers_editable()
{
    ProjectWindow w;
    QVERIFY(w.show());
    const QString path =
        w.write("p.QVX",
                project_text({"VER: 1.1", "MCU_Type: QVX32K84JK", "Auto_Increase_Address: 1F",
                              "Auto_Increase_Bytes: 2", "Auto_Increase_Enable: 1"},
                             "0102FF", "258"));
    w.open_project(path);
    QCOMPARE(w.window.UI_state, UiState::locked);
    const QStringList inputs = {"texAuto_Increase_0", "texAuto_Increase_1", "texAuto_Increase_2",
                                "texAuto_Increase_3", "optAuto_Increase_0", "optAuto_Increase_1",
                                "optAuto_Increase_2", "cheAuto_Increase",   "txtDevice",
                                "comLoadFile"};
    QCOMPARE(w.enabled_of(inputs), QStringList());

    w.click_on_project_page("comUnlockOptions");
    QCOMPARE(w.window.UI_state, UiState::idle);
    QCOMPARE(w.enabled_of(inputs), inputs);
    QVERIFY(w.window.controls().get("cheAuto_Increase", -1, "Value").toBool());
    // No data-flash area: the data file stays out of reach.
    QCOMPARE(w.enabled_of({"comLoadDataFile"}), QStringList());

    w.click_on_project_page("comLockOptions");
    QCOMPARE(w.window.UI_state, UiState::locked);
    QCOMPARE(w.enabled_of({"comLoadFile", "comDownload_0", "comUnlockOptions", "comLockOptions"}),
             (QStringList{"comDownload_0", "comUnlockOptions"}));
}

// The image of an opened project is what the downloads write: while the options are locked
// (and while an operation runs) a hex key in the view asks nothing and changes no byte, as
// the file's controls are disabled; after the unlock the view edits again.
void TestProjectFiles::the_hex_view_edits_nothing_while_locked()
{
    ProjectWindow w;
    QVERIFY(w.show());
    w.open_project(w.write("p.QVX", project_text(current_header, "0102FF", "258")));
    QCOMPARE(w.window.UI_state, UiState::locked);
    w.window.TabStrip2()->setCurrentIndex(0);
    auto *view = qobject_cast<HexViewBox *>(w.window.controls().control("txtBuffer2"));
    const QByteArray image = w.window.files().buffers.AP_file.buffer;
    const int first_digit = 4 + 10; // two empty lines, then the first byte of row 0
    QCOMPARE(view->text().mid(first_digit, 2), QStringLiteral("01"));
    w.services.prompter.shown.clear();

    const auto type_7 = [&] {
        view->select(first_digit, 1);
        QTest::keyClick(view, '7');
    };
    type_7();
    w.window.set_ui_state(UiState::running_locked);
    type_7();
    QCOMPARE(w.services.prompter.texts(), QStringList());
    QCOMPARE(w.window.files().buffers.AP_file.buffer, image);

    w.window.set_ui_state(UiState::locked);
    w.click_on_project_page("comUnlockOptions");
    w.window.TabStrip2()->setCurrentIndex(0);
    type_7(); // asked, Yes
    QCOMPARE(w.services.prompter.texts(),
             QStringList(QStringLiteral("Update the buffer? / 修改缓冲区内容吗?")));
    QCOMPARE(w.window.files().buffers.AP_file.buffer.at(0), '\x71');
}

void TestProjectFiles::instructions_box()
{
    ProjectWindow w;
    QVERIFY(w.show());
    w.click_on_project_page("Command1");
    QCOMPARE(w.services.prompter.shown.size(), 1);
    const RecordingPrompter::Shown &box = w.services.prompter.shown.first();
    QCOMPARE(box.title, QStringLiteral("QVX 工程文件使用说明"));
    QCOMPARE(box.buttons, PromptButtons::Ok);
    const QStringList lines = box.text.split("\r\n");
    QCOMPARE(lines.size(), 13);
    QCOMPARE(lines[2], QString());
    QCOMPARE(lines[12],
             QStringLiteral(" 7、批量下载时点击“Re-Download/重复下载”按钮可以提高工作效率。"));
}

// Beside the executable when its folder can be written; in the user's data folder otherwise.
void TestProjectFiles::project_folder_beside_the_program_or_in_the_user_data()
{
    QTemporaryDir program;
    QCOMPARE(project_folder(program.path()), program.filePath("QVX_Project"));
    const QString user_data = QStandardPaths::writableLocation(QStandardPaths::AppDataLocation);
    QCOMPARE(project_folder(program.filePath("gone")), QDir(user_data).filePath("QVX_Project"));
}

QTEST_MAIN(TestProjectFiles)
#include "test_project_files.moc"
