// The dedicated EAN/UPC font and the rules every EAN/UPC encoder shares: the
// character of each digit in each set, the guards, the add-on glyphs, the
// modulo-10 check digit, the parity tables and the ways a digit string splits
// into number, supplied check digit and add-on.
//
// Each glyph of the font is one whole symbol element. Digits are passed as
// their values 0 to 9; a parity pattern names the set of each digit with the
// letters A (odd, left half), B (even, left half) and C (right half).
#pragma once

#include <array>
#include <cstddef>
#include <string_view>

#include "quenlix/text_builder.h"
#include "quenlix/text_helpers.h"

namespace quen::ean {

inline constexpr char kNormalGuard = '(';
inline constexpr char kCentreGuard = '*';
inline constexpr char kUpceEndGuard = ')';
inline constexpr char kAddOnStart = '+';
inline constexpr char kAddOnSeparator = '!';
inline constexpr char kAddOnGap = ' ';  // between an EAN-13 symbol and its add-on

inline constexpr int set_a_code(int digit) { return '0' + digit; }        // "0".."9"
inline constexpr int set_b_code(int digit) { return '0' + digit + 17; }   // "A".."J"
inline constexpr int set_c_code(int digit) { return '0' + digit + 27; }   // "K".."T"
inline constexpr int upca_first_code(int digit) { return '0' + digit + 49; }  // "a".."j"
inline constexpr int upca_last_code(int digit) { return '0' + digit + 59; }   // "k".."t"

// A digit printed as text outside the guards: "U".."Y" for 0 to 4, "u".."y" for 5 to 9.
inline constexpr int text_digit_code(int digit) { return '0' + digit + (digit < 5 ? 37 : 64); }

// The main-symbol character of a digit in the set a pattern letter names.
inline constexpr int digit_code(char set, int digit)
{
    if (set == 'B')
        return set_b_code(digit);
    return set == 'C' ? set_c_code(digit) : set_a_code(digit);
}

// Add-on digits have glyphs of their own in sets A and B.
inline constexpr std::array<char, 10> kAddOnSetA = {'"', '#', '$', '%', '&', ',', '.', '/', ':', ';'};
inline constexpr std::array<char, 10> kAddOnSetB = {'z', '=', '?', '@', '[', '\\', ']', '_', '{', '}'};

// EAN-13: the sets of the 12 encoded digits, chosen by the leading digit.
inline constexpr std::array<std::string_view, 10> kEan13Parity = {
    "AAAAAACCCCCC", "AABABBCCCCCC", "AABBABCCCCCC", "AABBBACCCCCC", "ABAABBCCCCCC",
    "ABBAABCCCCCC", "ABBBAACCCCCC", "ABABABCCCCCC", "ABABBACCCCCC", "ABBABACCCCCC",
};

// UPC-E: the sets of the six digits, chosen by the check digit; one table for
// number system 1 and one for every other number system.
inline constexpr std::array<std::string_view, 10> kUpceParityNumberSystem1 = {
    "AAABBB", "AABABB", "AABBAB", "AABBBA", "ABAABB", "ABBAAB", "ABBBAA", "ABABAB", "ABABBA", "ABBABA",
};
inline constexpr std::array<std::string_view, 10> kUpceParityOtherNumberSystems = {
    "BBBAAA", "BBABAA", "BBAABA", "BBAAAB", "BABBAA", "BAABBA", "BAAABB", "BABABA", "BABAAB", "BAABAB",
};

// Add-ons: five digits by the last digit of their checksum, two digits by
// their value modulo 4.
inline constexpr std::array<std::string_view, 10> kAddOn5Parity = {
    "BBAAA", "BABAA", "BAABA", "BAAAB", "ABBAA", "AABBA", "AAABB", "ABABA", "ABAAB", "AABAB",
};
inline constexpr std::array<std::string_view, 4> kAddOn2Parity = {"AA", "AB", "BA", "BB"};

inline constexpr int value_of(char digit) { return digit - '0'; }

// Modulo-10 check digit: weights 3 and 1 alternate, 3 at the rightmost digit.
inline int check_digit(std::string_view digits)
{
    long tripled = 0;  // the rightmost digit and every second one before it
    long single = 0;   // the others
    std::size_t i = digits.size();
    for (; i >= 2; i -= 2) {
        tripled += value_of(digits[i - 1]);
        single += value_of(digits[i - 2]);
    }
    if (i == 1)
        tripled += value_of(digits[0]);
    const long rest = (3 * tripled + single) % 10;  // as modulo() gives it: the sign follows the sum
    return rest == 0 ? 0 : static_cast<int>(10 - rest);
}

// The parity pattern of a 2- or 5-digit add-on.
inline std::string_view add_on_parity(std::string_view addOn)
{
    if (addOn.size() == 5) {
        const long sum = 3L * (value_of(addOn[0]) + value_of(addOn[2]) + value_of(addOn[4])) +
                         9L * (value_of(addOn[1]) + value_of(addOn[3]));
        return kAddOn5Parity[static_cast<std::size_t>(sum % 10)];
    }
    const long value = 10L * value_of(addOn[0]) + value_of(addOn[1]);
    return kAddOn2Parity[static_cast<std::size_t>(value % 4)];
}

inline constexpr std::size_t kMaxAddOnDigits = 5;
// "+", then the digits with "!" between them.
inline constexpr std::size_t kMaxAddOnLength = 1 + 2 * kMaxAddOnDigits - 1;

// Appends "+" and the add-on digits in their add-on glyphs, "!" between two
// digits. EAN-13 puts the gap in front itself; UPC symbols have none.
template <std::size_t Capacity>
void append_add_on(TextBuilder<Capacity>& out, std::string_view addOn)
{
    const std::string_view parity = add_on_parity(addOn);
    out.push(kAddOnStart);
    for (std::size_t i = 0; i < addOn.size(); ++i) {
        if (i > 0)
            out.push(kAddOnSeparator);
        const auto& glyphs = parity[i] == 'B' ? kAddOnSetB : kAddOnSetA;
        out.push(glyphs[static_cast<std::size_t>(value_of(addOn[i]))]);
    }
}

// The same, written from p on; returns the end.
inline char* write_add_on(char* p, std::string_view addOn)
{
    const std::string_view parity = add_on_parity(addOn);
    *p++ = kAddOnStart;
    for (std::size_t i = 0; i < addOn.size(); ++i) {
        if (i > 0)
            *p++ = kAddOnSeparator;
        const auto& glyphs = parity[i] == 'B' ? kAddOnSetB : kAddOnSetA;
        *p++ = glyphs[static_cast<std::size_t>(value_of(addOn[i]))];
    }
    return p;
}

// The first Capacity digits of a zero-terminated text (or of its first
// lookAt characters), in order, and whether more digits follow them. Reading
// stops at the first digit too many, so a long text costs no more than a
// short one.
template <std::size_t Capacity>
class FirstDigits {
public:
    explicit FirstDigits(const char* text, std::size_t lookAt = static_cast<std::size_t>(-1))
    {
        // Counted in a local: the stores of characters could change a member.
        std::size_t count = 0;
        for (std::size_t k = 0; k < lookAt && text[k] != '\0'; ++k) {
            const char c = text[k];
            if (!is_digit_char(static_cast<unsigned char>(c)))
                continue;
            if (count == Capacity) {
                more_ = true;
                break;
            }
            kept_[count++] = c;
        }
        count_ = count;
    }

    std::size_t count() const { return count_; }
    bool more() const { return more_; }
    std::string_view kept() const { return {kept_.data(), count_}; }

private:
    std::array<char, Capacity> kept_;
    std::size_t count_ = 0;
    bool more_ = false;
};

// The digits of a text in order: the first Capacity of them kept, all counted.
template <std::size_t Capacity>
class DigitRun {
public:
    explicit DigitRun(std::string_view text)
    {
        for (const char c : text) {
            if (!is_digit_char(static_cast<unsigned char>(c)))
                continue;
            if (count_ < Capacity)
                kept_[count_] = c;
            ++count_;
        }
    }

    std::size_t count() const { return count_; }
    std::string_view kept() const { return {kept_.data(), count_ < Capacity ? count_ : Capacity}; }

private:
    std::array<char, Capacity> kept_{};
    std::size_t count_ = 0;
};

// A digit string taken apart: the number to encode and the add-on (empty when
// there is none). A check digit supplied after the number is dropped.
struct NumberParts {
    std::string_view number;
    std::string_view addOn;
};

// How many digits may follow the number, and what they are.
struct TrailingForm {
    std::size_t extra;          // digits after the number
    std::size_t suppliedCheck;  // 1 when the first of them is a check digit
};
inline constexpr std::array<TrailingForm, 6> kTrailingForms = {{
    {0, 0},  // number alone
    {1, 1},  // number and check digit
    {2, 0},  // number and 2-digit add-on
    {3, 1},  // number, check digit and 2-digit add-on
    {5, 0},  // number and 5-digit add-on
    {6, 1},  // number, check digit and 5-digit add-on
}};

// Splits digits into a number of numberLength digits and its add-on. False
// when the digit count fits none of the forms.
inline bool split_number(std::string_view digits, std::size_t numberLength, NumberParts& parts)
{
    if (digits.size() < numberLength)
        return false;
    const std::size_t extra = digits.size() - numberLength;
    for (const TrailingForm& form : kTrailingForms) {
        if (form.extra == extra) {
            parts.number = digits.substr(0, numberLength);
            parts.addOn = digits.substr(numberLength + form.suppliedCheck);
            return true;
        }
    }
    return false;
}

}  // namespace quen::ean
