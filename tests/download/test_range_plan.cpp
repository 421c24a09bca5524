/*
 * Table-driven Qt tests of the download range rules, with every input built by hand and no chip or
 * port involved. build_download_plan turns a chip status and the program buffer's end into a plan
 * of application and ISP areas. has_boot_size_limit and boot_size_limit give a firmware cut
 * address. program_span and composite_image lay the program and data buffers into one range, and
 * span_leaves_bytes_out tells whether that range misses file bytes. Each data function fills the
 * table that its slot of the same name then runs once per row.
 */
#include "download/program_span.h"
#include "download/range_plan.h"
#include "records/mcu_family.h"
#include "records/mcu_status.h"

#include <QtTest>

// Each slot ending in _data fills the QTest table for the slot without that suffix.
class TestRangePlan : public QObject {
    Q_OBJECT
private slots:
    void plan_data();
    void plan();
    void boot_size_limit_data();
    void boot_size_limit();
    void composite_image_places_the_data_behind_the_application_area();
    void composite_image_reaches_the_last_data_byte_data();
    void composite_image_reaches_the_last_data_byte();
    void bytes_the_span_leaves_out_data();
    void bytes_the_span_leaves_out();
};

void TestRangePlan::plan_data()
{
    QTest::addColumn<QString>("revision");
    QTest::addColumn<QString>("version");
    QTest::addColumn<int>("AE");        // the chip's AP_end
    QTest::addColumn<int>("chip_ISP_start");
    QTest::addColumn<int>("chip_ISP_end");
    QTest::addColumn<int>("BE");        // the program buffer's highest address
    QTest::addColumn<bool>("clear_unused");
    // The row's expected return value of build_download_plan. It is true only in the rows where BE
    // lies beyond the plan's ISP_end.
    QTest::addColumn<bool>("too_long");
    QTest::addColumn<QList<int>>("ISP"); // ISP_start, ISP_end of the plan
    QTest::addColumn<int>("AP_free_start");
    QTest::addColumn<bool>("erase_free_AP");
    QTest::addColumn<bool>("file_in_ISP");
    QTest::addColumn<QList<int>>("ISP_file"); // ISP_file_start, ISP_file_end
    QTest::addColumn<int>("ISP_free_start");

    // Revision A with AE and both chip ISP bounds at 8191. The plan's ISP range is that single
    // address, and free AP space is not erased even though clear_unused is true.
    QTest::newRow("A: the space behind the file is never erased")
            << "A" << "3.6" << 8191 << 8191 << 8191 << 1000 << true << false
            << QList<int>{8191, 8191} << 1001 << false << false << QList<int>{8192, 8192} << 8191;
    // With AE 4095, the free AP space 1001..4095 is erased while clear_unused is false. With AE
    // 16383 in the next row it is kept, and the row after that shows clear_unused turning erasing
    // on.
    QTest::newRow("C, small application area: erased behind the file")
            << "C" << "2.8" << 4095 << 4096 << 14335 << 1000 << false << false
            << QList<int>{4096, 14335} << 1001 << true << false << QList<int>{14336, 14336} << 4096;
    QTest::newRow("C, large application area: kept")
            << "C" << "2.8" << 16383 << 16384 << 63487 << 1000 << false << false
            << QList<int>{16384, 63487} << 1001 << false << false << QList<int>{63488, 63488} << 16384;
    QTest::newRow("C, large application area: erased when the panel asks")
            << "C" << "2.8" << 16383 << 16384 << 63487 << 1000 << true << false
            << QList<int>{16384, 63487} << 1001 << true << false << QList<int>{63488, 63488} << 16384;
    // BE equal to AE leaves no free AP space. AP_free_start is 16384, one past AP_end, and nothing
    // is erased even with clear_unused.
    QTest::newRow("file ends exactly at AP_end")
            << "C" << "2.8" << 16383 << 16384 << 63487 << 16383 << true << false
            << QList<int>{16384, 63487} << 16384 << false << false << QList<int>{63488, 63488} << 16384;
    // When BE lies past AP_end, AP_free_start stops at AE + 1 (512) and the file is placed in ISP.
    // Its ISP part is clipped to the plan's ISP_end of 5119, so ISP_free_start is 5120.
    QTest::newRow("D: Block1 ends at 5119; a file beyond is too long")
            << "D" << "3.6" << 511 << 4096 << 8191 << 6000 << false << true
            << QList<int>{4096, 5119} << 512 << false << true << QList<int>{4096, 5119} << 5120;
    // Within Block1 the ISP part of the file ends at BE (4500), and the free ISP space starts one
    // past it.
    QTest::newRow("D: a file within Block1")
            << "D" << "3.6" << 511 << 4096 << 8191 << 4500 << false << false
            << QList<int>{4096, 5119} << 512 << false << true << QList<int>{4096, 4500} << 4501;
    // Version "5.0" ends the plan's ISP range at 12287, so a BE of 13000 is too long.
    QTest::newRow("E 5.0 counts as 5.0 or lower")
            << "E" << "5.0" << 4095 << 4096 << 23039 << 13000 << false << true
            << QList<int>{4096, 12287} << 4096 << false << true << QList<int>{4096, 12287} << 12288;
    // Worked case: AE is 6143, so the next 4 KB boundary is 8192 (2 × 4096). The plan takes 8192
    // as ISP_start although the chip reports 6144, and BE 9000 then fits, leaving 9001 free.
    QTest::newRow("E 5.1: Block1 from the 4 KB boundary behind the application area")
            << "E" << "5.1" << 6143 << 6144 << 18943 << 9000 << false << false
            << QList<int>{8192, 28671} << 6144 << false << true << QList<int>{8192, 9000} << 9001;
    // AE + 1 = 16384 already lies on a 4 KB boundary (4 × 4096), so ISP_start stays at 16384.
    QTest::newRow("E 5.1: a large application area, Block1 right behind it")
            << "E" << "5.1" << 16383 << 16384 << 28671 << 100 << false << false
            << QList<int>{16384, 28671} << 101 << false << false << QList<int>{28672, 28672} << 16384;
    // Revision G keeps ISP_start 61440 above ISP_end 61439 as given, and it erases the free AP
    // space even behind a 100-byte file.
    QTest::newRow("G: erased behind the file whatever the size")
            << "G" << "3.6" << 61439 << 61440 << 61439 << 100 << false << false
            << QList<int>{61440, 61439} << 101 << true << false << QList<int>{61440, 61440} << 61440;
}

void TestRangePlan::plan()
{
    QFETCH(QString, revision);
    QFETCH(QString, version);
    QFETCH(int, AE);
    QFETCH(int, chip_ISP_start);
    QFETCH(int, chip_ISP_end);
    QFETCH(int, BE);
    QFETCH(bool, clear_unused);
    // The status is set field by field: revision, firmware version and three MCU addresses.
    MCU_status chip;
    chip.revision = revision;
    chip.firmware_version = version;
    chip.MCU.AP_end = AE;
    chip.MCU.ISP_start = chip_ISP_start;
    chip.MCU.ISP_end = chip_ISP_end;
    download_plan plan;
    plan.file_start = 77; // a previous plan's value: every field is built afresh

    // QTEST compares the return value with the row's too_long column. The checks below read the
    // fields that build_download_plan wrote.
    QTEST(build_download_plan(plan, chip, BE, clear_unused), "too_long");
    // Fields that every row expects the same way: the buffer name, a file range of 0..BE, and both
    // AP ends equal to AE.
    QCOMPARE(plan.buffer_name, QStringLiteral("AP_FILE"));
    QCOMPARE(plan.file_start, 0);
    QCOMPARE(plan.file_end, BE);
    QCOMPARE(plan.AP_end, AE);
    QCOMPARE(plan.AP_free_end, AE);
    QTEST((QList<int>{plan.ISP_start, plan.ISP_end}), "ISP");
    QCOMPARE(plan.ISP_free_end, plan.ISP_end);
    QTEST(plan.AP_free_start, "AP_free_start");
    QTEST(plan.erase_free_AP, "erase_free_AP");
    QTEST(plan.file_in_ISP, "file_in_ISP");
    // In rows where file_in_ISP is false, both ends of this range sit one past the plan's ISP_end.
    QTEST((QList<int>{plan.ISP_file_start, plan.ISP_file_end}), "ISP_file");
    QTEST(plan.ISP_free_start, "ISP_free_start");
}

void TestRangePlan::boot_size_limit_data()
{
    QTest::addColumn<QString>("model");
    QTest::addColumn<int>("family");
    QTest::addColumn<int>("ISP_size");
    QTest::addColumn<bool>("DEMO_frames");
    QTest::addColumn<int>("limit");
    // The constant is copied into an int so that it streams into the int column.
    const int none = no_limit;
    // Family 2 with a 2 KB boot area gets 13311 from the 14335 passed below. A 1 KB boot area, or
    // DEMO_frames in the next rows, gives no limit.
    QTest::newRow("family 2, 2 KB boot area") << "QVX32K86JK" << 2 << 2048 << false << 13311;
    QTest::newRow("family 2, 1 KB boot area") << "QVX32K86JK" << 2 << 1024 << false << none;
    QTest::newRow("family 2 on the ISP-DEMO road") << "QVX32K86JK" << 2 << 2048 << true << none;
    QTest::newRow("QVX32WN845HT") << "QVX32WN845HT" << 1 << 1536 << false << 14335 - 512;
    QTest::newRow("another family-1 model") << "QVX32WN83HT" << 1 << 2048 << false << none;
}

void TestRangePlan::boot_size_limit()
{
    QFETCH(QString, model);
    QFETCH(int, family);
    QFETCH(int, ISP_size);
    QFETCH(bool, DEMO_frames);
    // The scope operator reaches the free function, because inside this slot the unqualified name
    // would find the member slot. The function is called only when has_boot_size_limit holds.
    const qint32 limit = has_boot_size_limit(model, family)
            ? ::boot_size_limit(qint16(ISP_size), 14335, DEMO_frames)
            : no_limit;
    QTEST(int(limit), "limit");
}

void TestRangePlan::composite_image_places_the_data_behind_the_application_area()
{
    // Family 4 with the data area right after AP_end. The image is the whole application area,
    // then the data, then zero padding.
    MCU_info model;
    model.family = 4;
    model.AP_end = 1023;
    model.ISP_start = 1024;
    file_buffer AP;
    // Each buffer is filled with one marker byte (0x11 for the program, 0x22 for the data), so
    // every image byte can be traced to its source.
    AP.buffer = QByteArray(0x12001, '\x11');
    AP.buffer_end = 700;
    file_buffer data;
    data.buffer = QByteArray(0x8001, '\x22');
    data.buffer_end = 99;
    data.loaded = true;

    // The last two arguments are 512 and 128. The image size checked below is span.last plus 512.
    const ProgramSpan span = program_span(model, 3.6, AP, data, 512, 128);
    QVERIFY(span.composite);
    QCOMPARE(span.first, 0);
    // last is 1123: AP_end 1023 followed by the 100 data bytes at 1024..1123.
    QCOMPARE(span.last, 1023 + 99 + 1);
    QCOMPARE(span.limit, no_limit); // the firmware version's limit does not apply
    const QByteArray image = composite_image(model, AP, data);
    // 1635 bytes in all: 1124 of content and 511 zero bytes after it.
    QCOMPARE(image.size(), 1023 + 99 + 513);
    // The whole application area comes from the program buffer, not only the file's part.
    QCOMPARE(image.left(1024), QByteArray(1024, '\x11'));
    QCOMPARE(image.mid(1024, 100), QByteArray(100, '\x22'));
    QCOMPARE(image.mid(1124), QByteArray(image.size() - 1124, '\0'));
}

void TestRangePlan::composite_image_reaches_the_last_data_byte_data()
{
    QTest::addColumn<int>("AP_end");
    QTest::addColumn<int>("ISP_start");
    QTest::addColumn<int>("data_end");
    QTest::addColumn<int>("last"); // of the span
    // A data area behind a gap: the range runs on through the zeros of the gap to the data.
    QTest::newRow("data area at 4096 behind a gap") << 511 << 4096 << 99 << 4096 + 99;
    // One byte between the areas: the plain rule would end one byte short of the data.
    QTest::newRow("data area one byte further up") << 8189 << 8191 << 9 << 8191 + 9;
    // There is no gap, so the single data byte at 1024 is the last address.
    QTest::newRow("one data byte right behind the application area") << 1023 << 1024 << 0 << 1024;
}

// Wherever the model's data area begins, the image holds every byte of the data and the range
// reaches the last of them, so no download can succeed with data left unwritten.
void TestRangePlan::composite_image_reaches_the_last_data_byte()
{
    QFETCH(int, AP_end);
    QFETCH(int, ISP_start);
    QFETCH(int, data_end);
    QFETCH(int, last);
    MCU_info model;
    // Family 3, whereas the single-image test above uses family 4.
    model.family = 3;
    model.AP_end = AP_end;
    model.ISP_start = ISP_start;
    file_buffer AP;
    AP.buffer = QByteArray(0x12001, '\x11');
    AP.buffer_end = 300;
    file_buffer data;
    data.buffer = QByteArray(0x8001, '\x22');
    data.buffer_end = data_end;
    data.loaded = true;

    QCOMPARE(program_span(model, 3.6, AP, data, 512, 128).last, last);
    const QByteArray image = composite_image(model, AP, data);
    // In every row the image runs 512 bytes past span.last.
    QCOMPARE(image.size(), last + 512);
    QCOMPARE(image.left(AP_end + 1), QByteArray(AP_end + 1, '\x11'));
    // Bytes between AP_end and ISP_start: 3584 in the first row, 1 in the second and none in the
    // third. In the third row, an empty mid is compared with an empty array.
    const int gap = ISP_start - AP_end - 1;
    QCOMPARE(image.mid(AP_end + 1, gap), QByteArray(gap, '\0'));
    QCOMPARE(image.mid(ISP_start, data_end + 1), QByteArray(data_end + 1, '\x22'));
    // Counting the marker byte proves that no data byte lands outside ISP_start..ISP_start +
    // data_end.
    QCOMPARE(image.count('\x22'), data_end + 1);
}

void TestRangePlan::bytes_the_span_leaves_out_data()
{
    QTest::addColumn<int>("family");
    QTest::addColumn<int>("program_end"); // the program buffer's last used address
    QTest::addColumn<int>("data_end");    // -1: no data image
    QTest::addColumn<int>("ISP_start");
    QTest::addColumn<bool>("left_out");
    // The model: AP_end 1023, ISP_end 61439.
    QTest::newRow("family 2: all of it, whatever its size") << 2 << 70000 << -1 << 1024 << false;
    // Family 6 is bounded by ISP_end: 61439 fits, and 61440 is one byte over.
    QTest::newRow("family 6 ending at ISP_end") << 6 << 61439 << -1 << 1024 << false;
    QTest::newRow("family 6 one byte past ISP_end") << 6 << 61440 << -1 << 1024 << true;
    QTest::newRow("family 4, no data: the version limit is no leaving out")
            << 4 << 30000 << -1 << 1024 << false;
    // With data loaded, a family 4 program ending at AP_end (1023) fits. One ending a byte later
    // leaves bytes out, even with a single data byte.
    QTest::newRow("family 4 with data, program within AP") << 4 << 1023 << 99 << 1024 << false;
    QTest::newRow("family 4 with data, program past AP") << 4 << 1024 << 99 << 1024 << true;
    QTest::newRow("family 3, data area far behind: the image reaches it")
            << 3 << 300 << 99 << 4096 << false;
    QTest::newRow("family 4, one data byte, program past AP") << 4 << 1024 << 0 << 1024 << true;
}

void TestRangePlan::bytes_the_span_leaves_out()
{
    QFETCH(int, family);
    QFETCH(int, program_end);
    QFETCH(int, data_end);
    QFETCH(int, ISP_start);
    MCU_info model;
    model.family = family;
    model.AP_end = 1023;
    model.ISP_start = ISP_start;
    model.ISP_end = 61439;
    file_buffer AP;
    AP.buffer = QByteArray(0x12001, '\x11');
    AP.buffer_end = program_end;
    file_buffer data;
    data.buffer = QByteArray(0x8001, '\x22');
    // A data_end of -1 clamps buffer_end to 0 and leaves loaded false.
    data.buffer_end = qMax(data_end, 0);
    data.loaded = data_end >= 0;

    // The same family page size feeds both the span and the check.
    const qint16 page = flash_page_size(family);
    // Version 5.1 here, against 3.6 in the composite tests.
    const ProgramSpan span = program_span(model, 5.1, AP, data, page, 128);
    QTEST(span_leaves_bytes_out(span, model, AP, data, page), "left_out");
}

QTEST_GUILESS_MAIN(TestRangePlan)
#include "test_range_plan.moc"
