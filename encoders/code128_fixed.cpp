// Code 128 in one fixed code set: set A and set B pass the text through as
// font characters, set C encodes the digits in pairs.

#include "quenlix/code128_fixed.h"

#include <cstring>
#include <string_view>

#include "quenlix/code128_charset.h"
#include "quenlix/text_builder.h"
#include "quenlix/text_helpers.h"

using namespace quen::code128;

namespace {

// Start, one character per input character, check, stop.
constexpr std::size_t kResultCapacity = kFixedSetMaxInput + 3;

quen::TextBuilder<kResultCapacity> g_code128aResult;
quen::TextBuilder<kResultCapacity> g_code128bResult;
quen::TextBuilder<kTrimmedMaxInput / 2 + 3> g_code128cResult;

std::string_view clipped(const char* input)
{
    if (input == nullptr)
        return {};
    return {input, strnlen(input, kFixedSetMaxInput)};
}

// The input without leading and trailing spaces, as ltrim and rtrim give it.
std::string_view trimmed(const char* input) { return quen::rtrim(quen::ltrim(input)); }

// Check code of a sum. Control codes count below zero in sets A and B, so the
// sum can be negative; its remainder is then taken into 0 to 102 as well.
int check_code(long sum)
{
    long value = quen::modulo(sum, kModulus);
    if (value < 0)
        value += kModulus;
    return code_of_value(static_cast<int>(value));
}

template <std::size_t N>
char* pass_through(quen::TextBuilder<N>& out, int start, std::string_view text)
{
    out.clear();
    out.push(start);
    long sum = start - 39;
    long position = 1;
    for (const char ch : text) {
        const unsigned char c = static_cast<unsigned char>(ch);
        sum += fixed_set_value(c) * position++;
        out.push(c == ' ' ? 133 : c);
    }
    out.push(check_code(sum));
    out.push(kStop);
    return out.data();
}

}  // namespace

char* Code128a(const char* input) { return pass_through(g_code128aResult, kStartA, trimmed(input)); }

char* Code128b(const char* input) { return pass_through(g_code128bResult, kStartB, clipped(input)); }

char* Code128c(const char* input)
{
    quen::TextBuilder<kTrimmedMaxInput + 1> digits;  // one more for the added 0
    for (const char c : trimmed(input))
        if (quen::isdigit(static_cast<unsigned char>(c)))
            digits.push(c);
    if (digits.size() % 2 != 0)
        digits.push('0');

    auto& out = g_code128cResult;
    out.clear();
    out.push(kStartC);
    long sum = kStartC - 39;
    for (std::size_t i = 0; i < digits.size(); i += 2) {
        const int value = (digits[i] - '0') * 10 + (digits[i + 1] - '0');
        out.push(code_of_value(value));
        sum += value * static_cast<long>(i / 2 + 1);
    }
    out.push(check_code(sum));
    out.push(kStop);
    return out.data();
}
