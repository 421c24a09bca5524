#pragma once
#include <QByteArray>
#include <QList>

#include <optional>

// The frames that cross the line between the tool and an ISP-DEMO program resident in the
// user's application, as that program sees them: 5A A5, the whole frame's length (big-endian),
// the command, its body, the plain sum S of everything before it as S / 256 and S mod 256,
// and 16.

// A frame of the program: cmd, then payload.
QByteArray demo_answer_frame(quint8 cmd, const QByteArray &payload = {});

// One frame of the tool.
struct DemoFrame {
    quint8 cmd = 0;
    QByteArray body;     // between the command and the sum
    bool sum_ok = false; // the two sum bytes match
    bool end_ok = false; // the last byte is 16
    QByteArray raw;      // the whole frame
};

// Finds the tool's frames in a byte stream that may hold anything between them (the user-code
// bytes above all). What is no frame comes out as loose bytes, in order. A 5A that does not
// lead to a frame is loose, and the search goes on from the byte after it.
class DemoFrameParser {
public:
    struct Output {
        QList<DemoFrame> frames;
        QByteArray loose;
    };
    Output feed(const QByteArray &bytes);

private:
    QByteArray collected_; // a frame's beginning, from its 5A
};
