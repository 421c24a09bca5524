#pragma once
#include <QtGlobal>

// Every time the tool waits on the offline board, in one record. The run keeps one and passes
// it down; tests shorten it instead of sleeping through the board's real time-outs.
struct BoardTiming {
    int sync_cycle_ms = 3;           // one sync cycle: an AA byte, then the wait for an answer
    qint64 sync_limit_ms = 300000;   // the whole sync phase, by the clock: time to power the board
    int link_reply_ms = 20;          // each link exchange 80/F3 after the sync
    int version_reply_ms = 3000;     // the first version query 0C
    int query_reply_ms = 300;        // the capacity query 0E and the second version query 0C
    int erase_reply_ms = 4000;       // the erase 84
    int data_reply_ms = 600;         // each data frame, and the end of the first pass 86
    int pass_link_reply_ms = 50;     // each exchange 80/F1 before the second pass
};
