// Reads the rate through termios2, which also carries rates that have no B constant (the
// tool sets those). Kept apart because the kernel's termios2 header clashes with <termios.h>.
#include "emulators/pty_line.h"

#include <asm/termbits.h>
#include <sys/ioctl.h>

int terminal_baud(int fd)
{
    termios2 settings{};
    if (ioctl(fd, TCGETS2, &settings) != 0)
        return 0;
    return static_cast<int>(settings.c_ospeed);
}
