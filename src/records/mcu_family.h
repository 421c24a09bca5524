#pragma once
#include "records/mcu_info.h"

#include <QString>

// The family code of a model (0 to 6; the catalogue holds no model of family 5) chooses frame
// layouts, the page size, the baud rules and the option layout. Code asks these questions of
// it instead of comparing its number.

// The flash page: 128 bytes for family 0, 512 for the others.
inline qint16 flash_page_size(int family)
{
    return family == 0 ? 128 : 512;
}

// For a chip whose status frame carries no flags byte, families 1 to 6 look the boot-area size
// and the header flag up by firmware version; family 0 does not.
inline bool has_version_tables(int family)
{
    return family != 0;
}

// Family 0 has one option byte, built from the model and the double-speed choice.
inline bool has_single_option_byte(int family)
{
    return family == 0;
}

// Family 1 has no options: no option rows and no option write.
inline bool has_options(int family)
{
    return family != 1;
}

// The information reply of families 2 to 6 carries option bytes; 0 and 1 report none.
inline bool reports_option_bytes(int family)
{
    return family >= 2 && family <= 6;
}

// The program image of families 2 to 6 may reach past the application area into the area
// behind it; that of families 0 and 1 ends with the application area.
inline bool program_reaches_past_AP(int family)
{
    return family >= 2;
}

// Family 2 keeps its data memory right behind the application area: program bytes above that
// area are data, not excess.
inline bool has_data_memory_behind_AP(int family)
{
    return family == 2;
}

// Families 3, 4 and 5 have five chip option bytes (2, 3, 8, 10 and 11); families 3 and 4 also
// share one option layout.
inline bool has_five_option_bytes(int family)
{
    return family >= 3 && family <= 5;
}

// The last address that boot firmware up to 5.0 of families 3 and 4 accepts: 5119 on
// family 3, 12287 on family 4.
inline qint32 early_firmware_end(int family)
{
    return family == 3 ? 5119 : 12287;
}

// The boot firmware of family 2 keeps the PC from writing into its boot area's share of the
// flash (as that of two family-1 models does).
inline bool guards_boot_area(int family)
{
    return family == 2;
}

// Families 3, 4 and 6 run the baud timer in modes: the reload's high byte carries the mode
// flag instead.
inline bool uses_timer_modes(int family)
{
    return family == 3 || family == 4 || family == 6;
}

// Families 3, 4 and 6 have the watchdog prescaler among their options, with the rule that
// the idle-watchdog choices and the prescaler count only when the watchdog runs at power-on.
inline bool has_watchdog_prescaler(int family)
{
    return family == 3 || family == 4 || family == 6;
}

// On families 3, 4 and 6 the ISP/Block1 area of the catalogue is the Data Memory, behind a
// gap after the application area.
inline bool has_data_memory_in_ISP_area(int family)
{
    return family == 3 || family == 4 || family == 6;
}

// On families 4 and 6 a change of Option10 runs the whole enabling pass again; on the others
// Option10 switches the prescaler row and group 11 itself.
inline bool Option10_runs_enabling(int family)
{
    return family == 4 || family == 6;
}

// The option panel of family 6 has the oscillator-gain note where the others have a third
// Option12 button.
inline bool has_gain_note(int family)
{
    return family == 6;
}

// Only family 4 has models with a data-flash area.
inline bool may_have_data_flash(int family)
{
    return family == 4;
}

// A model with a data-flash area in its ISP/Block1 columns: the only models that take a
// separate data file.
inline bool has_data_flash_area(const MCU_info &model)
{
    return may_have_data_flash(model.family) && model.AP_end > 0x3000
        && model.ISP_end - model.ISP_start > 100;
}

// Families 1 to 6 have the pages of the ISP-DEMO download, the offline board and the serial
// assistant.
inline bool has_DEMO_and_offline_pages(int family)
{
    return family >= 1 && family <= 6;
}

// The family whose boot loader reports the revision letter in its status frame, for the
// letters that the type check matches by family: "B" 1, "C" 2, "D" 3, "E" 4, "G" 6; -1 for
// any other letter ("A" is matched by its page size, "F" by its series name).
inline int family_of_revision(const QString &letter)
{
    struct Revision {
        const char *letter;
        int family;
    };
    static const Revision revisions[] = {{"B", 1}, {"C", 2}, {"D", 3}, {"E", 4}, {"G", 6}};
    for (const Revision &revision : revisions)
        if (letter == QLatin1String(revision.letter))
            return revision.family;
    return -1;
}
