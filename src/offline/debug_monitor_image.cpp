/*
 * Builds the debug-monitor image in memory. It starts from a buffer of FF bytes and copies in the
 * monitor file and the model file at their addresses. Two fixed code tables are then written over
 * it, in the variant chosen by whether ROM_file names the 845 model file, and three fixed bytes go
 * at address 0. Each placement overwrites whatever an earlier one put at the same addresses, so
 * the order of the steps decides which bytes win. The image keeps its size throughout, and any
 * address left unwritten stays FF.
 */
#include "offline/debug_monitor_image.h"

namespace {

// The code tables, one text of 32 hexadecimal digits per 16-byte row, each in the variant for
// the QVX845 monitor file and in the one for every other file.
struct CodeTable {
    // rows_845 and rows_other point to arrays of equal length, so one row_count serves both.
    const char *const *rows_845;
    const char *const *rows_other;
    int row_count;
};

// QByteArray::fromHex skips the spaces, so each row gives 16 bytes. The trailing comments mark the
// address of the row.
constexpr const char *table_1_845[] = {
        "43 B1 40 75 B4 10 75 B3 00 75 B2 0B AF B6 EF 20", // 2180
        "E2 FA 53 B1 BF E4 F5 B5 00 00 00 53 B1 FC 02 00",
        "00 80 FE FF FF FF FF FF FF FF FF FF FF FF FF FF",
        "FF FF FF FF FF FF FF FF FF FF FF FF FF FF FF FF", // 21B0
        "FF FF FF FF FF FF FF FF FF FF FF FF FF FF FF FF",
        "FF FF FF FF FF FF FF FF FF FF FF FF FF FF FF FF",
        "FF FF FF FF FF FF FF FF FF FF FF FF FF FF FF FF",
        "FF FF FF FF FF FF FF FF FF FF FF FF FF FF FF FF",
        "78 7F E4 F5 D0 F6 D8 FD 75 81 0D 02 22 70 43 B1", // 2200
        "40 8E 83 8F 82 85 83 B4 85 82 B3 8D B5 75 B2 0E",
        "AF B6 EF 20 E2 FA 75 B2 0C 00 AF B5 12 22 55 EF",
        "B5 05 03 7F 00 22 7F FE 22 43 B1 40 8E 83 8F 82",
        "85 83 B4 85 82 B3 75 B2 0B AF B6 EF 20 E2 FA 12",
        "22 55 7F 00 22 53 B1 BF E4 F5 B5 22 FF FF FF FF",
        "FF FF FF FF FF FF FF FF FF FF FF FF FF FF FF FF",
        "E4 FD FC AF 05 AE 04 12 22 39 74 80 2D FD E4 3C", // 2270
        "FC C3 94 11 40 ED E4 F5 0A F5 0B 75 08 23 E4 F5",
        "09 FB FA 85 09 82 85 08 83 E4 93 FD AF 0B AE 0A",
        "12 22 0E 05 0B E5 0B 70 02 05 0A 05 09 E5 09 70",
        "02 05 08 0B BB 00 01 0A BA 10 D8 BB 80 D5 53 B1",
        "FC 02 10 00 80 FE FF FF FF FF FF FF FF FF FF FF",
        "FF FF FF FF FF FF FF FF FF FF FF FF FF FF FF FF", // 22D0
        "FF FF FF FF FF FF FF FF FF FF FF FF FF FF FF FF",
};

constexpr const char *table_1_other[] = {
        "53 B1 FC 43 B1 40 75 B4 F0 75 B3 00 75 B2 0B AF", // 2180
        "B6 EF 20 E2 FA 53 B1 BF E4 F5 B5 02 00 00 02 21",
        "9E FF FF FF FF FF FF FF FF FF FF FF FF FF FF FF",
        "FF FF FF FF FF FF FF FF FF FF FF FF FF FF FF FF", // 21B0
        "FF FF FF FF FF FF FF FF FF FF FF FF FF FF FF FF",
        "FF FF FF FF FF FF FF FF FF FF FF FF FF FF FF FF",
        "FF FF FF FF FF FF FF FF FF FF FF FF FF FF FF FF",
        "FF FF FF FF FF FF FF FF FF FF FF FF FF FF FF FF",
        "53 B1 FC 78 7F E4 F5 D0 F6 D8 FD 75 81 0D 02 22", // 2200
        "70 43 B1 40 8E 83 8F 82 85 83 B4 85 82 B3 8D B5",
        "75 B2 0E AF B6 EF 20 E2 FA 75 B2 0C 00 AF B5 12",
        "22 58 EF B5 05 03 7F 00 22 7F FE 22 43 B1 40 8E",
        "83 8F 82 85 83 B4 85 82 B3 75 B2 0B AF B6 EF 20",
        "E2 FA 12 22 58 7F 00 22 53 B1 BF E4 F5 B5 22 FF",
        "FF FF FF FF FF FF FF FF FF FF FF FF FF FF FF FF",
        "E4 FD 7C E0 AF 05 AE 04 12 22 3C 74 80 2D FD E4", // 2270
        "3C FC C3 94 F2 40 ED 75 0A E0 75 0B 00 75 08 23",
        "E4 F5 09 FB FA 85 09 82 85 08 83 E4 93 FD AF 0B",
        "AE 0A 12 22 11 05 0B E5 0B 70 02 05 0A 05 09 E5",
        "09 70 02 05 08 0B BB 00 01 0A BA 10 D8 BB 80 D5",
        "53 B1 FC 02 10 00 80 FE FF FF FF FF FF FF FF FF",
        "FF FF FF FF FF FF FF FF FF FF FF FF FF FF FF FF", // 22D0
        "FF FF FF FF FF FF FF FF FF FF FF FF FF FF FF FF",
};

constexpr const char *table_2_845[] = {
        "78 7F E4 F5 D0 F6 D8 FD 75 81 0D 02 10 2D 43 B1", // 3300
        "40 8E 83 8F 82 85 83 B4 85 82 B3 75 B2 0B AF B6",
        "EF 20 E2 FA 53 B1 BF E4 F5 B5 7F 00 22 7D 00 7C",
        "22 AF 05 AE 04 12 10 0E 74 80 2D FD E4 3C FC C3",
        "94 34 40 ED E4 FF FE 12 10 0E 02 21 80 80 FE FF",
        "FF FF FF FF FF FF FF FF FF FF FF FF FF FF FF FF",
};

constexpr const char *table_2_other[] = {
        "78 7F E4 F5 D0 F6 D8 FD 75 81 0D 02 10 2F 80 FE", // 3300
        "43 B1 40 8E 83 8F 82 85 83 B4 85 82 B3 75 B2 0B",
        "AF B6 EF 20 E2 FA 53 B1 BF E4 F5 B5 7F 00 22 7D",
        "00 7C 22 AF 05 AE 04 12 10 10 74 80 2D FD E4 3C",
        "FC C3 94 34 40 ED E4 FF FE 12 10 10 02 21 80 80",
        "FE FF FF FF FF FF FF FF FF FF FF FF FF FF FF FF",
};

// These checks keep the two variants the same length, which one shared row_count depends on.
static_assert(std::size(table_1_845) == std::size(table_1_other));
static_assert(std::size(table_2_845) == std::size(table_2_other));
// Table 1 ends where the 16 bytes of FF before the model's file begin.
static_assert(code_table_1_address + 16 * qint32(std::size(table_1_845)) == model_file_address - 16);
// Table 2 must end within the image so that its rows never replace bytes past the end.
static_assert(code_table_2_address + 16 * qint32(std::size(table_2_845)) <= debug_monitor_image_size);

constexpr CodeTable code_table_1{table_1_845, table_1_other, int(std::size(table_1_845))};
constexpr CodeTable code_table_2{table_2_845, table_2_other, int(std::size(table_2_845))};

// Copies at most count bytes of source into image from address on.
void place(QByteArray &image, qint32 address, const QByteArray &source, qint32 count)
{
    // A source shorter than count is placed as it is, and the bytes after it keep their earlier
    // value.
    const QByteArray used = source.left(count);
    // The replaced span and the new data have the same length, so the image's size does not
    // change.
    image.replace(address, used.size(), used);
}

void place_rows(QByteArray &image, qint32 address, const CodeTable &table, bool for_845)
{
    const char *const *rows = for_845 ? table.rows_845 : table.rows_other;
    // Row r goes to address + 16 * r, so the rows are laid out back to back.
    for (int row = 0; row < table.row_count; ++row)
        place(image, address + 16 * row, QByteArray::fromHex(rows[row]), 16);
}

} // namespace

QByteArray compose_debug_monitor_image(const QByteArray &monitor_file,
                                       const QByteArray &model_file, const QString &ROM_file)
{
    QByteArray image(debug_monitor_image_size, '\xFF');
    place(image, monitor_address, monitor_file, monitor_file_bytes);
    place(image, model_file_address, model_file, model_file_bytes);
    // An exact match is needed. The caller passes the trimmed ROM_file, so surrounding blanks do
    // not prevent a match.
    const bool for_845 = ROM_file == QLatin1String(model_file_845);
    place_rows(image, code_table_1_address, code_table_1, for_845);
    place_rows(image, code_table_2_address, code_table_2, for_845);
    // These bytes are placed last, so they replace whatever the files or tables put at addresses 0
    // to 2.
    place(image, 0, QByteArray("\x02\x22\x00", 3), 3);
    return image;
}
