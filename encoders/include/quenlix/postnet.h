// POSTNET for the dedicated POSTNET font.
//
// Status-returning: status 1 for a null or empty input (nothing is written),
// else 0 with "(", the digits of the input, the check digit and ")" written
// into the caller's zero-filled buffer, without a terminator. The last
// argument is not read. Every other character is dropped; the digit count is
// not checked.
#pragma once

#include <cstddef>

namespace quen::postnet {

// The encoder works on at most the first kMaxInput characters of its input
// and writes at most kMaxResult characters.
inline constexpr std::size_t kMaxInput = 512;
inline constexpr std::size_t kMaxResult = kMaxInput + 3;  // frame, digits, check, frame

// The handlers pass a zero-filled buffer of this size; it must keep a zero
// after the longest result.
inline constexpr std::size_t kHandlerBufferSize = 1024;
static_assert(kMaxResult < kHandlerBufferSize);

inline constexpr char kStartFrame = '(';
inline constexpr char kEndFrame = ')';

}  // namespace quen::postnet

long Quenlix_Postnet(const char* input, char* result, long reserved);
