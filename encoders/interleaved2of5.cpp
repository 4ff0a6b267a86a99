// Interleaved 2 of 5, with and without the modulo-10 check digit.

#include "quenlix/interleaved2of5.h"

#include <array>
#include <cstring>
#include <string_view>

using namespace quen::i2of5;

namespace {

// The kept digits, a 0 put in front and a check digit.
constexpr std::size_t kMaxDigits = kMaxInput + 2;
constexpr std::size_t kResultCapacity = kMaxDigits / 2 + 2;  // start, pairs, stop

using Result = std::array<char, kResultCapacity + 1>;

Result g_interleavedResult{};
Result g_interleavedMod10Result{};

// The input as the trims give it: leading spaces dropped, at most kMaxInput
// characters kept, trailing spaces dropped. Read in place, not copied.
std::string_view trimmed(const char* input)
{
    if (input == nullptr)
        return {};
    while (*input == ' ')
        ++input;
    std::size_t length = strnlen(input, kMaxInput);
    while (length > 0 && input[length - 1] == ' ')
        --length;
    return {input, length};
}

bool is_digit(char c) { return static_cast<unsigned char>(c - '0') < 10; }

// The digits of text from digits[1] on; their count.
std::size_t collect_digits(std::string_view text, char* digits)
{
    std::size_t count = 0;
    for (const char c : text) {
        digits[1 + count] = c;
        count += is_digit(c) ? 1 : 0;
    }
    return count;
}

// Weights 3 and 1 from the rightmost digit; the digit that makes the sum a
// multiple of 10.
int mod10_check_digit(const char* digits, std::size_t count)
{
    int tripled = 0;  // the rightmost digit and every second one before it
    int single = 0;   // the others
    std::size_t i = count;
    for (; i >= 2; i -= 2) {
        tripled += digits[i - 1] - '0';
        single += digits[i - 2] - '0';
    }
    if (i == 1)
        tripled += digits[0] - '0';
    const int r = (3 * tripled + single) % 10;
    return r == 0 ? 0 : 10 - r;
}

// Font character of every digit pair 0 to 99.
constexpr auto kCodeOfPair = [] {
    std::array<char, 100> codes{};
    for (int v = 0; v < 100; ++v)
        codes[static_cast<std::size_t>(v)] = static_cast<char>(code_of_pair(v));
    return codes;
}();

// Start, one character per pair of the even count of digits, stop.
char* encode_pairs(Result& out, const char* digits, std::size_t count)
{
    char* p = out.data();
    *p++ = static_cast<char>(kStart);
    for (std::size_t i = 0; i + 1 < count; i += 2)
        *p++ = kCodeOfPair[static_cast<std::size_t>((digits[i] - '0') * 10 + (digits[i + 1] - '0'))];
    *p++ = static_cast<char>(kStop);
    *p = '\0';
    return out.data();
}

}  // namespace

char* Interleaved2of5(const char* input)
{
    std::array<char, kMaxDigits + 1> digits;  // one spare byte for the copy loop
    const std::size_t count = collect_digits(trimmed(input), digits.data());
    const bool pad = count % 2 != 0;
    digits[0] = '0';
    return encode_pairs(g_interleavedResult, digits.data() + (pad ? 0 : 1), count + (pad ? 1 : 0));
}

char* Interleaved2of5Mod10(const char* input)
{
    std::array<char, kMaxDigits + 1> digits;
    const std::size_t count = collect_digits(trimmed(input), digits.data());
    const bool pad = count % 2 == 0;  // the check digit makes the count odd again
    digits[0] = '0';
    const char* first = digits.data() + (pad ? 0 : 1);
    const std::size_t total = count + (pad ? 1 : 0);
    digits[1 + count] = static_cast<char>('0' + mod10_check_digit(first, total));
    return encode_pairs(g_interleavedMod10Result, first, total + 1);
}
