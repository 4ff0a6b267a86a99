// The 5-of-13 and 2-of-13 character tables of the Intelligent Mail barcode
// (character_tables.h), each on its own.

#include "character_tables.h"

#include <span>

using quen::onecode::kCodewordCharacters;
using quen::onecode::kFiveOfThirteenCount;
using quen::onecode::kTwoOfThirteenCount;

std::span<const std::uint16_t> GetOneCodeCharacterTable(int n)
{
    const std::span<const std::uint16_t> all = kCodewordCharacters;
    if (n == 5)
        return all.first(kFiveOfThirteenCount);
    if (n == 2)
        return all.subspan(kFiveOfThirteenCount, kTwoOfThirteenCount);
    return {};
}
