// Code 128 in one fixed code set: set A and set B pass the text through as
// font characters, set C encodes the digits in pairs.

#include "quenlix/code128_fixed.h"

#include <array>
#include <cstring>
#include <string_view>

#include "quenlix/code128_charset.h"
#include "quenlix/text_helpers.h"

using namespace quen::code128;

namespace {

// Start, one character per input character, check, stop.
constexpr std::size_t kResultCapacity = kFixedSetMaxInput + 3;

std::array<char, kResultCapacity + 1> g_code128aResult{};
std::array<char, kResultCapacity + 1> g_code128bResult{};
std::array<char, kTrimmedMaxInput / 2 + 3 + 1> g_code128cResult{};

std::string_view clipped(const char* input)
{
    if (input == nullptr)
        return {};
    return {input, strnlen(input, kFixedSetMaxInput)};
}

// The input as the trims give it: leading spaces dropped, at most
// kTrimmedMaxInput characters kept, trailing spaces dropped. Read in place.
std::string_view trimmed(const char* input)
{
    if (input == nullptr)
        return {};
    while (*input == ' ')
        ++input;
    std::size_t length = strnlen(input, kTrimmedMaxInput);
    while (length > 0 && input[length - 1] == ' ')
        --length;
    return {input, length};
}

constexpr auto kFixedSetValue = [] {
    std::array<short, 256> table{};  // -32 to 155
    for (int c = 0; c < 256; ++c)
        table[static_cast<std::size_t>(c)] = static_cast<short>(fixed_set_value(c));
    return table;
}();

// Check code of a sum. Control codes count below zero in sets A and B, so the
// sum can be negative; its remainder (with the sign of the sum) is then taken
// into 0 to 102 as well.
int check_code(long sum)
{
    long value = sum % kModulus;
    if (value < 0)
        value += kModulus;
    return static_cast<unsigned char>(kCodeOfValue[static_cast<std::size_t>(value)]);
}

char* finish(char* begin, char* p, long sum)
{
    *p++ = static_cast<char>(check_code(sum));
    *p++ = static_cast<char>(kStop);
    *p = '\0';
    return begin;
}

template <std::size_t N>
char* pass_through(std::array<char, N>& out, int start, std::string_view text)
{
    char* p = out.data();
    *p++ = static_cast<char>(start);
    long sum = start - 39;
    long position = 1;
    for (const char ch : text) {
        const unsigned char c = static_cast<unsigned char>(ch);
        sum += kFixedSetValue[c] * position++;
        *p++ = c == ' ' ? static_cast<char>(133) : ch;
    }
    return finish(out.data(), p, sum);
}

}  // namespace

char* Code128a(const char* input) { return pass_through(g_code128aResult, kStartA, trimmed(input)); }

char* Code128b(const char* input) { return pass_through(g_code128bResult, kStartB, clipped(input)); }

char* Code128c(const char* input)
{
    std::array<char, kTrimmedMaxInput + 2> digits;  // one more for the added 0, one spare
    std::size_t count = 0;
    for (const char c : trimmed(input)) {
        digits[count] = c;
        count += quen::is_digit_char(static_cast<unsigned char>(c)) ? 1 : 0;
    }
    if (count % 2 != 0)
        digits[count++] = '0';

    char* p = g_code128cResult.data();
    *p++ = static_cast<char>(kStartC);
    long sum = kStartC - 39;
    for (std::size_t i = 0; i < count; i += 2) {
        const int value = (digits[i] - '0') * 10 + (digits[i + 1] - '0');
        *p++ = kCodeOfValue[static_cast<std::size_t>(value)];
        sum += value * static_cast<long>(i / 2 + 1);
    }
    return finish(g_code128cResult.data(), p, sum);
}
