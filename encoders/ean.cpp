// EAN-8 and EAN-13 for the dedicated EAN/UPC font.

#include "quenlix/ean.h"

#include "quenlix/ean_upc_charset.h"

using namespace quen::ean;

namespace {

constexpr std::size_t kEan8Digits = 7;  // without the check digit
constexpr std::size_t kEan13Digits = 12;

constexpr auto kEan8Default = values_of<kEan8Digits>(kEan8DefaultNumber);
constexpr auto kEan13Default = values_of<kEan13Digits>(kEan13DefaultDigits);

bool is_empty(const char* input, const char* result)
{
    return input == nullptr || result == nullptr || input[0] == '\0';
}

}  // namespace

long Quenlix_EAN8(const char* input, char* result, long /*reserved*/)
{
    if (is_empty(input, result))
        return 1;
    // The first seven digits; with fewer, the default number.
    const DigitValues<kEan8Digits> digits(input);
    write_ean8_symbol(result, digits.count() == kEan8Digits ? digits.values() : kEan8Default.data());
    return 0;
}

long Quenlix_EAN13(const char* input, char* result, long /*reserved*/)
{
    if (is_empty(input, result))
        return 1;
    // One digit more than the longest form, to tell a text with too many.
    const DigitValues<longest_form(kEan13Digits) + 1> digits(input);
    NumberValues parts;
    if (!split_number(digits.values(), digits.count(), kEan13Digits, parts))
        parts = {kEan13Default.data(), nullptr, 0};

    char* p = write_ean13_symbol(result, parts.number, kEan13Digits);
    if (parts.addOnLength > 0) {
        *p++ = kAddOnGap;
        write_add_on(p, parts.addOn, parts.addOnLength);
    }
    return 0;
}
