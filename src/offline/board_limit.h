#pragma once
#include <QByteArray>
#include <QString>

// The quantity limit of the offline board: how many chips it may program before it refuses.

// The limit typed in txt_download_max: its leading number rounded (halves to the even
// neighbour); refused (with the message box's text) unless it is 1 to 1000000.
struct BoardLimit {
    qint32 limit = 0;
    QString refusal; // empty when the limit is taken
};
BoardLimit board_download_max(const QString &text);

// Writes the limit into the image as one-bits: limit / 2048 from 0xED00 and limit % 2048
// from 0xEE00, over fields that are zero.
void write_board_limit(QByteArray &image, qint32 limit);
