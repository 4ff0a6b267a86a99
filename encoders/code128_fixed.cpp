// Code 128 in one fixed code set: set A and set B pass the text through as
// font characters, set C encodes the digits in pairs. Each encoder writes the
// start, the data characters, the check character and the stop.

#include "quenlix/code128_fixed.h"

#include <array>
#include <cstring>
#include <string_view>

#include "quenlix/check_digits.h"
#include "quenlix/code128_charset.h"
#include "quenlix/text_helpers.h"

using namespace quen::code128;

namespace {

// Start, one character per input character, check, stop.
constexpr std::size_t kResultCapacity = kFixedSetMaxInput + 3;

thread_local std::array<char, kResultCapacity + 1> g_code128aResult{};
thread_local std::array<char, kResultCapacity + 1> g_code128bResult{};
thread_local std::array<char, kTrimmedMaxInput / 2 + 3 + 1> g_code128cResult{};

// fixed_set_value of every input character (-32 to 155).
constexpr auto kFixedSetValue = [] {
    std::array<short, 256> table{};
    for (int c = 0; c < 256; ++c)
        table[static_cast<std::size_t>(c)] = static_cast<short>(fixed_set_value(c));
    return table;
}();

// Writes the check character and the stop at p and ends the text. The check
// value is the remainder of the sum, which takes the sign of the sum: control
// codes count below zero in sets A and B, so a negative one is taken into 0
// to 102 as well.
char* finish(char* begin, char* p, int checkValue)
{
    if (checkValue < 0)
        checkValue += quen::check::kCode128Modulus;
    *p++ = kCodeOfValue[static_cast<std::size_t>(checkValue)];
    *p++ = static_cast<char>(kStop);
    *p = '\0';
    return begin;
}

// The font character each input character is passed through as: itself,
// but a space as value 0's character.
constexpr auto kPassedThrough = [] {
    std::array<char, 256> table{};
    for (int c = 0; c < 256; ++c)
        table[static_cast<std::size_t>(c)] = static_cast<char>(c == ' ' ? kCodeOfValueZero : c);
    return table;
}();

// The start, then each character of text as it is passed through, adding up
// the check sum on the way, then the check character and the stop.
// Unrolling the loop by two saves 15% to 25% of the instructions per call of
// Code128a and Code128b (callgrind, 15 and 50 characters: 243 against 287
// and 604 against 753 for set A); a check sum loop and a copy loop of their
// own cost 14% to 20% more than this at 15 characters.
char* pass_through(char* out, int startValue, std::string_view text)
{
    char* p = out;
    *p++ = kCodeOfValue[static_cast<std::size_t>(startValue)];
    RunningCheckSum sum;
#pragma GCC unroll 2
    for (const char c : text) {
        const auto code = static_cast<unsigned char>(c);
        sum.add(kFixedSetValue[code]);
        *p++ = kPassedThrough[code];
    }
    return finish(out, p, static_cast<int>(sum.sum(startValue, text.size()) % quen::check::kCode128Modulus));
}

// Room for the digits of an input that holds other characters as well.
using DigitBuffer = std::array<char, kTrimmedMaxInput + 1>;

}  // namespace

// Leading spaces are skipped before the characters are counted, trailing
// spaces dropped after.
char* Code128a(const char* input)
{
    const char* text = input ? input : "";
    while (*text == ' ')
        ++text;
    std::string_view kept{text, strnlen(text, kTrimmedMaxInput)};
    while (!kept.empty() && kept.back() == ' ')
        kept.remove_suffix(1);
    return pass_through(g_code128aResult.data(), kValueStartA, kept);
}

char* Code128b(const char* input)
{
    const std::string_view text = input ? std::string_view{input, strnlen(input, kFixedSetMaxInput)} : "";
    return pass_through(g_code128bResult.data(), kValueStartB, text);
}

// Pairs from the left; an odd count ends with its last digit paired with a 0.
char* Code128c(const char* input)
{
    DigitBuffer buffer;
    const std::string_view digits = quen::kept_digits(input, kTrimmedMaxInput, buffer.data());
    char* const out = g_code128cResult.data();
    char* p = out;
    *p++ = static_cast<char>(kStartC);
    RunningCheckSum sum;
    const auto put = [&](int value) {
        sum.add(value);
        *p++ = kCodeOfValue[static_cast<std::size_t>(value)];
    };
    for (std::size_t i = 0; i + 1 < digits.size(); i += 2)
        put(10 * (digits[i] - '0') + (digits[i + 1] - '0'));
    if (digits.size() % 2 == 1)
        put(10 * (digits.back() - '0'));
    const auto pairs = static_cast<std::size_t>(p - out - 1);
    return finish(out, p, static_cast<int>(sum.sum(kValueStartC, pairs) % quen::check::kCode128Modulus));
}
