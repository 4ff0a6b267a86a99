// Code 128 rules that the dedicated Code 128 font's encoders and the Universal
// font's encoders share: the code sets, the start character, which input
// characters ask for an FNC1, and the length of the GS1 application
// identifier that follows an FNC1 on the human-readable line.
//
// The two font families have always differed in a few of these details. Each
// keeps its own, so that every symbol and every line comes out exactly as it
// always has; the Font parameter says whose rule applies, and each difference
// is named where it is decided.
#pragma once

#include <cstddef>
#include <cstdlib>
#include <string_view>

#include "quenlix/code128_patterns.h"

namespace quen::code128 {

enum class Font { Dedicated, Universal };

enum class CodeSet { A, B, C };

// Start A, B and C are consecutive values.
constexpr int start_value(CodeSet set) { return kValueStartA + static_cast<int>(set); }

// Input characters that ask for an FNC1.
inline constexpr unsigned char kFnc1Marker = 202;
// The dedicated font's own FNC1 character (code 141, value 102), and 230,
// which the dedicated encoders take for an FNC1 as well.
inline constexpr unsigned char kDedicatedFnc1Code = 141;
inline constexpr unsigned char kDedicatedFnc1Marker = 230;
// Universal font only: 212 to 218 are an FNC1 followed by an identifier of
// marker - 210 digits (2 to 8), and the barcode takes every code from 212 up
// as an FNC1.
inline constexpr unsigned char kFirstAiMarker = 212;
inline constexpr unsigned char kLastAiMarker = 218;
inline constexpr unsigned kAiMarkerLengthOffset = 210;

constexpr bool is_digit(unsigned char c) { return c >= '0' && c <= '9'; }

// Whether the barcode encodes c as an FNC1.
constexpr bool is_fnc1_marker(unsigned char c, Font font)
{
    if (font == Font::Dedicated)
        return c == kFnc1Marker || c == kDedicatedFnc1Marker || c == kDedicatedFnc1Code;
    return c == kFnc1Marker || c >= kFirstAiMarker;
}

// Whether c opens an application identifier on the human-readable line.
constexpr bool opens_identifier(unsigned char c, Font font)
{
    if (font == Font::Dedicated)
        return c == kFnc1Marker || c == kDedicatedFnc1Marker;
    return c == kFnc1Marker || (c >= kFirstAiMarker && c <= kLastAiMarker);
}

// Spaces, at least one digit, spaces: how the dedicated encoder tells that a
// window of the text reads as a number.
constexpr bool reads_as_number(std::string_view text)
{
    std::size_t k = 0;
    while (k < text.size() && text[k] == ' ')
        ++k;
    const std::size_t digitsFrom = k;
    while (k < text.size() && is_digit(static_cast<unsigned char>(text[k])))
        ++k;
    const bool anyDigit = k > digitsFrom;
    while (k < text.size() && text[k] == ' ')
        ++k;
    return anyDigit && k == text.size();
}

// Whether a text opens with digits enough to start in set C. The dedicated
// encoder asks for a text of five or more characters whose first four read as
// a number (" 123" does); the Universal encoder for four or more characters
// of which the first is a digit ("1ABC" does, and switches to set B at once).
constexpr bool opens_with_digits(std::string_view text, Font font)
{
    if (font == Font::Dedicated)
        return text.size() >= 5 && reads_as_number(text.substr(0, 4));
    return text.size() >= 4 && is_digit(static_cast<unsigned char>(text[0]));
}

// The start's code set: C for a text that opens with an FNC1 or with digits,
// A for one that opens with a control code (or is empty), else B (characters
// that no set takes included).
constexpr CodeSet start_set(std::string_view text, Font font)
{
    const unsigned char first = text.empty() ? 0 : static_cast<unsigned char>(text[0]);
    if (is_fnc1_marker(first, font) || opens_with_digits(text, font))
        return CodeSet::C;
    return first < ' ' ? CodeSet::A : CodeSet::B;
}

// The number that the C library's atoi reads in the two characters from at
// (leading spaces and a sign allowed, 0 without digits).
inline int two_character_number(std::string_view text, std::size_t at)
{
    const char characters[3] = {text[at], text[at + 1], '\0'};
    return std::atoi(characters);
}

// How many characters after the identifier marker at text[marker] form its
// application identifier on the human-readable line; 0 for none.
//
// The identifier's first two digits give its length: 80, 81 and 31 to 34 open
// four-digit identifiers, 40 to 49 and 23 to 25 three-digit ones, 0 to 30 and
// 90 to 99 two-digit ones. The two lines differ in when they take one:
//   - the Universal line takes an identifier only when at least one
//     character follows it, and reads any other number after a marker that
//     four characters or more follow as a four-digit identifier; its markers
//     212 to 218 name the length themselves;
//   - the dedicated line reads nothing after a marker that fewer than three
//     characters follow, asks for a character after the identifier only for
//     80, 81 and 40 to 49, and takes the rest even where the text ends first
//     (the identifier then has fewer characters).
inline std::size_t identifier_length(std::string_view text, std::size_t marker, Font font)
{
    const std::size_t after = text.size() - 1 - marker;  // characters after the marker
    const bool universal = font == Font::Universal;
    const unsigned char c = static_cast<unsigned char>(text[marker]);
    if (universal && c >= kFirstAiMarker && c <= kLastAiMarker) {
        const std::size_t named = c - kAiMarkerLengthOffset;
        if (c == kFirstAiMarker || after > named)
            return named;
    }
    if (after < (universal ? 2u : 3u))
        return 0;
    const int v = two_character_number(text, marker + 1);
    // Whether an identifier of this length is taken; followed says whether
    // the dedicated line, too, wants a character after it. A number whose
    // identifier is not taken goes on to the next rule (24 then reads as a
    // two-digit identifier).
    const auto taken = [&](std::size_t length, bool followed) { return !(universal || followed) || after > length; };
    if ((v == 80 || v == 81) && taken(4, true))
        return 4;
    if (v >= 31 && v <= 34 && taken(4, false))
        return 4;
    if (v >= 40 && v <= 49 && taken(3, true))
        return 3;
    if (v >= 23 && v <= 25 && taken(3, false))
        return 3;
    if (((v >= 0 && v <= 30) || (v >= 90 && v <= 99)) && taken(2, false))
        return 2;
    return universal && after > 4 ? 4 : 0;
}

}  // namespace quen::code128
