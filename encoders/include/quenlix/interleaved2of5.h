// Interleaved 2 of 5 for the dedicated font with one glyph per digit pair.
//
// Both encoders return a pointer to their own result area, one per thread,
// valid until the same thread calls them again: the start code 142, one
// character per digit pair and the stop code 143. Only digits are encoded;
// everything else is dropped.
#pragma once

#include <cstddef>

namespace quen::i2of5 {

// The encoders drop the leading spaces and then work on at most the next
// kMaxInput characters (as ltrim keeps them).
inline constexpr std::size_t kMaxInput = 256;

inline constexpr int kStart = 142;
inline constexpr int kStop = 143;

// Font character of a digit pair with value 0 to 99.
inline constexpr int code_of_pair(int value) { return value <= 93 ? value + 33 : value + 42; }

}  // namespace quen::i2of5

// The digits, with a 0 in front when their count is odd.
char* Interleaved2of5(const char* input);

// The digits and a modulo-10 check digit (weights 3 and 1 from the right),
// with a 0 in front when their count, check digit included, would be odd.
char* Interleaved2of5Mod10(const char* input);
