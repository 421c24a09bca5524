#pragma once
#include <QByteArray>
#include <QString>
#include <QtGlobal>

#include <array>

// The image that turns a chip into a software-emulation chip: the debug monitor
// ("QVX9777.rom") at 2000, the model's monitor file at 2300, two code tables of the tool's
// own around them, a jump to 2200 at address 0 and FF everywhere else.

inline constexpr char monitor_file_name[] = "QVX9777.rom";
// How much of each file is used; a longer file's further bytes are never read, a shorter
// file leaves FF in the places it does not fill.
inline constexpr qint32 monitor_file_bytes = 384;
inline constexpr qint32 model_file_bytes = 4096;

inline constexpr qint32 monitor_address = 0x2000;
inline constexpr qint32 code_table_1_address = 0x2180;
inline constexpr qint32 model_file_address = 0x2300;
inline constexpr qint32 code_table_2_address = 0x3300;
// The image covers 0000 to 33FF.
inline constexpr qint32 debug_monitor_image_size = 0x3400;

// The model file whose code tables differ from every other model's.
inline constexpr char model_file_845[] = "QVX845_9776.ROM";

// The two programming passes, in order: the monitor area first, then the start of the memory,
// so the jump at address 0 is written after everything it leads to. The second pass is given
// as one page; the programming stage extends it as it extends any range at the start of the
// memory.
struct ProgrammingPass {
    qint32 start;
    qint32 end; // inclusive
};
inline constexpr std::array<ProgrammingPass, 2> debug_monitor_passes{{
        {monitor_address, debug_monitor_image_size - 1},
        {0x0000, 0x007F},
}};

// Composes the image (debug_monitor_image_size bytes, address 0 first) from the contents of
// the monitor file and of the model's file. ROM_file is the catalogue's name of the model's
// file: "QVX845_9776.ROM" (compared exactly) chooses its own code tables, any other name the
// other ones.
QByteArray compose_debug_monitor_image(const QByteArray &monitor_file,
                                       const QByteArray &model_file, const QString &ROM_file);
