// USPS Intelligent Mail (OneCode) encoder for the Universal font.
//
// The digits are read in one pass. The fields become one value below 2^102,
// held in two 64-bit words; the value gives the frame check sequence and the
// ten codewords, the codewords give ten 13-bit characters, and each character
// lights its bars through two precomputed tables.

#include "quenlix/onecode.h"

#include <algorithm>
#include <bit>
#include <cstring>

#include "character_tables.h"
#include "frame_check.h"
#include "quenlix/text_helpers.h"

using namespace quen::onecode;

namespace {

// ----------------------------------------------------------------- digits

constexpr std::size_t kMostDigits = kTrackingDigits + 11;

bool is_digit(char c) { return quen::is_digit_char(static_cast<unsigned char>(c)); }

// The digits, the tracking code's first and the routing code's after them;
// one more than can be encoded fits, to count it.
using Digits = std::array<char, kMostDigits + 1>;

// The digits among the first kMaxInput characters of input, in order, and
// their count. Only the first 31 digits can be encoded: a 32nd ends the scan.
std::size_t scan_digits(const char* input, Digits& digits)
{
    std::size_t count = 0;
    std::size_t i = 0;
    while (i < kMaxInput && count < digits.size()) {
        // A run of digits: only its end and the two limits are looked for.
        const std::size_t room = std::min(kMaxInput - i, digits.size() - count);
        std::size_t run = 0;
        for (; run < room && is_digit(input[i + run]); ++run)
            digits[count + run] = input[i + run];
        i += run;
        count += run;
        if (run == room)
            continue;  // the end of the window, or one digit too many
        if (input[i] == '\0')
            break;
        ++i;  // the character that ended the run
    }
    return count;
}

bool all_digits(std::string_view text) { return std::all_of(text.begin(), text.end(), is_digit); }

// ---------------------------------------------------------------- routing

// What each routing length adds to the routing number, so that the four
// layouts never share a value.
struct RoutingLayout {
    std::size_t length;
    std::uint64_t addend;
};

constexpr std::array<RoutingLayout, 4> kRoutingLayouts = {{
    {0, 0},
    {5, 1},
    {9, 100001},
    {11, 1000100001},
}};

const RoutingLayout* layout_for(std::size_t routingLength)
{
    for (const auto& layout : kRoutingLayouts)
        if (layout.length == routingLength)
            return &layout;
    return nullptr;
}

// ------------------------------------------------------------ binary value

// The value, below 2^102: high * 2^64 + low. Only 64-bit arithmetic is used,
// as the 32-bit builds have no wider type.
struct Value {
    std::uint64_t high;
    std::uint64_t low;
};

constexpr std::uint64_t kLow32 = 0xFFFFFFFF;
constexpr std::size_t kTailDigits = 18;  // tracking digits 3 to 20
constexpr std::uint64_t kTailScale = 1000000000000000000;  // 10^18

// The number eight digits spell, the first the most significant: all eight
// at once in one word, combined into pairs, then fours, then the whole.
std::uint64_t eight_digits(const char* digits)
{
    std::uint64_t v;
    std::memcpy(&v, digits, sizeof v);
    if constexpr (std::endian::native == std::endian::big) {
        std::uint64_t swapped = 0;
        for (int i = 0; i < 8; ++i, v >>= 8)
            swapped = swapped << 8 | (v & 0xFF);
        v = swapped;
    }
    // Byte i holds the value of digit i; no step carries from lane to lane.
    v -= 0x3030303030303030;  // "0" in every byte
    v = (v * 10 + (v >> 8)) & 0x00FF00FF00FF00FF;
    v = (v * 100 + (v >> 16)) & 0x0000FFFF0000FFFF;
    return (v * 10000 + (v >> 32)) & kLow32;
}

// The number count digits from digits[first] on spell: eight at a time, then
// one at a time.
std::uint64_t number(const Digits& digits, std::size_t first, std::size_t count)
{
    std::uint64_t n = 0;
    for (; count >= 8; count -= 8, first += 8)
        n = n * 100000000 + eight_digits(&digits[first]);
    for (; count > 0; --count, ++first)
        n = n * 10 + static_cast<std::uint64_t>(digits[first] - '0');
    return n;
}

// head * 10^18 + tail, for head below 2^44 and tail below 10^18: the product
// from 32-bit pieces.
Value scaled_sum(std::uint64_t head, std::uint64_t tail)
{
    const std::uint64_t aLow = head & kLow32, aHigh = head >> 32;
    const std::uint64_t bLow = kTailScale & kLow32, bHigh = kTailScale >> 32;
    const std::uint64_t cross = aHigh * bLow + aLow * bHigh;  // below 2^61
    std::uint64_t low = aLow * bLow;
    std::uint64_t high = aHigh * bHigh + (cross >> 32);
    const std::uint64_t withCross = low + (cross << 32);
    high += withCross < low ? 1 : 0;
    low = withCross + tail;
    high += low < withCross ? 1 : 0;
    return {high, low};
}

// The routing number (digits and the layout's addend, below 10^12) times 10
// plus the first tracking digit, times 5 plus the second (added as it is,
// also when it is above 4), then times 10 for each further tracking digit.
Value binary_value(const Digits& digits, const RoutingLayout& layout)
{
    std::uint64_t head = number(digits, kTrackingDigits, layout.length) + layout.addend;
    head = head * 10 + number(digits, 0, 1);
    head = head * 5 + number(digits, 1, 1);
    return scaled_sum(head, number(digits, 2, kTailDigits));
}

// count bits of value from bit first (at most 64 bits, not past bit 127).
constexpr std::uint64_t bits_at(const Value& value, int first, int count)
{
    const std::uint64_t mask = (std::uint64_t{1} << count) - 1;
    if (first >= 64)
        return (value.high >> (first - 64)) & mask;
    if (first == 0)
        return value.low & mask;
    return (value.low >> first | value.high << (64 - first)) & mask;
}

// ---------------------------------------------------------- frame check

// The frame check sequence over the 102 bits of the value (frame_check.h),
// eleven bits at a time.
constexpr int kValueBits = 102;
constexpr int kLeadingBits = kValueBits % kFrameBits;  // 3, then nine groups of 11

// Eleven data bits shift every bit of the register out, so the frame after
// them depends on register XOR data alone: one look-up per eleven bits.
constexpr auto kFrameAfterElevenBits = [] {
    std::array<std::uint16_t, 1u << kFrameBits> table{};
    for (unsigned x = 0; x < table.size(); ++x)
        table[x] = frame_bits(static_cast<std::uint16_t>(x), 0, kFrameBits);
    return table;
}();

// The frame after the value's three leading bits, from the preset.
constexpr auto kFrameAfterLeadingBits = [] {
    std::array<std::uint16_t, 1u << kLeadingBits> table{};
    for (unsigned bits = 0; bits < table.size(); ++bits)
        table[bits] = frame_bits(kFramePreset, bits, kLeadingBits);
    return table;
}();

std::uint16_t frame_check(const Value& value)
{
    std::uint16_t frame = kFrameAfterLeadingBits[bits_at(value, kValueBits - kLeadingBits, kLeadingBits)];
    for (int first = kValueBits - kLeadingBits - kFrameBits; first >= 0; first -= kFrameBits)
        frame = kFrameAfterElevenBits[frame ^ bits_at(value, first, kFrameBits)];
    return frame;
}

// ------------------------------------------------------------- codewords

constexpr std::size_t kCodewords = 10;  // A to J
constexpr std::uint32_t kLastRadix = 636;
constexpr std::uint32_t kMiddleRadix = 1365;
constexpr std::uint32_t kFirstRadix = 659;
constexpr std::uint16_t kOrientationBit = 0x400;

using Codewords = std::array<std::uint16_t, kCodewords>;

// value = value / Divisor; returns the remainder. Long division in 32-bit
// steps: a remainder below 2^32 in front of the next 32 bits still fits, and
// a constant divisor lets the compiler divide by multiplication.
template <std::uint64_t Divisor>
std::uint32_t divide(Value& value)
{
    static_assert(Divisor <= kLow32);
    std::uint64_t x = value.high;
    value.high = x / Divisor;
    x = (x % Divisor) << 32 | value.low >> 32;
    const std::uint64_t upper = x / Divisor;
    x = (x % Divisor) << 32 | (value.low & kLow32);
    value.low = upper << 32 | x / Divisor;
    return static_cast<std::uint32_t>(x % Divisor);
}

// Three codewords from one remainder, the last one below LastRadix:
// group = (words[0] * 1365 + words[1]) * LastRadix + words[2].
template <std::uint32_t LastRadix>
void split_group(std::uint32_t group, std::uint16_t* words)
{
    words[2] = static_cast<std::uint16_t>(group % LastRadix);
    group /= LastRadix;
    words[1] = static_cast<std::uint16_t>(group % kMiddleRadix);
    words[0] = static_cast<std::uint16_t>(group / kMiddleRadix);
}

// The value in mixed radix, A (below 659) to J (below 636) with 1365 for B to
// I, three codewords a division: H to J, E to G, B to D, then A.
Codewords codewords(Value value, std::uint16_t frame)
{
    constexpr std::uint64_t kTwoMiddle = std::uint64_t{kMiddleRadix} * kMiddleRadix;
    Codewords words{};
    split_group<kLastRadix>(divide<kTwoMiddle * kLastRadix>(value), &words[7]);
    split_group<kMiddleRadix>(divide<kTwoMiddle * kMiddleRadix>(value), &words[4]);
    split_group<kMiddleRadix>(divide<kTwoMiddle * kMiddleRadix>(value), &words[1]);
    words[0] = static_cast<std::uint16_t>(value.low % kFirstRadix);  // value.high is 0 by now
    words[9] = static_cast<std::uint16_t>(words[9] * 2);
    if (frame & kOrientationBit)
        words[0] = static_cast<std::uint16_t>(words[0] + kFirstRadix);
    return words;
}

// ------------------------------------------------------------ characters

constexpr unsigned kCharacterBits = 13;
constexpr std::uint16_t kCharacterMask = (1u << kCharacterBits) - 1;

using Characters = std::array<std::uint16_t, kCodewords>;

// A below 1318, B to I below 1365, J below 1272: every codeword indexes the
// joined tables. A character whose frame bit is set is inverted.
Characters characters(const Codewords& words, std::uint16_t frame)
{
    const std::span<const std::uint16_t, kCodewordValues> table = codeword_characters();
    Characters chars{};
    for (std::size_t i = 0; i < kCodewords; ++i) {
        const auto inverted = static_cast<std::uint16_t>(-((frame >> i) & 1u) & kCharacterMask);
        chars[i] = table[words[i]] ^ inverted;
    }
    return chars;
}

// ------------------------------------------------------------------ bars

enum Character : std::uint8_t { A, B, C, D, E, F, G, H, I, J };

struct BitSource {
    Character character;
    std::uint8_t bit;
};

struct BarSources {
    BitSource ascender;
    BitSource descender;
};

// Where each bar, from the left, takes its ascender and its descender.
constexpr std::array<BarSources, kBars> kBarSources = {{
    {{E,  3}, {H,  2}}, {{A,  0}, {B, 10}}, {{C,  8}, {J, 12}}, {{G, 11}, {F,  5}}, {{D,  1}, {I,  9}},  //  1
    {{F, 12}, {A,  1}}, {{B,  8}, {C,  5}}, {{J, 11}, {E,  4}}, {{I, 10}, {G,  3}}, {{H,  6}, {D,  9}},  //  6
    {{B,  4}, {F, 11}}, {{C, 12}, {I,  5}}, {{A,  2}, {J, 10}}, {{G,  7}, {H,  1}}, {{E,  9}, {D,  6}},  // 11
    {{I,  6}, {A,  3}}, {{C,  7}, {G,  4}}, {{J,  9}, {B,  1}}, {{F,  2}, {H, 10}}, {{D,  8}, {E,  0}},  // 16
    {{A,  4}, {G,  2}}, {{B,  0}, {I, 11}}, {{D, 12}, {J,  8}}, {{H,  7}, {C,  6}}, {{E, 10}, {F,  1}},  // 21
    {{G,  9}, {B, 12}}, {{I,  0}, {H,  3}}, {{J,  7}, {F,  8}}, {{C, 10}, {E,  6}}, {{A,  5}, {D,  4}},  // 26
    {{F,  7}, {I,  4}}, {{B,  9}, {H, 11}}, {{J,  6}, {G,  0}}, {{E,  8}, {A,  6}}, {{D,  2}, {C,  1}},  // 31
    {{I, 12}, {F,  9}}, {{G,  1}, {E, 11}}, {{H,  4}, {J,  5}}, {{B,  2}, {D,  3}}, {{C,  0}, {A,  7}},  // 36
    {{E,  1}, {B,  3}}, {{D,  5}, {G, 10}}, {{J,  4}, {I,  7}}, {{F,  6}, {C, 11}}, {{H, 12}, {A,  8}},  // 41
    {{I,  1}, {E,  2}}, {{D,  0}, {F, 10}}, {{A,  9}, {J,  3}}, {{C,  4}, {G,  5}}, {{B,  7}, {H,  8}},  // 46
    {{E,  5}, {F,  0}}, {{A, 10}, {C,  3}}, {{J,  2}, {G, 12}}, {{B,  6}, {D, 11}}, {{H,  9}, {I,  8}},  // 51
    {{A, 11}, {F,  4}}, {{C,  2}, {B,  5}}, {{E, 12}, {J,  1}}, {{G,  6}, {I,  3}}, {{D,  7}, {H,  0}},  // 56
    {{H,  5}, {E,  7}}, {{B, 11}, {A, 12}}, {{J,  0}, {C,  9}}, {{F,  3}, {G,  8}}, {{I,  2}, {D, 10}},  // 61
}};

// Universal font 4-state bars, indexed by the bar's code: ascender * 2 + descender.
constexpr std::string_view kBarCharacters = "srqp";  // tracker, descender, ascender, full
constexpr unsigned kDescenderCode = 1;
constexpr unsigned kAscenderCode = 2;

// The codes of bars 0 to 63, two bits a bar: bars 0 to 31 in the first word,
// 32 to 63 in the second, each from the low end. Bar 64 is set on its own.
constexpr std::size_t kPackedBars = 64;
using BarCodes = std::array<std::uint64_t, 2>;

// For each character and each value of a group of its bits, the codes those
// bits give their bars. A character's bits are split into a low and a high
// group, so that two look-ups light all its bars.
constexpr unsigned kLowGroupBits = 7;
constexpr unsigned kHighGroupBits = kCharacterBits - kLowGroupBits;

template <unsigned FirstBit, unsigned BitCount>
constexpr auto bar_codes_of_bit_group()
{
    std::array<std::array<BarCodes, 1u << BitCount>, kCodewords> table{};
    const auto add = [&table](BitSource source, unsigned code, std::size_t bar) {
        if (source.bit < FirstBit || source.bit >= FirstBit + BitCount)
            return;
        const unsigned groupBit = 1u << (source.bit - FirstBit);
        for (unsigned value = 0; value < (1u << BitCount); ++value)
            if (value & groupBit)
                table[source.character][value][bar / 32] |= std::uint64_t{code} << (2 * (bar % 32));
    };
    for (std::size_t bar = 0; bar < kPackedBars; ++bar) {
        add(kBarSources[bar].ascender, kAscenderCode, bar);
        add(kBarSources[bar].descender, kDescenderCode, bar);
    }
    return table;
}

constexpr auto kBarCodesOfLowBits = bar_codes_of_bit_group<0, kLowGroupBits>();
constexpr auto kBarCodesOfHighBits = bar_codes_of_bit_group<kLowGroupBits, kHighGroupBits>();

BarCodes bar_codes(const Characters& chars)
{
    BarCodes codes{};
    for (std::size_t i = 0; i < kCodewords; ++i) {
        const BarCodes& low = kBarCodesOfLowBits[i][chars[i] & ((1u << kLowGroupBits) - 1)];
        const BarCodes& high = kBarCodesOfHighBits[i][chars[i] >> kLowGroupBits];
        codes[0] |= low[0] | high[0];
        codes[1] |= low[1] | high[1];
    }
    return codes;
}

// The four bar characters one byte of codes stands for, the first bar's code
// in the low two bits.
constexpr auto kFourBars = [] {
    std::array<std::array<char, 4>, 256> table{};
    for (unsigned byte = 0; byte < 256; ++byte)
        for (unsigned bar = 0; bar < 4; ++bar)
            table[byte][bar] = kBarCharacters[(byte >> (2 * bar)) & 3u];
    return table;
}();

unsigned bit_of(const Characters& chars, BitSource source)
{
    return (chars[source.character] >> source.bit) & 1u;
}

char bar_character(const Characters& chars, const BarSources& bar)
{
    return kBarCharacters[bit_of(chars, bar.ascender) * kAscenderCode + bit_of(chars, bar.descender) * kDescenderCode];
}

// out[0] to out[kBars - 1].
void write_bars(const Characters& chars, char* out)
{
    const BarCodes codes = bar_codes(chars);
    for (std::size_t bar = 0; bar < kPackedBars; bar += 4) {
        const auto byte = static_cast<std::uint8_t>(codes[bar / 32] >> (2 * (bar % 32)));
        std::memcpy(out + bar, kFourBars[byte].data(), 4);
    }
    out[kPackedBars] = bar_character(chars, kBarSources[kPackedBars]);
}

// The bars of a tracking code and a routing code of the layout's length, as
// digits, written to out[0] to out[kBars - 1].
void encode(const Digits& digits, const RoutingLayout& layout, char* out)
{
    const Value value = binary_value(digits, layout);
    const std::uint16_t frame = frame_check(value);
    write_bars(characters(codewords(value, frame), frame), out);
}

}  // namespace

bool OneCodeEncodeFields(std::string_view tracking, std::string_view routing, std::span<char, kMaxResult> out)
{
    const RoutingLayout* layout = layout_for(routing.size());
    if (tracking.size() != kTrackingDigits || layout == nullptr || !all_digits(tracking) || !all_digits(routing))
        return false;

    Digits digits;
    std::copy(tracking.begin(), tracking.end(), digits.begin());
    std::copy(routing.begin(), routing.end(), digits.begin() + kTrackingDigits);
    encode(digits, *layout, out.data());
    out[kBars] = '\0';
    return true;
}

long Quenlix_Universal_OneCode(const char* input, char* result, long /*reserved*/)
{
    if (input == nullptr)
        return kStatusNoInput;
    if (input[0] == '\0')
        return kStatusEmptyInput;
    if (result == nullptr)
        return kStatusNoInput;

    Digits digits;
    const std::size_t count = scan_digits(input, digits);
    const RoutingLayout* layout = count >= kTrackingDigits ? layout_for(count - kTrackingDigits) : nullptr;
    if (layout == nullptr) {
        std::copy(kIncorrectData.begin(), kIncorrectData.end(), result);
        return kStatusOk;
    }
    encode(digits, *layout, result);
    return kStatusOk;
}
