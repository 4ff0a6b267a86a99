// The 5-of-13 and 2-of-13 character tables of the Intelligent Mail barcode.
//
// Each table lists the 13-bit values with exactly n bits set: pairs of
// mutually bit-reversed values from the front, each value before its partner,
// and the values that read the same both ways from the back. Both live in one
// array, the 2-of-13 table right after the 5-of-13 one, so that the encoder
// looks a codeword up with a single index. Each is built on its first
// request and read-only afterwards.

#include "character_tables.h"

#include <bit>
#include <cstdint>

using quen::onecode::kCodewordValues;
using quen::onecode::kFiveOfThirteenCount;
using quen::onecode::kTwoOfThirteenCount;

namespace {

constexpr unsigned kCharacterBits = 13;
constexpr unsigned kCharacterValues = 1u << kCharacterBits;

std::array<std::uint16_t, kCodewordValues> g_characters{};

// One table: its place in g_characters and whether it is filled in yet.
struct CharacterTable {
    std::size_t first;
    std::size_t count;
    int setBits;
    bool built = false;
};

CharacterTable g_fiveOfThirteen{0, kFiveOfThirteenCount, 5};
CharacterTable g_twoOfThirteen{kFiveOfThirteenCount, kTwoOfThirteenCount, 2};

unsigned reversed13(unsigned v)
{
    unsigned r = 0;
    for (unsigned bit = 0; bit < kCharacterBits; ++bit)
        if ((v >> bit) & 1u)
            r |= 1u << (kCharacterBits - 1 - bit);
    return r;
}

void build(std::span<std::uint16_t> entries, int setBits)
{
    std::size_t low = 0;
    std::size_t high = entries.size() - 1;
    for (unsigned v = 0; v < kCharacterValues; ++v) {
        if (std::popcount(v) != setBits)
            continue;
        const unsigned r = reversed13(v);
        if (r < v)
            continue;  // stored with its partner
        if (r == v) {
            entries[high--] = static_cast<std::uint16_t>(v);
        } else {
            entries[low++] = static_cast<std::uint16_t>(v);
            entries[low++] = static_cast<std::uint16_t>(r);
        }
    }
}

std::span<const std::uint16_t> ready(CharacterTable& table)
{
    const std::span<std::uint16_t> entries = std::span(g_characters).subspan(table.first, table.count);
    if (!table.built) {
        build(entries, table.setBits);
        table.built = true;
    }
    return entries;
}

}  // namespace

std::span<const std::uint16_t, kCodewordValues> quen::onecode::codeword_characters()
{
    ready(g_fiveOfThirteen);
    ready(g_twoOfThirteen);
    return g_characters;
}

std::span<const std::uint16_t> GetOneCodeCharacterTable(int n)
{
    if (n == 5)
        return ready(g_fiveOfThirteen);
    if (n == 2)
        return ready(g_twoOfThirteen);
    return {};
}
