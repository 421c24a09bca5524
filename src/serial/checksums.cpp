/*
 * Computes the boot loader's 8-bit byte sum and CRC-16/MODBUS in two ways. CrcTable fills a
 * 256-entry table at compile time by running crc_shift_byte on each index. CRC16_table folds one
 * byte per step through that table, while CRC16_bit repeats the eight shifts for every byte. Both
 * CRC paths start from FFFF, raise a negative start to 0 and stop at the buffer's end.
 */
#include "serial/checksums.h"

namespace {

constexpr quint16 crc_polynomial = 0xA001; // 8005 processed bit-reversed

// Eight reflected steps of the register.
constexpr quint16 crc_shift_byte(quint16 crc)
{
    for (int bit = 0; bit < 8; ++bit)
        crc = (crc & 1) ? quint16((crc >> 1) ^ crc_polynomial) : quint16(crc >> 1);
    return crc;
}

struct CrcTable {
    quint16 entry[256] = {};
    constexpr CrcTable()
    {
        for (int i = 0; i < 256; ++i)
            entry[i] = crc_shift_byte(quint16(i));
    }
};

constexpr CrcTable crc_table;

const quint8 *data_of(const QByteArray &bytes)
{
    return reinterpret_cast<const quint8 *>(bytes.constData());
}

} // namespace

quint8 byte_sum8(const quint8 *bytes, qsizetype size, qsizetype from, qsizetype to)
{
    quint8 sum = 0;
    // A negative from starts at 0 and a to beyond size stops at size; from >= to adds nothing and
    // gives 0.
    for (qsizetype i = qMax<qsizetype>(from, 0); i < to && i < size; ++i)
        sum = quint8(sum + bytes[i]);
    return sum;
}

quint8 byte_sum8(const QByteArray &bytes, qsizetype from, qsizetype to)
{
    return byte_sum8(data_of(bytes), bytes.size(), from, to);
}

quint8 GetCRCLo(int Ind)
{
    return (Ind >= 0 && Ind < 256) ? quint8(crc_table.entry[Ind] & 0xFF) : 0;
}

quint8 GetCRCHi(int Ind)
{
    return (Ind >= 0 && Ind < 256) ? quint8(crc_table.entry[Ind] >> 8) : 0;
}

std::array<quint8, 2> CRC16_table(const quint8 *buffer, qsizetype size, qsizetype start,
                                  qsizetype count)
{
    quint8 lo = 0xFF;
    quint8 hi = 0xFF;
    for (qsizetype i = qMax<qsizetype>(start, 0); i < start + count && i < size; ++i) {
        // The incoming byte XOR the running low byte selects the entry; its low half XOR the old
        // high byte becomes the new low byte, and its high half becomes the new high byte.
        const int idx = buffer[i] ^ lo;
        lo = GetCRCLo(idx) ^ hi;
        hi = GetCRCHi(idx);
    }
    return {lo, hi};
}

std::array<quint8, 2> CRC16_table(const QByteArray &buffer, qsizetype start, qsizetype count)
{
    return CRC16_table(data_of(buffer), buffer.size(), start, count);
}

std::array<quint8, 2> CRC16_bit(const QByteArray &buffer, qsizetype start_add,
                                qsizetype byte_number)
{
    quint16 crc = 0xFFFF;
    for (qsizetype i = qMax<qsizetype>(start_add, 0);
         i < start_add + byte_number && i < buffer.size(); ++i) {
        crc = crc_shift_byte(quint16(crc ^ quint8(buffer[i])));
    }
    // The register is the same as the table path's, but the high byte comes first here, the
    // reverse of CRC16_table's order.
    return {quint8(crc >> 8), quint8(crc & 0xFF)};
}
