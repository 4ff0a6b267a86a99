// EAN-8 and EAN-13 for the dedicated EAN/UPC font.

#include "quenlix/ean.h"

#include <string_view>

#include "quenlix/ean_upc_charset.h"

using namespace quen::ean;

namespace {

constexpr std::size_t kEan8Digits = 7;   // without the check digit
constexpr std::size_t kEan13Digits = 12;
constexpr std::size_t kEan13LongestForm = 18;

bool is_empty(const char* input, const char* result)
{
    return input == nullptr || result == nullptr || input[0] == '\0';
}

// The modulo-10 check digit in integer arithmetic: weights 3 and 1
// alternate, 3 at the rightmost digit.
int integer_check_digit(std::string_view digits)
{
    int sum = 0;
    int weight = 3;
    for (auto it = digits.rbegin(); it != digits.rend(); ++it) {
        sum += value_of(*it) * weight;
        weight = 4 - weight;
    }
    const int rest = sum % 10;
    return rest == 0 ? 0 : 10 - rest;
}

// "+", then the add-on digits in their add-on glyphs, "!" between two.
char* put_add_on(char* p, std::string_view addOn)
{
    const std::string_view parity = add_on_parity(addOn);
    *p++ = kAddOnStart;
    for (std::size_t i = 0; i < addOn.size(); ++i) {
        if (i > 0)
            *p++ = kAddOnSeparator;
        const auto& glyphs = parity[i] == 'B' ? kAddOnSetB : kAddOnSetA;
        *p++ = glyphs[static_cast<std::size_t>(value_of(addOn[i]))];
    }
    return p;
}

}  // namespace

long Quenlix_EAN8(const char* input, char* result, long /*reserved*/)
{
    if (is_empty(input, result))
        return 1;
    const DigitRun<kEan8Digits> digits(input);
    const std::string_view number = digits.count() < kEan8Digits ? kEan8DefaultNumber : digits.kept();

    char* p = result;
    *p++ = kNormalGuard;
    for (std::size_t i = 0; i < 4; ++i)
        *p++ = static_cast<char>(set_a_code(value_of(number[i])));
    *p++ = kCentreGuard;
    for (std::size_t i = 4; i < kEan8Digits; ++i)
        *p++ = static_cast<char>(set_c_code(value_of(number[i])));
    *p++ = static_cast<char>(set_c_code(integer_check_digit(number)));
    *p = kNormalGuard;
    return 0;
}

long Quenlix_EAN13(const char* input, char* result, long /*reserved*/)
{
    if (is_empty(input, result))
        return 1;
    // One digit more than the longest form, so that a longer run is told apart.
    const DigitRun<kEan13LongestForm + 1> digits(input);
    NumberParts parts;
    if (digits.count() > kEan13LongestForm || !split_number(digits.kept(), kEan13Digits, parts))
        split_number(kEan13DefaultDigits, kEan13Digits, parts);

    const std::string_view number = parts.number;
    const int leading = value_of(number[0]);
    const std::string_view parity = kEan13Parity[static_cast<std::size_t>(leading)];

    const int check = integer_check_digit(number);
    char* p = result;
    *p++ = static_cast<char>(text_digit_code(leading));
    *p++ = kNormalGuard;
    for (std::size_t i = 0; i < kEan13Digits; ++i) {
        const int digit = i + 1 < kEan13Digits ? value_of(number[i + 1]) : check;
        *p++ = static_cast<char>(digit_code(parity[i], digit));
        if (i == 5)
            *p++ = kCentreGuard;
    }
    *p++ = kNormalGuard;
    if (!parts.addOn.empty()) {
        *p++ = kAddOnGap;
        put_add_on(p, parts.addOn);
    }
    return 0;
}
