// The Intelligent Mail character tables as the encoder reads them.
//
// Each table lists the 13-bit values with exactly n bits set: pairs of
// mutually bit-reversed values from the front, each value before its partner,
// and the values that read the same both ways from the back. Both live in one
// array, the 2-of-13 table right after the 5-of-13 one, so that the encoder
// looks a codeword up with a single index. The array is built at compile
// time, so any number of threads read it at once.
#pragma once

#include <array>
#include <bit>
#include <cstdint>

#include "quenlix/onecode.h"

namespace quen::onecode {

inline constexpr std::size_t kCodewordValues = kFiveOfThirteenCount + kTwoOfThirteenCount;
inline constexpr unsigned kCharacterBits = 13;

namespace character_tables_detail {

inline constexpr unsigned kCharacterValues = 1u << kCharacterBits;

constexpr unsigned reversed13(unsigned v)
{
    unsigned r = 0;
    for (unsigned bit = 0; bit < kCharacterBits; ++bit)
        if ((v >> bit) & 1u)
            r |= 1u << (kCharacterBits - 1 - bit);
    return r;
}

// Fills the count entries of the table of values with setBits bits, from
// first on.
constexpr void build(std::array<std::uint16_t, kCodewordValues>& characters, std::size_t first, std::size_t count,
                     int setBits)
{
    std::size_t low = first;
    std::size_t high = first + count - 1;
    for (unsigned v = 0; v < kCharacterValues; ++v) {
        if (std::popcount(v) != setBits)
            continue;
        const unsigned r = reversed13(v);
        if (r < v)
            continue;  // stored with its partner
        if (r == v) {
            characters[high--] = static_cast<std::uint16_t>(v);
        } else {
            characters[low++] = static_cast<std::uint16_t>(v);
            characters[low++] = static_cast<std::uint16_t>(r);
        }
    }
}

}  // namespace character_tables_detail

// The character of every codeword from 0 to 1364: the 5-of-13 table followed
// by the 2-of-13 table.
inline constexpr auto kCodewordCharacters = [] {
    std::array<std::uint16_t, kCodewordValues> characters{};
    character_tables_detail::build(characters, 0, kFiveOfThirteenCount, 5);
    character_tables_detail::build(characters, kFiveOfThirteenCount, kTwoOfThirteenCount, 2);
    return characters;
}();

}  // namespace quen::onecode
