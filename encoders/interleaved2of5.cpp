// Interleaved 2 of 5, with and without the modulo-10 check digit.

#include "quenlix/interleaved2of5.h"

#include <string_view>

#include "quenlix/text_builder.h"
#include "quenlix/text_helpers.h"

using namespace quen::i2of5;

namespace {

// The kept digits, a 0 put in front and a check digit.
constexpr std::size_t kMaxDigits = kMaxInput + 2;
using Digits = quen::TextBuilder<kMaxDigits>;
using Result = quen::TextBuilder<kMaxDigits / 2 + 2>;  // start, pairs, stop

Result g_interleavedResult;
Result g_interleavedMod10Result;

std::string_view trimmed(const char* input) { return quen::rtrim(quen::ltrim(input)); }

std::size_t digit_count(std::string_view text)
{
    std::size_t count = 0;
    for (const char c : text)
        count += quen::isdigit(static_cast<unsigned char>(c)) ? 1 : 0;
    return count;
}

// The digits of text, with a 0 in front when padWhenOdd says so for their count.
Digits kept_digits(std::string_view text, bool padWhenOdd)
{
    Digits digits;
    if ((digit_count(text) % 2 != 0) == padWhenOdd)
        digits.push('0');
    for (const char c : text)
        if (quen::isdigit(static_cast<unsigned char>(c)))
            digits.push(c);
    return digits;
}

// Weights 3 and 1 from the rightmost digit; the digit that makes the sum a
// multiple of 10.
int mod10_check_digit(std::string_view digits)
{
    int sum = 0;
    int weight = 3;
    for (auto it = digits.rbegin(); it != digits.rend(); ++it) {
        sum += (*it - '0') * weight;
        weight = 4 - weight;
    }
    const int r = static_cast<int>(quen::modulo(sum, 10));
    return r == 0 ? 0 : 10 - r;
}

char* encode_pairs(Result& out, const Digits& digits)
{
    out.clear();
    out.push(kStart);
    for (std::size_t i = 0; i + 1 < digits.size(); i += 2)
        out.push(code_of_pair((digits[i] - '0') * 10 + (digits[i + 1] - '0')));
    out.push(kStop);
    return out.data();
}

}  // namespace

char* Interleaved2of5(const char* input)
{
    return encode_pairs(g_interleavedResult, kept_digits(trimmed(input), true));
}

char* Interleaved2of5Mod10(const char* input)
{
    Digits digits = kept_digits(trimmed(input), false);
    digits.push('0' + mod10_check_digit(digits.view()));
    return encode_pairs(g_interleavedMod10Result, digits);
}
