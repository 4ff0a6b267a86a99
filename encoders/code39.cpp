// Code 39, with and without the modulo-43 check character.

#include "quenlix/code39.h"

#include <array>
#include <cstring>
#include <string_view>

#include "quenlix/check_digits.h"
#include "quenlix/text_helpers.h"

using namespace quen::code39;

namespace {

bool is_empty(const char* input) { return input == nullptr || input[0] == '\0'; }

std::string_view clipped(const char* input) { return {input, strnlen(input, kMaxInput)}; }

// What each input character prints as: upper-cased, the space as "=".
constexpr auto kPrinted = [] {
    std::array<char, 256> table{};
    for (int c = 0; c < 256; ++c)
        table[static_cast<std::size_t>(c)] = static_cast<char>(printed(quen::toupper(c)));
    return table;
}();

// The check-sum value of each input character once upper-cased; -1 where it
// is no Code 39 character.
constexpr auto kValue = [] {
    std::array<signed char, 256> table{};
    for (int c = 0; c < 256; ++c)
        table[static_cast<std::size_t>(c)] = static_cast<signed char>(value_of(quen::toupper(c)));
    return table;
}();

}  // namespace

long Quenlix_Code39(const char* input, char* result, long /*reserved*/)
{
    if (is_empty(input) || result == nullptr)
        return 1;
    char* p = result;
    *p++ = kStartStop;
    for (const char c : clipped(input))
        *p++ = kPrinted[static_cast<unsigned char>(c)];
    *p = kStartStop;
    return 0;
}

long Quenlix_Code39Mod43(const char* input, char* result, long /*reserved*/)
{
    if (is_empty(input) || result == nullptr)
        return 1;
    char* p = result;
    *p++ = kStartStop;
    long sum = 0;
    for (const char c : clipped(input)) {
        const int value = kValue[static_cast<unsigned char>(c)];
        if (value < 0)
            continue;
        sum += value;
        *p++ = kPrinted[static_cast<unsigned char>(c)];
    }
    *p++ = kCheckCharacters[static_cast<std::size_t>(quen::check::mod43(sum))];
    *p = kStartStop;
    return 0;
}
