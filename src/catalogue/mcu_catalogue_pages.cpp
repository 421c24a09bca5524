/*
 * Builds the catalogue pages of supported models as rows of cell texts. Each page function fills a
 * Page of typed Row values from a compact static table, expanding each size into its variants in a
 * fixed loop order, and row_texts then turns every Row into the fourteen cell texts in McuColumn
 * order. mcu_catalogue_page picks the page through page_at, so a page number without a table
 * yields no rows. Addresses are decimal and are zero-padded only on pages that set address_digits.
 * Nothing is shared between calls; each call rebuilds its page from the tables.
 */
#include "catalogue/mcu_catalogue_pages.h"

#include <iterator>
#include <optional>

// The supported models. Most pages list a few sizes in four variants with identical memory
// maps; the tables below hold one line per size and the page functions expand the variants,
// so a size's values are written once.

namespace {

// Every names, IDs and alias_IDs array below has this many entries, and the loops index them with
// v from 0 to variant_count - 1.
constexpr int variant_count = 4;

// Typed values of one row before they become cell texts.
struct Row {
    QString ID;
    int AP_end;
    // Only page 2 sets this; an absent value becomes an empty cell instead of a padded number.
    std::optional<int> AP_end_alt;
    int ISP_start;
    int ISP_end;
    int data_start;
    int data_end;
    QString name;
    // Written as "1" or "0"; only pages 1 and 2 set it to true for any row.
    bool range_flag;
    // Only page 5 fills this, with the page-4 code of the same chip.
    QString alt_ID;
    // Only page 0 names an image file; every other row leaves the cell empty.
    QString ROM_file;
    // False only for the large sizes on page 5; every other row is listed in the tree.
    bool in_tree;
};

struct Page {
    // Written into every row's first cell, so pages 4 and 5 both give rows with family 4.
    int family;
    int address_digits; // addresses are zero-padded to this width (0: no padding)
    QVector<Row> rows;
};

// The brace list fills the array by position, so its order must stay that of McuColumn. The AP
// start cell is always "0", and the family cell comes from the page, not the row.
McuRowTexts row_texts(const Page &page, const Row &row)
{
    const auto address = [&page](int value) {
        // rightJustified pads on the left and never cuts the text: with width 5, 4095 becomes
        // "04095"; with width 0 the number is left unchanged.
        return QString::number(value).rightJustified(page.address_digits, QLatin1Char('0'));
    };
    const auto flag = [](bool value) { return QString::fromLatin1(value ? "1" : "0"); };
    return {QString::number(page.family),
            row.ID,
            QStringLiteral("0"),
            address(row.AP_end),
            row.AP_end_alt ? address(*row.AP_end_alt) : QString(),
            address(row.ISP_start),
            address(row.ISP_end),
            address(row.data_start),
            address(row.data_end),
            row.name,
            flag(row.range_flag),
            row.alt_ID,
            row.ROM_file,
            flag(row.in_tree)};
}

// Models with a debug-monitor image.
Page page_0()
{
    struct Model {
        const char *name;
        int AP_end, ISP_start, ISP_end, data_start, data_end;
        const char *ROM_file;
    };
    static const Model models[] = {
        {"QVX32K845JT", 65535, 65535, 65535, 65536, 73727, "QVX845_9776.ROM"},
        {"QVX32WZ845JT", 65535, 65535, 65535, 65536, 73727, "QVX845_9776.ROM"},
        {"QVX32K83JT", 32767, 32767, 32767, 57344, 65535, "QVX83_9776.ROM"},
        {"QVX32WZ83JT", 32767, 32767, 32767, 57344, 65535, "QVX83_9776.ROM"},
    };
    // Family 0 with no padding; every row gets the code "FF", no range flag and its own image file
    // name.
    Page page{0, 0, {}};
    for (const Model &m : models)
        page.rows.append({QStringLiteral("FF"), m.AP_end, std::nullopt, m.ISP_start, m.ISP_end,
                          m.data_start, m.data_end, QString::fromLatin1(m.name), false, QString(),
                          QString::fromLatin1(m.ROM_file), true});
    return page;
}

// One-byte identification; the ISP area is the single address at the end of the AP area.
Page page_1()
{
    struct Model {
        const char *name;
        const char *ID;
        int AP_end;
        bool range_flag;
    };
    static const Model models[] = {
        {"QVX32WN845HT", "56", 64511, true}, {"QVX32WN845Q9", "56", 64511, true},
        {"QVX32WN83HT", "58", 32767, false}, {"QVX32WN81HT", "54", 16383, false},
        {"QVX32WN89HT", "52", 8191, false},
    };
    // The data area is fixed at 57344 to 65535 for every row of this page.
    Page page{1, 0, {}};
    for (const Model &m : models)
        page.rows.append({QString::fromLatin1(m.ID), m.AP_end, std::nullopt, m.AP_end, m.AP_end,
                          57344, 65535, QString::fromLatin1(m.name), m.range_flag, QString(),
                          QString(), true});
    return page;
}

// Eight models, all K variants first, then the WN variants with the same values.
Page page_2()
{
    struct Model {
        const char *K_name;
        const char *WN_name;
        const char *ID;
        int AP_end, AP_end_alt, ISP_start, ISP_end, data_start, data_end;
        bool range_flag;
    };
    static const Model models[] = {
        {"QVX32K84JK", "QVX32WN84JK", "F001", 4095, 4095, 4096, 14335, 11264, 15359, false},
        {"QVX32K89JK", "QVX32WN89JK", "F002", 8191, 8191, 8192, 14335, 11264, 15359, false},
        {"QVX32K86JK", "QVX32WN86JK", "F004", 14335, 13311, 14336, 14335, 11264, 15359, true},
        {"QVX32K81JT+", "QVX32WN81JT+", "F104", 16383, 16383, 16384, 63487, 60416, 64511, false},
        {"QVX32K88JT+", "QVX32WN88JT+", "F105", 20479, 32767, 20480, 62463, 60416, 64511, false},
        {"QVX32K83JT+", "QVX32WN83JT+", "F108", 32767, 32767, 32768, 63487, 60416, 64511, false},
        {"QVX32K54JT+", "QVX32WN54JT+", "F10A", 62463, 62463, 62464, 62463, 60416, 64511, true},
        {"QVX32K845JT+", "QVX32WN845JT+", "F110", 63487, 62463, 63488, 63487, 60416, 64511, true},
    };
    // Five-digit padding: an AP end of 4095 appears as "04095".
    Page page{2, 5, {}};
    // Rows 0 to 7 carry the K names and rows 8 to 15 the WN names, in table order within each
    // half.
    for (bool WN : {false, true})
        for (const Model &m : models)
            page.rows.append({QString::fromLatin1(m.ID), m.AP_end, m.AP_end_alt, m.ISP_start,
                              m.ISP_end, m.data_start, m.data_end,
                              QString::fromLatin1(WN ? m.WN_name : m.K_name), m.range_flag,
                              QString(), QString(), true});
    return page;
}

// Six sizes in four variants; variant v of size k is identified as F2vk.
Page page_3()
{
    struct Size {
        const char *names[variant_count];
        int AP_end, ISP_start;
    };
    static const Size sizes[] = {
        {{"QVX49K7889", "QVX49K7889HT", "QVX49WN7889", "QVX49WN7889HT"}, 511, 4096},
        {{"QVX49K4789", "QVX49K4789HT", "QVX49WN4789", "QVX49WN4789HT"}, 1023, 4096},
        {{"QVX49K9789", "QVX49K9789HT", "QVX49WN9789", "QVX49WN9789HT"}, 2047, 4096},
        {{"QVX49K6789", "QVX49K6789HT", "QVX49WN6789", "QVX49WN6789HT"}, 3071, 4096},
        {{"QVX49K1789", "QVX49K1789HT", "QVX49WN1789", "QVX49WN1789HT"}, 4095, 4096},
        {{"QVX49K8789", "QVX49K8789HT", "QVX49WN8789", "QVX49WN8789HT"}, 5119, 5120},
    };
    Page page{3, 0, {}};
    // The variant loop is outside, so rows run variant by variant: rows 0 to 5 are variant 0 of
    // every size. The code is built from v and k, so v = 2, k = 4 gives "F224".
    for (int v = 0; v < variant_count; ++v)
        for (int k = 0; k < int(std::size(sizes)); ++k)
            page.rows.append({QStringLiteral("F2%1%2").arg(v).arg(k), sizes[k].AP_end,
                              std::nullopt, sizes[k].ISP_start, 5119, 5120, 8191,
                              QString::fromLatin1(sizes[k].names[v]), false, QString(), QString(),
                              true});
    return page;
}

// The 28 family-4 models that pages 4 and 5 both list: page 4 under the alias code with its
// own memory map, page 5 under the chip's code with the alias as alternate identification.
struct FamilyFourSize {
    const char *names[variant_count];
    int AP_end;
    const char *alias_IDs[variant_count];
    const char *IDs[variant_count];
    int ISP_end;
};
// Seven sizes times four variants give the 28 rows that pages 4 and 5 each start with.
const FamilyFourSize family_four_sizes[] = {
    {{"QVX49K8174", "QVX49K8174HT", "QVX49WN8174", "QVX49WN8174HT"}, 1023,
     {"F301", "F311", "F321", "F331"}, {"E001", "E061", "E081", "E0E1"}, 23039},
    {{"QVX49K8179", "QVX49K8179HT", "QVX49WN8179", "QVX49WN8179HT"}, 2047,
     {"F302", "F312", "F322", "F332"}, {"E002", "E062", "E082", "E0E2"}, 23039},
    {{"QVX49K8171", "QVX49K8171HT", "QVX49WN8171", "QVX49WN8171HT"}, 4095,
     {"F304", "F314", "F324", "F334"}, {"E004", "E064", "E084", "E0E4"}, 23039},
    {{"QVX49K8175", "QVX49K8175HT", "QVX49WN8175", "QVX49WN8175HT"}, 6143,
     {"F306", "F316", "F326", "F336"}, {"E006", "E066", "E086", "E0E6"}, 18943},
    {{"QVX49K8173", "QVX49K8173HT", "QVX49WN8173", "QVX49WN8173HT"}, 8191,
     {"F308", "F318", "F328", "F338"}, {"E008", "E068", "E088", "E0E8"}, 18943},
    {{"QVX49K8147", "QVX49K8147HT", "QVX49WN8147", "QVX49WN8147HT"}, 10239,
     {"F30A", "F31A", "F32A", "F33A"}, {"E00A", "E06A", "E08A", "E0EA"}, 14847},
    {{"QVX49K8149", "QVX49K8149HT", "QVX49WN8149", "QVX49WN8149HT"}, 12287,
     {"F30C", "F31C", "F32C", "F33C"}, {"E00C", "E06C", "E08C", "E0EC"}, 24063},
};

Page page_4()
{
    Page page{4, 0, {}};
    // Variant-major like page 3. ISP runs from AP_end + 1 to 12287 and data from 12288 to 15871,
    // so the 1023 size gets ISP 1024 to 12287.
    for (int v = 0; v < variant_count; ++v)
        for (const FamilyFourSize &s : family_four_sizes)
            page.rows.append({QString::fromLatin1(s.alias_IDs[v]), s.AP_end, std::nullopt,
                              s.AP_end + 1, 12287, 12288, 15871, QString::fromLatin1(s.names[v]),
                              false, QString(), QString(), true});
    return page;
}

Page page_5()
{
    // The larger sizes have no alias; they are not offered in the device tree.
    struct Size {
        const char *names[variant_count];
        int AP_end, ISP_start;
        const char *IDs[variant_count];
    };
    static const Size large_sizes[] = {
        {{"QVX49K8145", "QVX49K8145HT", "QVX49WN8145", "QVX49WN8145HT"}, 16383, 16384,
         {"E010", "E070", "E090", "E0F0"}},
        {{"QVX49K8197", "QVX49K8197HT", "QVX49WN8197", "QVX49WN8197HT"}, 20479, 20480,
         {"E014", "E074", "E094", "E0F4"}},
        // 24575 belongs to neither area.
        {{"QVX49K8191", "QVX49K8191HT", "QVX49WN8191", "QVX49WN8191HT"}, 24574, 24576,
         {"E018", "E078", "E098", "E0F8"}},
        {{"QVX49K8193", "QVX49K8193HT", "QVX49WN8193", "QVX49WN8193HT"}, 28671, 28672,
         {"E01C", "E07C", "E09C", "E0FC"}},
    };
    // The family stays 4 because these are the same chips as on page 4.
    Page page{4, 0, {}};
    // Shared by the three groups below: each row gets data 28672 to 32255, no alternate AP end and
    // no range flag.
    const auto add = [&page](const char *ID, int AP_end, int ISP_start, int ISP_end,
                             const QString &name, const char *alt_ID, bool in_tree) {
        page.rows.append({QString::fromLatin1(ID), AP_end, std::nullopt, ISP_start, ISP_end,
                          28672, 32255, name, false, QString::fromLatin1(alt_ID), QString(),
                          in_tree});
    };
    // Rows 0 to 27: the chip's own code, with the page-4 alias as the alternate code. ISP start is
    // AP_end + 1 and ISP end comes per size, so the 6143 size gets 6144 to 18943.
    for (int v = 0; v < variant_count; ++v)
        for (const FamilyFourSize &s : family_four_sizes)
            add(s.IDs[v], s.AP_end, s.AP_end + 1, s.ISP_end, QString::fromLatin1(s.names[v]),
                s.alias_IDs[v], true);
    // Rows 28 to 43 follow, again variant by variant, with ISP end 28671 for every one of them.
    for (int v = 0; v < variant_count; ++v)
        for (const Size &s : large_sizes)
            add(s.IDs[v], s.AP_end, s.ISP_start, 28671, QString::fromLatin1(s.names[v]), "",
                false);
    // Row 44, the series row, has the same code and memory values as variant 0 of the last large
    // size, but it is listed in the tree. A revision F chip is accepted only when this row's name
    // is selected.
    add("E01C", 28671, 28672, 28671, QStringLiteral("49K/WN81xx Series"), "", true);
    return page;
}

// Eight sizes in four variants.
Page page_6()
{
    struct Size {
        const char *names[variant_count];
        int AP_end;
        const char *IDs[variant_count];
    };
    static const Size sizes[] = {
        {{"QVX46G773", "QVX46G773BKH", "QVX46G773HTK", "QVX46G773O9"}, 8191,
         {"F402", "F412", "F422", "F432"}},
        {{"QVX46G745", "QVX46G745BKH", "QVX46G745HTK", "QVX46G745O9"}, 16383,
         {"F404", "F414", "F424", "F434"}},
        {{"QVX46G769", "QVX46G769BKH", "QVX46G769HTK", "QVX46G769O9"}, 32767,
         {"F408", "F418", "F428", "F438"}},
        {{"QVX46G717", "QVX46G717BKH", "QVX46G717HTK", "QVX46G717O9"}, 40959,
         {"F40A", "F41A", "F42A", "F43A"}},
        {{"QVX46G713", "QVX46G713BKH", "QVX46G713HTK", "QVX46G713O9"}, 49151,
         {"F40C", "F41C", "F42C", "F43C"}},
        {{"QVX46G789", "QVX46G789BKH", "QVX46G789HTK", "QVX46G789O9"}, 53247,
         {"F40D", "F41D", "F42D", "F43D"}},
        {{"QVX46G785", "QVX46G785BKH", "QVX46G785HTK", "QVX46G785O9"}, 57343,
         {"F40E", "F41E", "F42E", "F43E"}},
        {{"QVX46G757", "QVX46G757BKH", "QVX46G757HTK", "QVX46G757O9"}, 61439,
         {"F40F", "F41F", "F42F", "F43F"}},
    };
    // Family 6 with five-digit padding.
    Page page{6, 5, {}};
    for (int v = 0; v < variant_count; ++v)
        for (const Size &s : sizes)
            page.rows.append({QString::fromLatin1(s.IDs[v]), s.AP_end, std::nullopt,
                              s.AP_end + 1, 61439, 61440, 65535,
                              QString::fromLatin1(s.names[v]), false, QString(), QString(), true});
    return page;
}

// Page 7 and any number outside 0 to 6 give an empty page of family 0, which mcu_catalogue_page
// turns into an empty vector.
Page page_at(int page)
{
    switch (page) {
    case 0: return page_0();
    case 1: return page_1();
    case 2: return page_2();
    case 3: return page_3();
    case 4: return page_4();
    case 5: return page_5();
    case 6: return page_6();
    default: return Page{0, 0, {}};
    }
}

} // namespace

QVector<McuRowTexts> mcu_catalogue_page(int page)
{
    // The whole page is built before any conversion, and rows keep the order in which the page
    // function appended them.
    const Page values = page_at(page);
    QVector<McuRowTexts> rows;
    for (const Row &row : values.rows)
        rows.append(row_texts(values, row));
    return rows;
}
