// The dedicated EAN/UPC font and the rules every EAN/UPC encoder shares, for
// the current plug-in (ean.cpp, upc.cpp) and the classic one
// (classic_ean_upc.cpp) alike: the character of each digit in each set, the
// guards, the add-on glyphs, the parity tables, how the digits of a text are
// read and split into number, supplied check digit and add-on, the check
// digit, and how each symbol is written.
//
// Each glyph of the font is one whole symbol element. The encoders read the
// digits of their input once, as values 0 to 9, and write each result
// character once. A parity pattern names the set of each digit with the
// letters A (odd, left half), B (even, left half) and C (right half).
#pragma once

#include <array>
#include <cstddef>
#include <string_view>

#include "quenlix/check_digits.h"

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

// A digit printed as text outside the guards: "U".."Y" for 0 to 4, "u".."y"
// for 5 to 9. Looked up: working it out ('0' + digit + 37 or 64) took
// EAN-13 5 and UPC-A 4 instructions more a call.
inline constexpr std::array<char, 10> kTextDigitCodes = {'U', 'V', 'W', 'X', 'Y', 'u', 'v', 'w', 'x', 'y'};
inline constexpr int text_digit_code(int digit) { return kTextDigitCodes[static_cast<std::size_t>(digit)]; }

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

// The parity tables as the character of digit 0 in each position's set: a
// digit's character is that plus its value. Looked up rather than decided
// letter by letter with digit_code(), which takes EAN-13 34% and UPC-E 13%
// more instructions per call.
template <std::size_t Length, std::size_t Patterns>
constexpr auto set_starts(const std::array<std::string_view, Patterns>& patterns)
{
    std::array<std::array<char, Length>, Patterns> starts{};
    for (std::size_t p = 0; p < Patterns; ++p)
        for (std::size_t i = 0; i < Length; ++i)
            starts[p][i] = static_cast<char>(digit_code(patterns[p][i], 0));
    return starts;
}
inline constexpr auto kEan13LeftSetStarts = set_starts<6>(kEan13Parity);  // the right half is all set C
inline constexpr auto kUpceSetStartsNumberSystem1 = set_starts<6>(kUpceParityNumberSystem1);
inline constexpr auto kUpceSetStartsOtherNumberSystems = set_starts<6>(kUpceParityOtherNumberSystems);

// ---------------------------------------------------------------------------
// Reading the digits of a text.

// 0 to 9 for "0" to "9"; above 9 for any other character, the terminator
// included.
inline constexpr unsigned digit_value(char c) { return static_cast<unsigned char>(c) - unsigned{'0'}; }

// Reading the whole of a text, up to its terminator.
inline constexpr std::size_t kWholeText = static_cast<std::size_t>(-1);

// The values of the first Capacity digits of a zero-terminated text (or of
// its first LookAt characters), in order, and their count. Reading stops
// soon after the last of them, so a long text costs no more than a short
// one.
//
// The text is read as runs of digits between other characters; most texts
// are a single run. A run is read without any bookkeeping for other
// characters or for the capacity: values_ has room for a run of Capacity
// digits after the last digit kept, and what lies beyond the capacity (or
// beyond the characters looked at) is dropped afterwards.
template <std::size_t Capacity, std::size_t LookAt = kWholeText>
class DigitValues {
public:
    explicit DigitValues(const char* text)
    {
        const char* c = text;
        std::size_t count = 0;
        // The first run is more often than not the whole text.
        std::size_t run = read_run(c, values_.data());
        for (;;) {
            c += run;
            count += run;
            if constexpr (LookAt != kWholeText) {
                const char* const end = text + LookAt;
                if (c >= end) {  // nothing more to look at
                    count -= static_cast<std::size_t>(c - end);  // the digits of the run past the end
                    break;
                }
            }
            if (count >= Capacity) {
                count = Capacity;
                break;
            }
            // A run shorter than Capacity, as this one is, ends at a
            // character other than a digit.
            if (!skip_to_digit(text, c))
                break;
            run = read_run(c, values_.data() + count);
        }
        count_ = count;
    }

    std::size_t count() const { return count_; }
    const int* values() const { return values_.data(); }

private:
    static_assert(Capacity <= 20, "the unrolled run below is 20 digits long");

    // The values of the digits from c on, up to Capacity of them, written to
    // values; their count.
    static std::size_t read_run(const char* c, int* values)
    {
        std::size_t run = 0;
        // Unrolled: with the plain loop EAN-13, UPC-A and UPC-E take 16 to
        // 19% more instructions per call.
#pragma GCC unroll 20
        while (run < Capacity) {
            const unsigned value = digit_value(c[run]);
            if (value > 9)
                break;
            values[run++] = static_cast<int>(value);
        }
        return run;
    }

    // Moves c from a character other than a digit on to the next digit;
    // false when the text (or the part looked at) ends first.
    static bool skip_to_digit(const char* text, const char*& c)
    {
        do {
            if (*c == '\0')
                return false;
            ++c;
            if constexpr (LookAt != kWholeText) {
                if (c == text + LookAt)
                    return false;
            }
        } while (digit_value(*c) > 9);
        return true;
    }

    std::array<int, 2 * Capacity> values_;
    std::size_t count_;
};

// The values of the first Length digits of a digit string.
template <std::size_t Length>
constexpr std::array<int, Length> values_of(std::string_view digits)
{
    std::array<int, Length> values{};
    for (std::size_t i = 0; i < Length; ++i)
        values[i] = static_cast<int>(digit_value(digits[i]));
    return values;
}

// ---------------------------------------------------------------------------
// Splitting the digits into number, supplied check digit and add-on.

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

// The most digits a number of numberLength digits comes with.
inline constexpr std::size_t longest_form(std::size_t numberLength) { return numberLength + 6; }

// The digit values of a number and of the add-on after it (addOnLength 0
// for none). A check digit supplied after the number is dropped.
struct NumberValues {
    const int* number;
    const int* addOn;
    std::size_t addOnLength;
};

// The length of the add-on, by the count of digits after the number (0 to
// 6); -1 where the count fits none of the forms. A table rather than a
// search of kTrailingForms for each call: that search alone costs EAN-13
// and UPC-A about 4% more instructions per call, enough to take them past
// 10% more than they had.
inline constexpr auto kAddOnLengthByExtra = [] {
    std::array<signed char, 7> lengths{-1, -1, -1, -1, -1, -1, -1};
    for (const TrailingForm& form : kTrailingForms)
        lengths[form.extra] = static_cast<signed char>(form.extra - form.suppliedCheck);
    return lengths;
}();

// Splits count digit values into a number of numberLength digits and its
// add-on. False when the count fits none of the forms.
inline bool split_number(const int* digits, std::size_t count, std::size_t numberLength, NumberValues& parts)
{
    if (count < numberLength || count - numberLength >= kAddOnLengthByExtra.size())
        return false;
    const int addOnLength = kAddOnLengthByExtra[count - numberLength];
    if (addOnLength < 0)
        return false;
    const auto length = static_cast<std::size_t>(addOnLength);
    parts = {digits, digits + count - length, length};
    return true;
}

// ---------------------------------------------------------------------------
// The check digit: modulo 10, weight 3 on the last digit and every second one
// before it, weight 1 on the others.
//
// The weighted sum of at most 12 digits (every number here) is at most 216;
// its check digit is looked up rather than worked out with a remainder of
// the sum, which took EAN-8, EAN-13, UPC-A and UPC-E 7 to 10 instructions
// more a call.
inline constexpr std::size_t kLongestCheckedNumber = 12;
inline constexpr unsigned kLargestWeightedSum = 9 * (3 + 1) * kLongestCheckedNumber / 2;
inline constexpr auto kCheckDigitOfWeightedSum = check::mod10_complements<kLargestWeightedSum + 1>();

// The check digit of length (at most kLongestCheckedNumber) digit values.
constexpr int check_digit(const int* digits, std::size_t length)
{
    return kCheckDigitOfWeightedSum[check::weighted_3_1_sum(digits, length)];
}

// ---------------------------------------------------------------------------
// Writing the symbols. Each writer writes its characters from p on, into a
// buffer the caller has made long enough, and returns the end.
//
// Only the classic variants write numbers shorter than the symbol's (their
// input had too few digits, and they have no default number to fall back
// on): the layout is then cut short, the check digit standing right after
// the last digit, in the glyph of that position, and the guards of later
// positions left out. The current plug-in always passes the full length,
// as a constant, so that the loops unroll to straight code.

// EAN-8: "(", four digits in set A, "*", three digits and the check digit in
// set C, "(". number has the 7 digits.
inline char* write_ean8_symbol(char* p, const int* number)
{
    *p++ = kNormalGuard;
    for (std::size_t i = 0; i < 4; ++i)
        *p++ = static_cast<char>(set_a_code(number[i]));
    *p++ = kCentreGuard;
    for (std::size_t i = 4; i < 7; ++i)
        *p++ = static_cast<char>(set_c_code(number[i]));
    *p++ = static_cast<char>(set_c_code(check_digit(number, 7)));
    *p++ = kNormalGuard;
    return p;
}

// EAN-13: the leading digit as text, "(", the next six digits in the sets
// the leading digit chooses, "*", the last five digits and the check digit
// in set C, "(". length is 12 (classic: 1 to 12).
inline char* write_ean13_symbol(char* p, const int* number, std::size_t length)
{
    const int leading = number[0];
    const auto& leftSets = kEan13LeftSetStarts[static_cast<std::size_t>(leading)];
    const int check = check_digit(number, length);
    *p++ = static_cast<char>(text_digit_code(leading));
    *p++ = kNormalGuard;
    for (std::size_t position = 1; position <= length; ++position) {
        const int digit = position < length ? number[position] : check;
        *p++ = static_cast<char>(position <= 6 ? leftSets[position - 1] + digit : set_c_code(digit));
        if (position == 6)
            *p++ = kCentreGuard;
        if (position == 12)
            *p++ = kNormalGuard;
    }
    return p;
}

// UPC-A: the number-system digit as text, "(", the first digit, five digits
// in set A, "*", five digits in set C, the check digit, "(", the check digit
// as text. length is 11 (classic: 0 to 11).
inline char* write_upca_symbol(char* p, const int* number, std::size_t length, int check)
{
    for (std::size_t position = 1; position <= length + 1; ++position) {
        const int digit = position <= length ? number[position - 1] : check;
        if (position == 1) {
            *p++ = static_cast<char>(text_digit_code(digit));
            *p++ = kNormalGuard;
            *p++ = static_cast<char>(upca_first_code(digit));
        } else if (position <= 6) {
            *p++ = static_cast<char>(set_a_code(digit));
            if (position == 6)
                *p++ = kCentreGuard;
        } else if (position <= 11) {
            *p++ = static_cast<char>(set_c_code(digit));
        } else {
            *p++ = static_cast<char>(upca_last_code(digit));
            *p++ = kNormalGuard;
            *p++ = static_cast<char>(text_digit_code(digit));
        }
    }
    return p;
}

// The glyphs of each add-on digit under a parity pattern, by pattern and
// position. Looked up rather than chosen letter by letter, which takes
// EAN-13 and UPC-A with a 5-digit add-on 17% more instructions per call.
template <std::size_t Digits, std::size_t Patterns>
constexpr auto add_on_glyphs(const std::array<std::string_view, Patterns>& patterns)
{
    std::array<std::array<std::array<char, 10>, Digits>, Patterns> glyphs{};
    for (std::size_t p = 0; p < Patterns; ++p)
        for (std::size_t i = 0; i < Digits; ++i)
            glyphs[p][i] = patterns[p][i] == 'B' ? kAddOnSetB : kAddOnSetA;
    return glyphs;
}
inline constexpr auto kAddOn5Glyphs = add_on_glyphs<5>(kAddOn5Parity);
inline constexpr auto kAddOn2Glyphs = add_on_glyphs<2>(kAddOn2Parity);

// Add-on digits in the glyphs of their positions, "!" between two digits.
template <std::size_t Digits>
char* write_add_on_digits(char* p, const int* addOn, const std::array<std::array<char, 10>, Digits>& glyphs)
{
    for (std::size_t i = 0; i < Digits; ++i) {
        if (i > 0)
            *p++ = kAddOnSeparator;
        *p++ = glyphs[i][static_cast<std::size_t>(addOn[i])];
    }
    return p;
}

// "+" and the 2 or 5 add-on digits in their add-on glyphs, "!" between two
// digits. Five digits choose their sets by the last digit of their own
// checksum, 3 (a1 + a3 + a5) + 9 (a2 + a4) (not the check digit's
// weighting), two digits by their value modulo 4. EAN-13 puts a gap in front
// itself; UPC symbols have none.
inline char* write_add_on(char* p, const int* addOn, std::size_t length)
{
    *p++ = kAddOnStart;
    if (length == 5) {
        const auto sum = static_cast<unsigned>(3 * (addOn[0] + addOn[2] + addOn[4]) + 9 * (addOn[1] + addOn[3]));
        return write_add_on_digits(p, addOn, kAddOn5Glyphs[sum % 10]);
    }
    const auto value = static_cast<unsigned>(10 * addOn[0] + addOn[1]);
    return write_add_on_digits(p, addOn, kAddOn2Glyphs[value % 4]);
}

}  // namespace quen::ean
