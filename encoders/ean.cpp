// EAN-8 and EAN-13 for the dedicated EAN/UPC font.

#include "quenlix/ean.h"

#include <algorithm>
#include <string_view>

#include "quenlix/ean_upc_charset.h"
#include "quenlix/text_builder.h"

using namespace quen::ean;

namespace {

constexpr std::size_t kEan8Digits = 7;   // without the check digit
constexpr std::size_t kEan13Digits = 12;
constexpr std::size_t kEan13LongestForm = 18;

long write_result(std::string_view text, char* result)
{
    std::copy(text.begin(), text.end(), result);
    return 0;
}

bool is_empty(const char* input, const char* result)
{
    return input == nullptr || result == nullptr || input[0] == '\0';
}

}  // namespace

long Quenlix_EAN8(const char* input, char* result, long /*reserved*/)
{
    if (is_empty(input, result))
        return 1;
    const DigitRun<kEan8Digits> digits(input);
    const std::string_view number = digits.count() < kEan8Digits ? kEan8DefaultNumber : digits.kept();

    quen::TextBuilder<kMaxResultEan8> out;
    out.clear();
    out.push(kNormalGuard);
    for (std::size_t i = 0; i < 4; ++i)
        out.push(set_a_code(value_of(number[i])));
    out.push(kCentreGuard);
    for (std::size_t i = 4; i < kEan8Digits; ++i)
        out.push(set_c_code(value_of(number[i])));
    out.push(set_c_code(check_digit(number)));
    out.push(kNormalGuard);
    return write_result(out.view(), result);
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

    quen::TextBuilder<kMaxResultEan13> out;
    out.clear();
    out.push(text_digit_code(leading));
    out.push(kNormalGuard);
    for (std::size_t i = 0; i < kEan13Digits; ++i) {
        const int digit = i + 1 < kEan13Digits ? value_of(number[i + 1]) : check_digit(number);
        out.push(digit_code(parity[i], digit));
        if (i == 5)
            out.push(kCentreGuard);
    }
    out.push(kNormalGuard);
    if (!parts.addOn.empty()) {
        out.push(kAddOnGap);
        append_add_on(out, parts.addOn);
    }
    return write_result(out.view(), result);
}
