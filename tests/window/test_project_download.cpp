#include "support/project_window.h"
#include "support/stage_fixture.h"
#include "window/download_area.h"

#include <QDateTime>
#include <QFile>
#include <QTemporaryDir>
#include <QtTest>

// Downloads from an opened project against the emulated boot loader.

namespace {

const QString program_OK = QStringLiteral("Program OK / 下载 OK");

} // namespace

class TestProjectDownload : public QObject {
    Q_OBJECT
private slots:
    void a_family6_project_is_downloaded_and_ends_locked();
    void a_project_chosen_in_Open_File_never_reaches_the_chip_as_text();
};

// Family 6 has no node in the tree: a project file brings it. The chip gets the file's image,
// options and serial number; the run, started unlocked, ends locked; the unlock then frees
// the serial-number boxes although their check box stays ticked.
void TestProjectDownload::a_family6_project_is_downloaded_and_ends_locked()
{
    const FamilyProfile chip = profile_for(6);
    BootLoaderEmulator line(chip.profile);
    QTemporaryDir shared;
    const QString path = shared.filePath("family6.QVX");
    const QByteArray image = pattern(2000, 7);
    std::array<qint16, 17> wanted{};
    {
        ProjectWindow saved;
        QVERIFY(saved.show());
        QVERIFY(saved.use_model(chip.model));
        saved.open_hex(image);
        saved.choose_other_options();
        // A two-byte serial number at 0F..10, binary, next value 100.
        ControlAccess &c = saved.window.controls();
        const QStringList boxes = {"10", "2", "100", "1"};
        for (int box = 0; box < 4; ++box)
            c.set("texAuto_Increase", box, "Text", boxes[box]);
        c.set("optAuto_Increase", 0, "Value", 1);
        c.set("cheAuto_Increase", -1, "Value", 1);
        OptionByteEngine &engine = saved.window.options().option_bytes;
        engine.calculate_option_bytes();
        wanted = engine.OptionBytes[0];
        saved.save_project(path);
    }

    ProjectWindow w;
    QVERIFY(w.show());
    w.type("combCommPort", line.slave_path());
    w.open_project(path);
    QCOMPARE(control_text(w.window, "txtDevice"), chip.model);
    QCOMPARE(w.window.UI_state, UiState::locked);
    w.click_on_project_page("comUnlockOptions");
    QCOMPARE(w.window.UI_state, UiState::idle);

    w.click("comDownload_0");
    QVERIFY2(w.pane_lines().contains(program_OK), qPrintable(w.pane_lines().join('\n')));
    QByteArray numbered = image;
    numbered[0x0F] = '\x00';
    numbered[0x10] = '\x64';
    QCOMPARE(line.flash().left(image.size()), numbered);
    const ChipOptions written = line.option_bytes();
    for (int element : {0, 3, 4, 8, 10, 11})
        QCOMPARE(int(written[element]), int(wanted[element]));
    QCOMPARE(w.window.UI_state, UiState::locked);
    QCOMPARE(w.enabled_of({"texAuto_Increase_2", "comDownload_0"}), QStringList{"comDownload_0"});

    w.click_on_project_page("comUnlockOptions");
    QCOMPARE(w.enabled_of({"texAuto_Increase_2", "comDownload_0"}),
             (QStringList{"texAuto_Increase_2", "comDownload_0"}));
}

// "Open File" with a project: the project opens, "FilePath" keeps the program file chosen
// before, and with the reload box ticked the download writes the project's image, never the
// project's text nor the earlier file; nor does the watcher read that file over the image.
void TestProjectDownload::a_project_chosen_in_Open_File_never_reaches_the_chip_as_text()
{
    const FamilyProfile chip = profile_for(2);
    BootLoaderEmulator line(chip.profile);
    ProjectWindow w;
    QVERIFY(w.attach(chip, line));
    const QByteArray project_image = pattern(1500, 4);
    w.open_hex(project_image, "project.hex");
    const QString project = w.services.folder.filePath("batch.QVX");
    w.save_project(project);
    const QString earlier = w.open_hex(pattern(1500, 8), "earlier.hex");
    w.window.controls().set("cekReloadFile", -1, "Value", 1);

    w.services.dialogs.answers << project;
    w.click("comLoadFile");
    QCOMPARE(w.window.TabStrip2()->currentIndex(), 2);
    QVERIFY(w.window.project_opened());
    QCOMPARE(w.services.settings.GetSetting("Settings", "FilePath", ""), earlier);

    w.click("comDownload_0");
    QVERIFY2(w.pane_lines().contains(program_OK), qPrintable(w.pane_lines().join('\n')));
    QCOMPARE(line.flash().left(project_image.size()), project_image);
    QCOMPARE(w.services.prompter.texts(), QStringList());
    QCOMPARE(w.window.UI_state, UiState::locked);

    // The watcher leaves a project's image alone when the earlier program file changes.
    w.window.controls().set("cekReloadFileWhileFileChange", -1, "Value", 1);
    ProgramFileWatcher &watcher = w.window.files().watcher;
    const QString report = control_text(w.window, "textMsg");
    watcher.Timer12_Timer();
    QFile file(earlier);
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.write(hex_file(hex_data(0, pattern(1500, 9))));
    QVERIFY(file.setFileTime(QDateTime::currentDateTime().addSecs(60),
                             QFileDevice::FileModificationTime));
    file.close();
    for (int tick = 0; tick < 3; ++tick)
        watcher.Timer12_Timer();
    const FileBuffers &buffers = w.window.files().buffers;
    QCOMPARE(buffers.AP_file.buffer.left(project_image.size()), project_image);
    QCOMPARE(control_text(w.window, "textMsg"), report); // no download started
    QCOMPARE(w.services.prompter.texts(), QStringList());
}

QTEST_MAIN(TestProjectDownload)
#include "test_project_download.moc"
