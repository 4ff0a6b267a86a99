// USPS Intelligent Mail (OneCode) encoder for the Universal font.

#include "quenlix/onecode.h"

#include <algorithm>
#include <cstring>

#include "quenlix/text_helpers.h"

using namespace quen::onecode;

namespace {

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

int digit_value(char c) { return c - '0'; }

bool all_digits(std::string_view text)
{
    return std::all_of(text.begin(), text.end(), [](char c) { return quen::is_digit_char(static_cast<unsigned char>(c)); });
}

// ------------------------------------------------------------ binary value

// The value, below 2^104, as two 52-bit halves: high * 2^52 + low. Halves of
// 52 bits let every step below work in 64-bit arithmetic: a remainder of 11
// bits in front of a half still fits.
struct Value {
    std::uint64_t high;
    std::uint64_t low;
};

constexpr int kHalfBits = 52;
constexpr std::uint64_t kHalfMask = (std::uint64_t{1} << kHalfBits) - 1;
constexpr std::size_t kTailDigits = 18;  // tracking digits 3 to 20
constexpr std::uint64_t kTailScale = 1000000000000000000;  // 10^18

std::uint64_t decimal(std::string_view digits)
{
    std::uint64_t number = 0;
    for (const char c : digits)
        number = number * 10 + static_cast<std::uint64_t>(digit_value(c));
    return number;
}

// head * 10^18 + tail, for head below 2^44 and tail below 10^18: the product
// from 32-bit pieces, so that no 128-bit type is needed.
Value scaled_sum(std::uint64_t head, std::uint64_t tail)
{
    constexpr std::uint64_t kLow32 = 0xFFFFFFFF;
    const std::uint64_t aLow = head & kLow32, aHigh = head >> 32;
    const std::uint64_t bLow = kTailScale & kLow32, bHigh = kTailScale >> 32;
    const std::uint64_t cross = aHigh * bLow + aLow * bHigh;  // below 2^61
    std::uint64_t low = aLow * bLow;
    std::uint64_t high = aHigh * bHigh + (cross >> 32);
    const std::uint64_t withCross = low + (cross << 32);
    high += withCross < low ? 1 : 0;
    low = withCross + tail;
    high += low < withCross ? 1 : 0;
    return {(high << (64 - kHalfBits)) | (low >> kHalfBits), low & kHalfMask};
}

// The routing number (digits and the layout's addend, below 10^12) times 10
// plus the first tracking digit, times 5 plus the second (added as it is,
// also when it is above 4), then times 10 for each further tracking digit.
Value binary_value(std::string_view tracking, std::string_view routing, const RoutingLayout& layout)
{
    std::uint64_t head = decimal(routing) + layout.addend;
    head = head * 10 + static_cast<std::uint64_t>(digit_value(tracking[0]));
    head = head * 5 + static_cast<std::uint64_t>(digit_value(tracking[1]));
    return scaled_sum(head, decimal(tracking.substr(kTrackingDigits - kTailDigits)));
}

// The 13-byte big-endian form of the value: its low 64 bits and the 40
// above them.
std::array<std::uint8_t, 13> value_bytes(const Value& value)
{
    const std::uint64_t low64 = value.low | value.high << kHalfBits;
    const std::uint64_t high40 = value.high >> (64 - kHalfBits);
    std::array<std::uint8_t, 13> bytes{};
    for (std::size_t i = 0; i < 8; ++i)
        bytes[12 - i] = static_cast<std::uint8_t>(low64 >> (8 * i));
    for (std::size_t i = 0; i < 5; ++i)
        bytes[4 - i] = static_cast<std::uint8_t>(high40 >> (8 * i));
    return bytes;
}

// The frame check sequence, a byte at a time: in eight steps the register's
// three low bits only move up, and its eight high bits meet the data bits.
constexpr std::uint16_t kFramePolynomial = 0xF35;
constexpr std::uint16_t kFrameMask = 0x7FF;
constexpr std::uint16_t kFrameTopBit = 0x400;

constexpr std::uint16_t frame_step(std::uint16_t frame, bool dataBit)
{
    const bool topBit = (frame & kFrameTopBit) != 0;
    frame = static_cast<std::uint16_t>(frame << 1);
    if (dataBit != topBit)
        frame ^= kFramePolynomial;
    return frame & kFrameMask;
}

constexpr auto kFrameTable = [] {
    std::array<std::uint16_t, 256> table{};
    for (unsigned byte = 0; byte < 256; ++byte) {
        std::uint16_t frame = 0;
        for (int bit = 7; bit >= 0; --bit)
            frame = frame_step(frame, ((byte >> bit) & 1u) != 0);
        table[byte] = frame;
    }
    return table;
}();

std::uint16_t frame_check(const Value& value)
{
    constexpr int kFirstByteBits = 6;
    const std::array<std::uint8_t, 13> bytes = value_bytes(value);
    std::uint16_t frame = 0x7FF;
    for (int bit = kFirstByteBits - 1; bit >= 0; --bit)
        frame = frame_step(frame, ((bytes[0] >> bit) & 1u) != 0);
    for (std::size_t i = 1; i < 13; ++i) {
        const unsigned index = ((frame >> 3) ^ bytes[i]) & 0xFFu;
        frame = static_cast<std::uint16_t>((((frame & 0x7u) << 8) ^ kFrameTable[index]) & kFrameMask);
    }
    return frame;
}

// value = value / Divisor; returns the remainder. A constant divisor lets the
// compiler divide by multiplication.
template <std::uint64_t Divisor>
std::uint16_t divide(Value& value)
{
    const std::uint64_t rest = value.high % Divisor;
    value.high /= Divisor;
    const std::uint64_t x = rest << kHalfBits | value.low;  // below 2^63
    value.low = x / Divisor;
    return static_cast<std::uint16_t>(x % Divisor);
}

// ------------------------------------------------------ codewords and bars

constexpr std::size_t kCodewords = 10;  // A to J
constexpr std::uint16_t kLastRadix = 636;
constexpr std::uint16_t kMiddleRadix = 1365;
constexpr std::uint16_t kFirstRadix = 659;
constexpr std::uint16_t kOrientationBit = 0x400;
constexpr std::uint16_t kCharacterMask = 0x1FFF;

using Characters = std::array<std::uint16_t, kCodewords>;

Characters codewords(Value value, std::uint16_t frame)
{
    Characters words{};
    words[9] = divide<kLastRadix>(value);
    for (std::size_t i = 8; i >= 1; --i)
        words[i] = divide<kMiddleRadix>(value);
    words[0] = divide<kFirstRadix>(value);
    words[9] = static_cast<std::uint16_t>(words[9] * 2);
    if (frame & kOrientationBit)
        words[0] = static_cast<std::uint16_t>(words[0] + kFirstRadix);
    return words;
}

// A below 1318, B to I below 1365, J below 1272: every codeword from 1287 up
// falls inside the 78 entries of the 2-of-13 table.
Characters characters(const Characters& words, std::uint16_t frame)
{
    // Asked for once: the tables stay where they are once built.
    static const std::span<const std::uint16_t> fiveOfThirteen = GetOneCodeCharacterTable(5);
    static const std::span<const std::uint16_t> twoOfThirteen = GetOneCodeCharacterTable(2);
    Characters chars{};
    for (std::size_t i = 0; i < kCodewords; ++i) {
        const std::uint16_t c = words[i];
        chars[i] = c < kFiveOfThirteenCount ? fiveOfThirteen[c] : twoOfThirteen[c - kFiveOfThirteenCount];
        if ((frame >> i) & 1u)
            chars[i] = static_cast<std::uint16_t>(~chars[i] & kCharacterMask);
    }
    return chars;
}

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

// Universal font 4-state bars, indexed by ascender * 2 + descender.
constexpr std::string_view kBarCharacters = "srqp";  // tracker, descender, ascender, full

bool bit_of(const Characters& chars, BitSource source)
{
    return ((chars[source.character] >> source.bit) & 1u) != 0;
}

char bar_character(const Characters& chars, const BarSources& bar)
{
    const int ascender = bit_of(chars, bar.ascender) ? 1 : 0;
    const int descender = bit_of(chars, bar.descender) ? 1 : 0;
    return kBarCharacters[static_cast<std::size_t>(ascender * 2 + descender)];
}

bool accepted_digit_count(std::size_t count)
{
    return std::any_of(kRoutingLengths.begin(), kRoutingLengths.end(),
                       [count](std::size_t routing) { return count == kTrackingDigits + routing; });
}

}  // namespace

namespace {

// The bars of digits known to be digits, with a routing length of one of the
// layouts, written to out[0] to out[kBars - 1].
void write_bars(std::string_view tracking, std::string_view routing, const RoutingLayout& layout, char* out)
{
    const Value value = binary_value(tracking, routing, layout);
    const std::uint16_t frame = frame_check(value);
    const Characters chars = characters(codewords(value, frame), frame);
    for (std::size_t k = 0; k < kBars; ++k)
        out[k] = bar_character(chars, kBarSources[k]);
}

}  // namespace

bool OneCodeEncodeFields(std::string_view tracking, std::string_view routing, std::span<char, kMaxResult> out)
{
    const RoutingLayout* layout = layout_for(routing.size());
    if (tracking.size() != kTrackingDigits || layout == nullptr || !all_digits(tracking) || !all_digits(routing))
        return false;

    write_bars(tracking, routing, *layout, out.data());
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

    // Only the first 31 digits can be encoded; one more makes the data
    // incorrect, whatever follows.
    constexpr std::size_t kMostDigits = kTrackingDigits + 11;
    std::array<char, kMostDigits> kept;
    std::size_t count = 0;
    for (std::size_t i = 0; i < kMaxInput && input[i] != '\0' && count <= kMostDigits; ++i) {
        const char c = input[i];
        if (!quen::is_digit_char(static_cast<unsigned char>(c)))
            continue;
        if (count < kMostDigits)
            kept[count] = c;
        ++count;
    }

    if (!accepted_digit_count(count)) {
        std::copy(kIncorrectData.begin(), kIncorrectData.end(), result);
        return kStatusOk;
    }
    const std::string_view digits{kept.data(), count};
    const std::string_view routing = digits.substr(kTrackingDigits);
    write_bars(digits.substr(0, kTrackingDigits), routing, *layout_for(routing.size()), result);
    return kStatusOk;
}
