// Text helpers in the manner of BASIC string functions, shared by every encoder.
//
// Texts are zero-terminated 8-bit strings; positions count from 1. The results
// of mid, ltrim and rtrim live in a ring of 64 slots of 257 bytes that each
// thread has for itself: a result stays intact while its thread has taken
// fewer than 64 further slots, whatever other threads do. Every helper may be
// called from any number of threads at once; nothing here allocates.
#pragma once

#include <algorithm>
#include <array>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <string_view>

namespace quen {

inline constexpr int kRingSlots = 64;
inline constexpr int kRingSlotChars = 256;  // plus a terminator

// Characters of text from position start (1-based), at most count of them.
// Empty when start lies past the end. count is capped at 256.
char* mid(const char* text, int start, int count);

// text without leading spaces (code 32 only), cut to its first 256 characters.
char* ltrim(const char* text);

// text without trailing spaces (code 32 only); text has at most 256 characters.
char* rtrim(const char* text);

// Code of the first character, 0 to 255; 0 for the empty text.
int asc(const char* text);

// 1 when text, trimmed of spaces, is non-empty and made only of "0" to "9".
int IsNumber(const char* text);

// Upper-cases a to z in place; every other code stays. Returns text.
char* strupr(char* text);

// Reverses text in place. Returns text (a null pointer unchanged).
char* strrev(char* text);

// Nonzero for the codes of "0" to "9"; only the low 8 bits are looked at.
int isdigit(int code);

// a to z become A to Z; every other code (-1 included) is returned unchanged.
inline constexpr int toupper(int code) { return (code >= 'a' && code <= 'z') ? code - 32 : code; }

// Floating-point remainder of dividend / divisor; the sign follows the dividend.
double remainder(double dividend, double divisor);

// Remainder truncated toward zero, as the encoders use it for check sums.
inline long modulo(long dividend, long divisor) { return static_cast<long>(remainder(dividend, divisor)); }

// IsNumber on a view, without touching the ring: same answer for texts of up
// to 256 characters.
bool is_number(std::string_view text);

inline constexpr bool is_digit_char(unsigned char c) { return c >= '0' && c <= '9'; }

// Eight characters at a time, as one 64-bit word: the top bit of each byte
// that is no digit is set. A byte is a digit exactly when none of the byte,
// the byte + 0x46 and the byte - 0x30 has its top bit set. Carries and
// borrows between the bytes of the word only start at a byte that is no
// digit, so the first such byte still shows (later ones may show by mistake).
inline std::uint64_t non_digit_bytes(const char* eight)
{
    constexpr std::uint64_t kEachByte = 0x0101010101010101;
    std::uint64_t word;
    std::memcpy(&word, eight, sizeof word);
    return ((word + 0x46 * kEachByte) | (word - 0x30 * kEachByte) | word) & (0x80 * kEachByte);
}

// Whether every character of text is a digit. Texts of eight characters or
// more are tested eight characters at a time (non_digit_bytes). Kept because
// it pays: the Interleaved 2 of 5 encoders test every input, and with a plain
// loop over the characters they take 86% more instructions per call for 51
// digits (608 instead of 327) and 38% more for 15 digits with the check digit.
inline bool all_digits(std::string_view text)
{
    constexpr std::size_t kWord = 8;
    if (text.size() < kWord) {
        for (const char c : text)
            if (!is_digit_char(static_cast<unsigned char>(c)))
                return false;
        return true;
    }
    for (std::size_t at = 0; at + kWord < text.size(); at += kWord)
        if (non_digit_bytes(text.data() + at) != 0)
            return false;
    return non_digit_bytes(text.data() + text.size() - kWord) == 0;  // the last eight, overlapping the word before
}

// The digits of text, gathered into buffer, which holds text.size() + 1
// characters (one spare for the gathering loop).
std::string_view gather_digits(std::string_view text, char* buffer);

// Copies the digits among the first Limit characters of a zero-terminated
// input to digits, calls onDigit(code) for each in order ('0' to '9' as
// character codes, so a table indexed by them needs no extension) and returns
// how many there are.
//
// Kept in this shape because it pays: the input is read in blocks of eight
// characters with one limit check a block (the compiler unrolls the loop over
// a block), and input[i + k] goes to digits[out + k], out being i less the
// characters dropped so far, so no running count is kept. Within a block out
// may wrap below zero, which out + k undoes, unsigned arithmetic being
// modular. MSI with 30 digits takes 279 instructions a call this way and 341
// with a plain loop over the blocks that counts the digits it copies.
template <std::size_t Limit, typename OnDigit>
std::size_t copy_digits(const char* input, char* digits, OnDigit&& onDigit)
{
    constexpr std::size_t kBlock = 8;
    static_assert(Limit % kBlock == 0);
    std::size_t out = 0;
    for (std::size_t i = 0; i < Limit; i += kBlock, out += kBlock) {
        for (std::size_t k = 0; k < kBlock; ++k) {
            const std::size_t c = static_cast<unsigned char>(input[i + k]);
            if (c - '0' < 10) [[likely]] {
                digits[out + k] = static_cast<char>(c);
                onDigit(c);
            } else if (c == '\0') {
                return out + k;
            } else {
                --out;
            }
        }
    }
    return out;
}

// The digits among the first limit characters of text after its leading
// spaces, as ltrim keeps them (a trailing space is no digit either): those
// characters themselves when they are all digits, otherwise their digits
// gathered into buffer (limit + 1 characters). A null text has none.
inline std::string_view kept_digits(const char* text, std::size_t limit, char* buffer)
{
    if (text == nullptr)
        return {};
    while (*text == ' ')
        ++text;
    const std::string_view kept{text, strnlen(text, limit)};
    return all_digits(kept) ? kept : gather_digits(kept, buffer);
}

// Tables indexed by a pair of digit characters read as one 16-bit
// little-endian number, less that of "00": first digit + 256 * second digit,
// 0 to 2313. The load of both characters at once takes the place of two loads
// and the arithmetic of 10 * first + second.
inline constexpr std::size_t kDigitPairIndexes = 9 + 256 * 9 + 1;

inline std::size_t digit_pair_index(const char* pair)
{
    const unsigned word = static_cast<unsigned char>(pair[0]) | static_cast<unsigned char>(pair[1]) << 8;
    return word - ('0' | '0' << 8);
}

// The table of of(first digit, second digit) for every pair of digits, laid out
// for digit_pair_index; the entries between the pairs are between (for a
// caller that looks up any two characters, to tell pairs from the rest).
template <typename Entry, typename Of>
constexpr std::array<Entry, kDigitPairIndexes> digit_pair_table(Of of, Entry between = Entry{})
{
    std::array<Entry, kDigitPairIndexes> table{};
    table.fill(between);
    for (int first = 0; first < 10; ++first)
        for (int second = 0; second < 10; ++second)
            table[static_cast<std::size_t>(first + 256 * second)] = static_cast<Entry>(of(first, second));
    return table;
}

}  // namespace quen
