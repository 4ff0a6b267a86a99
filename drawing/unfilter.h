// The inverse of the host's output filter, derived from its table.
#pragma once

#include <array>
#include <cstdint>

#include "quenlix/output_filter.h"

namespace quen::draw {

inline constexpr std::array<std::uint8_t, 128> kUnfilterTable = [] {
    std::array<std::uint8_t, 128> inverse{};
    for (std::size_t code = 0; code < quen::kFilterTable.size(); ++code)
        inverse[quen::kFilterTable[code] - 0x80] = static_cast<std::uint8_t>(0x80 + code);
    return inverse;
}();

constexpr std::uint8_t unfilter(std::uint8_t hostByte)
{
    return hostByte < 0x80 ? hostByte : kUnfilterTable[hostByte - 0x80];
}

}  // namespace quen::draw
