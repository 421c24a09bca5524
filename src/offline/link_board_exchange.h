/*
 * Forwards each board frame and its reply wait straight to SerialLink::send_board_frame. The link
 * is held by reference and must outlive this object.
 */
#pragma once
#include "offline/board_exchange.h"
#include "serial/serial_link.h"

// The board's exchanges over the serial link.
class LinkBoardExchange : public BoardExchange {
public:
    explicit LinkBoardExchange(SerialLink &link) : link_(link) {}
    ExchangeResult exchange(const QByteArray &frame, int reply_ms) override
    {
        return link_.send_board_frame(frame, reply_ms);
    }

private:
    SerialLink &link_;
};
