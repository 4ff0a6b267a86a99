// The characters of native 8-bit host text, as Windows shows it: code page
// 1252.
#pragma once

#include <array>
#include <cstdio>
#include <string>

namespace quen::draw {

// Windows-1252 from 0x80 to 0x9F; the rest of the code page is Latin-1. The
// five bytes it leaves undefined stand for the C1 controls of the same
// number (0x81 is U+0081).
inline constexpr std::array<char16_t, 32> kWindows1252High = {
    0x20AC, 0x0081, 0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021, 0x02C6, 0x2030, 0x0160,
    0x2039, 0x0152, 0x008D, 0x017D, 0x008F, 0x0090, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022,
    0x2013, 0x2014, 0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0x009D, 0x017E, 0x0178,
};

constexpr char32_t windows1252_character(unsigned char byte)
{
    return byte >= 0x80 && byte < 0xA0 ? kWindows1252High[byte - 0x80] : byte;
}

// Whether the code page defines the byte as a character of its own.
constexpr bool windows1252_defines(unsigned char byte)
{
    return !(byte >= 0x80 && byte < 0xA0 && windows1252_character(byte) == byte);
}

// "'A' (0x41)", or "0x1D" for a byte that does not print, for messages.
inline std::string describe_byte(unsigned char byte)
{
    char text[16];
    if (byte >= 0x20 && byte < 0x7F)
        std::snprintf(text, sizeof text, "'%c' (0x%02X)", byte, byte);
    else
        std::snprintf(text, sizeof text, "0x%02X", byte);
    return text;
}

}  // namespace quen::draw
