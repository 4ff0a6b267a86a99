// MSI with one modulo-10 check digit, for the dedicated MSI font.
//
// Status-returning: status 1 for a null or empty input (nothing is written),
// else 0 with "(", the digits of the input, the check digit and ")" written
// into the caller's zero-filled buffer, without a terminator. The last
// argument is not read.
#pragma once

#include <cstddef>
#include <string_view>

#include "quenlix/check_digits.h"

namespace quen::msi {

// The encoder works on at most the first kMaxInput characters of its input
// and writes at most kMaxResult characters.
inline constexpr std::size_t kMaxInput = 512;
inline constexpr std::size_t kMaxResult = kMaxInput + 3;  // start, digits, check, stop

inline constexpr char kStart = '(';
inline constexpr char kStop = ')';

// Which end the digit positions are counted from; position 1 is doubled.
using Numbering = quen::check::MsiNumbering;

// The modulo-10 check digit with Luhn doubling of the odd positions, summed
// digit by digit, so any length works. Characters other than digits are
// dropped; no digit at all gives 0.
int check_digit(std::string_view digits, Numbering numbering = Numbering::FromRight);

}  // namespace quen::msi

long Quenlix_MSI(const char* input, char* result, long reserved);

// The check digit of a string of digits (positions counted from the right) as
// one decimal character, in a text of its own for each thread that stays valid
// until the same thread calls it again. A null pointer counts as the empty string.
char* CalcMSICheckDigit(const char* digits);
