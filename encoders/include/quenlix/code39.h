// Code 39 for the dedicated Code 39 font, with and without the modulo-43 check
// character.
//
// Status-returning: status 1 for a null or empty input (nothing is written),
// else 0 with the result written into the caller's zero-filled buffer, without
// a terminator. The last argument is not read.
#pragma once

#include <cstddef>
#include <string_view>

namespace quen::code39 {

// The encoders work on at most the first kMaxInput characters of their input
// and write at most kMaxResult characters.
inline constexpr std::size_t kMaxInput = 512;
inline constexpr std::size_t kMaxResult = kMaxInput + 3;  // start, data, check, stop

inline constexpr char kStartStop = '*';
// A space glyph cannot carry bars: the font prints the space symbol as "=".
inline constexpr char kSpaceSymbol = '=';

// The font character an upper-cased input character prints as: the space as
// kSpaceSymbol, every other character as itself.
inline constexpr int printed(int upper) { return upper == ' ' ? kSpaceSymbol : upper; }

// The Code 39 characters in the order of their check-sum values 0 to 42.
inline constexpr std::string_view kCharactersByValue = "0123456789ABCDEFGHIJKLMNOPQRSTUVWXYZ-. $/+%";
// The font character printed for each check value 0 to 42.
inline constexpr std::string_view kCheckCharacters = "0123456789ABCDEFGHIJKLMNOPQRSTUVWXYZ-.=$/+%";

// Check-sum value of an upper-case Code 39 character; -1 for any other code.
inline constexpr int value_of(int code)
{
    if (code <= 0 || code > 127)
        return -1;
    const auto at = kCharactersByValue.find(static_cast<char>(code));
    return at == std::string_view::npos ? -1 : static_cast<int>(at);
}

}  // namespace quen::code39

// "*", the input upper-cased with each space as "=", "*". No character is
// dropped or checked.
long Quenlix_Code39(const char* input, char* result, long reserved);

// "*", the valid Code 39 characters upper-cased (space as "="), the check
// character, "*". Other characters are dropped and not counted.
long Quenlix_Code39Mod43(const char* input, char* result, long reserved);
