/*
 * Parses the board's quantity limit from text and writes it into the image as runs of one-bits.
 */
#include "offline/board_limit.h"
#include "offline/board_image_layout.h"
#include "offline/image_bytes.h"
#include "platform/vb_number.h"

namespace {

constexpr qint32 largest_limit = 1000000;
constexpr qint32 chips_per_high_bit = 2048;

} // namespace

BoardLimit board_download_max(const QString &text)
{
    // Halves go to the even neighbour, so a typed 2.5 becomes 2.
    const qint64 limit = round_half_even(val(text));
    if (limit <= 0)
        return {0, QStringLiteral("脱机下载板下载数量上限应大于 0。")};
    if (limit > largest_limit)
        return {0, QStringLiteral("脱机下载板下载数量上限应小于、等于 1000000。")};
    return {qint32(limit), QString()};
}

void write_board_limit(QByteArray &image, qint32 limit)
{
    // Example: 5000 gives 2 one-bits from 0xED00 and 904 from 0xEE00.
    put_one_bits(image, board_image_layout::limit_high, limit / chips_per_high_bit);
    put_one_bits(image, board_image_layout::limit_low, limit % chips_per_high_bit);
}
