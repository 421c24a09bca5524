#pragma once
#include <QByteArray>

// How one exchange ended: a frame went out and the link waited for the answer.
enum class ExchangeOutcome {
    reply,        // an answer that passed its checks
    bad_check,    // an answer came but did not pass: a broken frame (sum, CRC), or one that
                  // does not acknowledge what was sent
    time_out,     // nothing usable within the time
    stopped,      // a stop was requested
    port_failure, // the port refused the frame or its settings, or reported an error
};

// What came back from one exchange.
struct ExchangeResult {
    ExchangeOutcome outcome = ExchangeOutcome::time_out;
    // The frame as collected, from its first byte (68, or 5A on the ISP-DEMO road) on: with
    // reply, and with bad_check when the frame itself was whole.
    QByteArray reply;

    bool answered() const { return outcome == ExchangeOutcome::reply; }
    // Byte i of the reply; 0 beyond its end.
    quint8 at(int i) const { return i >= 0 && i < reply.size() ? quint8(reply[i]) : 0; }
};
