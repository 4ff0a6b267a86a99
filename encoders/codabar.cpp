// Codabar: the valid data characters between the start A and the stop B.

#include "quenlix/codabar.h"

#include <array>
#include <cstring>
#include <string_view>

using namespace quen::codabar;

namespace {

thread_local std::array<char, kMaxInput + 2 + 1> g_codabarResult{};

constexpr auto kIsData = [] {
    std::array<bool, 256> table{};
    for (const char c : kDataCharacters)
        table[static_cast<unsigned char>(c)] = true;
    return table;
}();

// The input as the trims give it: leading spaces dropped, at most kMaxInput
// characters kept, trailing spaces dropped. Read in place, not copied.
std::string_view trimmed(const char* input)
{
    if (input == nullptr)
        return {};
    while (*input == ' ')
        ++input;
    std::size_t length = strnlen(input, kMaxInput);
    while (length > 0 && input[length - 1] == ' ')
        --length;
    return {input, length};
}

}  // namespace

char* Codabar(const char* input)
{
    char* p = g_codabarResult.data();
    *p++ = kStart;
    for (const char c : trimmed(input)) {
        *p = c;
        p += kIsData[static_cast<unsigned char>(c)] ? 1 : 0;
    }
    *p++ = kStop;
    *p = '\0';
    return g_codabarResult.data();
}
