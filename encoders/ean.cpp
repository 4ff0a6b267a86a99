// EAN-8 and EAN-13 for the dedicated EAN/UPC font.

#include "quenlix/ean.h"

#include <array>

#include "quenlix/ean_upc_charset.h"

using namespace quen::ean;

namespace {

constexpr std::size_t kEan8Digits = 7;   // without the check digit
constexpr std::size_t kEan13Digits = 12;
constexpr std::size_t kEan13LongestForm = 18;  // number, check digit, 5-digit add-on
// Digits looked at by EAN-13: one more than the longest form, to tell when
// there are too many.
constexpr std::size_t kEan13DigitsRead = kEan13LongestForm + 1;

constexpr auto kEan8Default = values_of<kEan8Digits>(kEan8DefaultNumber);
constexpr auto kEan13Default = values_of<kEan13Digits>(kEan13DefaultDigits);

// What the leading digit of an EAN-13 number decides: how it is printed, as
// text, and the sets of the six left-half digits, as the character of digit
// 0 in each ("0" for set A, "A" for set B); a digit's character is that plus
// its value. Eight bytes, so that a row is found with a shift.
struct alignas(8) Ean13Lead {
    char text;
    std::array<char, 6> leftSetStarts;
};
constexpr auto kEan13Leads = [] {
    std::array<Ean13Lead, 10> leads{};
    for (std::size_t leading = 0; leading < 10; ++leading) {
        leads[leading].text = static_cast<char>(text_digit_code(static_cast<int>(leading)));
        for (std::size_t i = 0; i < 6; ++i)
            leads[leading].leftSetStarts[i] = static_cast<char>(digit_code(kEan13Parity[leading][i], 0));
    }
    return leads;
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
    const DigitValues<kEan8Digits> digits(input);
    const int* number = digits.count() == kEan8Digits ? digits.values() : kEan8Default.data();

    char* p = result;
    *p++ = kNormalGuard;
    for (std::size_t i = 0; i < 4; ++i)
        *p++ = static_cast<char>(set_a_code(number[i]));
    *p++ = kCentreGuard;
    for (std::size_t i = 4; i < kEan8Digits; ++i)
        *p++ = static_cast<char>(set_c_code(number[i]));
    *p++ = static_cast<char>(set_c_code(check_digit_of<kEan8Digits>(number)));
    *p = kNormalGuard;
    return 0;
}

long Quenlix_EAN13(const char* input, char* result, long /*reserved*/)
{
    if (is_empty(input, result))
        return 1;
    const DigitValues<kEan13DigitsRead> digits(input);
    NumberValues parts;
    if (!split_number(digits.values(), digits.count(), kEan13Digits, parts))
        parts = {kEan13Default.data(), nullptr, 0};

    const int* number = parts.number;
    const Ean13Lead& lead = kEan13Leads[static_cast<std::size_t>(number[0])];
    char* p = result;
    *p++ = lead.text;
    *p++ = kNormalGuard;
    for (std::size_t i = 0; i < 6; ++i)
        *p++ = static_cast<char>(lead.leftSetStarts[i] + number[i + 1]);
    *p++ = kCentreGuard;
    for (std::size_t i = 7; i < kEan13Digits; ++i)  // the right half is all set C
        *p++ = static_cast<char>(set_c_code(number[i]));
    *p++ = static_cast<char>(set_c_code(check_digit_of<kEan13Digits>(number)));
    *p++ = kNormalGuard;
    if (parts.addOnLength > 0) {
        *p++ = kAddOnGap;
        write_add_on(p, parts.addOn, parts.addOnLength);
    }
    return 0;
}
