/*
 * Works out from the board's version number and the extended flag which image ranges each pass
 * sends and the highest program address they carry. It then refuses programs that go past that
 * address, and for a copying pass builds the image with the program's upper bytes placed over the
 * lower window.
 */
#include "offline/pass_plan.h"
#include "offline/board_image_layout.h"
#include "platform/hex_text.h"

namespace {

using namespace board_image_layout;

// Version 1.7 on sends the first pass up to F7FF.
constexpr int long_first_pass_version = 17;
// Version 1.5 needs no second pass either.
constexpr int single_pass_version = 15;
constexpr qint32 copied_program_last = 0xF7FF;
// Counts the program bytes from upper_window_program through F7FF inclusive.
constexpr qint32 copied_size = copied_program_last - upper_window_program + 1;

} // namespace

int board_version_number(const QString &board_version)
{
    int number = 0;
    for (const QChar c : board_version) {
        // The 99999 cap stops overflow: "1000000" reads six digits to 100000, then stops.
        if (c < QLatin1Char('0') || c > QLatin1Char('9') || number > 99999)
            break;
        number = number * 10 + (c.unicode() - '0');
    }
    return number;
}

BoardPassPlan board_pass_plan(const QString &board_version, bool extended)
{
    const int v = board_version_number(board_version);
    BoardPassPlan plan;
    // For example, "16" ends the first pass at F3FF, and "17" ends it at F7FF.
    plan.first_pass = {lower_window, v >= long_first_pass_version ? 0xF7FF : 0xF3FF, false};
    // This is the limit when only the first pass runs, e.g. at version "15".
    plan.highest_program_address = lower_window_size - 1;
    // The extended flag overrides the version: the second pass re-sends the lower window with the
    // copied program, whatever the version.
    if (extended) {
        plan.second_pass = true;
        plan.second = {lower_window, lower_window + copied_size - 1, true};
        plan.highest_program_address = copied_program_last;
    } else if (v < long_first_pass_version && v != single_pass_version) {
        plan.second_pass = true;
        plan.second = {upper_window, upper_window + upper_window_size - 1, false};
        plan.highest_program_address = upper_window_program + upper_window_size - 1;
    }
    return plan;
}

QStringList pass_plan_refusal(const BoardPassPlan &plan, qint32 last_program_address)
{
    // A program ending exactly at the highest address is accepted.
    if (last_program_address <= plan.highest_program_address)
        return {};
    const QString highest = QLatin1Char('0') + hex_text(plan.highest_program_address, 4)
            + QLatin1Char('H');
    const QString reached = QLatin1Char('0') + hex_text(last_program_address, 4) + QLatin1Char('H');
    return {QStringLiteral("The program reaches ") + reached
                    + QStringLiteral(", beyond the highest address this offline board takes: ")
                    + highest + QLatin1Char('.'),
            QStringLiteral("程序到达 ") + reached + QStringLiteral(", 超出此脱机下载板可下载的最高地址 ")
                    + highest + QStringLiteral("。")};
}

QByteArray pass_image(const BoardPass &pass, const QByteArray &image, const QByteArray &program)
{
    if (!pass.program_copy)
        return image;
    QByteArray sent = image;
    // At most copied_size bytes are copied, stopping at the program's end; beyond that, the image
    // keeps its own bytes.
    for (qint32 i = 0; i < copied_size && upper_window_program + i < program.size(); ++i)
        sent[lower_window + i] = program[upper_window_program + i];
    return sent;
}
