/*
 * Tests how the chip information from the handshake reaches both the message pane and the LabLock
 * labels. ReportWindow builds a window for a chosen family, revision, firmware version and model,
 * with every option byte erased. Its report() clears the pane, calls show_MCU_info and then
 * show_MCU_options_in_LabLock with the same option byte, and returns the pane's lines. Each test
 * then checks those lines together with the labels' captions, positions, visibility and enabled
 * state. The expected texts family4_lines, family2_lines, prescaler_off and blanks come from the
 * chip option texts header.
 */
#include "platform/twips.h"
#include "support/chip_option_texts.h"
#include "support/option_panel_window.h"

#include <QLabel>
#include <QtTest>

namespace {

// A window whose chip status is set up before any report runs. Tests change single fields of
// selected_MCU or chip_status between reports.
struct ReportWindow : OptionPanelWindow {
    ReportWindow(int family, const QString &revision, const QString &version = "3.6",
                 const QString &model = "QVX12C5410")
    {
        // The family is stored as qint16, so the int from a test's data row is narrowed here.
        selected_MCU.family = qint16(family);
        MCU_status &chip = window.chip_status;
        chip.model_name = model;
        chip.firmware_version = version;
        chip.revision = revision;
        // Every option byte starts erased at 0xFF, so a test only sets the bytes whose meaning it
        // checks, such as byte 8 = 0xF7.
        chip.ChipOptionBytes.fill(0xFF);
    }

    // The report as the handshake gives it; the pane is cleared first, like a connection does.
    QStringList report(qint16 option_byte)
    {
        window.message_pane().clear();
        options.mcu_info_display.show_MCU_info(0, option_byte);
        options.mcu_info_display.show_MCU_options_in_LabLock(0, 0, option_byte, 0);
        // Splitting on CRLF and dropping the first piece removes whatever comes before the first
        // line break. The expected lists therefore start at the version lines.
        return window.message_pane().text().split(QStringLiteral("\r\n")).mid(1);
    }

    QString caption(int label) const
    {
        return qobject_cast<QLabel *>(control("LabLock", label))->text();
    }
    QStringList shown_captions(int first, int last) const
    {
        // Only visible labels are collected, in index order from first to last inclusive. A hidden
        // label in the range is skipped and leaves no gap.
        QStringList captions;
        for (int i = first; i <= last; ++i)
            if (visible("LabLock", i))
                captions << caption(i);
        return captions;
    }
    int top(int label) const { return control("LabLock", label)->y(); }
    // Label 2 stands 230 twips below label 1 as the window reads label 1's place back.
    int below_label_1() const
    {
        // This reads label 1's stored Top value in twips from the controls store, adds 230 and
        // only then converts to pixels. The const_cast is needed because this method is const.
        return twips_to_px(const_cast<frmMain &>(window).controls().get("LabLock", 1, "Top").toDouble()
                           + 230);
    }
};

// With an empty model the "MCU Type is" line is left out. For example, ("", "3.6B") gives just the
// English and the Chinese firmware lines.
QStringList version_lines(const QString &model, const QString &version)
{
    QStringList lines;
    if (!model.isEmpty())
        lines << QStringLiteral("MCU Type is: ") + model;
    lines << QStringLiteral("MCU Firmware Version: ") + version
          << QStringLiteral("Chinese:MCU 固件版本号: ") + version;
    return lines;
}

} // namespace

class TestMcuInfoDisplay : public QObject {
    Q_OBJECT
private slots:
    void family4_chip_lists_eight_lines_in_pane_and_labels();
    void family2_chip_lists_six_lines_four_in_labels();
    void early_revisions_report_double_speed_data();
    void early_revisions_report_double_speed();
    void empty_model_or_version();
    void version_flag_lookup_data();
    void version_flag_lookup();
    void clear_LabLock_hides_the_results();
};

void TestMcuInfoDisplay::family4_chip_lists_eight_lines_in_pane_and_labels()
{
    // The revision is appended to the version, so "3.6" with revision "D" is reported as "3.6D".
    ReportWindow w(4, "D");
    w.window.chip_status.ChipOptionBytes[8] = 0xF7;
    QCOMPARE(w.report(0xFF), version_lines("QVX12C5410", "3.6D") + family4_lines);
    QCOMPARE(w.caption(1), QStringLiteral("     MCU: QVX12C5410    固件版本号: 3.6D"));
    // Labels 1 to 13 show exactly label 1's summary followed by family4_lines. No other label in
    // that range is visible.
    QCOMPARE(w.shown_captions(1, 13), QStringList{w.caption(1)} + family4_lines);
    // With byte 8 at 0xF7 the prescaler label reads prescaler_off followed by "256".
    QCOMPARE(w.caption(9), prescaler_off + QStringLiteral("256"));
    for (int i = 1; i <= 9; ++i) {
        // The labels start at 640 twips and are 240 twips apart. Label 9, for example, stands at
        // 640 + 240 × 8 = 2560 twips, converted to pixels.
        QCOMPARE(w.top(i), twips_to_px(640 + 240 * (i - 1)));
        QCOMPARE(w.control("LabLock", i)->x(), twips_to_px(800));
        QCOMPARE(w.control("LabLock", i)->width(), twips_to_px(4900));
        QVERIFY(w.enabled("LabLock", i));
    }
    // Labels 0, 15 and 16 lie outside the listed range and stay visible.
    QVERIFY(w.visible("LabLock", 0));
    QVERIFY(w.visible("LabLock", 15));
    QVERIFY(w.visible("LabLock", 16));
}

// A family-2 chip lists from the download condition on in the labels; the labels that its
// shorter list does not reach keep what the report before left there.
void TestMcuInfoDisplay::family2_chip_lists_six_lines_four_in_labels()
{
    // A family-4 report first fills the labels, so label 6 holds a caption that the family-2
    // report must not overwrite.
    ReportWindow w(4, "E");
    w.report(0xFF);
    const QString earlier_label_6 = w.caption(6);

    // The same window is switched to family 2, revision C, with option byte 1 set to 0xFD, before
    // reporting again.
    w.selected_MCU.family = 2;
    w.window.chip_status.revision = "C";
    w.window.chip_status.ChipOptionBytes[1] = 0xFD;
    QCOMPARE(w.report(0xFF), version_lines("QVX12C5410", "3.6C") + family2_lines);
    // Unlike the family-4 summary, this caption has no leading blanks.
    QCOMPARE(w.caption(1), QStringLiteral("MCU: QVX12C5410    固件版本号: 3.6C"));
    QStringList labels;
    for (int i = 2; i <= 5; ++i)
        labels << w.caption(i);
    // Labels 2 to 5 carry family2_lines from its third entry on. That is four of its six lines.
    QCOMPARE(labels, family2_lines.mid(2));
    QCOMPARE(w.caption(6), earlier_label_6);
    QVERIFY(w.visible("LabLock", 6));
}

void TestMcuInfoDisplay::early_revisions_report_double_speed_data()
{
    QTest::addColumn<QString>("revision");
    QTest::addColumn<int>("option_byte");
    QTest::addColumn<QString>("pane_line"); // after the version lines; "" none
    QTest::addColumn<bool>("double_speed"); // it starts set
    QTest::addColumn<QString>("label_3");   // "" hidden

    // Revision A reads bit 3 of the option byte: 0x08 gives Yes and 0xF7 gives No. Revision B
    // prints Unknown and clears the flag. Revision G adds no line, keeps double_speed set and
    // hides labels 1 to 13.
    QTest::newRow("A, bit 3 set") << "A" << 0x08 << "Double speed: Yes" << true
                                  << "Double speed (6 clock) / 双倍速:       Yes";
    QTest::newRow("A, bit 3 clear") << "A" << 0xF7 << "Double speed: No" << false
                                    << "Double speed (6 clock) / 双倍速:       No";
    QTest::newRow("B") << "B" << 0x08 << "Double speed: Unknown" << false
                       << "Double speed (6 clock) / 双倍速:     Unknown";
    QTest::newRow("G") << "G" << 0x08 << "" << true << "";
}

void TestMcuInfoDisplay::early_revisions_report_double_speed()
{
    QFETCH(QString, revision);
    QFETCH(int, option_byte);
    QFETCH(QString, pane_line);
    QFETCH(bool, double_speed);
    QFETCH(QString, label_3);

    ReportWindow w(2, revision);
    // The flag starts set, so the row's expected value shows whether the report overwrote it.
    w.window.chip_status.double_speed = true;
    QStringList expected = version_lines("QVX12C5410", "3.6" + revision);
    if (!pane_line.isEmpty())
        expected << pane_line;
    QCOMPARE(w.report(qint16(option_byte)), expected);
    QCOMPARE(w.window.chip_status.double_speed, double_speed);

    QVERIFY(w.visible("LabLock", 0));
    QCOMPARE(w.control("LabLock", 0)->x(), twips_to_px(800));
    if (label_3.isEmpty()) {
        QCOMPARE(w.shown_captions(1, 13), QStringList());
        return;
    }
    // Three labels show: the model after 22 blanks, the firmware line, and the row's double-speed
    // caption.
    QCOMPARE(w.shown_captions(1, 13),
             (QStringList{"MCU Type is:" + blanks(22) + "QVX12C5410",
                          QStringLiteral("MCU Firmware Version / MCU 固件版本号: 3.6") + revision,
                          label_3}));
    // Label 1 stands at 800 twips, label 3 at 1500 twips, and label 2 is placed from label 1's
    // stored Top.
    QCOMPARE(w.top(1), twips_to_px(800));
    QCOMPARE(w.top(2), w.below_label_1());
    QCOMPARE(w.top(3), twips_to_px(1500));
}

void TestMcuInfoDisplay::empty_model_or_version()
{
    // With an empty model, label 1 is moved to 1000 twips beforehand. Label 1 ends hidden, yet
    // label 2 is still placed from label 1's stored place.
    ReportWindow w(2, "B", "3.6", "");
    w.control("LabLock", 1)->move(0, twips_to_px(1000)); // where label 1 last stood
    QCOMPARE(w.report(0), version_lines("", "3.6B") + QStringList{"Double speed: Unknown"});
    QVERIFY(!w.visible("LabLock", 1));
    QVERIFY(w.visible("LabLock", 2));
    QCOMPARE(w.top(2), w.below_label_1());

    // With an empty version, the pane shows only the revision "B" as the version. Label 2 is
    // hidden while labels 1 and 3 stay shown.
    ReportWindow v(2, "B", "");
    QCOMPARE(v.report(0), version_lines("QVX12C5410", "B") + QStringList{"Double speed: Unknown"});
    QVERIFY(v.visible("LabLock", 1));
    QVERIFY(!v.visible("LabLock", 2));
    QVERIFY(v.visible("LabLock", 3));
}

void TestMcuInfoDisplay::version_flag_lookup_data()
{
    QTest::addColumn<int>("family");
    QTest::addColumn<bool>("status_ext");
    QTest::addColumn<QString>("version");
    QTest::addColumn<bool>("looked_up"); // the header flag taken from the version table

    // The lookup happens only for families 2 and 4 with a digit version and no extended status.
    // Family 0, extended status, a hex digit ("0.A") or an empty version each skip it.
    QTest::newRow("3.6") << 2 << false << "3.6" << true;
    QTest::newRow("2.5") << 4 << false << "2.5" << true;
    QTest::newRow("family 0") << 0 << false << "3.6" << false;
    QTest::newRow("extended status") << 2 << true << "3.6" << false;
    QTest::newRow("hex digit") << 2 << false << "0.A" << false;
    QTest::newRow("no version") << 2 << false << "" << false;
}

void TestMcuInfoDisplay::version_flag_lookup()
{
    QFETCH(int, family);
    QFETCH(bool, status_ext);
    QFETCH(QString, version);
    QFETCH(bool, looked_up);

    ReportWindow w(family, "G", version);
    w.window.chip_status.status_ext = status_ext;
    w.window.chip_status.header_bit = true; // no firmware of the table sends the header
    w.report(0);
    // header_bit starts true, so it is cleared exactly when the table lookup ran.
    QCOMPARE(w.window.chip_status.header_bit, !looked_up);
}

void TestMcuInfoDisplay::clear_LabLock_hides_the_results()
{
    ReportWindow w(2, "A");
    w.report(0x08);
    // Labels 13, 16 and 0 are given states the report did not leave, to show which labels
    // clear_LabLock touches.
    w.set("LabLock", 13, "Visible", true);
    w.set("LabLock", 16, "Visible", false);
    w.set("LabLock", 0, "Visible", false);
    w.options.mcu_info_display.clear_LabLock();
    // Labels 1 to 12 end hidden and disabled. Label 0 is shown again, 15 stays shown, and 13 and
    // 16 keep the states set just before.
    for (int i = 1; i <= 12; ++i) {
        QVERIFY(!w.visible("LabLock", i));
        QVERIFY(!w.enabled("LabLock", i));
    }
    QVERIFY(w.visible("LabLock", 0));
    QVERIFY(w.visible("LabLock", 15));
    QVERIFY(w.visible("LabLock", 13)); // left alone
    QVERIFY(!w.visible("LabLock", 16));
}

QTEST_MAIN(TestMcuInfoDisplay)
#include "test_mcu_info_display.moc"
