// Encoders for the Universal barcode font.
//
// All of them take the input text first and write the barcode glyphs into
// the caller's zero-filled result buffer from its first byte, without a
// terminator of their own; the last argument is reserved (callers pass 0).
// They return 0, or kNullInput / kEmptyInput and then write nothing. Only
// the first kMaxInput characters of the input count. The result buffer must
// hold kMaxResult bytes.
#pragma once

#include <algorithm>
#include <cstddef>

namespace quen::universal {

inline constexpr long kDone = 0;
inline constexpr long kEmptyInput = 1000;  // also: nothing encodable, where an encoder says so
inline constexpr long kNullInput = 1100;

inline constexpr std::size_t kMaxInput = 512;

// Longest results for kMaxInput characters, in glyphs.
// Code 128: start, at most two values per character (a set switch and the
// character), check, then the four stop glyphs; three glyphs per value.
inline constexpr std::size_t kMaxCode128 = 3 * (1 + 2 * kMaxInput + 1) + 4;
// Human-readable line: " (" and ") " around an identifier of at least two
// characters double it at most.
inline constexpr std::size_t kMaxCode128HR = 2 * kMaxInput;
// Code 39: start, data, check, stop; five glyphs each.
inline constexpr std::size_t kMaxCode39 = 5 * (kMaxInput + 3);
// Interleaved 2 of 5: digits and check digit made even, five glyphs per pair,
// two for the start and two for the stop.
inline constexpr std::size_t kMaxI2of5 = 5 * ((kMaxInput + 2) / 2) + 4;
// MSI: start, four glyphs per digit and check digit, two for the stop.
inline constexpr std::size_t kMaxMsi = 1 + 4 * (kMaxInput + 1) + 2;
// Codabar: start, data and stop, four glyphs each.
inline constexpr std::size_t kMaxCodabar = 4 * (kMaxInput + 2);
// POSTNET and PLANET: two frame bars, three glyphs per digit and check digit.
inline constexpr std::size_t kMaxPostal = 2 + 3 * (kMaxInput + 1);

// Result buffer size that holds every result above and a terminator.
inline constexpr std::size_t kMaxResult =
    std::max({kMaxCode128, kMaxCode128HR, kMaxCode39, kMaxI2of5, kMaxMsi, kMaxCodabar, kMaxPostal}) + 1;

}  // namespace quen::universal

// Code 128 with automatic code sets. A nonzero tilde flag turns on the "~"
// escapes: "~ddd" for the character of code ddd, "~mNN" for the modulo-10
// check digit of the NN digits before it (every digit before it for 00).
long Quenlix_Universal_C128(const char* input, long tilde, char* result, long reserved);

// The human-readable line of the same data, GS1 identifiers in parentheses.
long Quenlix_Universal_C128HR(const char* input, long tilde, char* result, long reserved);

// Code 128 in one code set: each character of code 32 to 137 is the value
// code - 32 (C128A, C128B); only the digits, in pairs (C128C).
long Quenlix_Universal_C128A(const char* input, char* result, long reserved);
long Quenlix_Universal_C128B(const char* input, char* result, long reserved);
long Quenlix_Universal_C128C(const char* input, char* result, long reserved);

// GS1-128: Code 128 with an FNC1 in front of the data and the tilde escapes on.
long Quenlix_Universal_UCC128(const char* input, char* result, long reserved);

// GS1 modulo-10 check digit ("0" to "9") of a text of digits; a character
// that is no digit counts as 0.
char FindMod10Digit(const char* digits);

// Code 39, with the modulo-43 check character when check is nonzero.
long Quenlix_Universal_C39(const char* input, double ratio, long check, char* result, long reserved);

// Interleaved 2 of 5, with the modulo-10 check digit when check is nonzero.
long Quenlix_Universal_I2of5(const char* input, double ratio, long check, char* result, long reserved);

// MSI, with the modulo-10 check digit when check is nonzero. An input without
// digits gives kEmptyInput.
long Quenlix_Universal_MSI(const char* input, double ratio, long check, char* result, long reserved);

// MSI modulo-10 check digit of a text of digits, as a one-digit text of the
// calling thread's own that stays valid until that thread calls it again.
const char* uCalcMSICheckDigit(const char* digits);

// Codabar between the start and stop characters "A" to "D" (others give "A").
long Quenlix_Universal_Codabar(const char* input, double ratio, const char* start, const char* stop, char* result,
                               long reserved);

// POSTNET and PLANET, with the check digit when check is nonzero. PLANET
// gives kEmptyInput for an input without digits.
long Quenlix_Universal_Postnet(const char* input, long check, char* result, long reserved);
long Quenlix_Universal_Planet(const char* input, long check, char* result, long reserved);
