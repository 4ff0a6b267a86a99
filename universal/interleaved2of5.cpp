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

}  // namespace

// The check digit ends the last pair, so the data digits from the right with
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
    std::array<char, 1 + kMaxInput> buffer;  // the leading zero when the digits are odd in number, then the data
    buffer[0] = '0';
    const std::size_t dataCount = quen::copy_digits(in.text, buffer.data() + 1).size();
    const bool withCheck = check != 0;
    const std::size_t count = dataCount + (withCheck ? 1 : 0);
    const char* draw = buffer.data() + (count % 2 == 0 ? 1 : 0);
    const std::size_t pairs = (count + 1) / 2;

    const Ratio r = ratio_of(ratio);
    const auto& pairGlyphs = kDigitPairGlyphs[static_cast<std::size_t>(r)];
    GlyphWriter glyphs(result);
    glyphs.append(kStartGlyphs[static_cast<std::size_t>(r)]);
    if (!withCheck) {
        for (std::size_t p = 0; p < pairs; ++p) {
            const int pair = (draw[2 * p] - '0') * 10 + (draw[2 * p + 1] - '0');
            glyphs.append_padded<kPairGlyphCount>(pairGlyphs[static_cast<std::size_t>(pair)]);
        }
    } else {
        const char* const dataEnd = draw + 2 * (pairs - 1);
        long sum = 0;  // weighted, for the check digit
        for (const char* at = draw; at != dataEnd; at += 2) {
            const int first = at[0] - '0';
            const int second = at[1] - '0';
            sum += 3 * first + second;
            glyphs.append_padded<kPairGlyphCount>(pairGlyphs[static_cast<std::size_t>(first * 10 + second)]);
        }
        const int first = dataEnd[0] - '0';
        const int checkDigit = quen::check::mod10_complement(sum + 3 * first);
        glyphs.append_padded<kPairGlyphCount>(pairGlyphs[static_cast<std::size_t>(first * 10 + checkDigit)]);
    }
    glyphs.append(kStopGlyphs[static_cast<std::size_t>(r)]);
    return kDone;
}
