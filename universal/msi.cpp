// MSI (MSI Plessey) for the Universal font, with the optional modulo-10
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

// Each bit of a digit, most significant first, is a bar-space pair.
constexpr std::array<std::string_view, 2> kBitElements = {"nw", "wn"};
constexpr auto kStartGlyphs = pair_glyphs_by_ratio<1>("wn");
constexpr auto kStopGlyphs = pair_glyphs_by_ratio<2>("nwnw");

// The four pair glyphs of each digit, one per bit: [ratio][digit], with room
// for kNotDigits (nothing is kept of what it draws).
constexpr auto kDigitGlyphs = [] {
    std::array<std::array<std::array<char, 4>, kPairValuesWithNotDigits>, kRatios> table{};
    for (std::size_t r = 0; r < kRatios; ++r)
        for (std::size_t digit = 0; digit < 10; ++digit)
            for (std::size_t k = 0; k < 4; ++k) {
                const std::string_view elements = kBitElements[(digit >> (3 - k)) & 1];
                table[r][digit][k] = pair_glyph(static_cast<Ratio>(r), elements[0], elements[1]);
            }
    return table;
}();

// The eight pair glyphs of each pair of digits, [ratio][pair value], and the
// check sum of a pair, by its value: the second digit is the doubled one, so
// a lone digit, read as the pair "0" and itself, sums as a doubled digit.
constexpr auto kDigitPairGlyphs = [] {
    std::array<std::array<std::array<char, 8>, kPairValuesWithNotDigits>, kRatios> table{};
    for (std::size_t r = 0; r < kRatios; ++r)
        for (std::size_t pair = 0; pair < 100; ++pair)
            for (std::size_t k = 0; k < 4; ++k) {
                table[r][pair][k] = kDigitGlyphs[r][pair / 10][k];
                table[r][pair][4 + k] = kDigitGlyphs[r][pair % 10][k];
            }
    return table;
}();

constexpr auto kPairSums =
    pair_sum_table([](int first, int second) { return first + quen::check::doubled_digit_sum(second); });

// Draws the symbol of text, two characters at a time by their pair's value,
// and says whether they were all digits; if not, what it drew is to be
// cleared. The check digit's sum is taken while the digits are drawn, left to
// right: counted from the right, the digits at odd positions are doubled,
// which from the left is the first digit alone when their number is odd and
// then the second digit of each pair.
bool draw(std::string_view text, Ratio r, long check, char* result)
{
    GlyphWriter glyphs(result);
    glyphs.append(kStartGlyphs[static_cast<std::size_t>(r)]);
    const char* at = text.data();
    const char* const end = at + text.size();
    std::size_t sum = 0;
    if (text.size() % 2 == 1) {
        const std::size_t digit = lone_digit_value(*at++);
        sum = kPairSums[digit];
        glyphs.append(kDigitGlyphs[static_cast<std::size_t>(r)][digit]);
    }
    const auto& pairGlyphs = kDigitPairGlyphs[static_cast<std::size_t>(r)];
    const auto draw_pair = [&](const char* pair) {
        const std::size_t value = pair_value_of_word(pair);
        sum += kPairSums[value];
        glyphs.append(pairGlyphs[value]);
    };
    draw_pairs(at, end, draw_pair);
    if (sum >= kNotDigitsSum)
        return false;
    if (check != 0)
        glyphs.append(kDigitGlyphs[static_cast<std::size_t>(r)][mod10_check_digit(sum)]);
    glyphs.append(kStopGlyphs[static_cast<std::size_t>(r)]);
    return true;
}

}  // namespace

// A character that is no digit counts as a 0 in its place (see
// quen::check::MsiNonDigits).
const char* uCalcMSICheckDigit(const char* digits)
{
    using namespace quen::check;
    const std::string_view text = digits == nullptr ? std::string_view{} : std::string_view{digits};
    // The caller's thread keeps its text until its next call.
    thread_local std::array<char, 2> checkDigit{};
    checkDigit[0] = digit_char(msi_mod10_of_text(text, MsiNumbering::FromRight, MsiNonDigits::CountedAsZero));
    return checkDigit.data();
}

// The input is drawn as it is, as if it were all digits (the usual input),
// and only when it was not is that cleared and its digits gathered and
// drawn. Instructions a call at 10, 30 and 65 digits, measured: 201, 331 and
// 596 when every input was tested for digits first, 185, 263 and 413 this
// way; drawing the pairs in blocks of kPairBlock characters took a sixth
// off at 65 digits (476 to 397 in an earlier form of this function). The
// check sum taken while drawing instead of in a separate pass took 838 to
// 484 at 30 digits.
long Quenlix_Universal_MSI(const char* input, double ratio, long check, char* result, long /*reserved*/)
{
    static_assert(kMaxMsi < kMaxResult);
    const Input in = take_input(input);
    if (in.status != kDone)
        return in.status;
    const Ratio r = ratio_of(ratio);
    // An input that starts with a digit draws a symbol, so it can be drawn
    // as it is before it is known to be all digits; any other is gathered
    // first, and refused, without a write, when it has no digit.
    std::array<char, kMaxInput + 1> buffer;  // the digits, and a spare for the gathering
    if (quen::is_digit_char(static_cast<unsigned char>(in.text[0]))) {
        if (draw(in.text, r, check, result))
            return kDone;
        std::memset(result, 0, kMaxMsi);
    }
    const std::string_view digits = quen::gather_digits(in.text, buffer.data());
    if (digits.empty())
        return kEmptyInput;
    draw(digits, r, check, result);
    return kDone;
}
