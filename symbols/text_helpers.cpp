// The text helpers that keep no state (the substring functions and their ring
// are in text_ring.cpp).

#include "quenlix/text_helpers.h"

#include <cmath>
#include <cstring>

namespace quen {

int asc(const char* text) { return text ? static_cast<unsigned char>(text[0]) : 0; }

char* strupr(char* text)
{
    if (text == nullptr)
        return text;
    for (char* p = text; *p != '\0'; ++p)
        if (*p >= 'a' && *p <= 'z')
            *p = static_cast<char>(*p - 32);
    return text;
}

char* strrev(char* text)
{
    if (text == nullptr)
        return text;
    std::size_t left = 0;
    std::size_t right = std::strlen(text);
    // right is one past the last character not yet swapped, so the loop ends with zero or one
    // character left between the ends. An empty text gives right = 0 and never enters, which keeps
    // --right from wrapping below zero.
    while (right > left + 1) {
        --right;
        const char held = text[left];
        text[left] = text[right];
        text[right] = held;
        ++left;
    }
    return text;
}

int isdigit(int code) { return is_digit_char(static_cast<unsigned char>(code & 0xFF)) ? 1 : 0; }

// std::fmod truncates the quotient, where std::remainder rounds it to the nearest: 5 and 3 give 2
// here, not -1.
double remainder(double dividend, double divisor) { return std::fmod(dividend, divisor); }

bool is_number(std::string_view text)
{
    const auto first = text.find_first_not_of(' ');
    if (first == std::string_view::npos)
        return false;
    text.remove_prefix(first);
    // Cut before the trailing spaces go, in the order IsNumber takes through ltrim and rtrim, so
    // both judge the same 256 characters.
    if (text.size() > static_cast<std::size_t>(kRingSlotChars))
        text = text.substr(0, kRingSlotChars);
    // The first character is no space by now, so the search cannot fail. "12 " has size 3 and its
    // last non-space at 1, which removes 3 - 1 - 1 = 1 character.
    text.remove_suffix(text.size() - 1 - text.find_last_not_of(' '));
    for (const char c : text)
        if (!is_digit_char(static_cast<unsigned char>(c)))
            return false;
    return true;
}

std::string_view gather_digits(std::string_view text, char* buffer)
{
    std::size_t count = 0;
    for (const char c : text) {
        // Every character is stored but only a digit moves count on, so the next one overwrites a
        // non-digit: "1-2" leaves "12".
        buffer[count] = c;
        count += is_digit_char(static_cast<unsigned char>(c)) ? 1 : 0;
    }
    return {buffer, count};
}

}  // namespace quen
