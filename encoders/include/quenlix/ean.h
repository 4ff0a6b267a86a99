// EAN-8 and EAN-13 (with 2- or 5-digit add-on) for the dedicated EAN/UPC font.
//
// Status-returning: status 1 for a null or empty input (nothing is written),
// else 0 with the result written into the caller's zero-filled buffer, without
// a terminator. The last argument is not read. Only the digits of the input
// count; a supplied check digit is dropped and recomputed, and a digit count
// that fits no form is encoded as the default number.
#pragma once

#include <cstddef>
#include <string_view>

namespace quen::ean {

// The longest results, whatever the input: EAN-8 is always 11 characters;
// EAN-13 is a 16-character main symbol, then a gap and an add-on of at most
// 10 characters.
inline constexpr std::size_t kMaxResultEan8 = 11;
inline constexpr std::size_t kMaxResultEan13 = 16 + 1 + 10;

// The handlers pass a zero-filled buffer of this size; it must keep a zero
// after the longest result.
inline constexpr std::size_t kHandlerBufferSize = 1024;
static_assert(kMaxResultEan8 < kHandlerBufferSize && kMaxResultEan13 < kHandlerBufferSize);

// Encoded when fewer digits are given than a number needs.
inline constexpr std::string_view kEan8DefaultNumber = "0005000";
// Thirteen digits: the number and its (recomputed) check digit.
inline constexpr std::string_view kEan13DefaultDigits = "0000000000000";

}  // namespace quen::ean

// "(", four digits in set A, "*", three digits and the check digit in set C, "(".
long Quenlix_EAN8(const char* input, char* result, long reserved);

// Leading digit as text, "(", six digits in the sets its parity pattern names,
// "*", six digits in set C, "(", then the add-on after a space, if any.
long Quenlix_EAN13(const char* input, char* result, long reserved);
