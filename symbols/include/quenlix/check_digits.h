// Check digits and check characters, each rule written once, for every
// encoder of both plug-ins and the Universal font:
//   - modulo 10 with weights 3 and 1 (EAN, UPC, Interleaved 2 of 5, the GS1
//     data of UCC/EAN-128), or unweighted (POSTNET, PLANET);
//   - MSI's modulo 10 (every second digit doubled and its digits added),
//     counted from either end;
//   - modulo 43 (Code 39) and modulo 103 (Code 128).
// Each rule has two forms: a sum that the caller builds as it reads its input
// (the encoders do that while they copy digits), and a function that reads a
// whole text of digits; MSI's also reads a text with other characters
// (msi_mod10_of_text), as its two check-digit functions differ there. Sums
// here are never negative, so the remainder % gives is the one the classic
// variants used to take with quen::modulo.
#pragma once

#include <array>
#include <cstddef>
#include <string_view>

#include "quenlix/text_helpers.h"

namespace quen::check {

inline constexpr int kDecimal = 10;
inline constexpr int kCode39Modulus = 43;
inline constexpr int kCode128Modulus = 103;

// A digit character's value, and the character of a digit value.
constexpr int digit_value(char digit) { return digit - '0'; }
constexpr char digit_char(int value) { return static_cast<char>('0' + value); }

// The digit that brings a sum up to the next multiple of 10 (0 for a sum that
// is one already).
constexpr int mod10_complement(long sum)
{
    const long rest = sum % kDecimal;
    return rest == 0 ? 0 : static_cast<int>(kDecimal - rest);
}

// The same as a character, '0' to '9'.
constexpr char mod10_complement_char(long sum) { return digit_char(mod10_complement(sum)); }

// mod10_complement of every sum below Count, for an encoder that looks its
// check digit up by the sum instead of working out a remainder (a few
// instructions a call; each user names its figure).
template <std::size_t Count>
constexpr std::array<unsigned char, Count> mod10_complements()
{
    std::array<unsigned char, Count> digits{};
    for (std::size_t sum = 0; sum < Count; ++sum)
        digits[sum] = static_cast<unsigned char>(mod10_complement(static_cast<long>(sum)));
    return digits;
}

// Whether a digit is at position 1, 3, 5 ... counted from the right (1 is
// the rightmost), for the digit at index i of count digits.
constexpr bool odd_from_right(std::size_t i, std::size_t count) { return (count - i) % 2 == 1; }

// Weights 3 and 1 alternate, 3 at the rightmost digit. Every character of
// digits is read as a digit ('0' to '9').
constexpr long weighted_3_1_sum(std::string_view digits)
{
    long sum = 0;
    for (std::size_t i = 0; i < digits.size(); ++i)
        sum += (odd_from_right(i, digits.size()) ? 3 : 1) * digit_value(digits[i]);
    return sum;
}

// The modulo-10 check digit with weights 3 and 1 (EAN, UPC, ITF, GS1).
constexpr int mod10_3_1(std::string_view digits) { return mod10_complement(weighted_3_1_sum(digits)); }

// The same rule on digit values (0 to 9) rather than characters, for the
// EAN/UPC encoders, which hold their numbers as values.
constexpr unsigned weighted_3_1_sum(const int* values, std::size_t length)
{
    unsigned sum = 0;
    for (std::size_t i = 0; i < length; ++i)
        sum += static_cast<unsigned>(values[i]) * (odd_from_right(i, length) ? 3 : 1);
    return sum;
}

// The modulo-10 check digit of the plain digit sum (POSTNET, PLANET).
constexpr int mod10_plain(std::string_view digits)
{
    long sum = 0;
    for (const char c : digits)
        sum += digit_value(c);
    return mod10_complement(sum);
}

// MSI: doubling a digit and adding the digits of the product gives 2d, or
// 2d - 9 from 5 up.
constexpr int doubled_digit_sum(int digit) { return digit < 5 ? 2 * digit : 2 * digit - 9; }

// The same for each digit: 0, 2, 4, 6, 8, 1, 3, 5, 7, 9.
inline constexpr std::array<int, 10> kDoubledDigitSums = [] {
    std::array<int, 10> sums{};
    for (int d = 0; d < kDecimal; ++d)
        sums[static_cast<std::size_t>(d)] = doubled_digit_sum(d);
    return sums;
}();

// Where MSI's counting starts: the digit at position 1, 3, 5 ... from that
// end is doubled. The MSI rule counts from the right; the classic plug-in has
// always counted from the left, which gives another digit for an even number
// of digits, and its results stay as they were.
enum class MsiNumbering { FromRight, FromLeft };

// The MSI modulo-10 check digit of a text made of digits only; no digit at
// all gives 0.
constexpr int msi_mod10(std::string_view digits, MsiNumbering numbering = MsiNumbering::FromRight)
{
    long sum = 0;
    for (std::size_t i = 0; i < digits.size(); ++i) {
        const bool doubled = numbering == MsiNumbering::FromRight ? odd_from_right(i, digits.size()) : i % 2 == 0;
        const int digit = digit_value(digits[i]);
        sum += doubled ? doubled_digit_sum(digit) : digit;
    }
    return mod10_complement(sum);
}

// MSI's running sum, fed one digit value at a time in the counting order:
// for a text that holds other characters as well (see MsiNonDigits).
class MsiSum {
public:
    constexpr void add(int digit)
    {
        sum_ += doubled_ ? doubled_digit_sum(digit) : digit;
        doubled_ = !doubled_;
    }
    constexpr long sum() const { return sum_; }
    constexpr int check_digit() const { return mod10_complement(sum_); }

private:
    long sum_ = 0;
    bool doubled_ = true;
};

// What MSI's check digit makes of a character that is no digit. The dedicated
// MSI encoder's CalcMSICheckDigit drops it: it takes no position. The
// Universal font's uCalcMSICheckDigit has always read it as a 0 that takes its
// position. Both agree on a text of digits only.
enum class MsiNonDigits { Dropped, CountedAsZero };

// The MSI modulo-10 check digit of any text, its other characters treated as
// nonDigits says.
constexpr int msi_mod10_of_text(std::string_view text, MsiNumbering numbering, MsiNonDigits nonDigits)
{
    MsiSum sum;
    const auto add = [&](char c) {
        if (is_digit_char(static_cast<unsigned char>(c)))
            sum.add(digit_value(c));
        else if (nonDigits == MsiNonDigits::CountedAsZero)
            sum.add(0);
    };
    if (numbering == MsiNumbering::FromRight)
        for (auto it = text.rbegin(); it != text.rend(); ++it)
            add(*it);
    else
        for (const char c : text)
            add(c);
    return sum.check_digit();
}

// Code 39: the sum of the character values, modulo 43, is the value of the
// check character.
constexpr int mod43(long valueSum) { return static_cast<int>(valueSum % kCode39Modulus); }

// Code 128: the start's value, plus each symbol value times its position
// (1 for the first after the start), modulo 103, is the check symbol's value.
class Code128Sum {
public:
    explicit constexpr Code128Sum(int startValue) : sum_(startValue) {}
    constexpr void add(int value) { sum_ += static_cast<long>(++position_) * value; }
    constexpr int check_value() const { return static_cast<int>(sum_ % kCode128Modulus); }

private:
    long sum_;
    long position_ = 0;
};

}  // namespace quen::check
