#pragma once
#include "emulators/boot_loader_emulator.h"

#include <map>

// The boot loader's commands, as the emulator answers them from power-on:
// - 50 the information reply: version at index 11, revision letter at 12, the option bytes
//   from 13 laid out by the profile's family;
// - 84 erase: the whole flash to FF;
// - 00 and 30 data frames: the data stored at its address, acknowledged with 80 and the
//   8-bit sum of the data;
// - 80 and 82 answered with their own code, 52 counted and not answered;
// - 86 the external-watchdog pin, remembered and answered;
// - 8F the rate test, answered at the rate it offers (the chip's clock over the timer count
//   and divisor the frame carries); 8E the same, and the chip stays at that rate: every later
//   answer goes at it. A rate of the profile's refused_rates gets no answer.
// - 8D the option write: the option bytes of its body kept as the family lays them out (and
//   reported by the information reply and the next status frame), answered with 80.
std::map<quint8, BootLoaderEmulator::CommandHandler> boot_loader_commands();

// An option write (8D) that is acknowledged with 80 but leaves the chip's option bytes as they
// were for the first `ignored` frames (every frame when ignored is -1), so that the read-back
// differs; later frames are kept as usual.
BootLoaderEmulator::CommandHandler option_write_ignoring(int ignored = -1);

// The rate a rate test or set frame offers a chip of this profile; 0 when it names none.
double offered_rate(const BootLoaderProfile &profile, quint8 newBaud_H, quint8 newBaud_L);
