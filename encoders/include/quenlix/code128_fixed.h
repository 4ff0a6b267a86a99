// Code 128 in one fixed code set, for the dedicated Code 128 font.
//
// Each encoder returns a pointer to its own result area, one per thread, valid
// until the same thread calls it again: the start code, the data characters,
// the check code and the stop code 145, with no trailing space. The result
// area holds the full encoding of any input the encoders work on.
#pragma once

#include <cstddef>

namespace quen::code128 {

// Code128b works on at most the first kFixedSetMaxInput characters of its
// input. Code128a and Code128c first drop the leading spaces and then work on
// at most the next kTrimmedMaxInput characters (as ltrim keeps them).
inline constexpr std::size_t kFixedSetMaxInput = 512;
inline constexpr std::size_t kTrimmedMaxInput = 256;

// The value the fixed-set encoders count in the check sum for an input
// character passed through as it is: c - 32 below 128 (control codes give
// -32 to -1, code 127 gives 95 as DEL does in set B), c - 100 above 128,
// except for the characters that stand for the function and switch codes.
inline constexpr int fixed_set_value(int code)
{
    switch (code) {
    case 128: return 96;
    case 129: return 97;
    case 130: return 99;
    case 131: return 101;
    case 174: return 98;
    case 204: return 95;
    case 230: return 102;
    case 233: return 100;
    default: return code < 128 ? code - 32 : code - 100;
    }
}

}  // namespace quen::code128

// Start A and the input without leading and trailing spaces, passed through
// as font characters (a space becomes 133).
char* Code128a(const char* input);

// Start B and the input as it is, spaces included (each becomes 133).
char* Code128b(const char* input);

// Start C and the digits of the input in pairs; an odd digit count gets a 0
// at the end.
char* Code128c(const char* input);
