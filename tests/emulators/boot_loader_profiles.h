#pragma once
#include "emulators/boot_loader_profile.h"

#include <QString>

// A chip of one family as the tool meets it, and the catalogue model a user selects for it.
struct FamilyProfile {
    BootLoaderProfile profile;
    QString model; // the text of txtDevice that matches the chip
};

// A chip of family 0, 1, 2, 3, 4 or 6 at 11.0592 MHz whose status frame is consistent with
// its revision letter: family 0 "A" (no identification, Len 25), 1 "B" (one-byte
// identification, Len 26), 2 "C" (Len 28 with the flags byte), 3 "D", 4 "E" (reports its
// alias code) or "F" (a model of the series row) and 6 "G" (replies behind 46 B9), each with
// every field (Len 34). revision chooses "E" or "F" for family 4 ("F" when 0); the other
// families have one letter each. Option bytes are erased (FF) but for family 0, which runs
// at single speed.
FamilyProfile profile_for(int family, char revision = 0);
