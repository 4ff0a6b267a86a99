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

std::array<char, 2> g_msiCheckDigit{};

template <std::size_t Capacity>
void put_digit(quen::TextBuilder<Capacity>& glyphs, Ratio ratio, char digit)
{
    const int bits = digit - '0';
    for (int bit = 3; bit >= 0; --bit)
        put_elements(glyphs, ratio, kBitElements[static_cast<std::size_t>((bits >> bit) & 1)]);
}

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
    g_msiCheckDigit[0] = static_cast<char>('0' + (r == 0 ? 0 : 10 - r));
    return g_msiCheckDigit.data();
}

long Quenlix_Universal_MSI(const char* input, double ratio, long check, char* result, long /*reserved*/)
{
    const Input in = take_input(input);
    if (in.status != kDone)
        return in.status;
    quen::TextBuilder<kMaxInput + 1> digits;  // and the check digit
    for (const char c : in.text)
        if (quen::is_digit_char(static_cast<unsigned char>(c)))
            digits.push(c);
    if (digits.size() == 0)
        return kEmptyInput;
    if (check != 0)
        digits.append(uCalcMSICheckDigit(digits.data()));

    const Ratio r = ratio_of(ratio);
    quen::TextBuilder<kMaxMsi> glyphs;
    put_elements(glyphs, r, kStartElements);
    for (const char digit : digits.view())
        put_digit(glyphs, r, digit);
    put_elements(glyphs, r, kStopElements);
    return deliver(glyphs, result);
}
