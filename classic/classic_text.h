// What every classic variant starts from: its input, trimmed of spaces.
#pragma once

#include <cstring>
#include <string_view>

#include "quenlix/classic_encoders.h"
#include "quenlix/text_builder.h"

namespace quen::classic {

using ResultArea = quen::TextBuilder<kMaxResult>;

// The input without its leading and trailing spaces (code 32 only), as ltrim
// followed by rtrim give it; a null input is the empty text.
inline std::string_view trimmed(const char* input)
{
    std::string_view text = input == nullptr ? std::string_view() : std::string_view(input, strnlen(input, kMaxInput));
    const auto first = text.find_first_not_of(' ');
    if (first == std::string_view::npos)
        return {};
    text.remove_prefix(first);
    return text.substr(0, text.find_last_not_of(' ') + 1);
}

}  // namespace quen::classic
