// USPS Intelligent Mail (OneCode) 4-state barcode for the Universal font.
//
// The data is a 20-digit tracking code, optionally followed by a 5-, 9- or
// 11-digit routing code. Both are folded into one 102-bit value, protected by
// an 11-bit frame check sequence, split into ten codewords and spread over the
// 65 bars as USPS-B-3200 lays them out. Each bar is one Universal font
// character: "p" full, "q" ascender, "r" descender, "s" tracker.
//
// The character tables are built at compile time and every function keeps its
// state in its arguments and locals, so any number of threads may call them at
// once; nothing here allocates.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <span>
#include <string_view>

#include "quenlix/universal.h"

namespace quen::onecode {

inline constexpr std::size_t kMaxInput = 512;  // characters looked at
inline constexpr std::size_t kBars = 65;
// The longest text written (the bars; the message is shorter), plus 1.
inline constexpr std::size_t kMaxResult = kBars + 1;

// The statuses of every Universal encoder.
inline constexpr long kStatusOk = universal::kDone;
inline constexpr long kStatusEmptyInput = universal::kEmptyInput;
inline constexpr long kStatusNoInput = universal::kNullInput;

// Written as the result when the digit count is not 20, 25, 29 or 31.
inline constexpr std::string_view kIncorrectData = "Incorrct data";

inline constexpr std::size_t kTrackingDigits = 20;
inline constexpr std::array<std::size_t, 4> kRoutingLengths = {0, 5, 9, 11};

// Binary value: 13 bytes, most significant first.
using BigNumber = std::array<std::uint8_t, 13>;

inline constexpr std::size_t kFiveOfThirteenCount = 1287;
inline constexpr std::size_t kTwoOfThirteenCount = 78;

}  // namespace quen::onecode

// Encodes the digits among the first 512 characters of input. result gets the
// 65 bar characters, or "Incorrct data" for a digit count other than 20, 25,
// 29 or 31, from its first byte and without a terminator: it must be a
// zero-filled buffer of at least kMaxResult bytes. reserved is not read.
// Status 1100 when input (or result) is null, 1000 when input is empty and
// nothing is written then; 0 otherwise.
long Quenlix_Universal_OneCode(const char* input, char* result, long reserved);

// Writes the 65 bar characters and a terminator for a 20-digit tracking code
// and a 0-, 5-, 9- or 11-digit routing code. Fields of any other length or
// with a character other than "0" to "9" give false and leave out untouched.
bool OneCodeEncodeFields(std::string_view tracking, std::string_view routing,
                         std::span<char, quen::onecode::kMaxResult> out);

// CRC-11 (polynomial 0xF35, preset 0x7FF) over the 102 low bits of value,
// most significant bit first.
std::uint16_t OneCodeFrameCheck(const quen::onecode::BigNumber& value);

// value = value * factor, modulo 2^104.
void BigMultiply(quen::onecode::BigNumber& value, std::uint16_t factor);

// value = value + addend, modulo 2^104.
void BigAdd(quen::onecode::BigNumber& value, std::uint16_t addend);

// value = value / divisor; returns the remainder. A zero divisor leaves value
// as it is and returns 0.
std::uint16_t BigDivide(quen::onecode::BigNumber& value, std::uint16_t divisor);

// The 5-of-13 (n = 5, 1287 entries) or 2-of-13 (n = 2, 78 entries) character
// table. Any other n gives an empty table.
std::span<const std::uint16_t> GetOneCodeCharacterTable(int n);
