// POSTNET and PLANET for the Universal font: five postal bars per digit,
// between two tall frame bars, with the optional check digit.

#include <algorithm>
#include <array>
#include <string_view>

#include "encoding.h"
#include "quenlix/check_digits.h"
#include "quenlix/text_helpers.h"
#include "quenlix/universal.h"
#include "quenlix/universal_font.h"

using namespace quen::universal;

namespace {

// Bars 1-2 and 3-4 as pair glyphs, bar 5 as a single one: three glyphs,
// padded with a zero to four bytes, which are written with one move (268 to
// 221 instructions for 11 digits, measured).
constexpr std::size_t kDigitGlyphCount = 3;
using DigitGlyphs = std::array<std::array<char, 4>, 10>;

// The glyphs of each digit as a fixed-width entry, from its text.
constexpr DigitGlyphs digit_glyphs(const std::array<std::string_view, 10>& texts)
{
    DigitGlyphs glyphs{};
    for (std::size_t d = 0; d < texts.size(); ++d)
        for (std::size_t k = 0; k < kDigitGlyphCount; ++k)
            glyphs[d][k] = texts[d][k];
    return glyphs;
}

constexpr DigitGlyphs kPostnetGlyphs =
    digit_glyphs({"mjo", "jkn", "jln", "jmo", "kjn", "kko", "klo", "ljn", "lko", "llo"});
constexpr DigitGlyphs kPlanetGlyphs =
    digit_glyphs({"jmn", "mlo", "mko", "mjn", "lmo", "lln", "lkn", "kmo", "kln", "kkn"});

enum class Digitless { Drawn, Refused };

long encode(const char* input, long check, char* result, const DigitGlyphs& table, Digitless digitless)
{
    static_assert(kMaxPostal + 1 < kMaxResult);  // and the padding of the last digit
    const Input in = take_input(input);
    if (in.status != kDone)
        return in.status;
    const auto is_digit = [](char c) { return quen::is_digit_char(static_cast<unsigned char>(c)); };
    if (digitless == Digitless::Refused && std::none_of(in.text.begin(), in.text.end(), is_digit))
        return kEmptyInput;
    GlyphWriter glyphs(result);
    glyphs.push(kTallBar);
    long sum = 0;  // of the digits, for the check digit
    for (const char c : in.text) {
        if (!is_digit(c))
            continue;
        const int digit = quen::check::digit_value(c);
        glyphs.append_padded<kDigitGlyphCount>(table[static_cast<std::size_t>(digit)]);
        sum += digit;
    }
    if (check != 0)
        glyphs.append_padded<kDigitGlyphCount>(table[static_cast<std::size_t>(quen::check::mod10_complement(sum))]);
    glyphs.push(kTallBar);
    return kDone;
}

}  // namespace

long Quenlix_Universal_Postnet(const char* input, long check, char* result, long /*reserved*/)
{
    return encode(input, check, result, kPostnetGlyphs, Digitless::Drawn);
}

long Quenlix_Universal_Planet(const char* input, long check, char* result, long /*reserved*/)
{
    return encode(input, check, result, kPlanetGlyphs, Digitless::Refused);
}
