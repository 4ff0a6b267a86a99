// UPC-A and UPC-E (each with 2- or 5-digit add-on) for the dedicated EAN/UPC
// font.
//
// Status-returning: status 1 for a null or empty input (nothing is written),
// else 0 with the result written into the caller's zero-filled buffer, without
// a terminator. The last argument is not read. Only the digits of the input
// count; a supplied check digit is dropped and recomputed.
#pragma once

#include <cstddef>
#include <string_view>

namespace quen::upc {

// UPC-E looks at no more than the first kUpceMaxInput characters of its input.
inline constexpr std::size_t kUpceMaxInput = 20;

// The longest results, whatever the input: a UPC-A main symbol has 17
// characters, a UPC-E symbol 10; an add-on follows directly, at most 10
// characters. UPC-E falls back to the UPC-A symbol.
inline constexpr std::size_t kUpcaSymbolLength = 17;
inline constexpr std::size_t kUpceSymbolLength = 10;
inline constexpr std::size_t kMaxResultUpca = kUpcaSymbolLength + 10;
inline constexpr std::size_t kMaxResultUpce = kUpcaSymbolLength + 10;

// The handlers pass a zero-filled buffer of this size; it must keep a zero
// after the longest result.
inline constexpr std::size_t kHandlerBufferSize = 1024;
static_assert(kMaxResultUpca < kHandlerBufferSize && kMaxResultUpce < kHandlerBufferSize);

// Encoded by UPC-A when the digit count fits no form.
inline constexpr std::string_view kUpcaDefaultNumber = "00000000000";

}  // namespace quen::upc

// Number-system digit as text, "(", the first digit, five digits in set A,
// "*", five digits in set C, the check digit, "(", the check digit as text;
// then the add-on, if any.
long Quenlix_UPCa(const char* input, char* result, long reserved);

// The six-digit UPC-E symbol of a UPC-E number (6 to 8 digits) or of a UPC-A
// number that compresses; the UPC-A symbol of one that does not; then the
// add-on, if any. A digit count that fits no form gives status 0 and nothing.
long Quenlix_UPCe(const char* input, char* result, long reserved);

// Rewrites a UPC-E number of 6 digits (number system 0 implied), 7 digits or
// 8 digits (check digit, overwritten) in place as the 11-digit UPC-A number
// without check digit. The buffer must hold at least 12 bytes. A null pointer
// or a string of any other length is left as it is.
void UPCe7to11(char* number);
