/*
 * Gives the emulated boot loader's answer to each command byte as a handler that reads the request
 * body, changes the ChipState in the CommandContext and queues its replies there; the emulator
 * sends those replies after the handler returns. boot_loader_commands builds the map the emulator
 * starts with, option_write_ignoring makes a replacement 8D handler, and offered_rate turns the
 * two rate bytes of 8F and 8E into a baud rate. A handler that finds its body too short or
 * inconsistent returns without a reply, so the tool hears nothing.
 */
#include "emulators/boot_loader_commands.h"

#include <algorithm>
#include <utility>
#include <vector>

namespace {

quint8 at(const QByteArray &bytes, int i)
{
    // The cast keeps bytes 80 to FF from turning negative when they are combined into numbers.
    return static_cast<quint8>(bytes[i]);
}

// Where the information reply carries the option bytes from index 13 on, by family.
std::vector<int> info_option_elements(int family)
{
    // These element orders match option_frame_elements, so the bytes that 8D writes come back from
    // 50 in the same order; an unknown family reports element 0 only.
    switch (family) {
    case 2: return {1};
    case 3: case 4: case 5: return {2, 3, 8, 10, 11};
    case 6: return {0, 3, 4, 8, 10, 11};
    default: return {0};
    }
}

void information(const RequestFrame &, CommandContext &context)
{
    // Payload index 0 is reply index 4. With family 6's six elements the option bytes fill indexes
    // 13 to 18, the payload's last byte, and any index not written stays FF.
    QByteArray payload(15, '\xFF'); // indexes 4 to 18
    payload[11 - 4] = static_cast<char>(context.profile.firmware_version);
    payload[12 - 4] = context.profile.revision;
    const std::vector<int> elements = info_option_elements(context.profile.family);
    for (size_t i = 0; i < elements.size(); ++i)
        payload[int(13 - 4 + i)] = static_cast<char>(context.chip.option_bytes[elements[i]]);
    context.reply(0x50, payload);
}

// Where the option frame (8D) carries the option bytes in its body: (body index, element),
// by family. Family 2's reload bytes (indexes 1 and 2) and the clock field of families 3, 4
// and 6 behind the bytes are not kept.
std::vector<std::pair<int, int>> option_frame_elements(int family)
{
    switch (family) {
    case 2: return {{0, 1}, {3, 8}};
    case 3: case 4: case 5: return {{0, 2}, {1, 3}, {2, 8}, {3, 10}, {4, 11}};
    case 6: return {{0, 0}, {1, 3}, {2, 4}, {3, 8}, {4, 10}, {5, 11}};
    default: return {{0, 0}};
    }
}

void option_write(const RequestFrame &request, CommandContext &context)
{
    const std::vector<std::pair<int, int>> elements =
            option_frame_elements(context.profile.family);
    // Every layout lists its body indexes in rising order, so checking the last one covers them
    // all. For example, family 2 needs at least 4 body bytes; a shorter frame is dropped
    // unanswered and no byte changes.
    if (request.body.size() <= elements.back().first)
        return;
    for (const auto &[index, element] : elements)
        context.chip.option_bytes[element] = at(request.body, index);
    context.reply(0x80);
}

void erase_flash(const RequestFrame &, CommandContext &context)
{
    context.chip.flash.fill('\xFF');
    context.reply(0x84);
}

void data(const RequestFrame &request, CommandContext &context)
{
    const QByteArray &body = request.body; // address (4), N (2), the data
    if (body.size() < 6)
        return;
    // The address is big-endian: body 00 00 01 00 00 02 AA BB writes AA at 0x100 and BB at 0x101,
    // then answers 80 with sum8 over AA and BB.
    const quint32 address = (quint32(at(body, 0)) << 24) | (quint32(at(body, 1)) << 16)
            | (quint32(at(body, 2)) << 8) | at(body, 3);
    const int count = at(body, 4) * 256 + at(body, 5);
    // N must match the bytes that follow exactly; a frame that is too short or too long is dropped
    // without an answer.
    if (body.size() != 6 + count)
        return;
    // Bytes past flash_size are skipped, but the frame is still acknowledged with a sum over all
    // of its data.
    for (int i = 0; i < count; ++i)
        if (address + i < quint32(context.chip.flash.size()))
            context.chip.flash[int(address + i)] = body[6 + i];
    context.reply(0x80, QByteArray(1, static_cast<char>(sum8(body, 6, body.size()))));
}

void own_code(const RequestFrame &request, CommandContext &context)
{
    context.reply(request.cmd);
}

void finish(const RequestFrame &, CommandContext &context)
{
    ++context.chip.finishes;
}

void watchdog_pin(const RequestFrame &request, CommandContext &context)
{
    if (request.body.isEmpty())
        return;
    context.chip.WDT_pin = at(request.body, 0);
    context.reply(0x86);
}

bool refused(const BootLoaderProfile &profile, double rate)
{
    // A rate of 0 or less, or one that rates_match pairs with a refused rate, gets no answer at
    // all.
    return rate <= 0
            || std::any_of(profile.refused_rates.begin(), profile.refused_rates.end(),
                           [rate](int refused_rate) { return rates_match(rate, refused_rate); });
}

void rate_test(const RequestFrame &request, CommandContext &context)
{
    if (request.body.size() < 2)
        return;
    const double rate = offered_rate(context.profile, at(request.body, 0), at(request.body, 1));
    if (refused(context.profile, rate))
        return;
    // 8F answers at the offered rate but leaves chip.baud unchanged, so later replies still go at
    // the old rate.
    context.reply_baud = int(rate);
    context.reply(request.cmd);
}

void rate_set(const RequestFrame &request, CommandContext &context)
{
    if (request.body.size() < 2)
        return;
    const double rate = offered_rate(context.profile, at(request.body, 0), at(request.body, 1));
    if (refused(context.profile, rate))
        return;
    // chip.baud seeds the reply_baud of every later CommandContext, so all later replies go at
    // this rate until power_cycle sets it back to 0.
    context.chip.baud = int(rate);
    context.reply_baud = int(rate);
    context.reply(request.cmd);
}

} // namespace

BootLoaderEmulator::CommandHandler option_write_ignoring(int ignored)
{
    // seen lives in the mutable lambda and counts frames. With ignored 2, frames 1 and 2 only get
    // 80 and frame 3 onward go to option_write; with -1 the first test fails every time, so
    // nothing is ever written.
    int seen = 0;
    return [ignored, seen](const RequestFrame &request, CommandContext &context) mutable {
        if (ignored >= 0 && seen++ >= ignored)
            option_write(request, context);
        else
            context.reply(0x80);
    };
}

double offered_rate(const BootLoaderProfile &profile, quint8 newBaud_H, quint8 newBaud_L)
{
    // Default layout: a 16-bit reload value that counts up to 65536. For example, FF DC gives
    // count 36, which is clock / 32 / 36, or 9600 for 11059200 Hz.
    int divisor = 32;
    int count = 65536 - (newBaud_H * 256 + newBaud_L);
    if (profile.family == 3 || profile.family == 4 || profile.family == 6) {
        // The high byte is the timer mode: bit 7 halves the divisor, bit 6 divides it by 12.
        divisor = ((newBaud_H & 0x80) ? 16 : 32) * ((newBaud_H & 0x40) ? 1 : 12);
        count = 256 - newBaud_L;
    }
    return count > 0 ? chip_clock_hz(profile) / divisor / count : 0;
}

std::map<quint8, BootLoaderEmulator::CommandHandler> boot_loader_commands()
{
    std::map<quint8, BootLoaderEmulator::CommandHandler> commands;
    // A test may replace any entry through set_command_handler; a command byte not in the map is
    // logged but never answered.
    commands[0x50] = information;
    commands[0x84] = erase_flash;
    commands[0x00] = data;
    commands[0x30] = data;
    commands[0x80] = own_code;
    commands[0x82] = own_code;
    commands[0x52] = finish;
    commands[0x86] = watchdog_pin;
    commands[0x8F] = rate_test;
    commands[0x8E] = rate_set;
    commands[0x8D] = option_write;
    return commands;
}
