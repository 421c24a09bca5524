#pragma once
#include <QByteArray>
#include <QtGlobal>

#include <array>

// The checksums of the tool's protocols: the 8-bit sum of the boot loader's frames and
// CRC-16/MODBUS (initial FFFF, reflected polynomial A001, no final XOR) of the offline
// board's frames.

// Sum of bytes [from, to) modulo 256; positions outside bytes are not counted.
quint8 byte_sum8(const QByteArray &bytes, qsizetype from, qsizetype to);
quint8 byte_sum8(const quint8 *bytes, qsizetype size, qsizetype from, qsizetype to);

// Low and high byte of entry Ind (0..255) of the CRC-16/MODBUS lookup table; entry 1 is
// C0C1. Any other index gives 0.
quint8 GetCRCLo(int Ind);
quint8 GetCRCHi(int Ind);

// CRC-16/MODBUS of buffer[start .. start + count - 1] through the lookup table, as
// {low byte, high byte}: the order in which it travels. An empty range gives FF FF; positions
// outside the buffer are not counted.
std::array<quint8, 2> CRC16_table(const quint8 *buffer, qsizetype size, qsizetype start,
                                  qsizetype count);
std::array<quint8, 2> CRC16_table(const QByteArray &buffer, qsizetype start, qsizetype count);

// The same register computed bit by bit over buffer[start_add .. start_add + byte_number - 1],
// returned {high byte, low byte}.
std::array<quint8, 2> CRC16_bit(const QByteArray &buffer, qsizetype start_add,
                                qsizetype byte_number);
