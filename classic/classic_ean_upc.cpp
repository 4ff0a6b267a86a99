// EAN-8, EAN-13 and UPC-A for the dedicated EAN/UPC font, each followed by a
// space; EAN-13 and UPC-A without a default number.

#include <cstdio>

#include "classic_text.h"
#include "quenlix/ean_upc_charset.h"

using namespace quen::classic;
using namespace quen::ean;

namespace {

constexpr std::size_t kEan8Digits = 7;  // without the check digit
constexpr std::size_t kEan13Digits = 12;
constexpr std::size_t kUpcaDigits = 11;
constexpr char kTrailingSpace = ' ';
// Where EAN-13 has no digit at all, its text-digit character comes out as "R".
constexpr char kEan13NoLeadingDigit = 'R';

using Digits = DigitRun<kMaxInput>;

ResultArea g_ean8;
ResultArea g_ean13;
ResultArea g_upca;

// The number and add-on of a digit string; when the count fits no form, the
// first numberLength digits (all of them when fewer) and no add-on.
NumberParts parts_of(std::string_view digits, std::size_t numberLength)
{
    NumberParts parts;
    if (!split_number(digits, numberLength, parts))
        parts = {digits.substr(0, numberLength), {}};
    return parts;
}

void append_ean13_symbol(ResultArea& out, std::string_view number)
{
    if (number.empty()) {
        out.push(kEan13NoLeadingDigit);
        out.push(kNormalGuard);
        return;
    }
    const int leading = value_of(number[0]);
    const std::string_view parity = kEan13Parity[static_cast<std::size_t>(leading)];
    out.push(text_digit_code(leading));
    out.push(kNormalGuard);
    const int check = check_digit(number);
    for (std::size_t i = 0; i < number.size(); ++i) {  // the digits after the leading one, then the check digit
        const int digit = i + 1 < number.size() ? value_of(number[i + 1]) : check;
        out.push(digit_code(parity[i], digit));
        if (i == 5)
            out.push(kCentreGuard);
        if (i == 11)
            out.push(kNormalGuard);
    }
}

// One position of the UPC-A layout, 1 to 12.
void append_upca_position(ResultArea& out, std::size_t position, int digit)
{
    if (position == 1) {
        out.push(text_digit_code(digit));
        out.push(kNormalGuard);
        out.push(upca_first_code(digit));
    } else if (position <= 6) {
        out.push(set_a_code(digit));
        if (position == 6)
            out.push(kCentreGuard);
    } else if (position <= 11) {
        out.push(set_c_code(digit));
    } else {
        out.push(upca_last_code(digit));
        out.push(kNormalGuard);
        out.push(text_digit_code(digit));
    }
}

}  // namespace

char* ClassicEAN8(const char* input)
{
    g_ean8.clear();
    const Digits digits(trimmed(input));
    if (digits.count() != kEan8Digits) {
        std::fputs(kEan8DigitCountMessage, stdout);
        std::fflush(stdout);
        return nullptr;
    }
    const std::string_view number = digits.kept();
    g_ean8.push(kNormalGuard);
    for (std::size_t i = 0; i < 4; ++i)
        g_ean8.push(set_a_code(value_of(number[i])));
    g_ean8.push(kCentreGuard);
    for (std::size_t i = 4; i < kEan8Digits; ++i)
        g_ean8.push(set_c_code(value_of(number[i])));
    g_ean8.push(set_c_code(check_digit(number)));
    g_ean8.push(kNormalGuard);
    g_ean8.push(kTrailingSpace);
    return g_ean8.data();
}

char* ClassicEAN13(const char* input)
{
    g_ean13.clear();
    const Digits digits(trimmed(input));
    const NumberParts parts = parts_of(digits.kept(), kEan13Digits);
    append_ean13_symbol(g_ean13, parts.number);
    if (!parts.addOn.empty()) {
        g_ean13.push(kAddOnGap);
        append_add_on(g_ean13, parts.addOn);
    }
    g_ean13.push(kTrailingSpace);
    return g_ean13.data();
}

char* ClassicUPCa(const char* input)
{
    g_upca.clear();
    const Digits digits(trimmed(input));
    const NumberParts parts = parts_of(digits.kept(), kUpcaDigits);
    for (std::size_t i = 0; i < parts.number.size(); ++i)
        append_upca_position(g_upca, i + 1, value_of(parts.number[i]));
    append_upca_position(g_upca, parts.number.size() + 1, check_digit(parts.number));
    if (!parts.addOn.empty())
        append_add_on(g_upca, parts.addOn);
    g_upca.push(kTrailingSpace);
    return g_upca.data();
}
