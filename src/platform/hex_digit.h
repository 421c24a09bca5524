#pragma once

// The value of one hexadecimal digit: 0-9, A-F and a-f give 0 to 15, any other character -1.
// Every reader of hex texts (address boxes, "&H" numbers, Intel HEX lines, hex strings typed
// for sending) takes its digits from here.
constexpr int hex_digit_value(char32_t c)
{
    if (c >= U'0' && c <= U'9')
        return int(c - U'0');
    if (c >= U'A' && c <= U'F')
        return int(c - U'A') + 10;
    if (c >= U'a' && c <= U'f')
        return int(c - U'a') + 10;
    return -1;
}
