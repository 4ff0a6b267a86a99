// POSTNET and PLANET for the Universal font: five postal bars per digit,
// between two tall frame bars, with the optional check digit.

#include <array>
#include <cstddef>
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
using DigitGlyphs = std::array<std::array<char, 4>, 10>;
using PairGlyphs = std::array<std::array<char, 8>, 100>;

struct Symbology {
    DigitGlyphs digits;
    PairGlyphs pairs;   // by the pair's value, 10 * first + second
    DigitGlyphs check;  // the check digit's glyphs by the last digit of the digit sum
};

// The glyphs of each digit and of each pair of digits, from each digit's text.
constexpr Symbology symbology(const std::array<std::string_view, 10>& texts)
{
    Symbology s{};
    for (std::size_t d = 0; d < texts.size(); ++d)
        for (std::size_t k = 0; k < kDigitGlyphCount; ++k)
            s.digits[d][k] = texts[d][k];
    for (std::size_t pair = 0; pair < s.pairs.size(); ++pair)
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

// The digit sum of each pair of digits, by the pair's value.
constexpr auto kPairDigitSums = [] {
    std::array<unsigned char, 100> sums{};
    for (std::size_t pair = 0; pair < sums.size(); ++pair)
        sums[pair] = static_cast<unsigned char>(pair / 10 + pair % 10);
    return sums;
}();

enum class Digitless { Drawn, Refused };

// The digits go two at a time: eight at a time while eight characters are all
// digits (tested and added up as one word each), then in pairs, and a
// character with a character that is no digit next to it alone (with the
// check digit, 11 digits take 178 instructions a call this way and 221 one
// digit at a time, 38 digits 337 and 583, measured). The first frame bar is
// written last, once PLANET knows that it draws a symbol.
long encode(const char* input, long check, char* result, const Symbology& symbology, Digitless digitless)
{
    static_assert(kMaxPostal + 2 < kMaxResult);  // and the padding of the last pair
    const Input in = take_input(input);
    if (in.status != kDone)
        return in.status;
    const char* at = in.text.data();
    const char* const end = at + in.text.size();
    constexpr std::ptrdiff_t kWord = 8;
    GlyphWriter glyphs(result + 1);
    std::size_t sum = 0;  // of the digits, for the check digit
    for (; end - at >= kWord && quen::non_digit_bytes(at) == 0; at += kWord) {
        for (std::ptrdiff_t k = 0; k < kWord; k += 2)
            glyphs.append_padded<kPairGlyphCount>(symbology.pairs[kDigitPairValues[quen::digit_pair_index(at + k)]]);
        sum += eight_digit_sum(at);
    }
    while (at != end) {
        const std::size_t pair = end - at >= 2 ? digit_pair_value(at) : kNoDigitPair;
        if (pair != kNoDigitPair) {
            glyphs.append_padded<kPairGlyphCount>(symbology.pairs[pair]);
            sum += kPairDigitSums[pair];
            at += 2;
            continue;
        }
        const auto digit = static_cast<std::size_t>(static_cast<unsigned char>(*at++) - '0');
        if (digit < 10) {
            glyphs.append_padded<kDigitGlyphCount>(symbology.digits[digit]);
            sum += digit;
        }
    }
    if (digitless == Digitless::Refused && glyphs.position() == result + 1)
        return kEmptyInput;
    if (check != 0)
        glyphs.append_padded<kDigitGlyphCount>(symbology.check[sum % 10]);
    glyphs.push(kTallBar);
    result[0] = kTallBar;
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
