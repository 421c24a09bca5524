#include "catalogue/model_selection.h"
#include "platform/tool_font.h"
#include "support/layout_check.h"
#include "support/shown_window.h"
#include "support/window_driver.h"

#include <QFontInfo>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScrollBar>
#include <QTabBar>
#include <QtTest>

// The main window as users see it: drawn in the tool's font, every text readable at every size
// the window allows, on every page of both strips, for the option panel of every family.
// A page added later is covered here as soon as it is built into the window.

namespace {

enum class Size { start_up, minimum, large };

// A model of each family; family 6 has no node in the tree and comes from project files.
const char *const family_models[] = {"QVX32K845JT", "QVX32WN845HT", "QVX32K84JK",
                                     "QVX49K9789",  "QVX49K8145",   "QVX46G773"};

void apply_model(frmMain &window, const QString &model)
{
    if (choose_model(window, model))
        return;
    window.controls().set(QStringLiteral("txtDevice"), -1, QStringLiteral("Text"), model);
    window.files().selection.apply_MCU_selection(); // as the project-file reader does
}

QStringList findings_here(frmMain &window, const QString &where)
{
    QStringList found;
    for (const QString &finding : layout_findings(&window))
        found << where + QStringLiteral(": ") + finding;
    return found;
}

// Every page of the upper strip, then every page of the lower strip (below the file page).
QStringList findings_on_every_page(frmMain &window)
{
    QStringList found;
    QTabBar *upper = window.TabStrip2();
    QTabBar *lower = window.TabStrip1();
    for (int tab = 0; tab < upper->count(); ++tab) {
        upper->setCurrentIndex(tab);
        found += findings_here(window, upper->tabText(tab));
    }
    upper->setCurrentIndex(0);
    for (int tab = 0; tab < lower->count(); ++tab) {
        lower->setCurrentIndex(tab);
        found += findings_here(window, lower->tabText(tab));
    }
    lower->setCurrentIndex(0);
    return found;
}

} // namespace

class TestWindowLayout : public QObject {
    Q_OBJECT
private slots:
    void texts_are_drawn_in_the_tool_font();
    void every_text_is_readable_data();
    void every_text_is_readable();
    void a_label_too_short_for_its_text_is_found();
    void the_shrunk_window_shows_its_page_whole();
    void the_hardware_help_reads_whole_at_every_size();
};

void TestWindowLayout::texts_are_drawn_in_the_tool_font()
{
    ShownWindow shown;
    QVERIFY2(shown.services.tool_font_applied, "the tool's font is not installed");
    const QFontInfo used(shown.window.font());
    QCOMPARE(used.family(), QString::fromLatin1(tool_font_family));
    QCOMPARE(used.pixelSize(), 12);
}

void TestWindowLayout::every_text_is_readable_data()
{
    QTest::addColumn<Size>("size");
    QTest::addColumn<QString>("model");
    const std::pair<Size, const char *> sizes[] = {
        {Size::start_up, "start-up size"}, {Size::minimum, "minimum size"},
        {Size::large, "1600x1000"}};
    for (const auto &[size, size_name] : sizes)
        for (const char *model : family_models)
            QTest::addRow("%s, %s", size_name, model) << size << QString::fromLatin1(model);
}

void TestWindowLayout::every_text_is_readable()
{
    QFETCH(Size, size);
    QFETCH(QString, model);
    ShownWindow shown;
    QVERIFY(shown.show());
    frmMain &window = shown.window;
    // With nothing stored the window starts 12000 x 9045 twips large (792 x 569 client
    // pixels), widened to its least size where the texts need more.
    const QSize start_up = QSize(792, 569).expandedTo(window.minimumSize());
    QCOMPARE(window.size(), start_up);
    if (size == Size::minimum)
        window.resize(1, 1);
    if (size == Size::large)
        window.resize(1600, 1000);
    QCOMPARE(window.size(), size == Size::minimum ? window.minimumSize()
                            : size == Size::large ? QSize(1600, 1000)
                                                  : start_up);
    apply_model(window, model);
    QCOMPARE(window.files().selection.selected_MCU.name, model);
    const QStringList findings = findings_on_every_page(window);
    QVERIFY2(findings.isEmpty(), qPrintable(findings.join(QLatin1Char('\n'))));
}

// The check above would see it: a label given a text longer than its room.
void TestWindowLayout::a_label_too_short_for_its_text_is_found()
{
    ShownWindow shown;
    QVERIFY(shown.show());
    auto *label = shown.window.findChild<QLabel *>(QStringLiteral("LabCOM"));
    label->setText(QStringLiteral("Serial port:"));
    const QStringList findings = layout_findings(&shown.window);
    QCOMPARE(findings.size(), 1);
    QVERIFY2(findings.first().startsWith(QStringLiteral("Frame3/LabCOM: cut off")),
             qPrintable(findings.first()));
}

// The assistant page's button shrinks the window to its upper strip: each upper page shows
// whole at the shrunk size and at the shrunk window's least size.
void TestWindowLayout::the_shrunk_window_shows_its_page_whole()
{
    ShownWindow shown;
    QVERIFY(shown.show());
    frmMain &window = shown.window;
    window.TabStrip2()->setCurrentIndex(1);
    QTest::mouseClick(window.controls().control(QStringLiteral("comMastWindow")), Qt::LeftButton);
    QVERIFY(window.window_shrunk);
    const QSize shrunk = window.size();
    QStringList findings;
    for (int tab = 0; tab < window.TabStrip2()->count(); ++tab) {
        window.TabStrip2()->setCurrentIndex(tab);
        window.resize(shrunk);
        findings += findings_here(window, QStringLiteral("shrunk"));
        window.resize(1, 1);
        findings += findings_here(window, QStringLiteral("shrunk, least size"));
    }
    QVERIFY2(findings.isEmpty(), qPrintable(findings.join(QLatin1Char('\n'))));
}

// The page "硬件帮助" holds the wiring and the Linux set-up in both languages, as a read-only
// text inside the page that wraps at its width and scrolls, at every size the window takes.
void TestWindowLayout::the_hardware_help_reads_whole_at_every_size()
{
    ShownWindow shown;
    QVERIFY(shown.show());
    frmMain &window = shown.window;
    window.TabStrip1()->setCurrentIndex(7);
    QWidget *page = window.controls().control(QStringLiteral("fraAboutHardWare"));
    auto *help = qobject_cast<QPlainTextEdit *>(
        window.controls().control(QStringLiteral("txtAboutHardWare")));
    QVERIFY(page && help);
    QVERIFY(help->isReadOnly());
    const QString text = help->toPlainText();
    for (const char *fact :
         {"P3.1/TxD 接转换器 RXD", "P3.0/RxD 接转换器 TXD", "P3.1/TxD to the adapter's RXD",
          "P3.0/RxD to the adapter's TXD", "GND", "/dev/ttyUSB0", "/dev/ttyACM0",
          "/dev/serial/by-id/", "sudo usermod -aG dialout $USER", "先点 \"Download/下载\"",
          "click \"Download/下载\" first"})
        QVERIFY2(text.contains(QString::fromUtf8(fact)), fact);

    for (const QSize &size : {window.size(), QSize(1, 1), QSize(1600, 1000)}) {
        window.resize(size);
        const QByteArray at =
            QByteArray::number(window.width()) + " x " + QByteArray::number(window.height());
        QVERIFY2(help->isVisible(), at);
        QVERIFY2(page->rect().contains(help->geometry()), at);
        QVERIFY2(help->horizontalScrollBar()->maximum() == 0, at); // lines wrap, none cut
        // At least a few lines show at once; the rest scroll into view.
        QVERIFY2(help->viewport()->height() >= 4 * help->fontMetrics().lineSpacing(), at);
    }
}

QTEST_MAIN(TestWindowLayout)
#include "test_window_layout.moc"
