// POSTNET for the dedicated POSTNET font.

#include "quenlix/postnet.h"

#include <algorithm>
#include <array>
#include <bit>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <string_view>

#include "quenlix/check_digits.h"

using namespace quen::postnet;

namespace {

// Eight characters of the input taken as one 64-bit word. Whether all eight
// are digits, and their digit sum, come from a few word operations instead of
// a test and an addition a character: 11 digits took 100 instructions a call
// this way, 124 with a loop over the characters (both with a lookup of the
// check character by the sum's last digit; 94 with the table below).
using Word = std::uint64_t;
constexpr std::size_t kWordChars = sizeof(Word);
constexpr Word kEachByte = 0x0101010101010101;
constexpr Word kHighBits = 0x80 * kEachByte;
constexpr Word kZeros = '0' * kEachByte;
constexpr Word kAboveNine = (0x7F - '9') * kEachByte;  // lifts '9' + 1 and above to 0x80 and above

// A character below '0' borrows into its high bit when '0' is taken off; one
// above '9' (and below 0x80) carries into it when kAboveNine is added; any
// other has it set already. A borrow or carry only spreads from a byte that
// is flagged itself.
bool all_digits(Word chars)
{
    return ((chars | (chars - kZeros) | (chars + kAboveNine)) & kHighBits) == 0;
}

// The sum of up to eight digit values, a byte each: each byte of the product
// adds up the bytes at and below it, at most 72, so no byte carries into the
// next, and the top byte holds the sum.
std::size_t value_sum(Word values)
{
    return static_cast<std::size_t>((values * kEachByte) >> (8 * (kWordChars - 1)));
}

// The check digit of each digit sum the longest text can have (4,609
// sums): the shared rule, looked up instead of worked out with a remainder,
// which takes 11 digits 6 instructions a call more even with a table by the
// sum's last digit.
constexpr std::size_t kLargestSum = 9 * kMaxInput;
constexpr auto kCheckDigitOfSum = quen::check::mod10_complements<kLargestSum + 1>();

}  // namespace

long Quenlix_Postnet(const char* input, char* result, long /*reserved*/)
{
    if (input == nullptr || result == nullptr || input[0] == '\0')
        return 1;
    std::string_view text(input);
    text = text.substr(0, std::min(text.size(), kMaxInput));
    // The digits go straight to their place in the result, after the frame,
    // and are added up on the way: whole words while they are all digits,
    // the last few digits as one more word, and after any other character
    // one character at a time.
    char* p = result;
    *p++ = kStartFrame;
    std::size_t sum = 0;
    std::size_t i = 0;
    bool allDigits = true;
    for (; i + kWordChars <= text.size(); i += kWordChars) {
        Word chars;
        std::memcpy(&chars, text.data() + i, kWordChars);
        allDigits = all_digits(chars);
        if (!allDigits)
            break;
        std::memcpy(p, &chars, kWordChars);
        p += kWordChars;
        sum += value_sum(chars - kZeros);
    }
    // The last few digits as the last word of the text, which overlaps the
    // digits already written with themselves; only its new characters, the
    // high bytes on this little-endian machine, are added.
    static_assert(std::endian::native == std::endian::little);
    const std::size_t rest = text.size() - i;
    if (allDigits && rest > 0 && i > 0) {
        Word chars;
        std::memcpy(&chars, text.data() + text.size() - kWordChars, kWordChars);
        if (all_digits(chars)) {
            std::memcpy(p + rest - kWordChars, &chars, kWordChars);
            p += rest;
            sum += value_sum((chars - kZeros) >> (8 * (kWordChars - rest)));
            i = text.size();
        }
    }
    for (; i < text.size(); ++i) {
        const std::size_t digit = static_cast<unsigned char>(text[i]) - std::size_t{'0'};
        if (digit < 10) {
            *p++ = text[i];
            sum += digit;
        }
    }
    *p++ = quen::check::digit_char(kCheckDigitOfSum[sum]);
    *p = kEndFrame;
    return 0;
}
