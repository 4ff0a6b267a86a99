// The 5-of-13 and 2-of-13 character tables of the Intelligent Mail barcode.
//
// Each table lists the 13-bit values with exactly n bits set: pairs of
// mutually bit-reversed values from the front, each value before its partner,
// and the values that read the same both ways from the back. Built once, on
// the first request, and read-only afterwards.

#include <bit>
#include <cstdint>

#include "quenlix/onecode.h"

namespace {

constexpr unsigned kCharacterBits = 13;
constexpr unsigned kCharacterValues = 1u << kCharacterBits;

template <std::size_t Count>
struct CharacterTable {
    std::array<std::uint16_t, Count> entries{};
    bool built = false;
};

CharacterTable<quen::onecode::kFiveOfThirteenCount> g_fiveOfThirteen;
CharacterTable<quen::onecode::kTwoOfThirteenCount> g_twoOfThirteen;

unsigned reversed13(unsigned v)
{
    unsigned r = 0;
    for (unsigned bit = 0; bit < kCharacterBits; ++bit)
        if ((v >> bit) & 1u)
            r |= 1u << (kCharacterBits - 1 - bit);
    return r;
}

template <std::size_t Count>
void build(CharacterTable<Count>& table, int setBits)
{
    std::size_t low = 0;
    std::size_t high = Count - 1;
    for (unsigned v = 0; v < kCharacterValues; ++v) {
        if (std::popcount(v) != setBits)
            continue;
        const unsigned r = reversed13(v);
        if (r < v)
            continue;  // stored with its partner
        if (r == v) {
            table.entries[high--] = static_cast<std::uint16_t>(v);
        } else {
            table.entries[low++] = static_cast<std::uint16_t>(v);
            table.entries[low++] = static_cast<std::uint16_t>(r);
        }
    }
    table.built = true;
}

template <std::size_t Count>
std::span<const std::uint16_t> ready(CharacterTable<Count>& table, int setBits)
{
    if (!table.built)
        build(table, setBits);
    return table.entries;
}

}  // namespace

std::span<const std::uint16_t> GetOneCodeCharacterTable(int n)
{
    if (n == 5)
        return ready(g_fiveOfThirteen, 5);
    if (n == 2)
        return ready(g_twoOfThirteen, 2);
    return {};
}
