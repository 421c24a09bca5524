#pragma once

// Where a family's option rows stand in the option table: families 3 and 4 share plane 4
// (plane 3 is a copy nobody reads), family 1 has a plane without rows and family 5 (or any
// unknown code) has no layout at all, plane -1.
struct OptionLayout {
    int plane = -1;
    int row_count = 0;
};

OptionLayout option_layout(int family);
