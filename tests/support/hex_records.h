#pragma once
#include <QByteArray>
#include <QList>

// Intel HEX texts for fixtures.

// A line ":<bytes>CC" of the bytes as given, with their checksum (or with wrong_sum added to it).
QByteArray hex_line(const QByteArray &bytes, int wrong_sum = 0);

// One record ":LLAAAATT<data>CC".
QByteArray hex_record(int type, int address, const QByteArray &data, int wrong_sum = 0);

// Data records for bytes from address on, 16 to a line.
QList<QByteArray> hex_data(int address, const QByteArray &bytes);

// The lines joined by eol, closed by the end-of-file record.
QByteArray hex_file(const QList<QByteArray> &lines, const QByteArray &eol = "\r\n");
