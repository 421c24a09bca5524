/*
 * Writes numbers, bit runs and fills into an image one byte at a time through a single
 * bounds-checked helper, so an out-of-range write is dropped.
 */
#include "offline/image_bytes.h"

namespace {

void put_byte(QByteArray &image, qint64 at, quint8 value)
{
    if (at >= 0 && at < image.size())
        image[at] = char(value);
}

} // namespace

void put_number(QByteArray &image, qint32 at, qint64 value, int bytes)
{
    // Only the low `bytes` bytes are kept. For example, 0x12345 in 2 bytes gives 23 45.
    const qint64 stored = value < 0 ? 0 : value;
    for (int i = 0; i < bytes; ++i)
        put_byte(image, qint64(at) + i, quint8(stored >> (8 * (bytes - 1 - i))));
}

void put_one_bits(QByteArray &image, qint32 at, qint32 count)
{
    const qint32 full = count / 8;
    fill_bytes(image, at, full, 0xFF);
    if (const int rest = count % 8; rest > 0)
        put_byte(image, qint64(at) + full, quint8((1 << rest) - 1));
}

void fill_bytes(QByteArray &image, qint32 first, qint32 count, quint8 value)
{
    for (qint64 at = first; at < qint64(first) + count; ++at)
        put_byte(image, at, value);
}

void put_byte_if_fits(QByteArray &image, qint32 at, qint64 value)
{
    if (value >= 0 && value <= 0xFF)
        put_byte(image, at, quint8(value));
}
