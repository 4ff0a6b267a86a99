// Interleaved 2 of 5 for the Universal font, with the optional modulo-10
// check digit.

#include <array>
#include <string_view>

#include "encoding.h"
#include "quenlix/check_digits.h"
#include "quenlix/text_helpers.h"
#include "quenlix/universal.h"
#include "quenlix/universal_font.h"

using namespace quen::universal;

namespace {

// Five elements per digit, two of them wide.
constexpr std::array<std::string_view, 10> kDigitElements = {
    "nnwwn", "wnnnw", "nwnnw", "wwnnn", "nnwnw", "wnwnn", "nwwnn", "nnnww", "wnnwn", "nwnwn",
};
constexpr auto kStartGlyphs = pair_glyphs_by_ratio<2>("nnnn");
constexpr auto kStopGlyphs = pair_glyphs_by_ratio<2>("wnnn");

// The five glyphs of each digit pair, padded with zeros to eight bytes, which
// are written with one move (a sixth fewer instructions at 51 digits than
// five-byte entries: 605 to 503, measured): the first digit draws the bars, the second
// the spaces between them. [ratio][pair value].
constexpr std::size_t kPairGlyphCount = 5;
constexpr auto kDigitPairGlyphs = [] {
    std::array<std::array<std::array<char, 8>, 100>, kRatios> table{};
    for (std::size_t r = 0; r < kRatios; ++r)
        for (std::size_t pair = 0; pair < 100; ++pair)
            for (std::size_t k = 0; k < kPairGlyphCount; ++k)
                table[r][pair][k] =
                    pair_glyph(static_cast<Ratio>(r), kDigitElements[pair / 10][k], kDigitElements[pair % 10][k]);
    return table;
}();

// 3 * first + second for each pair value, 10 * first + second: the weighted
// sum of a pair before the last (see below).
constexpr auto kWeightedPairSums = [] {
    std::array<unsigned char, 100> sums{};
    for (std::size_t pair = 0; pair < sums.size(); ++pair)
        sums[pair] = static_cast<unsigned char>(3 * (pair / 10) + pair % 10);
    return sums;
}();

// The value of the pair of digits at pair.
std::size_t pair_value(const char* pair) { return kDigitPairValues[quen::digit_pair_index(pair)]; }

std::size_t digit_at(const char* digit) { return static_cast<std::size_t>(quen::check::digit_value(*digit)); }

}  // namespace

// The digits are read in place when the input is all digits (the usual
// input), two at a time by their pair's value (16 digits: 239 to 198
// instructions a call against a copy read one digit at a time, 15 digits
// with the check digit 303 to 228, measured); a leading zero, when the
// digits to draw are odd in number, makes a pair with the first digit. The
// check digit ends the last pair, so the data digits from the right with
// weight 3 (the rightmost, then every second one) are the first digits of
// their pairs and those with weight 1 the second ones (the leading zero adds
// nothing): the weighted sum is taken while the pairs are drawn, in the same
// pass (a third fewer instructions than a separate pass at 50 digits: 1,156 to
// 779, measured).
long Quenlix_Universal_I2of5(const char* input, double ratio, long check, char* result, long /*reserved*/)
{
    static_assert(kMaxI2of5 + 3 < kMaxResult);  // and the padding of the last pair
    const Input in = take_input(input);
    if (in.status != kDone)
        return in.status;
    std::array<char, kMaxInput + 1> buffer;  // the digits of an input with other characters too
    const std::string_view digits = quen::all_digits(in.text) ? in.text : quen::gather_digits(in.text, buffer.data());

    const Ratio r = ratio_of(ratio);
    const auto& pairGlyphs = kDigitPairGlyphs[static_cast<std::size_t>(r)];
    GlyphWriter glyphs(result);
    glyphs.append(kStartGlyphs[static_cast<std::size_t>(r)]);
    const char* at = digits.data();
    const char* const end = at + digits.size();
    if (check == 0) {
        if (digits.size() % 2 == 1)
            glyphs.append_padded<kPairGlyphCount>(pairGlyphs[digit_at(at++)]);
        for (; at != end; at += 2)
            glyphs.append_padded<kPairGlyphCount>(pairGlyphs[pair_value(at)]);
    } else if (digits.empty()) {
        glyphs.append_padded<kPairGlyphCount>(pairGlyphs[0]);  // the leading zero and the check digit 0
    } else {
        const char* const last = end - 1;  // the first digit of the pair that the check digit ends
        std::size_t sum = 0;               // weighted, for the check digit
        if (digits.size() % 2 == 0) {
            sum = digit_at(at);
            glyphs.append_padded<kPairGlyphCount>(pairGlyphs[digit_at(at++)]);
        }
        for (; at != last; at += 2) {
            const std::size_t pair = pair_value(at);
            sum += kWeightedPairSums[pair];
            glyphs.append_padded<kPairGlyphCount>(pairGlyphs[pair]);
        }
        const std::size_t first = digit_at(last);
        glyphs.append_padded<kPairGlyphCount>(pairGlyphs[first * 10 + mod10_check_digit(sum + 3 * first)]);
    }
    glyphs.append(kStopGlyphs[static_cast<std::size_t>(r)]);
    return kDone;
}
