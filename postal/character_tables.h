// The Intelligent Mail character tables as the encoder reads them.
#pragma once

#include <cstdint>
#include <span>

#include "quenlix/onecode.h"

namespace quen::onecode {

inline constexpr std::size_t kCodewordValues = kFiveOfThirteenCount + kTwoOfThirteenCount;

// The character of every codeword from 0 to 1364: the 5-of-13 table followed
// by the 2-of-13 table, both built at compile time.
std::span<const std::uint16_t, kCodewordValues> codeword_characters();

}  // namespace quen::onecode
