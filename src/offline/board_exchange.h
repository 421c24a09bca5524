#pragma once
#include "serial/exchange_result.h"

#include <QByteArray>

// One exchange with the offline board: a frame goes out in one write and the call returns
// what came back. The serial link implements it; the transfer and the tests' scripted board
// use it.
class BoardExchange {
public:
    virtual ~BoardExchange() = default;

    // Sends frame and waits up to reply_ms for the board's reply: a reply that passed its CRC
    // (reply from its 68, so index 3 is the command byte), one that failed it (bad_check, which
    // ends the wait like a time-out), none, a stop (also when the stop came before the call:
    // then nothing is sent, so a stop is never lost between two calls), or a port failure.
    virtual ExchangeResult exchange(const QByteArray &frame, int reply_ms) = 0;
};
