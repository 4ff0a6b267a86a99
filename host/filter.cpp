/*
 * Rewrites a zero-terminated text in place through a 256-entry table, built at compile time from
 * kFilterTable.
 */
#include "filter.h"

namespace {

// Every byte's image, so the rewrite needs no test per character.
constexpr auto kFilterAllBytes = [] {
    std::array<char, 256> images{};
    for (int code = 0; code < 256; ++code)
        images[static_cast<std::size_t>(code)] =
            static_cast<char>(code < 0x80 ? code : quen::kFilterTable[static_cast<std::size_t>(code - 0x80)]);
    return images;
}();

}  // namespace

std::size_t quen::filter_measured(char* text)
{
    if (text == nullptr)
        return 0;
    char* p = text;
    // The cast keeps the index within 0 to 255; where char is signed, byte 0x80 would otherwise
    // index at -128.
    for (; *p != '\0'; ++p)
        *p = kFilterAllBytes[static_cast<unsigned char>(*p)];
    return static_cast<std::size_t>(p - text);
}

void Filter(char* text) { quen::filter_measured(text); }
