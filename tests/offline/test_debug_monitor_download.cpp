#include "offline/debug_monitor_download.h"
#include "support/run_fixture.h"
#include "support/stage_fixture.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QtTest>

namespace {

const QString question_1 =
    QStringLiteral("Write SoftICE program, the DownLoad Code will be erased!\r\n"
                   " Chinese: 烧录 SoftICE 程序, 将会删除下载引导码。\r\n\r\n"
                   "          Continue?/ 继续吗?  (Y/N)");
const QString question_2 = QStringLiteral("Please check MCU type / 请确认 MCU 型号是否正确\r\n\r\n"
                                          "        Continue?/ 继续吗?  (Y/N)");
const QString success_box =
    QStringLiteral("Download Soft_ICE is succeed.\r\nChinese:下载 Soft_ICE 成功。");

// A family-0 chip of a model with a monitor image ("QVX83_9776.ROM") on its line, the image
// files in a folder of their own and the command wired to the run's stages as the window
// wires it.
struct MonitorFixture {
    FamilyProfile chip = profile_for(0);
    BootLoaderEmulator line{chip.profile};
    RunFixture f{chip, line};
    QTemporaryDir folder;
    DebugMonitorDownload monitor{f.run,      f.programmer, f.link,         f.stop,
                                 f.buffers,  f.state,      f.selected_MCU, f.pane,
                                 f.progress, f.prompter,   f.flags};
    QByteArray monitor_file = pattern(384, 1);
    QByteArray model_file = pattern(9000, 2); // only its first 4096 bytes belong to the image

    MonitorFixture()
    {
        monitor.folders = {folder.path()};
        monitor.settle_step_ms = 0;
        monitor.hooks.set_ui_state = [this](UiState state) { f.set_ui_state(state); };
    }
    QString write(const QString &name, const QByteArray &bytes)
    {
        QFile file(folder.filePath(name));
        if (!file.open(QIODevice::WriteOnly) || file.write(bytes) != bytes.size())
            qFatal("cannot write %s", qPrintable(file.fileName()));
        return file.fileName();
    }
    QString missing(const QString &name) const
    {
        return QStringLiteral("找不到文件 ") + QDir::toNativeSeparators(folder.filePath(name));
    }
};

// The bytes the data frames from index first on carried, in order.
QByteArray frame_data(const BootLoaderEmulator &chip, int first)
{
    QByteArray bytes;
    int index = 0;
    for (const RequestFrame &frame : chip.request_frames())
        if ((frame.cmd == 0x00 || frame.cmd == 0x30) && index++ >= first)
            bytes += frame.body.mid(6);
    return bytes;
}

} // namespace

Q_DECLARE_METATYPE(PromptAnswer)

class TestDebugMonitorDownload : public QObject {
    Q_OBJECT
private slots:
    void writes_the_composed_image_in_two_passes();
    void nothing_changes_data();
    void nothing_changes();
    void a_failed_pass_ends_the_command();
};

// The file names in another case than the catalogue's, as they may lie on disk.
void TestDebugMonitorDownload::writes_the_composed_image_in_two_passes()
{
    MonitorFixture m;
    m.write(QStringLiteral("QVX9777.ROM"), m.monitor_file);
    const QString model_path = m.write(QStringLiteral("qvx83_9776.rom"), m.model_file);
    const QByteArray image = compose_debug_monitor_image(m.monitor_file, m.model_file.left(4096),
                                                         QStringLiteral("QVX83_9776.ROM"));

    m.monitor.comDownSoft_ICE_Click();
    QCOMPARE(m.f.prompter.texts(), (QStringList{question_1, question_2, success_box}));
    QCOMPARE(m.f.pane.text(),
             QStringLiteral("\r\nDownload Soft_ICE is succeed /下载 Soft_ICE 成功"));

    // The monitor area in forty frames first, then the start of the memory up to 027F.
    QStringList passes;
    for (int frame = 0; frame < 40; ++frame)
        passes << QStringLiteral("00@%1+128").arg(0x2000 + 128 * frame);
    for (int frame = 0; frame < 5; ++frame)
        passes << QStringLiteral("00@%1+128").arg(128 * frame);
    QCOMPARE(data_frames(m.line), passes);
    QCOMPARE(frame_data(m.line, 40), image.left(0x280));
    QCOMPARE(frame_data(m.line, 40).left(4).toHex(' '), QByteArray("02 22 00 ff"));
    QCOMPARE(m.line.request_frames(0x84).size(), 1); // erased first
    QCOMPARE(m.line.flash().left(image.size()), image);
    QTRY_COMPARE(m.line.chip_state().finishes, 1);

    // The buffer keeps the image; the loads have left the model's file named.
    QCOMPARE(m.f.buffers.AP_file.buffer.left(image.size()), image);
    QVERIFY(m.f.buffers.AP_file.buffer.mid(image.size()) == QByteArray(0x12001 - 0x3400, '\0'));
    QCOMPARE(m.f.buffers.AP_file.buffer_start, 0);
    QCOMPARE(m.f.buffers.AP_file.buffer_end, 0x33FF);
    QVERIFY(m.f.buffers.file_loaded);
    QCOMPARE(m.f.buffers.file_path, model_path);
    QCOMPARE(m.f.ui_states, (QList<qint16>{1, 0}));
    QVERIFY(!m.f.link.is_open());
    QVERIFY(!m.f.guard.running());
}

void TestDebugMonitorDownload::nothing_changes_data()
{
    QTest::addColumn<QStringList>("files");           // in the folder
    QTest::addColumn<QList<PromptAnswer>>("answers"); // to the questions
    QTest::addColumn<QStringList>("shown");           // "missing NAME" or a question's number

    const QStringList both{"QVX9777.rom", "QVX83_9776.ROM"};
    QTest::newRow("no monitor file") << QStringList{"QVX83_9776.ROM"} << QList<PromptAnswer>{}
                                     << QStringList{"missing QVX9777.rom"};
    QTest::newRow("no model file")
        << QStringList{"QVX9777.rom", "QVX845_9776.ROM"} << QList<PromptAnswer>{}
        << QStringList{"missing QVX83_9776.ROM"};
    QTest::newRow("No to the first question")
        << both << QList<PromptAnswer>{PromptAnswer::No} << QStringList{"1"};
    QTest::newRow("No to the second question")
        << both << QList<PromptAnswer>{PromptAnswer::Yes, PromptAnswer::No}
        << QStringList{"1", "2"};
}

// The program buffer, the interface state and the chip stay as they were.
void TestDebugMonitorDownload::nothing_changes()
{
    QFETCH(QStringList, files);
    QFETCH(QList<PromptAnswer>, answers);
    QFETCH(QStringList, shown);
    MonitorFixture m;
    for (const QString &name : files)
        m.write(name, m.model_file);
    m.f.load_program(pattern(700));
    const file_buffer before = m.f.buffers.AP_file;
    m.f.prompter.scripted = answers;

    m.monitor.comDownSoft_ICE_Click();
    QStringList texts;
    for (const QString &what : shown)
        texts << (what.startsWith(QLatin1String("missing ")) ? m.missing(what.mid(8))
                      : what == QLatin1String("1")           ? question_1
                                                             : question_2);
    QCOMPARE(m.f.prompter.texts(), texts);
    QCOMPARE(m.f.buffers.AP_file.buffer, before.buffer);
    QCOMPARE(m.f.buffers.AP_file.buffer_end, before.buffer_end);
    QVERIFY(m.f.buffers.file_loaded);
    QVERIFY(m.f.ui_states.isEmpty());
    QVERIFY(m.line.received_bytes().isEmpty());
    QVERIFY(!m.f.guard.running());
}

// The stop routine ends it without the closing exchange or the success; the buffer keeps the
// image.
void TestDebugMonitorDownload::a_failed_pass_ends_the_command()
{
    MonitorFixture m;
    m.write(QStringLiteral("QVX9777.rom"), m.monitor_file);
    m.write(QStringLiteral("QVX83_9776.ROM"), m.model_file);
    AnswerFaults refused;
    refused.refuse = -1;
    m.line.set_answer_faults(0x00, refused);
    m.line.set_answer_faults(0x30, refused);

    m.monitor.comDownSoft_ICE_Click();
    QCOMPARE(data_frames(m.line).size(), 6); // the first page, six times
    QVERIFY(m.f.pane.lines().contains(
        QStringLiteral("Try to use the lower baud. / 请尝试用稍低的波特率下载。")));
    QCOMPARE(m.f.prompter.texts(), (QStringList{question_1, question_2}));
    QCOMPARE(m.line.chip_state().finishes, 0);
    QCOMPARE(m.f.ui_states, (QList<qint16>{1, 0}));
    QCOMPARE(m.f.buffers.AP_file.buffer.left(3).toHex(' '), QByteArray("02 22 00"));
    QCOMPARE(m.f.buffers.AP_file.buffer_end, 0x33FF);
    QVERIFY(!m.f.link.is_open());
}

QTEST_MAIN(TestDebugMonitorDownload)
#include "test_debug_monitor_download.moc"
