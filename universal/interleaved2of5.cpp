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
constexpr std::string_view kStartElements = "nnnn";
constexpr std::string_view kStopElements = "wnnn";

// The digits to draw: the data digits, the check digit when asked for, and a
// leading zero when their number is odd. The zero has its place in front.
class Digits {
public:
    Digits(std::string_view input, bool withCheck)
    {
        count_ = quen::copy_digits(input, digits_.data() + 1).size();
        if (withCheck) {
            digits_[1 + count_] = quen::check::digit_char(quen::check::mod10_3_1({digits_.data() + 1, count_}));
            ++count_;
        }
        digits_[0] = '0';
        first_ = count_ % 2 == 0 ? 1 : 0;
    }

    std::string_view view() const { return {digits_.data() + first_, count_ + 1 - first_}; }

private:
    std::array<char, 1 + kMaxInput + 1> digits_;  // the zero, the data and the check digit (or a spare)
    std::size_t count_ = 0;
    std::size_t first_ = 0;
};

// The glyphs of each digit pair: the first digit draws the bars, the second
// the spaces between them. [ratio][pair value].
constexpr auto kDigitPairGlyphs = [] {
    std::array<std::array<std::array<char, 5>, 100>, kRatios> table{};
    for (std::size_t r = 0; r < kRatios; ++r)
        for (std::size_t pair = 0; pair < 100; ++pair)
            for (std::size_t k = 0; k < 5; ++k)
                table[r][pair][k] =
                    pair_glyph(static_cast<Ratio>(r), kDigitElements[pair / 10][k], kDigitElements[pair % 10][k]);
    return table;
}();

}  // namespace

long Quenlix_Universal_I2of5(const char* input, double ratio, long check, char* result, long /*reserved*/)
{
    static_assert(kMaxI2of5 < kMaxResult);
    const Input in = take_input(input);
    if (in.status != kDone)
        return in.status;
    const Ratio r = ratio_of(ratio);
    const Digits digits(in.text, check != 0);
    const std::string_view draw = digits.view();
    const auto& pairGlyphs = kDigitPairGlyphs[static_cast<std::size_t>(r)];
    GlyphWriter glyphs(result);
    put_elements(glyphs, r, kStartElements);
    for (std::size_t i = 0; i < draw.size(); i += 2)
        glyphs.append(pairGlyphs[static_cast<std::size_t>((draw[i] - '0') * 10 + (draw[i + 1] - '0'))]);
    put_elements(glyphs, r, kStopElements);
    return kDone;
}
