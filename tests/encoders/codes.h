// Small helpers for writing expected encoder output as lists of codes.
#pragma once

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <initializer_list>
#include <string>
#include <string_view>
#include <vector>

namespace quen::test {

// The codes of a text, 0 to 255.
inline std::vector<int> codes(std::string_view text)
{
    std::vector<int> out;
    for (const char c : text)
        out.push_back(static_cast<unsigned char>(c));
    return out;
}

// A text built from codes and plain strings, e.g. text({143, "ABC", 33, 145}).
struct Piece {
    Piece(int code) : text(1, static_cast<char>(code)) {}
    Piece(const char* s) : text(s) {}
    std::string text;
};

inline std::string text(std::initializer_list<Piece> pieces)
{
    std::string out;
    for (const auto& p : pieces)
        out += p.text;
    return out;
}

using StatusEncoder = long (*)(const char* input, char* result, long reserved);

struct Encoded {
    long status;
    std::string text;
};

// Runs a status-returning encoder as the handlers do: a zero-filled 1024-byte
// buffer. Nothing may be written after the result.
inline Encoded encode(StatusEncoder encoder, const char* input)
{
    std::array<char, 1024> buffer{};
    const long status = encoder(input, buffer.data(), 0);
    const std::string result(buffer.data());
    EXPECT_TRUE(std::all_of(buffer.begin() + static_cast<long>(result.size()), buffer.end(),
                            [](char c) { return c == '\0'; }))
        << "bytes written after the result";
    return {status, result};
}

}  // namespace quen::test
