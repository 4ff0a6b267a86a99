// EAN-8 and EAN-13 for the dedicated EAN/UPC font.

#include "quenlix/ean.h"

#include <array>
#include <string_view>

#include "quenlix/ean_upc_charset.h"

using namespace quen::ean;

namespace {

constexpr std::size_t kEan8Digits = 7;   // without the check digit
constexpr std::size_t kEan13Digits = 12;
constexpr std::size_t kEan13LongestForm = 18;  // number, check digit, 5-digit add-on

// The first character of the set of each left-half digit ("0" for set A,
// "A" for set B), by the leading digit.
constexpr auto kEan13LeftSetStarts = [] {
    std::array<std::array<char, 6>, 10> starts{};
    for (std::size_t leading = 0; leading < 10; ++leading)
        for (std::size_t i = 0; i < 6; ++i)
            starts[leading][i] = static_cast<char>(digit_code(kEan13Parity[leading][i], 0));
    return starts;
}();

bool is_empty(const char* input, const char* result)
{
    return input == nullptr || result == nullptr || input[0] == '\0';
}

}  // namespace

long Quenlix_EAN8(const char* input, char* result, long /*reserved*/)
{
    if (is_empty(input, result))
        return 1;
    const FirstDigits<kEan8Digits> digits(input);
    const std::string_view number = digits.count() < kEan8Digits ? kEan8DefaultNumber : digits.kept();

    char* p = result;
    *p++ = kNormalGuard;
    for (std::size_t i = 0; i < 4; ++i)
        *p++ = static_cast<char>(set_a_code(value_of(number[i])));
    *p++ = kCentreGuard;
    for (std::size_t i = 4; i < kEan8Digits; ++i)
        *p++ = static_cast<char>(set_c_code(value_of(number[i])));
    *p++ = static_cast<char>(set_c_code(check_digit(number)));
    *p = kNormalGuard;
    return 0;
}

long Quenlix_EAN13(const char* input, char* result, long /*reserved*/)
{
    if (is_empty(input, result))
        return 1;
    const FirstDigits<kEan13LongestForm> digits(input);
    NumberParts parts;
    if (digits.more() || !split_number(digits.kept(), kEan13Digits, parts))
        split_number(kEan13DefaultDigits, kEan13Digits, parts);

    const std::string_view number = parts.number;
    const int leading = value_of(number[0]);
    const auto& setStarts = kEan13LeftSetStarts[static_cast<std::size_t>(leading)];

    const int check = check_digit(number);
    char* p = result;
    *p++ = static_cast<char>(text_digit_code(leading));
    *p++ = kNormalGuard;
    for (std::size_t i = 0; i < 6; ++i)
        *p++ = static_cast<char>(setStarts[i] + value_of(number[i + 1]));
    *p++ = kCentreGuard;
    for (std::size_t i = 7; i < kEan13Digits; ++i)  // the right half is all set C
        *p++ = static_cast<char>(set_c_code(value_of(number[i])));
    *p++ = static_cast<char>(set_c_code(check));
    *p++ = kNormalGuard;
    if (!parts.addOn.empty()) {
        *p++ = kAddOnGap;
        write_add_on(p, parts.addOn);
    }
    return 0;
}
