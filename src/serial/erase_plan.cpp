/*
 * Chooses what the erase command asks for. get_erase_sector_count picks a fixed count from the
 * revision letter and the exact model text, or sizes the count from the buffer end, capped at 255
 * (whole_flash). get_erase_address_range turns the download plan and option byte 8 into a start
 * and an end address, but only for the revisions that erase_carries_addresses accepts. Model
 * matches are exact and case-sensitive, so any other text falls to 255.
 */
#include "serial/erase_plan.h"

#include <QStringList>

namespace {

constexpr qint16 whole_flash = 255;

bool one_of(const QString &model, const QStringList &names)
{
    return names.contains(model);
}

} // namespace

qint16 get_erase_sector_count(const QString &revision, int version_index, const QString &model,
                              qint32 buffer_end)
{
    if (revision == QLatin1String("A") || revision == QLatin1String("B")) {
        if (one_of(model, {QStringLiteral("QVX32WN845HT"), QStringLiteral("QVX32WN845Q9")}))
            return 124;
        if (model == QLatin1String("QVX32WN83HT"))
            return 64;
        if (model == QLatin1String("QVX32WN81HT"))
            return 32;
        if (model == QLatin1String("QVX32WN89HT"))
            return 16;
        return whole_flash;
    }
    if (revision == QLatin1String("C")) {
        // From version index 28 on, the count is the whole 512-byte sectors up to buffer_end, plus
        // one. For example, buffer_end 1500 gives 1500 / 512 = 2, plus 1 = 3. A negative end gives
        // 1, and a count above 255 is cut to 255.
        if (version_index >= 28) {
            const qint32 sectors = (buffer_end < 0 ? 0 : buffer_end / 512) + 1;
            return qint16(qMin<qint32>(sectors, whole_flash));
        }
        if (one_of(model, {QStringLiteral("QVX32K84JK"), QStringLiteral("QVX32WN84JK"),
                           QStringLiteral("QVX32K89JK"), QStringLiteral("QVX32WN89JK"),
                           QStringLiteral("QVX32K86JK"), QStringLiteral("QVX32WN86JK")}))
            return 30;
        if (one_of(model, {QStringLiteral("QVX32K81JT+"), QStringLiteral("QVX32WN81JT+"),
                           QStringLiteral("QVX32K88JT+"), QStringLiteral("QVX32WN88JT+"),
                           QStringLiteral("QVX32K83JT+"), QStringLiteral("QVX32WN83JT+"),
                           QStringLiteral("QVX32K54JT+"), QStringLiteral("QVX32WN54JT+"),
                           QStringLiteral("QVX32K845JT+"), QStringLiteral("QVX32WN845JT+")}))
            return 126;
        return whole_flash;
    }
    return whole_flash;
}

bool erase_carries_addresses(const QString &revision)
{
    return revision == QLatin1String("D") || revision == QLatin1String("E")
            || revision == QLatin1String("F") || revision == QLatin1String("G");
}

EraseRange get_erase_address_range(const QString &revision, const download_plan &download_range,
                                   qint16 option_byte_8)
{
    if (!erase_carries_addresses(revision))
        return {0x10000, 0x10000};
    const bool clears_data_flash = (option_byte_8 & 0x02) == 0;
    // Start and end both begin at ISP_start, so when neither plan flag is set the range is empty
    // at that address.
    EraseRange range{download_range.ISP_start, download_range.ISP_start};
    if (download_range.erase_free_AP) {
        range.start = download_range.AP_free_start;
        // When option byte 8 has bit 1 set, the data flash is kept and the end stops at ISP_start
        // rather than ISP_end.
        range.end = clears_data_flash ? download_range.ISP_end : download_range.ISP_start;
    } else if (download_range.file_in_ISP) {
        range.start = download_range.ISP_file_end + 1;
        range.end = clears_data_flash ? download_range.ISP_end : range.start;
    }
    // Two clamps follow: a start past ISP_end becomes ISP_end + 1, and the end never lies below
    // the start. For example, with file_in_ISP and ISP_file_end equal to ISP_end, the start is
    // ISP_end + 1 and the end equals it, whatever bit 1 says.
    if (range.start > download_range.ISP_end)
        range.start = download_range.ISP_end + 1;
    if (range.end < range.start)
        range.end = range.start;
    return range;
}
