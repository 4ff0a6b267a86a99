// Fonts: which function's result goes in which font, and what each
// character of a font draws.
#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "quenlix/output_filter.h"
#include "quenlix/code128.h"
#include "quenlix/code128_charset.h"
#include "quenlix/code128_patterns.h"
#include "quenlix/drawing/fonts.h"
#include "quenlix/ean.h"
#include "quenlix/ean_upc_charset.h"
#include "quenlix/interleaved2of5.h"
#include "quenlix/upc.h"
#include "scanners.h"

using quen::draw::Element;
using quen::draw::Font;
using quen::draw::Height;
using quen::draw::Kind;

namespace quen::draw {

// "bar 2 tall" in failure messages.
void PrintTo(const Element& e, std::ostream* out)
{
    // The entries stand in the order of Height's enumerators, because the enum value is the index.
    // A new height needs its name at the same place here, or the lookup picks a wrong name or
    // reads past the end.
    static constexpr const char* kHeights[] = {"full", "tall", "short", "ascender", "descender", "tracker", "guard", "add-on"};
    *out << (e.kind == Kind::Bar ? "bar " : "space ") << int{e.width};
    // A space prints its width alone, since a height says something only about a bar.
    if (e.kind == Kind::Bar)
        *out << ' ' << kHeights[static_cast<int>(e.height)];
}

}  // namespace quen::draw

namespace {

// The cast is needed because braces refuse to narrow an int to the 8-bit width, so widths here
// have to stay within 0 to 255.
Element bar(int width, Height height = Height::Full)
{
    return {Kind::Bar, static_cast<std::uint8_t>(width), height};
}

Element space(int width)
{
    return {Kind::Space, static_cast<std::uint8_t>(width), Height::Full};
}

}  // namespace

// The lookup gives an optional, so an unknown name stays apart from Font::Text, which is a real
// answer for functions that return readable text.
TEST(FontForFunction, ByName)
{
    struct Case {
        std::string_view function;
        std::optional<Font> font;
        const char* why;
    };
    // Apart from letter case a name has to match exactly: "quen_code128C" is found, yet a single
    // trailing blank gives nullopt.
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
        {"Quen_EAN13", Font::EanUpc, "EAN and UPC share one font"},
        {"quen_upce", Font::EanUpc, "UPC-E"},
        {"Quen_I2of5Mod10", Font::Interleaved2of5, "with or without check digit"},
        {"Quen_Code39Mod43", Font::Code39, "with or without check character"},
        {"Quen_Codabar", Font::Codabar, "Codabar"},
        {"Quen_MSI", Font::Msi, "MSI"},
        {"Quen_Postnet", Font::Postnet, "the dedicated POSTNET font, not the Universal one"},
        {"Quen-Code128", Font::ClassicCode128, "a classic name: its result is not filtered"},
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
    // The table starts at code 0x80, so code 0x91 is entry 17. Undoing every entry also proves
    // that no two entries are equal, since one received byte can give back only one code.
    for (int code = 0x80; code <= 0xFF; ++code)
        EXPECT_EQ(quen::draw::unfiltered(quen::kFilterTable[code - 0x80]), code) << code;
    // Together with the loop above, this keeps table entries out of ASCII: an entry below 0x80
    // would have to come back both as itself and as a code from 0x80 up.
    for (int code = 0; code < 0x80; ++code)
        EXPECT_EQ(quen::draw::unfiltered(static_cast<unsigned char>(code)), code);
    // The round trip alone would also pass if the table and its inverse were wrong in the same
    // way, so two pairs are pinned as literal numbers.
    EXPECT_EQ(quen::draw::unfiltered(0xEB), 145) << "Stop arrives as 0xEB";
    EXPECT_EQ(quen::draw::unfiltered(0xD6), 133) << "value 0 arrives as 0xD6";
}

// A refusal carries a message meant for the user, so the whole wording is compared and not just
// the failure.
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
        {"*A_B*", Font::Code39, "character '_' (0x5F) at position 3 is not in the Code 39 font",
         "Code 39 passes characters without a glyph through"},
        {"*A B*", Font::Code39, "character ' ' (0x20) at position 3 is not in the Code 39 font",
         "the space symbol is '='"},
        {"AaB", Font::Codabar, "character 'a' (0x61) at position 2 is not in the Codabar font", "no lower case"},
        {"(12\x8E" "4)", Font::Msi, "character 0x8E at position 4 is not in the MSI font", "digits only"},
        {"U  ", Font::EanUpc, "the result draws no bars in the EAN/UPC font", "a text digit and gaps draw no bars"},
        {"(12ab)", Font::Postnet, "character 'a' (0x61) at position 4 is not in the POSTNET font", "digits only"},
    };
    for (const Case& c : cases) {
        const auto drawing = quen::draw::draw(c.bytes, c.font);
        // This has to be fatal, because error() may be read only when there is no drawing.
        ASSERT_FALSE(drawing) << c.why;
        EXPECT_EQ(drawing.error(), c.message) << c.why;
    }
}

// The human-readable line of Quen_Code128HR is text, never bars.
TEST(Draw, HumanReadableLineIsText)
{
    const auto font = quen::draw::font_for_function("Quen_Code128HR");
    // Stops the test before the optional is dereferenced below.
    ASSERT_EQ(font, Font::Text);
    // The literal is split after \xCA, because the digits that follow would count as part of the
    // escape.
    EXPECT_FALSE(quen::draw::draw(quen::test::host_bytes(Code128HR("\xCA" "0112345678901231")), *font));
}

// "ABC" in the dedicated font, element by element: Start B 211214, A 111323,
// B 131123, C 131321, check 1 222122, Stop 2331112, space: quiet zone.
TEST(Code128Font, DrawsIsoPatterns)
{
    // The check value follows from Start B 104 and the set B values 33, 34 and 35, weighted by
    // position: 104 + 33 + 2 x 34 + 3 x 35 = 310, and 310 mod 103 = 1.
    const auto drawing = quen::draw::draw(quen::test::host_bytes(Code128("ABC")), Font::Code128);
    ASSERT_TRUE(drawing) << drawing.error();
    std::string widths;
    for (const Element& e : drawing->elements)
        widths += static_cast<char>('0' + e.width);
    // Five characters of 11 modules and the stop of 13 make 68, and the quiet zone adds 10.
    EXPECT_EQ(widths, "211214" "111323" "131123" "131321" "222122" "2331112" ":");  // ':' is 10
    EXPECT_EQ(drawing->unitsPerModule, 1);
    EXPECT_TRUE(drawing->text.empty()) << "the dedicated font prints no text";
}

// Every symbol character is 11 modules of three bars and three spaces, the
// stop 13 modules of four bars, whatever code the host receives for it.
TEST(Code128Font, EveryValueIsElevenModules)
{
    for (int value = 0; value <= quen::code128::kStopValue; ++value) {
        // This is the code before the output filter. The font knows only what the host receives,
        // as the refusal of 0x8F shows, so the code goes through host_bytes before it is drawn.
        const char code = static_cast<char>(quen::code128::code_of_value(value));
        const auto drawing = quen::draw::draw(quen::test::host_bytes(std::string(1, code)), Font::Code128);
        ASSERT_TRUE(drawing) << "value " << value << ": " << drawing.error();
        const bool stop = value == quen::code128::kStopValue;
        EXPECT_EQ(quen::draw::width_in_units(*drawing), stop ? 13 : 11) << value;
        EXPECT_TRUE(quen::draw::unit_pattern(*drawing).starts_with('1')) << value;
        // With bars and spaces taking turns from a first bar, six elements end in a space, which
        // keeps the next character's bar apart. The stop's seventh element is its closing bar.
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
    // The unit is chosen for the whole string, not for each character. X has a wide space of 2.5
    // modules, so "AX" is counted in half modules and A's widths 1 and 1 become 2 and 2. W holds
    // two narrow elements, so "AW" still fits whole modules.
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
         {bar(1, Tall), space(1), bar(1, Ascender), space(1), bar(1, Descender), space(1), bar(1, Tracker), space(1)},
         "4-state: full (postal tall), ascender, descender, tracker"},
    };
    for (const Case& c : cases) {
        const auto drawing = quen::draw::draw(c.result, Font::Universal);
        ASSERT_TRUE(drawing) << c.why << ": " << drawing.error();
        // Widths mean nothing without this: a width of 2 is two modules at 1 unit per module, but
        // a single one at 2.
        EXPECT_EQ(drawing->unitsPerModule, c.unitsPerModule) << c.why;
        EXPECT_EQ(drawing->elements, c.elements) << c.why;
    }
}

// Every width pair character: code 65 + 4 (b - 1) + (s - 1).
TEST(UniversalFont, WidthPairs)
{
    for (int b = 1; b <= 4; ++b)
        for (int s = 1; s <= 4; ++s) {
            // For a bar of 2 and a space of 4 this is 65 + 4 + 3 = 72, 'H'. The sixteen pairs fill
            // 'A' to 'P' without a gap.
            const char c = static_cast<char>(65 + 4 * (b - 1) + (s - 1));
            const auto drawing = quen::draw::draw(std::string(1, c), Font::Universal);
            ASSERT_TRUE(drawing) << c;
            EXPECT_EQ(drawing->elements, (std::vector<Element>{bar(b), space(s)})) << c;
        }
}

// Each code is drawn alone, and draw refuses a result without bars, so this also shows that each
// accepted character has at least one bar.
TEST(UniversalFont, HasNothingElse)
{
    for (int code = 0; code < 256; ++code) {
        // That is 16 width pairs, 4 pairs for the 2.5 ratio and 10 postal characters. A character
        // added to the font has to be added here too.
        const bool modelled = (code >= 'A' && code <= 'P') || (code >= 'W' && code <= 'Z') || (code >= 'j' && code <= 's');
        EXPECT_EQ(quen::draw::draw(std::string(1, static_cast<char>(code)), Font::Universal).has_value(), modelled)
            << code;
    }
}

namespace {

// One character per element keeps the string aligned with the elements. Widths above 9 run on into
// the ASCII characters after '9'.
std::string widths_of(const quen::draw::Drawing& drawing)
{
    std::string widths;
    for (const Element& e : drawing.elements)
        widths += static_cast<char>('0' + e.width);
    return widths;
}

// A failed drawing comes back as its message in parentheses. It cannot equal a pattern of 0 and 1,
// so the comparison fails and shows the reason.
std::string pattern_of(const std::string& bytes, Font font)
{
    const auto drawing = quen::draw::draw(bytes, font);
    return drawing ? quen::draw::unit_pattern(*drawing) : "(" + drawing.error() + ")";
}

}  // namespace

// Start nnnn, the pairs with the first digit in the bars and the second in
// the spaces, stop wnn; wide is 3 modules.
TEST(Interleaved2of5Font, InterleavesEachPair)
{
    struct Case {
        std::string input;
        std::string widths;
        const char* why;
    };
    // For "12" the bars 3 1 1 1 3 and the spaces 1 3 1 1 1 are taken in turn: 31 13 11 11 33. Each
    // digit has two wide and three narrow elements, so a pair is always 2 x (6 + 3) = 18 modules.
    const Case cases[] = {
        {"12", "1111" "3113111133" "311", "bars of 1 wnnnw, spaces of 2 nwnnw"},
        {"9994", "1111" "1133113311" "1131133113" "311",
         "pairs 99 and 94 (codes 141 and 136, changed by the filter)"},
        {"", "1111" "311", "start and stop alone"},
    };
    for (const Case& c : cases) {
        // The expected widths can match only if the filtered codes are turned back into the right
        // pairs, which is what 9994 is there to show.
        const auto drawing = quen::draw::draw(quen::test::host_bytes(Interleaved2of5(c.input.c_str())),
                                              Font::Interleaved2of5);
        ASSERT_TRUE(drawing) << c.why << ": " << drawing.error();
        EXPECT_EQ(widths_of(*drawing), c.widths) << c.why;
    }
}

// Every digit glyph is 7 modules: set A (L) an odd number of dark modules,
// from a space to a bar; set C (R) its complement; set B (G) set C
// backwards. UPC-A's outer digits draw as set A and C and print nothing;
// the add-on digits draw as set A and B.
TEST(EanUpcFont, DigitPatterns)
{
    using namespace quen::ean;
    const auto glyph = [](int code) { return std::string(1, static_cast<char>(code)); };
    std::vector<std::string> seen;
    for (int d = 0; d <= 9; ++d) {
        // Set A is the base from which the patterns of the other sets are derived below. Digit 4,
        // for example, is 0100011 in set A, so 1011100 in set C and, read backwards, 0011101 in
        // set B.
        const std::string a = pattern_of(glyph(set_a_code(d)), Font::EanUpc);
        // Fatal, because the checks below all build on this pattern.
        ASSERT_EQ(a.size(), 7u) << d;
        EXPECT_TRUE(a.starts_with('0') && a.ends_with('1')) << d << ": " << a;
        EXPECT_EQ(std::ranges::count(a, '1') % 2, 1) << d << ": " << a;
        std::string c = a;
        for (char& m : c)
            m = m == '1' ? '0' : '1';
        EXPECT_EQ(pattern_of(glyph(set_c_code(d)), Font::EanUpc), c) << d;
        EXPECT_EQ(pattern_of(glyph(set_b_code(d)), Font::EanUpc), std::string(c.rbegin(), c.rend())) << d;
        EXPECT_EQ(pattern_of(glyph(upca_first_code(d)), Font::EanUpc), a) << d;
        EXPECT_EQ(pattern_of(glyph(upca_last_code(d)), Font::EanUpc), c) << d;
        EXPECT_EQ(pattern_of(glyph(kAddOnSetA[d]), Font::EanUpc), a) << d;
        EXPECT_EQ(pattern_of(glyph(kAddOnSetB[d]), Font::EanUpc), std::string(c.rbegin(), c.rend())) << d;
        // Parity and outer modules would also hold for two digits with the same pattern. As sets B
        // and C are derived one to one from set A, distinct patterns here make them distinct there
        // too.
        EXPECT_EQ(std::ranges::count(seen, a), 0) << d << " draws as another digit";
        seen.push_back(a);

        EXPECT_EQ(quen::draw::draw(glyph(set_b_code(d)), Font::EanUpc)->text, glyph('0' + d)) << d;
        EXPECT_EQ(quen::draw::draw(glyph(upca_first_code(d)) + glyph(upca_last_code(d)), Font::EanUpc)->text, "")
            << d;
    }
}

TEST(EanUpcFont, GuardsAndGaps)
{
    struct Case {
        std::string bytes;
        std::string pattern;
        std::string text;
        const char* why;
    };
    // In the add-on row the printed text begins with a blank ahead of the 1, while the separator
    // leaves no trace between the two digits.
    const Case cases[] = {
        {"(*)", "101" "01010" "010101", "", "normal, centre and UPC-E end guard"},
        {"U(", "0000000" "101", "0", "a text digit: 7 blank modules, its digit printed"},
        {"y(", "0000000" "101", "9", "text digit 9"},
        {"( (", "101" "0000000" "101", "", "the gap before an EAN-13 add-on: 7 blank modules"},
        {"+#!$", "00" "1011" "0011001" "01" "0010011", " 12", "add-on start, 1 in set A, separator, 2 in set A"},
    };
    for (const Case& c : cases) {
        const auto drawing = quen::draw::draw(c.bytes, Font::EanUpc);
        ASSERT_TRUE(drawing) << c.why << ": " << drawing.error();
        EXPECT_EQ(quen::draw::unit_pattern(*drawing), c.pattern) << c.why;
        EXPECT_EQ(drawing->text, c.text) << c.why;
    }
}

// 9 blank modules between the main symbol's last bar and the add-on's first,
// after EAN-13 (gap, then "+") as after UPC-A and UPC-E (text digit, "+").
TEST(EanUpcFont, NineModulesBeforeAddOn)
{
    struct Case {
        long (*encoder)(const char*, char*, long);
        std::string input;
        const char* why;
    };
    // Main digits and add-on run together, and the length tells them apart: 15 digits for EAN-13
    // are 13 and 2. The UPC-A input has 11 digits before its add-on, so its check digit is left to
    // the encoder.
    const Case cases[] = {
        {Quenlix_EAN13, "590123412345712", "EAN-13, 2 digits"},
        {Quenlix_EAN13, "590123412345752495", "EAN-13, 5 digits"},
        {Quenlix_UPCa, "0360002914512", "UPC-A"},
        {Quenlix_UPCe, "04210000526452495", "UPC-E"},
    };
    for (const Case& c : cases) {
        const std::string bytes = quen::test::host_bytes(c.encoder, c.input);
        const std::size_t plus = bytes.find('+');
        // Fatal, because substr throws when it is given npos as its start.
        ASSERT_NE(plus, std::string::npos) << c.why;
        const std::string main = pattern_of(bytes.substr(0, plus), Font::EanUpc);
        const std::string addOn = pattern_of(bytes.substr(plus), Font::EanUpc);
        // Blank modules after the main symbol's last bar plus those before the add-on's first bar.
        // A main part ending in 101 and seven blanks gives 7, the add-on start 001011 gives 2,
        // together 9.
        const std::size_t blank = main.size() - 1 - main.find_last_of('1') + addOn.find('1');
        EXPECT_EQ(blank, 9u) << c.why << ": " << main << " " << addOn;
    }
}

// Guard bars, and UPC-A's outer digits, reach below the digit bars into the
// line of printed digits; an add-on's bars leave room above for its digits.
TEST(EanUpcFont, BarHeights)
{
    using enum Height;
    struct Case {
        std::string bytes;
        Height height;
        const char* why;
    };
    const Case cases[] = {
        {"(", Guard, "normal guard"},
        {"*", Guard, "centre guard"},
        {")", Guard, "UPC-E end guard"},
        {"a", Guard, "UPC-A first digit 0"},
        {"t", Guard, "UPC-A last digit 9"},
        {"0", Full, "set A digit"},
        {"J", Full, "set B digit 9"},
        {"K", Full, "set C digit 0"},
        {"+", AddOn, "add-on start guard"},
        {"!", AddOn, "add-on separator"},
        {"\"", AddOn, "add-on digit 0, set A"},
        {"}", AddOn, "add-on digit 9, set B"},
    };
    for (const Case& c : cases) {
        const auto drawing = quen::draw::draw(c.bytes, Font::EanUpc);
        ASSERT_TRUE(drawing) << c.why << ": " << drawing.error();
        // The loop cannot pass for want of bars, since draw refuses a result that has none.
        for (const Element& e : drawing->elements) {
            if (e.kind == Kind::Bar) {
                EXPECT_EQ(e.height, c.height) << c.why;
            }
        }
    }
}

// A character on its own, as the font files are made from it: widths in the
// font's table units, the digit it prints; nothing for what a font lacks.
TEST(GlyphOf, WhatOneCharacterDraws)
{
    using enum Height;
    // Unlike draw, glyph_of keeps the table's units and does not reduce them to whole modules
    // where that would be possible.
    const auto universal = quen::draw::glyph_of(Font::Universal, 'X');
    ASSERT_TRUE(universal);
    EXPECT_EQ(universal->unitsPerModule, 2) << "half modules, for the 2.5 ratio";
    EXPECT_EQ(universal->elements, (std::vector<Element>{bar(2), space(5)}));

    const auto digit = quen::draw::glyph_of(Font::EanUpc, 'E');
    ASSERT_TRUE(digit);
    EXPECT_EQ(digit->text, "4") << "set B 4 prints its digit";
    EXPECT_EQ(quen::draw::unit_pattern(*digit), "0011101");

    // The same character comes out of draw as a bar of 1 and a space of 1. Here both are 2, as
    // they stand in the table.
    const auto postal = quen::draw::glyph_of(Font::Universal, 'p');
    ASSERT_TRUE(postal);
    EXPECT_EQ(postal->elements, (std::vector<Element>{bar(2, Tall), space(2)})) << "a 4-state full bar is postal";

    // The code is 42 + 128 = 170. A lookup that dropped the top bit would wrongly find the '*'
    // glyph.
    EXPECT_FALSE(quen::draw::glyph_of(Font::Code39, '*' + 0x80)) << "no such character";
    EXPECT_FALSE(quen::draw::glyph_of(Font::ClassicCode39, '*')) << "the classic font starts with '!'";
    EXPECT_FALSE(quen::draw::glyph_of(Font::Text, 'A')) << "text is no barcode font";
}
