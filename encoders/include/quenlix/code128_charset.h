// The dedicated Code 128 font: one character per Code 128 symbol value.
// Value 0 is code 133, values 1 to 94 are value + 32, values 95 to 106 are
// value + 39. The space is never emitted.
#pragma once

#include <array>
#include <cstddef>

#include "quenlix/text_helpers.h"

namespace quen::code128 {

inline constexpr int kCodeC = 138;   // value 99
inline constexpr int kCodeB = 139;   // value 100
inline constexpr int kCodeA = 140;   // value 101
inline constexpr int kFnc1 = 141;    // value 102
inline constexpr int kStartA = 142;  // value 103
inline constexpr int kStartB = 143;  // value 104
inline constexpr int kStartC = 144;  // value 105
inline constexpr int kStop = 145;    // value 106
inline constexpr int kModulus = 103;

inline constexpr int code_of_value(int value)
{
    if (value == 0)
        return 133;
    return value <= 94 ? value + 32 : value + 39;
}

// code_of_value of every symbol value, 0 to the stop's 106, looked up rather
// than computed.
inline constexpr auto kCodeOfValue = [] {
    constexpr int kValues = kStop - 39 + 1;
    std::array<char, kValues> codes{};
    for (int v = 0; v < kValues; ++v)
        codes[static_cast<std::size_t>(v)] = static_cast<char>(code_of_value(v));
    return codes;
}();

// The font character of every digit pair in set C (value 10 x first +
// second), laid out for quen::digit_pair_index.
inline constexpr auto kCodeOfDigitPair = quen::digit_pair_table<char>([](int first, int second) {
    return kCodeOfValue[static_cast<std::size_t>(10 * first + second)];
});

// The value a font character stands for; -1 for codes that are no symbol.
inline constexpr int value_of_code(int code)
{
    if (code == 133)
        return 0;
    if (code > 32 && code < 127)
        return code - 32;
    if (code >= 134 && code <= 145)
        return code - 39;
    return -1;
}

}  // namespace quen::code128
