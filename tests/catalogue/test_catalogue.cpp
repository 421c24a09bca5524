/*
 * Tests the MCU catalogue's lookups by code and by model name, and its raw cell access, using
 * data-driven QtTest rows. Each test builds a fresh Fixture, whose constructor fills the table. A
 * lookup that fills an MCU_info also sets catalogue state: the page size and the ROM file name.
 * That state follows the last successful fill, and a failed fill leaves both the record and the
 * state alone. A failed fill shows one notice through the recording prompter. find_MCU_by_ID and
 * MCU_info_by_ID only read and show nothing.
 */
#include "catalogue/mcu_catalogue.h"
#include "support/recording_ui.h"

#include <QSet>
#include <QtTest>

namespace {

// A filled catalogue whose model box holds a text of its own, so the notice shows where
// its text comes from.
struct Fixture {
    // Keeps each notice the catalogue shows in `shown`, so a test can assert that none appeared or
    // inspect the one that did.
    RecordingPrompter prompter;
    QString model_box = QStringLiteral("QVX 型号");
    // The lambda reads model_box each time it is called; the not-found notice ends with this text,
    // not with the key searched. It is declared after prompter and model_box because members are
    // initialised in declaration order and the catalogue takes the prompter's address.
    McuCatalogue catalogue{&prompter, [this] { return model_box; }};
    // Fills the table before any test runs a lookup or reads a cell.
    Fixture() { catalogue.setMCU_AP_ISP_range_all(); }
};

// Both previous_record and expect store this value, so a fill that wrote AP_limit would show up as
// a mismatch in lookup_fills_record.
constexpr qint32 untouched_AP_limit = 4321;

// A record whose every field differs from any catalogue row.
MCU_info previous_record()
{
    MCU_info info;
    info.family = 9;
    info.ID = QStringLiteral("old");
    // expect() leaves AP_start at its default-constructed value, so a successful fill must
    // overwrite this 7 with that value.
    info.AP_start = 7;
    info.AP_end = 7;
    info.AP_end_alt = 7;
    info.ISP_start = 7;
    info.ISP_end = 7;
    info.data_start = 7;
    info.AP_limit = untouched_AP_limit;
    info.data_end = 7;
    // Set to true so that filling a row whose flag is false visibly changes it.
    info.range_flag = true;
    info.name = QStringLiteral("old");
    info.alt_ID = QStringLiteral("old");
    info.ROM_file = QStringLiteral("old.ROM");
    return info;
}

// Builds the record a fill should produce. AP_start keeps its default and AP_limit keeps
// untouched_AP_limit. alt_ID and ROM_file default to empty for rows that have none.
MCU_info expect(qint16 family, const char *ID, qint32 AP_end, qint32 AP_end_alt,
                qint32 ISP_start, qint32 ISP_end, qint32 data_start, qint32 data_end,
                bool range_flag, const char *name, const char *alt_ID = "",
                const char *ROM_file = "")
{
    MCU_info info;
    info.family = family;
    info.ID = QString::fromUtf8(ID);
    info.AP_end = AP_end;
    info.AP_end_alt = AP_end_alt;
    info.ISP_start = ISP_start;
    info.ISP_end = ISP_end;
    info.data_start = data_start;
    info.AP_limit = untouched_AP_limit;
    info.data_end = data_end;
    info.range_flag = range_flag;
    info.name = QString::fromUtf8(name);
    info.alt_ID = QString::fromUtf8(alt_ID);
    info.ROM_file = QString::fromUtf8(ROM_file);
    return info;
}

// Renders every field as "name=value", so a QCOMPARE of two lists points at the field that differs
// instead of reporting two unequal structs.
QStringList fields(const MCU_info &i)
{
    return {QStringLiteral("family=%1").arg(i.family),
            QStringLiteral("ID=%1").arg(i.ID),
            QStringLiteral("AP_start=%1").arg(i.AP_start),
            QStringLiteral("AP_end=%1").arg(i.AP_end),
            QStringLiteral("AP_end_alt=%1").arg(i.AP_end_alt),
            QStringLiteral("ISP_start=%1").arg(i.ISP_start),
            QStringLiteral("ISP_end=%1").arg(i.ISP_end),
            QStringLiteral("data_start=%1").arg(i.data_start),
            QStringLiteral("AP_limit=%1").arg(i.AP_limit),
            QStringLiteral("data_end=%1").arg(i.data_end),
            QStringLiteral("range_flag=%1").arg(i.range_flag),
            QStringLiteral("name=%1").arg(i.name),
            QStringLiteral("alt_ID=%1").arg(i.alt_ID),
            QStringLiteral("ROM_file=%1").arg(i.ROM_file)};
}

} // namespace

// Lets MCU_info serve as a QTest column type and be read back with QFETCH.
Q_DECLARE_METATYPE(MCU_info)

class CatalogueTest : public QObject {
    Q_OBJECT

private slots:
    void find_MCU_by_ID_data()
    {
        QTest::addColumn<QString>("ID");
        // The expected name; an empty name means the code is not found.
        QTest::addColumn<QString>("name");
        QTest::newRow("page 1, first of two rows") << "56" << "QVX32WN845HT";
        QTest::newRow("page 1") << "52" << "QVX32WN89HT";
        QTest::newRow("page 2, K row before WN row") << "F001" << "QVX32K84JK";
        QTest::newRow("page 2, last code") << "F110" << "QVX32K845JT+";
        QTest::newRow("page 3") << "F235" << "QVX49WN8789HT";
        // Blanks around the code are trimmed before matching.
        QTest::newRow("blanks removed") << " F201 " << "QVX49K4789";
        QTest::newRow("alias page 4 row 17") << "F326" << "QVX49WN8175";
        QTest::newRow("alias page 4 row 24") << "F336" << "QVX49WN8175HT";
        QTest::newRow("page 5") << "E0EC" << "QVX49WN8149HT";
        QTest::newRow("page 5 larger size") << "E0F8" << "QVX49WN8191HT";
        // E01C also belongs to the series row 44 of page 5 (see cells_data); the model row is the
        // one returned.
        QTest::newRow("shared code, not the series row") << "E01C" << "QVX49K8193";
        QTest::newRow("page 6") << "F43F" << "QVX46G757O9";
        QTest::newRow("page 6 first") << "F402" << "QVX46G773";
        // Matching is case-sensitive even though blanks are trimmed.
        QTest::newRow("case differs") << "f201" << "";
        // get_MCU_info_by_ID does find FF on page 0, but find_MCU_by_ID returns nothing for it.
        QTest::newRow("FF: two characters search page 1 only") << "FF" << "";
        QTest::newRow("page-1 code with four characters") << "0056" << "";
        QTest::newRow("unknown code") << "F999" << "";
        QTest::newRow("empty") << "" << "";
        QTest::newRow("only blanks") << "   " << "";
    }
    void find_MCU_by_ID()
    {
        QFETCH(QString, ID);
        QFETCH(QString, name);
        Fixture f;
        QCOMPARE(f.catalogue.find_MCU_by_ID(ID), name);
        // No notice appears, even for the rows that find nothing.
        QVERIFY(f.prompter.shown.isEmpty());
    }

    void lookup_fills_record_data()
    {
        // True selects get_MCU_info_by_ID, false selects get_MCU_info_by_name.
        QTest::addColumn<bool>("by_ID");
        QTest::addColumn<QString>("key");
        QTest::addColumn<MCU_info>("expected");
        // By name, the page-5 row supplies its own bounds and its alias code as alt_ID. The next
        // row shows the alias code F301 resolving to page 4 instead, with other ISP and data
        // bounds (12287 and 12288 against 23039 and 28672) and no alt_ID.
        QTest::newRow("page-5 model by name, alias as alt_ID")
            << false << "QVX49K8174"
            << expect(4, "E001", 1023, 0, 1024, 23039, 28672, 32255, false, "QVX49K8174", "F301");
        QTest::newRow("alias code yields page 4")
            << true << "F301"
            << expect(4, "F301", 1023, 0, 1024, 12287, 12288, 15871, false, "QVX49K8174");
        // ISP_start 12288 exceeds ISP_end 12287, which leaves an empty ISP area.
        QTest::newRow("page 4 last row, empty ISP area")
            << true << "F33C"
            << expect(4, "F33C", 12287, 0, 12288, 12287, 12288, 15871, false, "QVX49WN8149HT");
        QTest::newRow("page 5 row 27")
            << false << "QVX49WN8149HT"
            << expect(4, "E0EC", 12287, 0, 12288, 24063, 28672, 32255, false, "QVX49WN8149HT",
                      "F33C");
        QTest::newRow("page 0 with image")
            << false << "QVX32K845JT"
            << expect(0, "FF", 65535, 0, 65535, 65535, 65536, 73727, false, "QVX32K845JT", "",
                      "QVX845_9776.ROM");
        QTest::newRow("page 0 last row")
            << false << "QVX32WZ83JT"
            << expect(0, "FF", 32767, 0, 32767, 32767, 57344, 65535, false, "QVX32WZ83JT", "",
                      "QVX83_9776.ROM");
        // Looked up by code, FF resolves to page 0 row 0, unlike in find_MCU_by_ID.
        QTest::newRow("FF by code yields page 0 row 0")
            << true << "FF"
            << expect(0, "FF", 65535, 0, 65535, 65535, 65536, 73727, false, "QVX32K845JT", "",
                      "QVX845_9776.ROM");
        QTest::newRow("page 1")
            << false << "QVX32WN89HT"
            << expect(1, "52", 8191, 0, 8191, 8191, 57344, 65535, false, "QVX32WN89HT");
        // Two page-1 rows carry code 56; the first one, with range_flag set, is taken.
        QTest::newRow("56 by code yields the first row")
            << true << "56"
            << expect(1, "56", 64511, 0, 64511, 64511, 57344, 65535, true, "QVX32WN845HT");
        // The second AP limit, 32767, lands in AP_end_alt; rows without one show 0 there.
        QTest::newRow("page 2, second AP limit")
            << false << "QVX32K88JT+"
            << expect(2, "F105", 20479, 32767, 20480, 62463, 60416, 64511, false, "QVX32K88JT+");
        QTest::newRow("page 2 WN row, range flag")
            << false << "QVX32WN845JT+"
            << expect(2, "F110", 63487, 62463, 63488, 63487, 60416, 64511, true, "QVX32WN845JT+");
        // Code F110 belongs to both a K row and a WN row on page 2. The K row's name comes back,
        // with the same bounds as the WN row above.
        QTest::newRow("page 2 code yields the K row")
            << true << "F110"
            << expect(2, "F110", 63487, 62463, 63488, 63487, 60416, 64511, true, "QVX32K845JT+");
        // The data area 11264..15359 starts below AP_end 14335, so the AP and data areas overlap.
        QTest::newRow("page 2 WN row, overlapping areas")
            << false << "QVX32WN86JK"
            << expect(2, "F004", 14335, 13311, 14336, 14335, 11264, 15359, true, "QVX32WN86JK");
        QTest::newRow("page 3 first")
            << false << "QVX49K7889"
            << expect(3, "F200", 511, 0, 4096, 5119, 5120, 8191, false, "QVX49K7889");
        QTest::newRow("page 3 last")
            << false << "QVX49WN8789HT"
            << expect(3, "F235", 5119, 0, 5120, 5119, 5120, 8191, false, "QVX49WN8789HT");
        // AP_end 24574 and ISP_start 24576 leave address 24575 in neither area.
        QTest::newRow("page 5, 24575 in no area")
            << false << "QVX49WN8191HT"
            << expect(4, "E0F8", 24574, 0, 24576, 28671, 28672, 32255, false, "QVX49WN8191HT");
        QTest::newRow("series row by name")
            << false << "49K/WN81xx Series"
            << expect(4, "E01C", 28671, 0, 28672, 28671, 28672, 32255, false,
                      "49K/WN81xx Series");
        QTest::newRow("E01C by code yields row 31")
            << true << "E01C"
            << expect(4, "E01C", 28671, 0, 28672, 28671, 28672, 32255, false, "QVX49K8193");
        // Page-6 rows are not offered in the device tree, yet name lookup still finds them.
        QTest::newRow("page 6 last, not in the tree but found")
            << false << "QVX46G757O9"
            << expect(6, "F43F", 61439, 0, 61440, 61439, 61440, 65535, false, "QVX46G757O9");
        QTest::newRow("page 6 first")
            << false << "QVX46G773"
            << expect(6, "F402", 8191, 0, 8192, 61439, 61440, 65535, false, "QVX46G773");
    }
    void lookup_fills_record()
    {
        QFETCH(bool, by_ID);
        QFETCH(QString, key);
        QFETCH(MCU_info, expected);
        Fixture f;
        MCU_info info = previous_record();
        const QString result = by_ID ? f.catalogue.get_MCU_info_by_ID(key, info)
                                     : f.catalogue.get_MCU_info_by_name(key, info);
        // On success both lookups return the key they were given.
        QCOMPARE(result, key);
        QCOMPARE(fields(info), fields(expected));
        // Page size follows the family: 128 for family 0, 512 for every other row here.
        QCOMPARE(f.catalogue.page_size(), qint16(expected.family == 0 ? 128 : 512));
        QCOMPARE(f.catalogue.ROM_file(), expected.ROM_file);
        // has_ROM_file holds exactly when the filled row names a ROM file.
        QCOMPARE(f.catalogue.has_ROM_file(), !expected.ROM_file.isEmpty());
        QVERIFY(f.prompter.shown.isEmpty());
    }

    // The state describes the last fill, whichever record it went into.
    void state_follows_last_fill()
    {
        Fixture f;
        MCU_info selected, chip;
        QVERIFY(!f.catalogue.get_MCU_info_by_name(QStringLiteral("QVX32K83JT"), selected).isEmpty());
        QCOMPARE(f.catalogue.page_size(), qint16(128));
        QCOMPARE(f.catalogue.ROM_file(), QStringLiteral("QVX83_9776.ROM"));
        QVERIFY(f.catalogue.has_ROM_file());

        QVERIFY(!f.catalogue.get_MCU_info_by_name(QStringLiteral("QVX32WN83HT"), chip).isEmpty());
        QCOMPARE(f.catalogue.page_size(), qint16(512));
        QCOMPARE(f.catalogue.ROM_file(), QString());
        QVERIFY(!f.catalogue.has_ROM_file());
        // The first record keeps its own data; only the catalogue state moved.
        QCOMPARE(selected.name, QStringLiteral("QVX32K83JT"));
    }

    void not_found_data()
    {
        QTest::addColumn<bool>("by_ID");
        QTest::addColumn<QString>("key");
        QTest::newRow("name with trailing blank") << false << "QVX49K8174 ";
        // Name matching is exact: no trimming and no case folding, unlike find_MCU_by_ID's
        // trimming.
        QTest::newRow("name in other case") << false << "qvx49k8174";
        QTest::newRow("empty name") << false << "";
        // A code passed as a name is not matched against the ID column.
        QTest::newRow("code as name") << false << "E001";
        QTest::newRow("unknown code") << true << "F999";
        QTest::newRow("code with leading blank") << true << " F301";
        QTest::newRow("code in other case") << true << "f301";
        QTest::newRow("empty code") << true << "";
    }
    void not_found()
    {
        QFETCH(bool, by_ID);
        QFETCH(QString, key);
        Fixture f;
        MCU_info chip;
        // A family-0 fill with a ROM file comes first, so a failed lookup that disturbed the state
        // would change page size 128 and the ROM name.
        QVERIFY(!f.catalogue.get_MCU_info_by_name(QStringLiteral("QVX32K845JT"), chip).isEmpty());
        // Starting from previous_record lets the comparison below catch any field the failed
        // lookup wrote.
        MCU_info info = previous_record();

        const QString result = by_ID ? f.catalogue.get_MCU_info_by_ID(key, info)
                                     : f.catalogue.get_MCU_info_by_name(key, info);
        // Failure returns a null QString rather than the key.
        QCOMPARE(result, QString());
        QCOMPARE(fields(info), fields(previous_record()));
        QCOMPARE(f.catalogue.page_size(), qint16(128));
        QCOMPARE(f.catalogue.ROM_file(), QStringLiteral("QVX845_9776.ROM"));
        QVERIFY(f.catalogue.has_ROM_file());
        QCOMPARE(f.prompter.shown.size(), 1);
        // The text comes from the fixture's model box, not from the key, so every row expects the
        // same message.
        QCOMPARE(f.prompter.shown[0].text, QStringLiteral("找不到 MCU: QVX 型号"));
        QCOMPARE(f.prompter.shown[0].buttons, PromptButtons::Ok);
        // Only the text and an Ok button are set; the title stays empty.
        QCOMPARE(f.prompter.shown[0].title, QString());
    }

    // The read-only lookup finds what get_MCU_info_by_ID finds, shows nothing and leaves the
    // state of the last fill (a family-0 model with a monitor image) alone.
    void read_only_lookup()
    {
        Fixture f;
        MCU_info chip;
        QVERIFY(!f.catalogue.get_MCU_info_by_name(QStringLiteral("QVX32K845JT"), chip).isEmpty());
        MCU_info filled;
        // This fill moves the state to family 4. Refilling the family-0 model next gives the final
        // checks state that the read-only lookup must not disturb.
        QVERIFY(!f.catalogue.get_MCU_info_by_ID(QStringLiteral("F301"), filled).isEmpty());
        QVERIFY(!f.catalogue.get_MCU_info_by_name(QStringLiteral("QVX32K845JT"), chip).isEmpty());

        const std::optional<MCU_info> found = f.catalogue.MCU_info_by_ID(QStringLiteral("F301"));
        QVERIFY(found);
        // The read-only result carries AP_limit 0, while `filled` keeps its default-constructed
        // AP_limit, so that one field is aligned before comparing.
        filled.AP_limit = 0;
        QCOMPARE(fields(*found), fields(filled));
        // A miss or an empty code yields an empty optional and shows no notice.
        QVERIFY(!f.catalogue.MCU_info_by_ID(QStringLiteral("F999")));
        QVERIFY(!f.catalogue.MCU_info_by_ID(QString()));
        QCOMPARE(f.catalogue.page_size(), qint16(128));
        QCOMPARE(f.catalogue.ROM_file(), QStringLiteral("QVX845_9776.ROM"));
        QVERIFY(f.prompter.shown.isEmpty());
    }

    void pages_data()
    {
        QTest::addColumn<int>("page");
        QTest::addColumn<int>("rows");
        QTest::addColumn<QString>("family");
        QTest::addColumn<int>("tree_rows"); // rows whose column 13 is "1"
        QTest::addColumn<bool>("unique_names");
        QTest::newRow("0") << 0 << 4 << "0" << 4 << true;
        QTest::newRow("1") << 1 << 5 << "1" << 5 << true;
        QTest::newRow("2") << 2 << 16 << "2" << 16 << true;
        QTest::newRow("3") << 3 << 24 << "3" << 24 << true;
        // Page 4 repeats some names, so name uniqueness is not checked there.
        QTest::newRow("4") << 4 << 28 << "4" << 28 << false;
        // Page 5 reuses family 4. It holds 45 rows, but only 29 are marked for the tree, and rows
        // 28 to 43 are unmarked per cells_data.
        QTest::newRow("5") << 5 << 45 << "4" << 29 << true;
        QTest::newRow("6") << 6 << 32 << "6" << 32 << true;
        // Page 7 has no rows, so every cell read from it is empty.
        QTest::newRow("7") << 7 << 0 << "" << 0 << false;
    }
    void pages()
    {
        QFETCH(int, page);
        QFETCH(int, rows);
        QFETCH(QString, family);
        QFETCH(int, tree_rows);
        QFETCH(bool, unique_names);
        Fixture f;
        const McuCatalogue &c = f.catalogue;
        QSet<QString> names;
        int in_tree = 0;
        // Rows fill from 0 without gaps. Each of the first `rows` rows has the page's family, an
        // ID, AP_start "0" and a name.
        for (int row = 0; row < rows; ++row) {
            QCOMPARE(c.cell(column_family, row, page), family);
            QVERIFY(!c.cell(column_ID, row, page).isEmpty());
            QCOMPARE(c.cell(column_AP_start, row, page), QStringLiteral("0"));
            QVERIFY(!c.cell(column_name, row, page).isEmpty());
            names.insert(c.cell(column_name, row, page));
            // The bool adds 1 for each row marked "1".
            in_tree += c.cell(column_in_tree, row, page) == QStringLiteral("1");
        }
        // Every cell past the last row, up to mcu_row_count, must be empty, which pins the row
        // count exactly.
        for (int row = rows; row < mcu_row_count; ++row)
            for (int column = 0; column < mcu_column_count; ++column)
                QVERIFY2(c.cell(column, row, page).isEmpty(),
                         qPrintable(QStringLiteral("column %1 row %2").arg(column).arg(row)));
        QCOMPARE(in_tree, tree_rows);
        if (unique_names)
            QCOMPARE(names.size(), rows);
    }

    void cells_data()
    {
        QTest::addColumn<int>("column");
        QTest::addColumn<int>("row");
        QTest::addColumn<int>("page");
        QTest::addColumn<QString>("text");
        // Numbers below 10000 are stored zero-padded to five digits, for example 4095 as "04095".
        QTest::newRow("page 2 zero-padded AP end") << 3 << 0 << 2 << "04095";
        QTest::newRow("page 2 second AP limit") << 4 << 2 << 2 << "13311";
        QTest::newRow("page 2 zero-padded ISP first") << 5 << 1 << 2 << "08192";
        QTest::newRow("page 2 WN row") << 3 << 8 << 2 << "04095";
        QTest::newRow("page 2 range flag") << 10 << 6 << 2 << "1";
        QTest::newRow("page 6 zero-padded AP end") << 3 << 0 << 6 << "08191";
        // The cell is empty, although a fill from such a row shows AP_end_alt 0.
        QTest::newRow("page 6 second AP limit empty") << 4 << 0 << 6 << "";
        QTest::newRow("page 6 data last") << 8 << 31 << 6 << "65535";
        QTest::newRow("page 1 second AP limit empty") << 4 << 0 << 1 << "";
        QTest::newRow("page 1 range flag") << 10 << 1 << 1 << "1";
        QTest::newRow("page 0 image") << 12 << 2 << 0 << "QVX83_9776.ROM";
        QTest::newRow("page 1 no image") << 12 << 0 << 1 << "";
        QTest::newRow("page 4 no alt ID") << 11 << 0 << 4 << "";
        QTest::newRow("page 5 alt ID first") << 11 << 0 << 5 << "F301";
        QTest::newRow("page 5 alt ID row 17") << 11 << 17 << 5 << "F326";
        QTest::newRow("page 5 alt ID last") << 11 << 27 << 5 << "F33C";
        QTest::newRow("page 5 no alt ID from row 28") << 11 << 28 << 5 << "";
        QTest::newRow("page 5 row 27 in tree") << 13 << 27 << 5 << "1";
        QTest::newRow("page 5 row 28 not in tree") << 13 << 28 << 5 << "0";
        QTest::newRow("page 5 row 43 not in tree") << 13 << 43 << 5 << "0";
        // The series row sits after the unmarked rows 28 to 43 and is marked again.
        QTest::newRow("page 5 series row in tree") << 13 << 44 << 5 << "1";
        QTest::newRow("page 5 series name") << 9 << 44 << 5 << "49K/WN81xx Series";
        QTest::newRow("page 5 24574") << 3 << 30 << 5 << "24574";
        QTest::newRow("page 5 family") << 0 << 0 << 5 << "4";
        // An out-of-range column, row or page gives an empty string instead of failing.
        QTest::newRow("column beyond 13") << 14 << 0 << 0 << "";
        QTest::newRow("row beyond 56") << 0 << 57 << 0 << "";
        QTest::newRow("page beyond 7") << 0 << 0 << 8 << "";
    }
    void cells()
    {
        QFETCH(int, column);
        QFETCH(int, row);
        QFETCH(int, page);
        QFETCH(QString, text);
        Fixture f;
        QCOMPARE(f.catalogue.cell(column, row, page), text);
    }
};

// Runs the slots under a core application without a GUI. The moc include that follows is needed
// because CatalogueTest declares Q_OBJECT inside this .cpp file.
QTEST_GUILESS_MAIN(CatalogueTest)
#include "test_catalogue.moc"
