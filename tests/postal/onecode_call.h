// Calls the OneCode encoder the way the Quen_Uni_OneCode handler does: with a
// zero-filled result buffer of 2048 bytes and 0 as the reserved argument.
#pragma once

#include <array>
#include <string>
#include <string_view>

#include "quenlix/onecode.h"

namespace quen::test {

struct OneCodeCall {
    long status;
    std::string text;
};

inline OneCodeCall one_code(const char* input)
{
    std::array<char, 2048> result{};
    const long status = Quenlix_Universal_OneCode(input, result.data(), 0);
    return {status, std::string(result.data())};
}

inline OneCodeCall one_code(const std::string& input) { return one_code(input.c_str()); }

// USPS writes the bars F (full), A (ascender), D (descender), T (tracker);
// the Universal font writes them p, q, r, s.
inline std::string universal_bars(std::string_view usps)
{
    std::string out;
    for (const char c : usps) {
        switch (c) {
        case 'F': out += 'p'; break;
        case 'A': out += 'q'; break;
        case 'D': out += 'r'; break;
        case 'T': out += 's'; break;
        default: out += '?'; break;
        }
    }
    return out;
}

}  // namespace quen::test
