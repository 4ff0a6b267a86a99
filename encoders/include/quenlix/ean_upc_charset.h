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

// ---------------------------------------------------------------------------
// The pieces of the dedicated encoders. They read the digits of the input
// once, as values in ints (stored and read back at the same width, so that a
// read never waits on the stores before it), and write each result character
// once, straight into the caller's buffer.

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
        // The first run, more often than not the whole text, has code of its
        // own: its branches are predicted apart from those of later runs (an
        // add-on, say), and it writes to fixed places.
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
        values[i] = value_of(digits[i]);
    return values;
}

// The sum behind the modulo-10 check digit of Length digit values: weight 3
// on the last digit and every second one before it, weight 1 on the others.
template <std::size_t Length>
constexpr unsigned weighted_sum(const int* digits)
{
    unsigned tripled = 0;
    unsigned single = 0;
    for (std::size_t i = 0; i < Length; ++i) {
        if ((Length - 1 - i) % 2 == 0)
            tripled += static_cast<unsigned>(digits[i]);
        else
            single += static_cast<unsigned>(digits[i]);
    }
    return 3 * tripled + single;
}

// The check digit of each weighted sum of up to 12 digits, as check_digit()
// gives it.
inline constexpr auto kCheckDigitOfSum = [] {
    std::array<unsigned char, 3 * 9 * 6 + 9 * 6 + 1> checks{};
    for (std::size_t sum = 0; sum < checks.size(); ++sum)
        checks[sum] = static_cast<unsigned char>((10 - sum % 10) % 10);
    return checks;
}();

template <std::size_t Length>
constexpr int check_digit_of(const int* digits)
{
    static_assert(Length <= 12, "kCheckDigitOfSum covers sums of up to 12 digits");
    return kCheckDigitOfSum[weighted_sum<Length>(digits)];
}

// The characters of text_digit_code(), by digit.
inline constexpr auto kTextDigitCodes = [] {
    std::array<char, 10> codes{};
    for (std::size_t digit = 0; digit < codes.size(); ++digit)
        codes[digit] = static_cast<char>(text_digit_code(static_cast<int>(digit)));
    return codes;
}();

// The glyph of each add-on digit under a parity pattern: by pattern,
// position and digit.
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

// The pattern of a 5-digit add-on, by its checksum 3 (a1 + a3 + a5) +
// 9 (a2 + a4): the checksum's last digit.
inline constexpr auto kAddOn5PatternOfSum = [] {
    std::array<unsigned char, 3 * 3 * 9 + 9 * 2 * 9 + 1> patterns{};
    for (std::size_t sum = 0; sum < patterns.size(); ++sum)
        patterns[sum] = static_cast<unsigned char>(sum % 10);
    return patterns;
}();

// Add-on digits in the glyphs of their positions, "!" between two digits,
// written from p on; returns the end.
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

// "+" and an add-on of 2 or 5 digit values, as append_add_on() gives it,
// written from p on; returns the end.
inline char* write_add_on(char* p, const int* addOn, std::size_t length)
{
    *p++ = kAddOnStart;
    if (length == 5) {
        const auto sum = static_cast<unsigned>(3 * (addOn[0] + addOn[2] + addOn[4]) + 9 * (addOn[1] + addOn[3]));
        return write_add_on_digits(p, addOn, kAddOn5Glyphs[kAddOn5PatternOfSum[sum]]);
    }
    const auto value = static_cast<unsigned>(10 * addOn[0] + addOn[1]);
    return write_add_on_digits(p, addOn, kAddOn2Glyphs[value % 4]);
}

// The length of the add-on that ends a digit string, by the count of digits
// after the number (0 to 6); -1 where the count fits none of the forms. A
// supplied check digit comes between the number and the add-on.
inline constexpr auto kAddOnLengthByExtra = [] {
    std::array<signed char, 7> lengths{-1, -1, -1, -1, -1, -1, -1};
    for (const TrailingForm& form : kTrailingForms)
        lengths[form.extra] = static_cast<signed char>(form.extra - form.suppliedCheck);
    return lengths;
}();

// The digit values of a number and of the add-on after it (addOnLength 0
// for none).
struct NumberValues {
    const int* number;
    const int* addOn;
    std::size_t addOnLength;
};

// Splits count digit values into a number of numberLength digits and its
// add-on, as split_number() above splits a digit string. False when the
// count fits none of the forms.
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

}  // namespace quen::ean
