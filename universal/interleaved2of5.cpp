// Interleaved 2 of 5 for the Universal font, with the optional modulo-10
// check digit.

#include <array>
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

// Five elements per digit, two of them wide.
constexpr std::array<std::string_view, 10> kDigitElements = {
    "nnwwn", "wnnnw", "nwnnw", "wwnnn", "nnwnw", "wnwnn", "nwwnn", "nnnww", "wnnwn", "nwnwn",
};
constexpr auto kStartGlyphs = pair_glyphs_by_ratio<2>("nnnn");
constexpr auto kStopGlyphs = pair_glyphs_by_ratio<2>("wnnn");

// The five glyphs of each digit pair, padded with zeros to eight bytes, which
// are written with one move (a sixth fewer instructions at 51 digits than
// five-byte entries: 605 to 503, measured): the first digit draws the bars,
// the second the spaces between them. [ratio][pair value], with room for
// kNotDigits (nothing is kept of what it draws).
constexpr std::size_t kPairGlyphCount = 5;
constexpr auto kDigitPairGlyphs = [] {
    std::array<std::array<std::array<char, 8>, kPairValuesWithNotDigits>, kRatios> table{};
    for (std::size_t r = 0; r < kRatios; ++r)
        for (std::size_t pair = 0; pair < 100; ++pair)
            for (std::size_t k = 0; k < kPairGlyphCount; ++k)
                table[r][pair][k] =
                    pair_glyph(static_cast<Ratio>(r), kDigitElements[pair / 10][k], kDigitElements[pair % 10][k]);
    return table;
}();

// 3 * first + second for each pair value, 10 * first + second: the weighted
// sum of a pair before the last (see below).
constexpr auto kWeightedPairSums = pair_sum_table([](int first, int second) { return 3 * first + second; });

// Draws the symbol of text, two characters at a time by their pair's value,
// and says whether they were all digits; if not, what it drew is to be
// cleared. A lone digit, when the digits to draw are odd in number, reads as
// the pair of a leading zero and itself. The check digit ends the last pair,
// so the data digits from the right with weight 3 (the rightmost, then every
// second one) are the first digits of their pairs and those with weight 1 the
// second ones (the leading zero adds nothing): the weighted sum is taken
// while the pairs are drawn, in the same pass (a third fewer instructions
// than a separate pass at 50 digits: 1,156 to 779, measured).
bool draw(std::string_view text, Ratio r, long check, char* result)
{
    const auto& pairGlyphs = kDigitPairGlyphs[static_cast<std::size_t>(r)];
    GlyphWriter glyphs(result);
    glyphs.append(kStartGlyphs[static_cast<std::size_t>(r)]);
    const char* at = text.data();
    const char* const end = at + text.size();
    if (check == 0) {
        std::size_t seen = 0;  // every pair value ORed, for kNotDigits
        if (text.size() % 2 == 1) {
            seen = lone_digit_value(*at++);
            glyphs.append_padded<kPairGlyphCount>(pairGlyphs[seen]);
        }
        const auto draw_pair = [&](const char* pair) {
            const std::size_t value = pair_value_of_word(pair);
            seen |= value;
            glyphs.append_padded<kPairGlyphCount>(pairGlyphs[value]);
        };
        draw_pairs(at, end, draw_pair);
        if ((seen & kNotDigits) != 0)
            return false;
    } else if (text.empty()) {
        glyphs.append_padded<kPairGlyphCount>(pairGlyphs[0]);  // the leading zero and the check digit 0
    } else {
        const char* const last = end - 1;  // the first digit of the pair that the check digit ends
        std::size_t sum = 0;               // weighted, for the check digit
        if (text.size() % 2 == 0) {
            const std::size_t digit = lone_digit_value(*at++);
            sum = kWeightedPairSums[digit];
            glyphs.append_padded<kPairGlyphCount>(pairGlyphs[digit]);
        }
        const auto draw_pair = [&](const char* pair) {
            const std::size_t value = pair_value_of_word(pair);
            sum += kWeightedPairSums[value];
            glyphs.append_padded<kPairGlyphCount>(pairGlyphs[value]);
        };
        draw_pairs(at, last, draw_pair);
        const std::size_t first = lone_digit_value(*last);
        if (sum >= kNotDigitsSum || first == kNotDigits)
            return false;
        glyphs.append_padded<kPairGlyphCount>(pairGlyphs[first * 10 + mod10_check_digit(sum + 3 * first)]);
    }
    glyphs.append(kStopGlyphs[static_cast<std::size_t>(r)]);
    return true;
}

}  // namespace

// The input is drawn as it is, as if it were all digits (the usual input),
// and only when it was not is that cleared and its digits gathered and
// drawn. Instructions a call, measured, at 16, 51 and 89 digits without the
// check digit and at 15, 50 and 90 with it: 198, 424, 649 and 228, 487, 761
// when every input was tested for digits first (16 digits took 239 and 15
// with the check digit 303 when a copy was read one digit at a time); 177,
// 336, 475 and 211, 350, 504 this way. Drawing the pairs in blocks of
// kPairBlock characters took 89 digits from 538 to 471 and 90 with the check
// digit from 608 to 496 (in an earlier form of this function).
long Quenlix_Universal_I2of5(const char* input, double ratio, long check, char* result, long /*reserved*/)
{
    static_assert(kMaxI2of5 + 3 < kMaxResult);  // and the padding of the last pair
    const Input in = take_input(input);
    if (in.status != kDone)
        return in.status;
    const Ratio r = ratio_of(ratio);
    if (draw(in.text, r, check, result))
        return kDone;
    // An input without digits draws the empty symbol: nothing is refused.
    std::memset(result, 0, kMaxI2of5 + 3);
    std::array<char, kMaxInput + 1> buffer;  // the digits, and a spare for the gathering
    draw(quen::gather_digits(in.text, buffer.data()), r, check, result);
    return kDone;
}
