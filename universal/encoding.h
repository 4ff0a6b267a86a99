// What every Universal encoder shares: the input limit, the status of the
// prologue and the hand-over of the finished glyphs to the caller's buffer.
#pragma once

#include <algorithm>
#include <array>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <optional>
#include <string_view>

#include "quenlix/check_digits.h"
#include "quenlix/text_builder.h"
#include "quenlix/text_helpers.h"
#include "quenlix/universal.h"
#include "quenlix/universal_font.h"

namespace quen::universal {

// The place of each byte in characters, -1 where it is missing; lower case
// counts as upper case.
constexpr std::array<signed char, 256> folded_index_table(std::string_view characters)
{
    std::array<signed char, 256> places{};
    for (int c = 0; c < 256; ++c) {
        const std::size_t at = characters.find(static_cast<char>(quen::toupper(c)));
        places[static_cast<std::size_t>(c)] = static_cast<signed char>(at == std::string_view::npos ? -1 : at);
    }
    return places;
}

// The input cut to its first kMaxInput characters, or the status that ends
// the call (null or empty input).
struct Input {
    std::string_view text;
    long status;
};

inline Input take_input(const char* input)
{
    if (input == nullptr)
        return {{}, kNullInput};
    const std::string_view text{input, strnlen(input, kMaxInput)};
    return {text, text.empty() ? kEmptyInput : kDone};
}

// The caller's zero-filled result buffer, written glyph by glyph from its
// first byte, without a terminator. It holds kMaxResult bytes and every
// encoder's longest result (the kMax constants) is shorter, so no bound is
// checked per glyph.
class GlyphWriter {
public:
    explicit GlyphWriter(char* result) : next_(result) {}

    void push(int code) { *next_++ = static_cast<char>(code); }

    // A fixed number of glyphs: memcpy of a constant size becomes a few plain
    // moves, where std::copy calls memmove for every entry (about half of the
    // instructions of Code 39, measured).
    template <std::size_t N>
    void append(const std::array<char, N>& glyphs)
    {
        std::memcpy(next_, glyphs.data(), N);
        next_ += N;
    }

    // The first Count glyphs of an entry padded with zeros to N bytes: the
    // whole entry is copied (one move for 8 bytes) and the writer moves on by
    // Count, so the padding is overwritten by what follows or stays as the
    // zeros after the result. The buffer holds kMaxResult bytes, more than
    // any result and its padding.
    template <std::size_t Count, std::size_t N>
    void append_padded(const std::array<char, N>& entry)
    {
        static_assert(Count <= N);
        std::memcpy(next_, entry.data(), N);
        next_ += Count;
    }

    void append(std::string_view glyphs) { next_ = std::copy(glyphs.begin(), glyphs.end(), next_); }

private:
    char* next_;
};

// The value 10 * first + second of two digit characters by the two bytes
// read as one 16-bit word (first | second << 8, as they lie in memory), and
// kNotDigits for any other two bytes. Indexed by the word itself, a pair
// needs no subtraction and no bound check, so an encoder can draw every pair
// as if it were digits and learn afterwards, from the values added up (by a
// table that gives kNotDigits a sum no digits reach) or ORed together, that
// the input had something else. Tables by these values have
// kPairValuesWithNotDigits entries; what the last one draws is never kept.
inline constexpr std::uint8_t kNotDigits = 128;
inline constexpr std::size_t kPairValuesWithNotDigits = kNotDigits + 1;
inline constexpr auto kPairValueOfWord = [] {
    std::array<std::uint8_t, 1 << 16> values{};
    values.fill(kNotDigits);
    for (unsigned first = 0; first < 10; ++first)
        for (unsigned second = 0; second < 10; ++second)
            values[('0' + first) | ('0' + second) << 8] = static_cast<std::uint8_t>(10 * first + second);
    return values;
}();

inline std::size_t pair_value_of_word(const char* pair)
{
    const unsigned first = static_cast<unsigned char>(pair[0]);
    const unsigned second = static_cast<unsigned char>(pair[1]);
    return kPairValueOfWord[first | second << 8];
}

// A lone digit reads as the pair "0" and itself, whose value is the digit's.
inline std::size_t lone_digit_value(char digit)
{
    return kPairValueOfWord['0' | static_cast<unsigned>(static_cast<unsigned char>(digit)) << 8];
}

// Pairs are drawn a block of characters at a time, with one end test a
// block, the loop over a block unrolled by the compiler (the figures are in
// each encoder).
inline constexpr std::ptrdiff_t kPairBlock = 8;

// Calls draw_pair(pair) for each pair of characters from at on while two are
// left, kPairBlock characters at a time and then a pair at a time; returns
// where the pairs end: end, or its last character when the count is odd.
template <typename DrawPair>
const char* draw_pairs(const char* at, const char* end, DrawPair&& draw_pair)
{
    for (; end - at >= kPairBlock; at += kPairBlock)
        for (std::ptrdiff_t k = 0; k < kPairBlock; k += 2)
            draw_pair(at + k);
    for (; end - at >= 2; at += 2)
        draw_pair(at);
    return at;
}

// What a check-sum table by pair value gives kNotDigits: more than the pairs
// of any input add up to (at most 36 a pair, with Interleaved 2 of 5's
// weights 3 and 1), so that the sum says too whether every pair was two
// digits.
inline constexpr std::size_t kNotDigitsSum = 1 << 14;
static_assert(kNotDigitsSum > (3 * 9 + 9) * (kMaxInput / 2 + 1));

// A check-sum table by pair value: of(first digit, second digit) for each
// pair of digits, kNotDigitsSum for kNotDigits.
template <typename Of>
constexpr auto pair_sum_table(Of of)
{
    std::array<std::uint16_t, kPairValuesWithNotDigits> sums{};
    sums[kNotDigits] = kNotDigitsSum;
    for (int pair = 0; pair < 100; ++pair)
        sums[static_cast<std::size_t>(pair)] = static_cast<std::uint16_t>(of(pair / 10, pair % 10));
    return sums;
}

// The modulo-10 check digit of a sum by the sum's last digit: an unsigned
// remainder and a load, where the signed remainder of a long takes a few
// instructions more.
inline constexpr auto kCheckDigitOfLastDigit = quen::check::mod10_complements<10>();

inline std::size_t mod10_check_digit(std::size_t sum) { return kCheckDigitOfLastDigit[sum % 10]; }

inline constexpr std::size_t kRatios = 3;

// The pair glyphs of element strings ("n" and "w", bar first) at every ratio,
// worked out once: [ratio][entry] gives the Pairs glyphs of an entry.
template <std::size_t Pairs, std::size_t Count>
constexpr auto pair_glyph_table(const std::array<std::string_view, Count>& elements)
{
    std::array<std::array<std::array<char, Pairs>, Count>, kRatios> table{};
    for (std::size_t r = 0; r < kRatios; ++r)
        for (std::size_t e = 0; e < Count; ++e)
            for (std::size_t k = 0; k < Pairs; ++k)
                table[r][e][k] = pair_glyph(static_cast<Ratio>(r), elements[e][2 * k], elements[e][2 * k + 1]);
    return table;
}

// The pair glyphs of one element string (a start or stop pattern) at every
// ratio: [ratio] gives its Pairs glyphs, written with a few plain moves.
template <std::size_t Pairs>
constexpr auto pair_glyphs_by_ratio(std::string_view elements)
{
    std::array<std::array<char, Pairs>, kRatios> glyphs{};
    for (std::size_t r = 0; r < kRatios; ++r)
        for (std::size_t k = 0; k < Pairs; ++k)
            glyphs[r][k] = pair_glyph(static_cast<Ratio>(r), elements[2 * k], elements[2 * k + 1]);
    return glyphs;
}

}  // namespace quen::universal
