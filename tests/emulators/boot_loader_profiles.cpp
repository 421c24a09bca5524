/*
 * Builds the emulated chip for each supported family, pairing a BootLoaderProfile with the model
 * text a user selects for it; any other family throws std::invalid_argument.
 */
#include "emulators/boot_loader_profiles.h"

#include <stdexcept>

namespace {

// Starts from a default profile, so flags are 0, option bytes erased, reply code and refused rates
// left at their defaults, and the clock set to 11.0592 MHz.
BootLoaderProfile chip(int family, char revision, quint8 version, const QByteArray &id,
                       int frame_length)
{
    BootLoaderProfile profile;
    profile.family = family;
    profile.revision = revision;
    profile.firmware_version = version;
    profile.id = id;
    profile.frame_length = frame_length;
    profile.clock_counts = clock_counts_for(11059200);
    return profile;
}

} // namespace

FamilyProfile profile_for(int family, char revision)
{
    FamilyProfile chosen;
    BootLoaderProfile &p = chosen.profile;
    switch (family) {
    case 0:
        // The oldest boot loaders report neither identification nor flags.
        p = chip(0, 'A', 0x21, {}, 25);
        p.option_bytes[0] = 0xF7; // 12-clock (single speed)
        chosen.model = QStringLiteral("QVX32K83JT");
        break;
    case 1:
        // Len 26 ends right after the first identification byte, so a one-byte identification
        // fills it.
        p = chip(1, 'B', 0x24, QByteArray("\x58", 1), 26);
        chosen.model = QStringLiteral("QVX32WN83HT");
        break;
    case 2:
        p = chip(2, 'C', 0x36, QByteArray("\xF1\x08", 2), 28);
        chosen.model = QStringLiteral("QVX32K83JT+");
        break;
    case 3:
        p = chip(3, 'D', 0x36, QByteArray("\xF2\x04", 2), 34);
        chosen.model = QStringLiteral("QVX49K1789");
        break;
    case 4:
        // Only 'E' picks the alias chip; any other letter, 0 included, gives 'F'. The other
        // families ignore revision.
        if (revision == 'E') {
            // Reports the alias code, which the selected model holds as its alternate.
            p = chip(4, 'E', 0x50, QByteArray("\xF3\x04", 2), 34);
            chosen.model = QStringLiteral("QVX49K8171");
        } else {
            p = chip(4, 'F', 0x36, QByteArray("\xE0\x10", 2), 34);
            chosen.model = QStringLiteral("49K/WN81xx Series");
        }
        break;
    case 6:
        p = chip(6, 'G', 0x36, QByteArray("\xF4\x04", 2), 34);
        p.flags = 0x80; // replies behind 46 B9, a 1 KB boot area
        chosen.model = QStringLiteral("QVX46G745");
        break;
    default:
        throw std::invalid_argument("no boot-loader profile for this family");
    }
    return chosen;
}
