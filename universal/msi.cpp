// MSI (MSI Plessey) for the Universal font, with the optional modulo-10
// check digit.

#include <array>
#include <string_view>

#include "encoding.h"
#include "quenlix/text_helpers.h"
#include "quenlix/universal.h"
#include "quenlix/universal_font.h"

using namespace quen::universal;

namespace {

// Each bit of a digit, most significant first, is a bar-space pair.
constexpr std::array<std::string_view, 2> kBitElements = {"nw", "wn"};
constexpr std::string_view kStartElements = "wn";
constexpr std::string_view kStopElements = "nwnw";

// Sum of the decimal digits of 2 * digit.
constexpr std::array<int, 10> kDoubledDigitSums = {0, 2, 4, 6, 8, 1, 3, 5, 7, 9};

// The four pair glyphs of each digit, one per bit: [ratio][digit].
constexpr auto kDigitGlyphs = [] {
    std::array<std::array<std::array<char, 4>, 10>, kRatios> table{};
    for (std::size_t r = 0; r < kRatios; ++r)
        for (std::size_t digit = 0; digit < 10; ++digit)
            for (std::size_t k = 0; k < 4; ++k) {
                const std::string_view elements = kBitElements[(digit >> (3 - k)) & 1];
                table[r][digit][k] = pair_glyph(static_cast<Ratio>(r), elements[0], elements[1]);
            }
    return table;
}();

}  // namespace

// The digits at odd places from the right are doubled and the digits of the
// products added, the others added as they are; the check digit brings the
// total to a multiple of 10. Summed digit by digit, for any length.
const char* uCalcMSICheckDigit(const char* digits)
{
    long sum = 0;
    const std::string_view text = digits == nullptr ? std::string_view{} : std::string_view{digits};
    bool doubled = true;
    for (auto c = text.rbegin(); c != text.rend(); ++c) {
        const int digit = quen::is_digit_char(static_cast<unsigned char>(*c)) ? *c - '0' : 0;
        sum += doubled ? kDoubledDigitSums[static_cast<std::size_t>(digit)] : digit;
        doubled = !doubled;
    }
    const long r = quen::modulo(sum, 10);
    // The caller's thread keeps its text until its next call.
    thread_local std::array<char, 2> checkDigit{};
    checkDigit[0] = static_cast<char>('0' + (r == 0 ? 0 : 10 - r));
    return checkDigit.data();
}

long Quenlix_Universal_MSI(const char* input, double ratio, long check, char* result, long /*reserved*/)
{
    static_assert(kMaxMsi < kMaxResult);
    const Input in = take_input(input);
    if (in.status != kDone)
        return in.status;
    std::array<char, kMaxInput + 2> digits;  // the data, the check digit and a terminator
    std::size_t count = 0;
    for (const char c : in.text) {
        digits[count] = c;
        count += quen::is_digit_char(static_cast<unsigned char>(c)) ? 1 : 0;
    }
    if (count == 0)
        return kEmptyInput;
    digits[count] = '\0';
    if (check != 0)
        digits[count++] = uCalcMSICheckDigit(digits.data())[0];

    const Ratio r = ratio_of(ratio);
    const auto& digitGlyphs = kDigitGlyphs[static_cast<std::size_t>(r)];
    GlyphWriter glyphs(result);
    put_elements(glyphs, r, kStartElements);
    for (std::size_t i = 0; i < count; ++i)
        glyphs.append(digitGlyphs[static_cast<std::size_t>(digits[i] - '0')]);
    put_elements(glyphs, r, kStopElements);
    return kDone;
}
