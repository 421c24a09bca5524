#pragma once
#include <QByteArray>

// One exchange with the offline board: a frame goes out in one write and the call returns
// what came back. The serial link implements it; the transfer and the tests' scripted board
// use it.
class BoardExchange {
public:
    enum class Outcome {
        reply,        // a reply frame that passed its CRC
        bad_check,    // a reply that failed its CRC: it ends the wait like a time-out
        time_out,     // nothing usable within the time
        stopped,      // the user stopped the run (also when the stop came before the call)
        port_failure, // the port would not take the frame
    };
    struct Result {
        Outcome outcome = Outcome::time_out;
        QByteArray reply; // with reply: the frame from its 68, so index 3 is the command byte
    };

    virtual ~BoardExchange() = default;

    // Sends frame and waits up to reply_ms for the board's reply. When a stop is already
    // pending it returns stopped without sending, so a stop is never lost between two calls.
    virtual Result exchange(const QByteArray &frame, int reply_ms) = 0;
};
