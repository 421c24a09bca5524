/*
 * Checks the pure functions that place the debug page's controls in twips. They set the splitter
 * grip from the page width W and the stored Frame24_Width, keep least widths, restore the width at
 * start-up, and place the bar and its saved width after a drag. They also stack the bands up from
 * the bottom with the strips beside them. Each case feeds fixed numbers to one function and
 * compares exact values, so a changed clamp or offset fails as a numeric mismatch.
 */
#include "window/debug_page_layout.h"

#include <QtTest>

// The assistant page's arrangement around its splitter, in twips, with the design's sizes
// (no least widths from texts) unless a case gives them.

class TestDebugPageLayout : public QObject {
    Q_OBJECT
private slots:
    void the_grip_data();
    void the_grip();
    void the_texts_hold_the_grip();
    void Frame24_Width_at_start_up_data();
    void Frame24_Width_at_start_up();
    void a_drag_data();
    void a_drag();
    void bands_from_the_bottom_and_the_strips();
};

void TestDebugPageLayout::the_grip_data()
{
    QTest::addColumn<double>("W");
    QTest::addColumn<double>("Frame24_Width");
    QTest::addColumn<double>("grip");
    // The grip sits at W less Frame24_Width but never left of 50: 5310 − 5300 = 10 and 5310 − 5290
    // = 20 both come out as 50, while 5310 − 100 stays 5210.
    QTest::newRow("W 5310, width 2000") << 5310.0 << 2000.0 << 3310.0;
    QTest::newRow("wider than the page less 50") << 5310.0 << 5300.0 << 50.0;
    QTest::newRow("after a drag to the far left (W less 20)") << 5310.0 << 5290.0 << 50.0;
    QTest::newRow("after a drag to the far right (100)") << 5310.0 << 100.0 << 5210.0;
}

void TestDebugPageLayout::the_grip()
{
    QFETCH(double, W);
    QFETCH(double, Frame24_Width);
    QFETCH(double, grip);
    const DebugPageSizes design;
    const DebugPageLayout l = debug_page_layout(design, W, 6000, Frame24_Width);
    QCOMPARE(l.ImgSplitter_left, grip);
    QCOMPARE(l.frmReceive.width, grip);
    QCOMPARE(l.ImgSplitter.left, grip);
    // The stored strings begin at the grip's right edge and end inside the page.
    QCOMPARE(l.Frame24.left, grip + 75);
    // With the grip at 50 on W 5310, Frame24 runs from 125 to 5300; the max keeps its width from
    // going negative once the grip lies past W less 85.
    QCOMPARE(l.Frame24.left + l.Frame24.width, std::max(W - 10, grip + 75));
}

// Where the texts need it, neither area gets narrower than its least width.
void TestDebugPageLayout::the_texts_hold_the_grip()
{
    DebugPageSizes sizes;
    sizes.receive_min_width = 3000;
    sizes.Frame24_min_width = 1500;
    // 5000 wide leaves 1000 for the receive area, raised to its 3000; 100 wide would leave 5900,
    // cut to 6000 − 75 − 10 − 1500 = 4415 so Frame24 keeps 1500; 2000 fits both and gives 4000.
    QCOMPARE(splitter_left(sizes, 6000, 5000), 3000.0);
    QCOMPARE(splitter_left(sizes, 6000, 100), 6000 - 75 - 10 - 1500.0);
    QCOMPARE(splitter_left(sizes, 6000, 2000), 4000.0);
    QCOMPARE(debug_page_min_width(sizes), 5640 + 40.0); // the strips of the bands
    sizes.Picture10_Width = 3000;
    // With the design's Picture10 the least page width is the 5640 strips plus 40; with a 3000
    // Picture10 it becomes 3000 + 75 + 10 + 1500 = 4585.
    QCOMPARE(debug_page_min_width(sizes), 3000 + 75 + 10 + 1500.0);
}

void TestDebugPageLayout::Frame24_Width_at_start_up_data()
{
    QTest::addColumn<double>("stored");
    QTest::addColumn<int>("width");
    // The stored width is held between 300 and the page less 100: on 5810, both 100 and 299 start
    // at 300, and 9000 starts at 5710.
    QTest::newRow("nothing stored: 2000") << 2000.0 << 2000;
    QTest::newRow("100, as a drag saves it, starts at 300") << 100.0 << 300;
    QTest::newRow("299") << 299.0 << 300;
    QTest::newRow("wider than the page less 100") << 9000.0 << 5710;
}

void TestDebugPageLayout::Frame24_Width_at_start_up()
{
    QFETCH(double, stored);
    QFETCH(int, width);
    QCOMPARE(start_Frame24_Width(stored, 5810), width);
}

void TestDebugPageLayout::a_drag_data()
{
    QTest::addColumn<double>("x");
    QTest::addColumn<double>("bar");
    QTest::addColumn<int>("Frame24_Width");
    // The bar stays between 20 and W less 20, and the saved width is W less the bar, rounded half
    // to even and at least 100: 5310 − 2000.5 = 3309.5 gives 3310, 5310 − 5290 = 20 gives 100.
    QTest::newRow("to x = 5: the bar at 20") << 5.0 << 20.0 << 5290;
    QTest::newRow("to 2000.5: rounded to the even") << 2000.5 << 2000.5 << 3310;
    QTest::newRow("past W less 50: the bar at W less 20, at least 100") << 5300.0 << 5290.0 << 100;
}

void TestDebugPageLayout::a_drag()
{
    QFETCH(double, x);
    QFETCH(double, bar);
    QFETCH(int, Frame24_Width);
    QCOMPARE(splitter_bar_left(x, 5310), bar);
    QCOMPARE(Frame24_Width_after_drag(bar, 5310), Frame24_Width);
}

void TestDebugPageLayout::bands_from_the_bottom_and_the_strips()
{
    const DebugPageSizes design;
    // Bands are stacked up from the bottom of the 8000-high page by their heights, with 100 more
    // above frmSend; frmReceive fills the space above it less 120.
    const DebugPageLayout wide = debug_page_layout(design, 7000, 8000, 2000);
    QCOMPARE(wide.picSpreadWindow.top, 8000 - 330.0);
    QCOMPARE(wide.frmCOM_Setings.top, 8000 - 330 - 555.0);
    QCOMPARE(wide.frmOpenCloseCOM.top, 8000 - 330 - 555 - 780.0);
    QCOMPARE(wide.frmSend.top, 8000 - 330 - 555 - 780 - 1365 - 100.0);
    QCOMPARE(wide.frmReceive.height, wide.frmSend.top - 120);
    // Right-aligned 30 from the edge of a page wider than the strips, at 10 on a narrower one.
    for (const TwipsRect &strip :
         {wide.Picture10, wide.picSend, wide.picOpenCloseCOM, wide.picSpreadWindow})
        QCOMPARE(strip.left, 7000 - 5640 - 30.0);
    const DebugPageLayout narrow = debug_page_layout(design, 5640, 8000, 2000);
    for (const TwipsRect &strip : {narrow.Picture10, narrow.picSend, narrow.picOpenCloseCOM,
                                   narrow.picSpreadWindow, narrow.picReceive})
        QCOMPARE(strip.left, 10.0);
    // Rows that do not fit Frame19 whole are not shown.
    QVERIFY(wide.rows[0].shown);
    QVERIFY(!wide.rows[24].shown);
    // Row 3's button, text and check box lie edge to edge and end inside Frame19's width.
    const SpreadRowPlaces &row = wide.rows[3];
    QCOMPARE(row.comSpreadSendCom.left + row.comSpreadSendCom.width, row.texSpreadSend.left);
    QCOMPARE(row.texSpreadSend.left + row.texSpreadSend.width, row.cheSpreadHex.left);
    QVERIFY(row.cheSpreadHex.left + row.cheSpreadHex.width <= wide.Frame19.width);
}

QTEST_GUILESS_MAIN(TestDebugPageLayout)
#include "test_debug_page_layout.moc"
