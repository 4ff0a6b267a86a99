// Text helpers in the manner of BASIC string functions, shared by every encoder.
//
// Texts are zero-terminated 8-bit strings; positions count from 1. The results
// of mid, ltrim and rtrim live in a process-wide ring of 64 slots of 257 bytes:
// a result stays intact while fewer than 64 further slots have been taken.
// Nothing here is thread-safe and nothing allocates.
#pragma once

#include <cstddef>
#include <string_view>

namespace quen {

inline constexpr int kRingSlots = 64;
inline constexpr int kRingSlotChars = 256;  // plus a terminator

// Characters of text from position start (1-based), at most count of them.
// Empty when start lies past the end. count is capped at 256.
char* mid(const char* text, int start, int count);

// text without leading spaces (code 32 only), cut to its first 256 characters.
char* ltrim(const char* text);

// text without trailing spaces (code 32 only); text has at most 256 characters.
char* rtrim(const char* text);

// Code of the first character, 0 to 255; 0 for the empty text.
int asc(const char* text);

// 1 when text, trimmed of spaces, is non-empty and made only of "0" to "9".
int IsNumber(const char* text);

// Upper-cases a to z in place; every other code stays. Returns text.
char* strupr(char* text);

// Reverses text in place. Returns text (a null pointer unchanged).
char* strrev(char* text);

// Nonzero for the codes of "0" to "9"; only the low 8 bits are looked at.
int isdigit(int code);

// a to z become A to Z; every other code (-1 included) is returned unchanged.
int toupper(int code);

// Floating-point remainder of dividend / divisor; the sign follows the dividend.
double remainder(double dividend, double divisor);

// Remainder truncated toward zero, as the encoders use it for check sums.
inline long modulo(long dividend, long divisor) { return static_cast<long>(remainder(dividend, divisor)); }

// IsNumber on a view, without touching the ring: same answer for texts of up
// to 256 characters.
bool is_number(std::string_view text);

inline constexpr bool is_digit_char(unsigned char c) { return c >= '0' && c <= '9'; }

}  // namespace quen
