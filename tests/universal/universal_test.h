// Helpers for the Universal encoder tests: calling an encoder the way the
// handlers do, and reading its glyphs back as bars and spaces.
#pragma once

#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "quenlix/universal.h"

namespace quen::test {

struct Outcome {
    long status;
    std::string text;
};

// Runs an encoder on a zero-filled buffer of exactly kMaxResult bytes (the
// sanitizer catches any write past it) and checks that only the result text
// was written.
inline Outcome run(const std::function<long(char*)>& encoder)
{
    std::vector<char> buffer(quen::universal::kMaxResult, '\0');
    const long status = encoder(buffer.data());
    const std::size_t length = std::find(buffer.begin(), buffer.end(), '\0') - buffer.begin();
    EXPECT_LT(length, buffer.size()) << "the result fills the whole buffer";
    EXPECT_TRUE(std::all_of(buffer.begin() + static_cast<std::ptrdiff_t>(length), buffer.end(),
                            [](char c) { return c == '\0'; }))
        << "bytes written after the result";
    return {status, std::string(buffer.data(), length)};
}

// The text of a successful call.
inline std::string glyphs(const std::function<long(char*)>& encoder)
{
    const Outcome outcome = run(encoder);
    EXPECT_EQ(outcome.status, 0);
    return outcome.text;
}

// Runs an encoder that must refuse: it returns the status and leaves a
// buffer of sentinel bytes untouched.
inline long refusal(const std::function<long(char*)>& encoder)
{
    std::vector<char> buffer(quen::universal::kMaxResult, '\x5A');
    const long status = encoder(buffer.data());
    EXPECT_TRUE(std::all_of(buffer.begin(), buffer.end(), [](char c) { return c == '\x5A'; }))
        << "a refused call wrote into the buffer";
    return status;
}

// One bar or space of a drawing, its width in half modules (so that the
// ratio 2.5 stays whole).
struct Element {
    bool bar;
    int width;
};

// Bars and spaces drawn by width glyphs ("A" to "P") and 2.5 pair glyphs
// ("W" to "Z"), written straight from the font's definition.
inline std::vector<Element> draw(std::string_view glyphs)
{
    std::vector<Element> out;
    for (const char g : glyphs) {
        int bar = 0;
        int space = 0;
        if (g >= 'A' && g <= 'P') {
            bar = 2 * ((g - 'A') / 4 + 1);
            space = 2 * ((g - 'A') % 4 + 1);
        } else if (g >= 'W' && g <= 'Z') {
            bar = (g == 'Y' || g == 'Z') ? 5 : 2;
            space = (g == 'X' || g == 'Z') ? 5 : 2;
        } else {
            ADD_FAILURE() << "not a width or pair glyph: " << g;
        }
        out.push_back({true, bar});
        out.push_back({false, space});
    }
    return out;
}

// Elements as "n" and "w": the narrowest width is narrow, anything wider is
// wide. The space after the last bar (quiet zone) is left out.
inline std::string narrow_wide(const std::vector<Element>& elements)
{
    if (elements.empty())
        return {};
    int narrow = elements[0].width;
    for (const auto& e : elements)
        narrow = std::min(narrow, e.width);
    std::string out;
    for (const auto& e : elements)
        out += e.width > narrow ? 'w' : 'n';
    if (!elements.back().bar)
        out.pop_back();
    return out;
}

// Module widths as digits "1" to "4" (width glyphs only), trailing space
// left out.
inline std::string module_widths(const std::vector<Element>& elements)
{
    std::string out;
    for (const auto& e : elements)
        out += static_cast<char>('0' + e.width / 2);
    if (!elements.empty() && !elements.back().bar)
        out.pop_back();
    return out;
}

}  // namespace quen::test
