// Code 128 with automatic code sets, for the dedicated Code 128 font.
//
// Both encoders return a pointer to their own result area, one per thread,
// valid until the same thread calls them again. They work on at most the
// first kMaxInput characters; the result area holds the full encoding of any
// such input.
#pragma once

#include <cstddef>

namespace quen::code128 {
inline constexpr std::size_t kMaxInput = 512;
}

// Start, data (sets chosen as the text goes), check, stop and a space.
char* Code128(const char* input);

// The printable characters, with each GS1 application identifier after an
// FNC1 (code 202 or 230) shown in parentheses.
char* Code128HR(const char* input);
