/*
 * Builds Intel HEX texts for fixtures: hex_record lays out count, big-endian address and type
 * before the data, hex_line appends the checksum and hex-encodes in upper case, and hex_data and
 * hex_file chunk bytes into 16-byte data records closed by the end-of-file record.
 */
#include "support/hex_records.h"

QByteArray hex_line(const QByteArray &bytes, int wrong_sum)
{
    int sum = 0;
    for (char b : bytes)
        sum += quint8(b);
    // The checksum makes all bytes sum to 0 mod 256; for 00 00 00 01 the sum is 1, giving FF. A
    // nonzero wrong_sum shifts it to make a bad line.
    return ':' + (bytes + char((256 - sum % 256 + wrong_sum) % 256)).toHex().toUpper();
}

QByteArray hex_record(int type, int address, const QByteArray &data, int wrong_sum)
{
    QByteArray bytes;
    bytes.append(char(data.size()));
    // Only the low 16 bits of the address are kept.
    bytes.append(char(address >> 8));
    bytes.append(char(address));
    bytes.append(char(type));
    return hex_line(bytes + data, wrong_sum);
}

QList<QByteArray> hex_data(int address, const QByteArray &bytes)
{
    QList<QByteArray> lines;
    for (int i = 0; i < bytes.size(); i += 16)
        lines << hex_record(0, address + i, bytes.mid(i, 16));
    return lines;
}

QByteArray hex_file(const QList<QByteArray> &lines, const QByteArray &eol)
{
    QByteArray text;
    for (const QByteArray &line : lines)
        text += line + eol;
    return text + ":00000001FF" + eol;
}
