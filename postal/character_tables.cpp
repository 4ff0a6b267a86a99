// The 5-of-13 and 2-of-13 character tables of the Intelligent Mail barcode.
//
// Each table lists the 13-bit values with exactly n bits set: pairs of
// mutually bit-reversed values from the front, each value before its partner,
// and the values that read the same both ways from the back. Both live in one
// array, the 2-of-13 table right after the 5-of-13 one, so that the encoder
// looks a codeword up with a single index. The array is built at compile
// time, so any number of threads read it at once.

#include "character_tables.h"

#include <array>
#include <bit>
#include <cstdint>

using quen::onecode::kCodewordValues;
using quen::onecode::kFiveOfThirteenCount;
using quen::onecode::kTwoOfThirteenCount;

namespace {

constexpr unsigned kCharacterBits = 13;
constexpr unsigned kCharacterValues = 1u << kCharacterBits;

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

constexpr auto kCharacters = [] {
    std::array<std::uint16_t, kCodewordValues> characters{};
    build(characters, 0, kFiveOfThirteenCount, 5);
    build(characters, kFiveOfThirteenCount, kTwoOfThirteenCount, 2);
    return characters;
}();

}  // namespace

std::span<const std::uint16_t, kCodewordValues> quen::onecode::codeword_characters() { return kCharacters; }

std::span<const std::uint16_t> GetOneCodeCharacterTable(int n)
{
    const std::span<const std::uint16_t> all = kCharacters;
    if (n == 5)
        return all.first(kFiveOfThirteenCount);
    if (n == 2)
        return all.subspan(kFiveOfThirteenCount, kTwoOfThirteenCount);
    return {};
}
