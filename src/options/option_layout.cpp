/*
 * Gives a family's option-table plane and row count; families 3 and 4 share plane 4.
 */
#include "options/option_layout.h"

OptionLayout option_layout(int family)
{
    switch (family) {
    case 0: return {0, 5};
    case 1: return {1, 0};
    case 2: return {2, 45};
    case 3:
    case 4: return {4, 46};
    case 6: return {5, 53};
    default: return {};
    }
}
