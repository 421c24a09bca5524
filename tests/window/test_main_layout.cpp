#include "window/main_layout.h"

#include <QtTest>

// The window's arrangement computed without widgets: the design's sizes give the design's
// rectangles; sizes that the texts make larger move what follows them.

Q_DECLARE_METATYPE(TwipsRect)

namespace {

using Pick = TwipsRect MainLayout::*;

QString shown(const TwipsRect &r)
{
    return QStringLiteral("%1, %2, %3, %4").arg(r.left).arg(r.top).arg(r.width).arg(r.height);
}

MainLayout at(double W, double H, bool shrunk = false, UpperPage page = UpperPage::file_buffer,
              const LayoutSizes &sizes = {})
{
    return main_layout(sizes, {W, H, shrunk, page});
}

} // namespace

class TestMainLayout : public QObject {
    Q_OBJECT
private slots:
    void the_start_up_size_normal_and_shrunk_data();
    void the_start_up_size_normal_and_shrunk();
    void a_narrow_window_keeps_the_wider_strip();
    void the_column_headings_are_capped();
    void the_assistant_page_covers_the_lower_strip();
    void taller_tabs_and_a_wider_column_move_what_follows();
    void the_minimum_size_holds_every_band();
};

// The window of 12000 x 9045, and the same window after a shrink by 5895.
void TestMainLayout::the_start_up_size_normal_and_shrunk_data()
{
    QTest::addColumn<int>("control"); // index into the table below
    QTest::addColumn<TwipsRect>("normal");
    QTest::addColumn<TwipsRect>("shrunk");
    const auto row = [](const char *name, int index, TwipsRect normal, TwipsRect shrunk) {
        QTest::newRow(name) << index << normal << shrunk;
    };
    row("Frame1", 0, {180, 120, 5595, 810}, {180, 120, 5595, 810});
    row("Frame5", 1, {180, 1030, 5595, 1080}, {180, 1030, 5595, 1080});
    row("Frame3", 2, {180, 2210, 5595, 825}, {180, 2210, 5595, 825});
    row("Frame2", 3, {180, 3135, 5595, 2050}, {180, 3135, 5595, 2050});
    row("Frame6", 4, {180, 5285, 5595, 2920}, {180, 5285, 5595, 2920});
    row("textMsg", 5, {120, 1410, 5355, 1390}, {120, 1410, 5355, 1390});
    row("labWrite_OK_Count", 6, {120, 8245, 765, 210}, {120, 8245, 765, 210});
    row("txtWrite_OK_Count", 7, {845, 8215, 825, 270}, {845, 8215, 825, 270});
    row("comClear_OK_Count", 8, {1690, 8215, 600, 285}, {1690, 8215, 600, 285});
    row("LabUpdataVersion", 9, {2390, 8245, 3420, 210}, {2390, 8245, 3420, 210});
    row("TabStrip2", 10, {5890, 100, 5910, 4405}, {0, 100, 5985, 8395});
    row("Frame7", 11, {5940, 400, 5810, 4055}, {50, 400, 5885, 8045});
    row("txtBuffer", 12, {80, 200, 5680, 3755}, {80, 200, 5755, 7745});
    row("txtBufferAddress(0)", 13, {180, 220, 615, 180}, {180, 220, 615, 180});
    row("txtBufferAddress(1)", 14, {930, 220, 4455, 195}, {930, 220, 4455, 195});
    row("vscFile(0)", 15, {5480, 210, 255, 3705}, {5555, 210, 255, 7695});
    row("TabStrip1", 16, {5890, 4605, 5910, 3840}, {0, 4605, 5985, 3840});
    row("Picture1", 17, {5915, 4925, 5860, 3490}, {25, 4925, 5935, 3490});
    row("Frame8", 18, {65, 30, 5730, 3390}, {65, 30, 5805, 3390});
}

void TestMainLayout::the_start_up_size_normal_and_shrunk()
{
    static const Pick picks[] = {
        &MainLayout::Frame1,           &MainLayout::Frame5,
        &MainLayout::Frame3,           &MainLayout::Frame2,
        &MainLayout::Frame6,           &MainLayout::textMsg,
        &MainLayout::labWrite_OK_Count, &MainLayout::txtWrite_OK_Count,
        &MainLayout::comClear_OK_Count, &MainLayout::LabUpdataVersion,
        &MainLayout::TabStrip2,        &MainLayout::Frame7,
        &MainLayout::txtBuffer,        &MainLayout::txtBufferAddress_0,
        &MainLayout::txtBufferAddress_1, &MainLayout::vscFile,
        &MainLayout::TabStrip1,        &MainLayout::Picture1,
        &MainLayout::lower_page,
    };
    QFETCH(int, control);
    QFETCH(TwipsRect, normal);
    QFETCH(TwipsRect, shrunk);
    QCOMPARE(shown(at(12000, 9045).*picks[control]), shown(normal));
    QCOMPARE(shown(at(6105, 9045, true).*picks[control]), shown(shrunk));
}

// Up to 7595 wide the strip keeps W less the column less 200 and passes the right edge.
void TestMainLayout::a_narrow_window_keeps_the_wider_strip()
{
    QCOMPARE(shown(at(7595, 9045).TabStrip2), QStringLiteral("5890, 100, 1800, 4405"));
    QCOMPARE(shown(at(7596, 9045).TabStrip2), QStringLiteral("5890, 100, 1506, 4405"));
    QCOMPARE(at(7596, 9045).TabStrip1.width, 1506.0);
}

void TestMainLayout::the_column_headings_are_capped()
{
    // Frame7 is the strip less 100: 5485 wide from W = 11675 on.
    QCOMPARE(at(11675, 9045).Frame7.width, 5485.0);
    QCOMPARE(at(11675, 9045).txtBufferAddress_1.width, 4455.0);
    QCOMPARE(at(11674, 9045).txtBufferAddress_1.width, 4454.0);
    QCOMPARE(at(20000, 9045).txtBufferAddress_1.width, 4455.0);
}

void TestMainLayout::the_assistant_page_covers_the_lower_strip()
{
    const MainLayout file_page = at(12000, 9045);
    QVERIFY(!file_page.lower_strip_covered);
    QVERIFY(!file_page.left_column_covered);
    const MainLayout assistant = at(12000, 9045, false, UpperPage::assistant);
    QCOMPARE(shown(assistant.TabStrip2), QStringLiteral("5890, 100, 5910, 8395"));
    QCOMPARE(shown(assistant.fraDebug), QStringLiteral("5940, 400, 5810, 8075"));
    QVERIFY(assistant.lower_strip_covered);
    QVERIFY(!assistant.left_column_covered);
    // The foot strip right-aligned 30 from the page's edge on a page wider than it, at the
    // left edge on a narrower one.
    QCOMPARE(shown(assistant.picSpreadWindow), QStringLiteral("140, 7745, 5640, 330"));
    QCOMPARE(at(5700, 9045, true, UpperPage::assistant).picSpreadWindow.left, 10.0);
    // The file page keeps the strip above the lower one.
    QCOMPARE(at(12000, 9045, false, UpperPage::project).TabStrip2.height, 4405.0);
    const MainLayout shrunk = at(6105, 9045, true, UpperPage::project);
    QVERIFY(shrunk.lower_strip_covered);
    QVERIFY(shrunk.left_column_covered);
}

void TestMainLayout::taller_tabs_and_a_wider_column_move_what_follows()
{
    LayoutSizes sizes;
    sizes.Frame1_Width = 6000;
    sizes.Frame3_Height = 1000;
    sizes.TabStrip2_tabs_height = 390;
    sizes.TabStrip1_tabs_height = 390;
    const MainLayout l = at(14000, 9045, false, UpperPage::file_buffer, sizes);
    QCOMPARE(shown(l.Frame2), QStringLiteral("180, 3310, 6000, 2050"));
    QCOMPARE(shown(l.Frame6), QStringLiteral("180, 5460, 6000, 2745"));
    QCOMPARE(shown(l.textMsg), QStringLiteral("120, 1410, 5760, 1215"));
    QCOMPARE(shown(l.TabStrip1), QStringLiteral("6295, 4535, 7505, 3910"));
    QCOMPARE(shown(l.Picture1), QStringLiteral("6320, 4925, 7455, 3490"));
    QCOMPARE(shown(l.lower_page), QStringLiteral("65, 30, 7325, 3390"));
    QCOMPARE(shown(l.TabStrip2), QStringLiteral("6295, 100, 7505, 4335"));
    QCOMPARE(shown(l.Frame7), QStringLiteral("6345, 490, 7405, 3895"));
    QCOMPARE(shrink_delta(sizes), 6300.0);
}

void TestMainLayout::the_minimum_size_holds_every_band()
{
    // With the design's sizes the start-up width is the narrowest; the left column sets the
    // height: its frames, 100 between them, the pane's least height and the counter row.
    const LayoutSizes design;
    QCOMPARE(minimum_window_size(design, false).width, 12000.0);
    QCOMPARE(minimum_window_size(design, false).height, 8255.0);
    QCOMPARE(minimum_window_size(design, true).width, 6030.0);
    QCOMPARE(minimum_window_size(design, true).height, 2500.0);

    LayoutSizes wide;
    wide.lower_strip_min_width = 8430; // nine tabs side by side
    wide.upper_strip_min_width = 3500;
    wide.textMsg_min_height = 1200;
    QCOMPARE(minimum_window_size(wide, false).width, 14520.0);
    QCOMPARE(minimum_window_size(wide, false).height, 8855.0);
    // The shrunk window shows the upper strip alone: its page's foot strip sets the width.
    QCOMPARE(minimum_window_size(wide, true).width, 5900.0);
    const MainLayout at_least = at(14520, 8855, false, UpperPage::file_buffer, wide);
    QCOMPARE(at_least.TabStrip1.width, 8430.0);
    QCOMPARE(at_least.textMsg.height, 1200.0);
    QVERIFY(at_least.Frame7.height >= wide.upper_page_min_height);
    // Higher still: the strips need more than the column.
    wide.lower_page_height = 6000;
    QCOMPARE(minimum_window_size(wide, false).height, 100.0 + 300 + 50 + 1500 + 200 + 6450 + 600);
}

QTEST_MAIN(TestMainLayout)
#include "test_main_layout.moc"
