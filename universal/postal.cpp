// POSTNET and PLANET for the Universal font: five postal bars per digit,
// between two tall frame bars, with the optional check digit.

#include <array>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <string_view>

#include "encoding.h"
#include "quenlix/check_digits.h"
#include "quenlix/text_helpers.h"
#include "quenlix/universal.h"
#include "quenlix/universal_font.h"

using namespace quen::universal;

namespace {

// Bars 1-2 and 3-4 as pair glyphs, bar 5 as a single one: three glyphs a
// digit. A digit's glyphs are padded with a zero to four bytes and a pair of
// digits' six glyphs with two to eight, so each entry is written with one
// move and the writer moves on by its glyphs alone.
constexpr std::size_t kDigitGlyphCount = 3;
constexpr std::size_t kPairGlyphCount = 2 * kDigitGlyphCount;
// The digit and pair tables have room for kNotDigits (nothing is kept of
// what it draws).
using DigitGlyphs = std::array<std::array<char, 4>, kPairValuesWithNotDigits>;
using PairGlyphs = std::array<std::array<char, 8>, kPairValuesWithNotDigits>;
using CheckGlyphs = std::array<std::array<char, 4>, 10>;

struct Symbology {
    DigitGlyphs digits;
    PairGlyphs pairs;   // by the pair's value, 10 * first + second
    CheckGlyphs check;  // the check digit's glyphs by the last digit of the digit sum
};

// The glyphs of each digit and of each pair of digits, from each digit's text.
constexpr Symbology symbology(const std::array<std::string_view, 10>& texts)
{
    Symbology s{};
    for (std::size_t d = 0; d < texts.size(); ++d)
        for (std::size_t k = 0; k < kDigitGlyphCount; ++k)
            s.digits[d][k] = texts[d][k];
    for (std::size_t pair = 0; pair < 100; ++pair)
        for (std::size_t k = 0; k < kDigitGlyphCount; ++k) {
            s.pairs[pair][k] = texts[pair / 10][k];
            s.pairs[pair][kDigitGlyphCount + k] = texts[pair % 10][k];
        }
    for (std::size_t last = 0; last < s.check.size(); ++last)
        s.check[last] = s.digits[static_cast<std::size_t>(quen::check::mod10_complement(static_cast<long>(last)))];
    return s;
}

constexpr Symbology kPostnet = symbology({"mjo", "jkn", "jln", "jmo", "kjn", "kko", "klo", "ljn", "lko", "llo"});
constexpr Symbology kPlanet = symbology({"jmn", "mlo", "mko", "mjn", "lmo", "lln", "lkn", "kmo", "kln", "kkn"});

// The digit sum of each pair of digits, by the pair's value (a lone digit
// reads as the pair "0" and itself).
constexpr auto kPairDigitSums = pair_sum_table([](int first, int second) { return first + second; });

// Draws the symbol of text, two characters at a time by their pair's value
// and a last one alone, and says whether they were all digits; if not, what
// it drew is to be cleared.
bool draw(std::string_view text, long check, char* result, const Symbology& symbology)
{
    GlyphWriter glyphs(result);
    glyphs.push(kTallBar);
    const char* at = text.data();
    const char* const end = at + text.size();
    std::size_t sum = 0;  // of the digits, for the check digit
    const auto draw_pair = [&](const char* pair) {
        const std::size_t value = pair_value_of_word(pair);
        sum += kPairDigitSums[value];
        glyphs.append_padded<kPairGlyphCount>(symbology.pairs[value]);
    };
    at = draw_pairs(at, end, draw_pair);
    if (text.size() % 2 == 1) {
        const std::size_t digit = lone_digit_value(*at);
        sum += kPairDigitSums[digit];
        glyphs.append_padded<kDigitGlyphCount>(symbology.digits[digit]);
    }
    if (sum >= kNotDigitsSum)
        return false;
    if (check != 0)
        glyphs.append_padded<kDigitGlyphCount>(symbology.check[sum % 10]);
    glyphs.push(kTallBar);
    return true;
}

enum class Digitless { Drawn, Refused };

// The input is drawn as it is, as if it were all digits (the usual input),
// and only when it was not is that cleared and its digits gathered and
// drawn. Instructions a call with the check digit at 11 and 38 digits,
// measured: 221 and 583 one digit at a time; 178 and 337 when eight
// characters at a time were tested for digits and added up as one word; 170
// and 312 drawn as it is; 152 and 268 with the pairs drawn in blocks of
// kPairBlock characters.
long encode(const char* input, long check, char* result, const Symbology& symbology, Digitless digitless)
{
    static_assert(kMaxPostal + 2 < kMaxResult);  // and the padding of the last pair
    const Input in = take_input(input);
    if (in.status != kDone)
        return in.status;
    // An input that starts with a digit draws a symbol, so it can be drawn
    // as it is before it is known to be all digits; any other is first
    // gathered, and PLANET refuses it, without a write, when it has no digit.
    // Drawn at most twice, the second time from the digits alone, which
    // always succeeds. The one call site of draw keeps it inline, where two
    // (a first drawing, then the digits') took 169 instructions a call
    // instead of 152 at 11 digits and 283 instead of 268 at 38 (measured).
    std::array<char, kMaxInput + 1> buffer;  // the digits, and a spare for the gathering
    std::string_view text = in.text;
    if (!quen::is_digit_char(static_cast<unsigned char>(text[0]))) {
        text = quen::gather_digits(in.text, buffer.data());
        if (text.empty() && digitless == Digitless::Refused)
            return kEmptyInput;
    }
    while (!draw(text, check, result, symbology)) {
        std::memset(result, 0, kMaxPostal + 2);
        text = quen::gather_digits(in.text, buffer.data());
    }
    return kDone;
}

}  // namespace

long Quenlix_Universal_Postnet(const char* input, long check, char* result, long /*reserved*/)
{
    return encode(input, check, result, kPostnet, Digitless::Drawn);
}

long Quenlix_Universal_Planet(const char* input, long check, char* result, long /*reserved*/)
{
    return encode(input, check, result, kPlanet, Digitless::Refused);
}
