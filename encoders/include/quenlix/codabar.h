// Codabar for the dedicated Codabar font.
//
// Returns a pointer to its own result area, one per thread, valid until the
// same thread calls it again: the start character A, the valid data
// characters and the stop character B.
#pragma once

#include <cstddef>
#include <string_view>

namespace quen::codabar {

// The encoder drops the leading spaces and then works on at most the next
// kMaxInput characters (as ltrim keeps them).
inline constexpr std::size_t kMaxInput = 256;

// The data characters; each prints as itself. Start and stop letters given in
// the data are dropped: the frame is always A ... B.
inline constexpr std::string_view kDataCharacters = "1234567890$+-/.:";
inline constexpr char kStart = 'A';
inline constexpr char kStop = 'B';

}  // namespace quen::codabar

char* Codabar(const char* input);
