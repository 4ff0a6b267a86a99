// Reads a Universal Code 128 symbol back: glyph triples to width patterns to
// symbol values, the check value verified, and the values interpreted in
// their code sets. Used to test properties of whole symbols.
#pragma once

#include <gtest/gtest.h>

#include <string>
#include <string_view>
#include <vector>

#include "quenlix/code128_patterns.h"

namespace quen::test {

struct ReadSymbol {
    std::vector<int> values;  // start first, check last
    bool valid = false;       // patterns known, check right, stop in place
    std::string data;         // FNC1 as 202, FNC2 as 197
};

inline int value_of_triple(std::string_view glyphs)
{
    std::string widths;
    for (const char g : glyphs) {
        widths += static_cast<char>('1' + (g - 'A') / 4);
        widths += static_cast<char>('1' + (g - 'A') % 4);
    }
    const auto& patterns = quen::code128::kWidthPatterns;
    for (std::size_t v = 0; v < 106; ++v)
        if (patterns[v] == widths)
            return static_cast<int>(v);
    return -1;
}

inline ReadSymbol read_code128(std::string_view glyphs)
{
    ReadSymbol out;
    if (glyphs.size() < 10 || (glyphs.size() - 4) % 3 != 0 || glyphs.substr(glyphs.size() - 4) != "GIAH")
        return out;
    for (std::size_t i = 0; i + 4 < glyphs.size(); i += 3) {
        const int v = value_of_triple(glyphs.substr(i, 3));
        if (v < 0)
            return out;
        out.values.push_back(v);
    }
    long sum = out.values.front();
    for (std::size_t p = 1; p + 1 < out.values.size(); ++p)
        sum += out.values[p] * static_cast<long>(p);
    if (sum % 103 != out.values.back() || out.values.front() < 103)
        return out;
    out.valid = true;
    char set = static_cast<char>('A' + out.values.front() - 103);
    for (std::size_t p = 1; p + 1 < out.values.size(); ++p) {
        const int v = out.values[p];
        if (v == 102) {
            out.data += '\xCA';
        } else if (set == 'C') {
            if (v < 100) {
                out.data += static_cast<char>('0' + v / 10);
                out.data += static_cast<char>('0' + v % 10);
            } else {
                set = v == 100 ? 'B' : 'A';
            }
        } else if (v == 97) {
            out.data += '\xC5';
        } else if (v == 99) {
            set = 'C';
        } else if ((set == 'A' && v == 100) || (set == 'B' && v == 101)) {
            set = v == 100 ? 'B' : 'A';
        } else if (set == 'A') {
            out.data += static_cast<char>(v < 64 ? v + 32 : v - 64);
        } else {
            out.data += static_cast<char>(v + 32);
        }
    }
    return out;
}

}  // namespace quen::test
