// EAN-8, EAN-13 and UPC-A for the dedicated EAN/UPC font, each followed by a
// space. The symbols are the current plug-in's (ean_upc_charset.h); what
// differs is what happens to a digit count that fits no form: EAN-8 refuses
// the text, EAN-13 and UPC-A encode the first digits as they are (however
// few) where the current plug-in encodes a default number.

#include <array>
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

ResultArea g_ean8;
ResultArea g_ean13;
ResultArea g_upca;

// The values of the digits among the first kMaxInput characters of the
// input, all that a classic variant looks at (trimming its spaces first, as
// the other variants do, would change nothing: spaces are no digits). Up to
// one more than the longest form of a number of NumberLength digits, to
// tell a text with too many.
template <std::size_t NumberLength>
using DigitsOf = DigitValues<longest_form(NumberLength) + 1, kMaxInput>;

template <std::size_t NumberLength>
DigitsOf<NumberLength> digits_of(const char* input)
{
    return DigitsOf<NumberLength>(input == nullptr ? "" : input);
}

// The number and add-on of count digit values; when the count fits no form,
// the first numberLength digits (all of them when fewer) and no add-on.
NumberValues parts_of(const int* digits, std::size_t count, std::size_t numberLength, std::size_t& length)
{
    NumberValues parts;
    length = numberLength;
    if (!split_number(digits, count, numberLength, parts)) {
        parts = {digits, nullptr, 0};
        length = count < numberLength ? count : numberLength;
    }
    return parts;
}

// Appends what a writer of ean_upc_charset.h writes.
template <typename Write>
void append_written(ResultArea& area, Write write)
{
    std::array<char, 32> chars;  // longer than any symbol or add-on
    area.append({chars.data(), write(chars.data())});
}

}  // namespace

char* ClassicEAN8(const char* input)
{
    g_ean8.clear();
    const DigitValues<kEan8Digits + 1, kMaxInput> digits(input == nullptr ? "" : input);
    if (digits.count() != kEan8Digits) {
        std::fputs(kEan8DigitCountMessage, stdout);
        std::fflush(stdout);
        return nullptr;
    }
    append_written(g_ean8, [&](char* p) { return write_ean8_symbol(p, digits.values()); });
    g_ean8.push(kTrailingSpace);
    return g_ean8.data();
}

char* ClassicEAN13(const char* input)
{
    g_ean13.clear();
    const auto digits = digits_of<kEan13Digits>(input);
    std::size_t length;
    const NumberValues parts = parts_of(digits.values(), digits.count(), kEan13Digits, length);
    if (length == 0) {
        g_ean13.push(kEan13NoLeadingDigit);
        g_ean13.push(kNormalGuard);
    } else {
        append_written(g_ean13, [&](char* p) { return write_ean13_symbol(p, parts.number, length); });
    }
    if (parts.addOnLength > 0) {
        g_ean13.push(kAddOnGap);
        append_written(g_ean13, [&](char* p) { return write_add_on(p, parts.addOn, parts.addOnLength); });
    }
    g_ean13.push(kTrailingSpace);
    return g_ean13.data();
}

char* ClassicUPCa(const char* input)
{
    g_upca.clear();
    const auto digits = digits_of<kUpcaDigits>(input);
    std::size_t length;
    const NumberValues parts = parts_of(digits.values(), digits.count(), kUpcaDigits, length);
    append_written(g_upca, [&](char* p) {
        return write_upca_symbol(p, parts.number, length, check_digit(parts.number, length));
    });
    if (parts.addOnLength > 0)
        append_written(g_upca, [&](char* p) { return write_add_on(p, parts.addOn, parts.addOnLength); });
    g_upca.push(kTrailingSpace);
    return g_upca.data();
}
