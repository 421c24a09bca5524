#pragma once
#include <QByteArray>
#include <QString>
#include <QStringList>

// Which areas of the image go to the offline board, in one pass or two, by its firmware
// version and its capacity flag ("extended").

// The version text as a number: its decimal digits up to the first other character ("17" is
// 17, "1A" is 1, "0" or no digits 0).
int board_version_number(const QString &board_version);

struct BoardPass {
    qint32 first = 0; // image addresses
    qint32 last = 0;
    // The pass sends program bytes AC00-F7FF, copied to image 0x4000 first.
    bool program_copy = false;
};

struct BoardPassPlan {
    BoardPass first_pass;
    // Ended by command 86 and six exchanges 80/F1 before it.
    bool second_pass = false;
    BoardPass second;
    // The highest program address that the passes carry.
    qint32 highest_program_address = 0;
};

BoardPassPlan board_pass_plan(const QString &board_version, bool extended);

// The message pane's lines when the program (last address P) reaches bytes the plan does not
// send, naming the highest address the board takes; empty when the plan carries it whole.
QStringList pass_plan_refusal(const BoardPassPlan &plan, qint32 last_program_address);

// The image a pass sends: with program_copy, the image with program AC00-F7FF copied over
// 0x4000-0x8BFF; otherwise the image itself.
QByteArray pass_image(const BoardPass &pass, const QByteArray &image, const QByteArray &program);
