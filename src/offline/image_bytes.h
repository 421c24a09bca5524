#pragma once
#include <QByteArray>
#include <QtGlobal>

// Numbers written into the offline board's image: big-endian, `bytes` wide; a negative value
// is written as zero bytes. Bytes outside the image are skipped.
void put_number(QByteArray &image, qint32 at, qint64 value, int bytes);

// Writes count one-bits from at: count / 8 bytes of FF, then, when count % 8 is r > 0, one byte
// with its r lowest bits set. The bytes after them are left as they are.
void put_one_bits(QByteArray &image, qint32 at, qint32 count);

// Sets bytes first .. first + count - 1 to value; bytes outside the image are skipped.
void fill_bytes(QByteArray &image, qint32 first, qint32 count, quint8 value);

// Writes value into one byte when it fits (0 to 255); otherwise the byte is left as it was.
void put_byte_if_fits(QByteArray &image, qint32 at, qint64 value);
