/*
 * Checks the progress panel against fake controls that are read back after each call. The first
 * test covers where the bar is placed and that it is shown and hidden. The second covers that the
 * scale, value and caption set through the panel reach ProgressBar1 and labKbyte as given.
 */
#include "support/fake_controls.h"
#include "window/progress_panel.h"

#include <QtTest>

class TestProgressPanel : public QObject {
    Q_OBJECT
private slots:
    void placed_shown_and_hidden();
    void scale_value_and_caption();
};

void TestProgressPanel::placed_shown_and_hidden()
{
    FakeControls controls;
    ProgressPanel panel(controls);
    controls.set("comDownload", 1, "Left", 3330);
    controls.set("comDownload", 1, "Width", 2270); // right edge at 5600
    controls.set("labKbyte", -1, "Caption", "12.000K");
    panel.show_progress_bar();
    // The bar's right edge, 840 + 4760 = 5600, lines up with the right edge of comDownload(1) set
    // above.
    QCOMPARE(controls.get("ProgressBar1", -1, "Left").toInt(), 840);
    QCOMPARE(controls.get("ProgressBar1", -1, "Width").toInt(), 4760);
    QCOMPARE(controls.get("ProgressBar1", -1, "Visible").toBool(), true);
    // Showing the bar keeps the caption already on labKbyte; only hiding it clears the caption.
    QCOMPARE(controls.get("labKbyte", -1, "Caption").toString(), QStringLiteral("12.000K"));
    panel.hide_progress_bar();
    QCOMPARE(controls.get("ProgressBar1", -1, "Visible").toBool(), false);
    QCOMPARE(controls.get("labKbyte", -1, "Caption").toString(), QString());
}

void TestProgressPanel::scale_value_and_caption()
{
    FakeControls controls;
    ProgressPanel panel(controls);
    // The value 129 lies inside the scale 128 to 130.
    panel.set_scale(128, 130);
    panel.set_value(129);
    panel.set_caption(QStringLiteral(".500K"));
    QCOMPARE(controls.get("ProgressBar1", -1, "Min").toInt(), 128);
    QCOMPARE(controls.get("ProgressBar1", -1, "Max").toInt(), 130);
    QCOMPARE(controls.get("ProgressBar1", -1, "Value").toInt(), 129);
    QCOMPARE(controls.get("labKbyte", -1, "Caption").toString(), QStringLiteral(".500K"));
}

QTEST_GUILESS_MAIN(TestProgressPanel)
#include "test_progress_panel.moc"
