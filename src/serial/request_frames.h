#pragma once
#include <QByteArray>
#include <QtGlobal>

// The frames the tool sends to a chip's boot loader, to the offline board and to an ISP-DEMO
// program, built whole so that each goes out with one write. Numbers inside frames are
// big-endian, except a CRC, which travels low byte first. A command or parameter that does
// not fit in a byte leaves its frame byte at 00.

// Every request frame to a boot loader: 46 B9 6A, Len (two bytes: the bytes from the 6A
// through the closing 16), the body, the 8-bit sum of the bytes from the 6A to the end of the
// body, 16.
QByteArray request_frame(const QByteArray &body);
// The offline board's form: 46 B9 6A, Len, the body, the CRC-16 of the bytes from the 6A to
// the end of the body (low byte first), 16.
QByteArray board_request_frame(const QByteArray &body);

// 46 B9 6A 00 0A Cmd family Param 36 01, 8-bit sum of bytes 2..9, 16.
QByteArray command_frame(int cmd, int family, int param);
// The offline board's form: 46 B9 6A 00 0B Cmd family Param 36 01, CRC-16 of bytes 2..9 low
// byte first, 16.
QByteArray board_command_frame(int cmd, int family, int param);

// FE FE FE FE 46 B9 6A 00 06 Cmd Chk 16 for the five short commands 80, 81, 82, 8A and 95;
// empty for any other command.
QByteArray short_command_frame(int cmd);

// A boot-loader data frame: 46 B9 6A, Len = N + 12, cmd, 32-bit address, N, the N bytes
// source[address ..], 8-bit sum of bytes 2 .. N + 11, 16. data_sum receives the 8-bit sum of
// the data bytes. A source position outside source is not read: its byte stays 00 and is not
// summed.
QByteArray make_data_frame(qint32 address, int count, quint8 cmd, const QByteArray &source,
                           qint32 &data_sum);
// The ISP-DEMO data frame: 5A A5, L = N + 14, cmd, 32-bit address, N, the data, the 16-bit
// plain sum S of bytes 0..10 and the data (S / 256, S mod 256), 16. data_sum receives the
// plain sum of the data bytes.
QByteArray make_data_frame_new(qint32 address, int count, quint8 cmd, const QByteArray &source,
                               qint32 &data_sum);

// 5A A5 00 08 Cmd SH SL 16, S the plain sum of bytes 0..4.
QByteArray DEMO_command_frame(int cmd);

// The information request: 46 B9 6A 00 06 50 C0 16.
QByteArray info_request_frame();

// The erase request: 46 B9 6A 00 0D 84, the sector count, the 24-bit start and end addresses
// (six bytes 33 instead when with_addresses is false), 8-bit sum of bytes 2..12, 16.
QByteArray erase_frame(int sectors, qint32 start, qint32 end, bool with_addresses);
