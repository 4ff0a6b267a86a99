// Fonts: which function's result goes in which font, and what each
// character of a font draws.
#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "filter.h"
#include "quenlix/code128.h"
#include "quenlix/code128_charset.h"
#include "quenlix/code128_patterns.h"
#include "quenlix/drawing/fonts.h"
#include "scanners.h"

using quen::draw::Element;
using quen::draw::Font;
using quen::draw::Height;
using quen::draw::Kind;

namespace quen::draw {

// "bar 2 tall" in failure messages.
void PrintTo(const Element& e, std::ostream* out)
{
    static constexpr const char* kHeights[] = {"full", "tall", "short", "ascender", "descender", "tracker"};
    *out << (e.kind == Kind::Bar ? "bar " : "space ") << int{e.width};
    if (e.kind == Kind::Bar)
        *out << ' ' << kHeights[static_cast<int>(e.height)];
}

}  // namespace quen::draw

namespace {

Element bar(int width, Height height = Height::Full)
{
    return {Kind::Bar, static_cast<std::uint8_t>(width), height};
}

Element space(int width)
{
    return {Kind::Space, static_cast<std::uint8_t>(width), Height::Full};
}

}  // namespace

TEST(FontForFunction, ByName)
{
    struct Case {
        std::string_view function;
        std::optional<Font> font;
        const char* why;
    };
    const Case cases[] = {
        {"Quen_Code128", Font::Code128, "the dedicated font"},
        {"Quen_Code128b", Font::Code128, "fixed sets share the font"},
        {"quen_code128C", Font::Code128, "letter case is ignored, as in formulas"},
        {"Quen_Code128HR", Font::Text, "human-readable line: a text font"},
        {"Quen_Uni_C128HR", Font::Text, "Universal human-readable line: a text font too"},
        {"Quen_Uni_C39", Font::Universal, "Universal Code 39"},
        {"Quen_Uni_OneCode", Font::Universal, "4-state bars"},
        {"Quen_Uni_Postnet", Font::Universal, "postal bars"},
        {"Quen_PluginVersion", Font::Text, "a number, shown as text"},
        {"Quen_EAN13", std::nullopt, "a dedicated font we cannot draw yet"},
        {"Quen-Code128", std::nullopt, "classic names are not ours to draw"},
        {"Quen_Uni_Nothing", std::nullopt, "no such function"},
        {"Quen_Code128 ", std::nullopt, "names are not trimmed"},
        {"", std::nullopt, "empty name"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(quen::draw::font_for_function(c.function), c.font) << c.why;
}

// Undoing the output filter restores every code, and leaves ASCII alone.
TEST(Unfiltered, InvertsTheOutputFilter)
{
    for (int code = 0x80; code <= 0xFF; ++code)
        EXPECT_EQ(quen::draw::unfiltered(quen::kFilterTable[code - 0x80]), code) << code;
    for (int code = 0; code < 0x80; ++code)
        EXPECT_EQ(quen::draw::unfiltered(static_cast<unsigned char>(code)), code);
    EXPECT_EQ(quen::draw::unfiltered(0xEB), 145) << "Stop arrives as 0xEB";
    EXPECT_EQ(quen::draw::unfiltered(0xD6), 133) << "value 0 arrives as 0xD6";
}

TEST(Draw, RefusesWhatNoFontDraws)
{
    struct Case {
        std::string bytes;
        Font font;
        std::string message;
        const char* why;
    };
    const Case cases[] = {
        {"", Font::Code128, "the result is empty: there is nothing to draw", "empty result"},
        {"", Font::Universal, "the result is empty: there is nothing to draw", "empty Universal result"},
        {"ABC", Font::Text, "the result is text for a text font, not a barcode", "a human-readable line"},
        {"   ", Font::Code128, "the result draws no bars in the Code 128 font", "quiet zones only"},
        {"\x8F" "ABC", Font::Code128, "character 0x8F at position 1 is not in the Code 128 font",
         "an unfiltered Start B (0x8F) is not what the host receives"},
        {"AB\x7F", Font::Code128, "character 0x7F at position 3 is not in the Code 128 font", "DEL is no symbol value"},
        {"Incorrct data", Font::Universal, "character 'c' (0x63) at position 3 is not in the Universal font",
         "a message text is not a barcode"},
        {"EBD GIAH", Font::Universal, "character ' ' (0x20) at position 4 is not in the Universal font",
         "the Universal font has no space"},
    };
    for (const Case& c : cases) {
        const auto drawing = quen::draw::draw(c.bytes, c.font);
        ASSERT_FALSE(drawing) << c.why;
        EXPECT_EQ(drawing.error(), c.message) << c.why;
    }
}

// The human-readable line of Quen_Code128HR is text, never bars.
TEST(Draw, HumanReadableLineIsText)
{
    const auto font = quen::draw::font_for_function("Quen_Code128HR");
    ASSERT_EQ(font, Font::Text);
    EXPECT_FALSE(quen::draw::draw(quen::test::host_bytes(Code128HR("\xCA" "0112345678901231")), *font));
}

// "ABC" in the dedicated font, element by element: Start B 211214, A 111323,
// B 131123, C 131321, check 1 222122, Stop 2331112, space: quiet zone.
TEST(Code128Font, DrawsIsoPatterns)
{
    const auto drawing = quen::draw::draw(quen::test::host_bytes(Code128("ABC")), Font::Code128);
    ASSERT_TRUE(drawing) << drawing.error();
    std::string widths;
    for (const Element& e : drawing->elements)
        widths += static_cast<char>('0' + e.width);
    EXPECT_EQ(widths, "211214" "111323" "131123" "131321" "222122" "2331112" ":");  // ':' is 10
    EXPECT_EQ(drawing->unitsPerModule, 1);
    EXPECT_TRUE(drawing->text.empty()) << "the dedicated font prints no text";
}

// Every symbol character is 11 modules of three bars and three spaces, the
// stop 13 modules of four bars, whatever code the host receives for it.
TEST(Code128Font, EveryValueIsElevenModules)
{
    for (int value = 0; value <= quen::code128::kStopValue; ++value) {
        const char code = static_cast<char>(quen::code128::code_of_value(value));
        const auto drawing = quen::draw::draw(quen::test::host_bytes(std::string(1, code)), Font::Code128);
        ASSERT_TRUE(drawing) << "value " << value << ": " << drawing.error();
        const bool stop = value == quen::code128::kStopValue;
        EXPECT_EQ(quen::draw::width_in_units(*drawing), stop ? 13 : 11) << value;
        EXPECT_TRUE(quen::draw::unit_pattern(*drawing).starts_with('1')) << value;
        EXPECT_EQ(drawing->elements.size(), stop ? 7u : 6u) << value;
    }
}

TEST(UniversalFont, CharacterModel)
{
    using enum Height;
    struct Case {
        std::string result;
        int unitsPerModule;
        std::vector<Element> elements;
        const char* why;
    };
    const Case cases[] = {
        {"A", 1, {bar(1), space(1)}, "bar 1, space 1"},
        {"B", 1, {bar(1), space(2)}, "bar 1, space 2"},
        {"E", 1, {bar(2), space(1)}, "bar 2, space 1"},
        {"H", 1, {bar(2), space(4)}, "bar 2, space 4 (the end of the stop)"},
        {"P", 1, {bar(4), space(4)}, "bar 4, space 4"},
        {"WXYZ", 2, {bar(2), space(2), bar(2), space(5), bar(5), space(2), bar(5), space(5)},
         "ratio 2.5 in half modules: narrow 2, wide 5"},
        {"AX", 2, {bar(2), space(2), bar(2), space(5)}, "with a 2.5 wide width every width doubles"},
        {"AW", 1, {bar(1), space(1), bar(1), space(1)}, "narrow 2.5 pairs alone are whole modules"},
        {"jk", 1, {bar(1, Short), space(1), bar(1, Short), space(1), bar(1, Short), space(1), bar(1, Tall), space(1)},
         "postal pairs: short short, short tall"},
        {"lm", 1, {bar(1, Tall), space(1), bar(1, Short), space(1), bar(1, Tall), space(1), bar(1, Tall), space(1)},
         "postal pairs: tall short, tall tall"},
        {"no", 1, {bar(1, Tall), space(1), bar(1, Short), space(1)}, "single postal bars: tall, short"},
        {"pqrs", 1,
         {bar(1, Full), space(1), bar(1, Ascender), space(1), bar(1, Descender), space(1), bar(1, Tracker), space(1)},
         "4-state: full, ascender, descender, tracker"},
    };
    for (const Case& c : cases) {
        const auto drawing = quen::draw::draw(c.result, Font::Universal);
        ASSERT_TRUE(drawing) << c.why << ": " << drawing.error();
        EXPECT_EQ(drawing->unitsPerModule, c.unitsPerModule) << c.why;
        EXPECT_EQ(drawing->elements, c.elements) << c.why;
    }
}

// Every width pair character: code 65 + 4 (b - 1) + (s - 1).
TEST(UniversalFont, WidthPairs)
{
    for (int b = 1; b <= 4; ++b)
        for (int s = 1; s <= 4; ++s) {
            const char c = static_cast<char>(65 + 4 * (b - 1) + (s - 1));
            const auto drawing = quen::draw::draw(std::string(1, c), Font::Universal);
            ASSERT_TRUE(drawing) << c;
            EXPECT_EQ(drawing->elements, (std::vector<Element>{bar(b), space(s)})) << c;
        }
}

TEST(UniversalFont, HasNothingElse)
{
    for (int code = 0; code < 256; ++code) {
        const bool modelled = (code >= 'A' && code <= 'P') || (code >= 'W' && code <= 'Z') || (code >= 'j' && code <= 's');
        EXPECT_EQ(quen::draw::draw(std::string(1, static_cast<char>(code)), Font::Universal).has_value(), modelled)
            << code;
    }
}
