// Check digits and check characters, each rule written once, for every
// encoder of both plug-ins and the Universal font:
//   - modulo 10 with weights 3 and 1 (EAN, UPC, Interleaved 2 of 5, the GS1
//     data of UCC/EAN-128), or unweighted (POSTNET, PLANET);
//   - MSI's modulo 10 (every second digit doubled and its digits added),
//     counted from either end;
//   - modulo 43 (Code 39) and modulo 103 (Code 128).
// Each rule has two forms: a sum that the caller builds as it reads its input
// (the encoders do that while they copy digits), and a function that reads a
// whole text of digits. Sums here are never negative.
#pragma once

#include <array>
#include <cstddef>
#include <string_view>

namespace quen::check {

inline constexpr int kDecimal = 10;
inline constexpr int kCode39Modulus = 43;
inline constexpr int kCode128Modulus = 103;

// The digit that brings a sum up to the next multiple of 10 (0 for a sum that
// is one already).
constexpr int mod10_complement(long sum)
{
    const long rest = sum % kDecimal;
    return rest == 0 ? 0 : static_cast<int>(kDecimal - rest);
}

// The same as a character, '0' to '9'.
constexpr char mod10_complement_char(long sum) { return static_cast<char>('0' + mod10_complement(sum)); }

constexpr int digit_value(char digit) { return digit - '0'; }

// Weights 3 and 1 alternate, 3 at the rightmost digit. Every character of
// digits is read as a digit ('0' to '9').
constexpr long weighted_3_1_sum(std::string_view digits)
{
    long sum = 0;
    int weight = 3;
    for (auto it = digits.rbegin(); it != digits.rend(); ++it) {
        sum += weight * digit_value(*it);
        weight = 4 - weight;
    }
    return sum;
}

// The modulo-10 check digit with weights 3 and 1 (EAN, UPC, ITF, GS1).
constexpr int mod10_3_1(std::string_view digits) { return mod10_complement(weighted_3_1_sum(digits)); }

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
inline constexpr std::array<int, 10> kDoubledDigitSums = {0, 2, 4, 6, 8, 1, 3, 5, 7, 9};

// Where MSI's counting starts: the digit at position 1, 3, 5 ... from that
// end is doubled.
enum class MsiNumbering { FromRight, FromLeft };

// MSI's running sum, fed one digit value at a time in the counting order.
class MsiSum {
public:
    constexpr void add(int digit)
    {
        sum_ += doubled_ ? kDoubledDigitSums[static_cast<std::size_t>(digit)] : digit;
        doubled_ = !doubled_;
    }
    constexpr long sum() const { return sum_; }
    constexpr int check_digit() const { return mod10_complement(sum_); }

private:
    long sum_ = 0;
    bool doubled_ = true;
};

// The MSI modulo-10 check digit of a text made of digits only.
constexpr int msi_mod10(std::string_view digits, MsiNumbering numbering = MsiNumbering::FromRight)
{
    MsiSum sum;
    if (numbering == MsiNumbering::FromRight)
        for (auto it = digits.rbegin(); it != digits.rend(); ++it)
            sum.add(digit_value(*it));
    else
        for (const char c : digits)
            sum.add(digit_value(c));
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
