// What every Universal encoder shares: the input limit, the status of the
// prologue and the hand-over of the finished glyphs to the caller's buffer.
#pragma once

#include <algorithm>
#include <cstring>
#include <optional>
#include <string_view>

#include "quenlix/text_builder.h"
#include "quenlix/universal.h"

namespace quen::universal {

// The input cut to its first kMaxInput characters, or the status that ends
// the call (null or empty input).
struct Input {
    std::string_view text;
    long status;
};

inline Input take_input(const char* input)
{
    if (input == nullptr)
        return {{}, kNullInput};
    const std::string_view text{input, strnlen(input, kMaxInput)};
    return {text, text.empty() ? kEmptyInput : kDone};
}

// Copies the glyphs to the caller's buffer, without a terminator.
template <std::size_t Capacity>
long deliver(const TextBuilder<Capacity>& glyphs, char* result)
{
    static_assert(Capacity < kMaxResult, "the caller's buffer holds kMaxResult bytes");
    const std::string_view text = glyphs.view();
    std::copy(text.begin(), text.end(), result);
    return kDone;
}

// The digit that brings a check sum up to a multiple of 10.
constexpr int mod10_check_digit(long sum)
{
    const long r = sum % 10;
    return r == 0 ? 0 : static_cast<int>(10 - r);
}

}  // namespace quen::universal
