// Code 128 in one fixed code set: set A and set B pass the text through as
// font characters, set C encodes the digits in pairs.
//
// The encoders read their input in place (set C copies the digits out only
// when other characters are mixed in); the check sum is added up on the way
// and reduced modulo 103 at the end.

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

thread_local std::array<char, kResultCapacity + 1> g_code128aResult{};
thread_local std::array<char, kResultCapacity + 1> g_code128bResult{};
thread_local std::array<char, kTrimmedMaxInput / 2 + 3 + 1> g_code128cResult{};

const char* skip_spaces(const char* text)
{
    while (*text == ' ')
        ++text;
    return text;
}

// The value each input character counts with in sets A and B (-32 to 155),
// and the font character it is passed through as (a space as value 0's 133).
constexpr auto kFixedSetValue = [] {
    std::array<short, 256> table{};
    for (int c = 0; c < 256; ++c)
        table[static_cast<std::size_t>(c)] = static_cast<short>(fixed_set_value(c));
    return table;
}();
constexpr auto kPassedThrough = [] {
    std::array<char, 256> table{};
    for (int c = 0; c < 256; ++c)
        table[static_cast<std::size_t>(c)] = static_cast<char>(c == ' ' ? code_of_value(0) : c);
    return table;
}();

// Check code of a sum. Control codes count below zero in sets A and B, so the
// sum can be negative; its remainder (with the sign of the sum) is then taken
// into 0 to 102 as well.
int check_code(int sum)
{
    int value = sum % kModulus;
    if (value < 0)
        value += kModulus;
    return static_cast<unsigned char>(kCodeOfValue[static_cast<std::size_t>(value)]);
}

char* finish(char* begin, char* p, int sum)
{
    *p++ = static_cast<char>(check_code(sum));
    *p++ = static_cast<char>(kStop);
    *p = '\0';
    return begin;
}

// What a pass through left behind: the characters taken and the check sum.
struct Passed {
    std::size_t count;
    int sum;
};

// Writes the start code and then each character of text at out, adding up
// the check sum. The sum counts each value times its position: running holds
// the values so far and is added to total at every step, which counts each
// value (size + 1 - position) times.
Passed pass_through(char* out, int start, std::string_view text)
{
    out[0] = static_cast<char>(start);
    int running = 0;
    int total = 0;
#pragma GCC unroll 2
    for (std::size_t i = 0; i < text.size(); ++i) {
        const unsigned char c = static_cast<unsigned char>(text[i]);
        running += kFixedSetValue[c];
        total += running;
        out[i + 1] = kPassedThrough[c];
    }
    const int weighted = static_cast<int>(text.size() + 1) * running - total;
    return {text.size(), start - 39 + weighted};
}

// Pair value (10 x first + second) of every digit pair, by
// quen::digit_pair_index; its font character is kCodeOfDigitPair.
constexpr auto kValueOfPair = quen::digit_pair_table<unsigned char>([](int first, int second) {
    return 10 * first + second;
});

// Room for the digits of an input that holds other characters as well.
using DigitBuffer = std::array<char, kTrimmedMaxInput + 1>;

}  // namespace

char* Code128a(const char* input)
{
    char* out = g_code128aResult.data();
    const char* text = input ? skip_spaces(input) : "";
    const Passed passed = pass_through(out, kStartA, {text, strnlen(text, kTrimmedMaxInput)});
    // Trailing spaces are dropped afterwards: they counted 0 in the sum.
    std::size_t count = passed.count;
    while (count > 0 && text[count - 1] == ' ')
        --count;
    return finish(out, out + 1 + count, passed.sum);
}

char* Code128b(const char* input)
{
    char* out = g_code128bResult.data();
    const std::string_view text = input ? std::string_view{input, strnlen(input, kFixedSetMaxInput)} : "";
    const Passed passed = pass_through(out, kStartB, text);
    return finish(out, out + 1 + passed.count, passed.sum);
}

// Pairs from the left; an odd count ends with its last digit paired with a 0.
char* Code128c(const char* input)
{
    DigitBuffer buffer;
    const std::string_view digits = quen::kept_digits(input, kTrimmedMaxInput, buffer.data());
    char* p = g_code128cResult.data();
    *p++ = static_cast<char>(kStartC);
    int sum = kStartC - 39;
    int position = 1;
    std::size_t i = 0;
#pragma GCC unroll 2
    for (; i + 1 < digits.size(); i += 2) {
        const std::size_t pair = quen::digit_pair_index(&digits[i]);
        *p++ = kCodeOfDigitPair[pair];
        sum += kValueOfPair[pair] * position++;
    }
    if (i < digits.size()) {
        const int value = 10 * (digits[i] - '0');
        *p++ = kCodeOfValue[static_cast<std::size_t>(value)];
        sum += value * position;
    }
    return finish(g_code128cResult.data(), p, sum);
}
