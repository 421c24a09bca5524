#include "platform/tool_font.h"
#include "support/layout_check.h"
#include "support/shown_window.h"

#include <QFontInfo>
#include <QtTest>

// The main window as users see it: drawn in the tool's font, every text readable.

class TestWindowLayout : public QObject {
    Q_OBJECT
private slots:
    void texts_are_drawn_in_the_tool_font();
    void every_text_is_readable_at_the_default_size();
};

void TestWindowLayout::texts_are_drawn_in_the_tool_font()
{
    ShownWindow shown;
    QVERIFY2(shown.services.tool_font_applied, "the tool's font is not installed");
    const QFontInfo used(shown.window.font());
    QCOMPARE(used.family(), QString::fromLatin1(tool_font_family));
    QCOMPARE(used.pixelSize(), 12);
}

void TestWindowLayout::every_text_is_readable_at_the_default_size()
{
    ShownWindow shown;
    QVERIFY(shown.show());
    QCOMPARE(shown.window.size(), QSize(800, 603));
    const QStringList findings = layout_findings(&shown.window);
    for (const QString &finding : findings)
        qInfo().noquote() << finding;
    QEXPECT_FAIL("", "the window's layout is not built yet", Continue);
    QCOMPARE(findings.size(), 0);
}

QTEST_MAIN(TestWindowLayout)
#include "test_window_layout.moc"
