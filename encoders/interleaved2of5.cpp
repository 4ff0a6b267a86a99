// Interleaved 2 of 5, with and without the modulo-10 check digit.
//
// Both encoders keep the digits among the first kMaxInput characters after the
// leading spaces (trailing spaces would be dropped too, but spaces are no
// digits) and pair them from the right. The usual input is nothing but
// digits: it is then read where it lies. Any other input has its digits
// gathered into a local copy first.

#include "quenlix/interleaved2of5.h"

#include <array>
#include <string_view>

#include "quenlix/check_digits.h"
#include "quenlix/text_helpers.h"

using namespace quen::i2of5;

namespace {

// The kept digits, a 0 put in front and a check digit.
constexpr std::size_t kMaxDigits = kMaxInput + 2;
constexpr std::size_t kResultCapacity = kMaxDigits / 2 + 2;  // start, pairs, stop

using Result = std::array<char, kResultCapacity + 1>;

thread_local Result g_interleavedResult{};
thread_local Result g_interleavedMod10Result{};

// Room for the digits of an input that holds other characters as well.
using DigitBuffer = std::array<char, kMaxInput + 1>;

// Font character of every digit pair, and the pair's share of the check sum
// when its second digit is at an even place from the right (weights 3 and 1,
// as quen::check::weighted_3_1_sum gives them), by quen::digit_pair_index.
constexpr auto kCodeOfPair = quen::digit_pair_table<char>([](int first, int second) {
    return code_of_pair(10 * first + second);
});
constexpr auto kWeightOfPair = quen::digit_pair_table<unsigned char>([](int first, int second) {
    return 3 * first + second;
});

// The index of the pair of a 0 and digit c, and of digit c and the digit value.
std::size_t zero_and(char c) { return 256 * (static_cast<unsigned char>(c) - std::size_t{'0'}); }
std::size_t digit_and(char c, unsigned value) { return static_cast<unsigned char>(c) - std::size_t{'0'} + 256 * value; }

// Writes the digits pair by pair from the right at p, an odd count starting
// with its first digit paired with a 0, and adds up the pairs' weights.
// Returns the end of what it wrote.
char* write_pairs(char* p, std::string_view digits, unsigned& weight)
{
    std::size_t i = digits.size() % 2;
    if (i != 0) {
        *p++ = kCodeOfPair[zero_and(digits[0])];
        weight += kWeightOfPair[zero_and(digits[0])];
    }
    // Two pairs a round. Kept because it pays: without it, 51 digits take 12%
    // more instructions per call (368 instead of 327).
#pragma GCC unroll 2
    for (; i < digits.size(); i += 2) {
        const std::size_t pair = quen::digit_pair_index(&digits[i]);
        *p++ = kCodeOfPair[pair];
        weight += kWeightOfPair[pair];
    }
    return p;
}

char* finish(Result& out, char* p)
{
    *p++ = static_cast<char>(kStop);
    *p = '\0';
    return out.data();
}

}  // namespace

char* Interleaved2of5(const char* input)
{
    DigitBuffer buffer;
    const std::string_view digits = quen::kept_digits(input, kMaxInput, buffer.data());
    char* p = g_interleavedResult.data();
    *p++ = static_cast<char>(kStart);
    unsigned unused = 0;
    return finish(g_interleavedResult, write_pairs(p, digits, unused));
}

// The check digit ends the last pair, after the rightmost digit (weight 3);
// the digits before them pair from the right as in the plain encoding, with
// the weights 3 and 1 in each pair. Without any digits the check digit pairs
// with a 0.
char* Interleaved2of5Mod10(const char* input)
{
    DigitBuffer buffer;
    const std::string_view digits = quen::kept_digits(input, kMaxInput, buffer.data());
    char* p = g_interleavedMod10Result.data();
    *p++ = static_cast<char>(kStart);
    if (digits.empty()) {
        *p++ = kCodeOfPair[0];
        return finish(g_interleavedMod10Result, p);
    }
    const char last = digits.back();
    unsigned weight = 3 * static_cast<unsigned>(last - '0');
    p = write_pairs(p, digits.substr(0, digits.size() - 1), weight);
    *p++ = kCodeOfPair[digit_and(last, static_cast<unsigned>(quen::check::mod10_complement(weight)))];
    return finish(g_interleavedMod10Result, p);
}
