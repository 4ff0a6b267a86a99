// USPS Intelligent Mail (OneCode) encoder for the Universal font.
//
// The digits are read where they stand when the input is the 20 tracking
// digits followed by the routing digits, directly or after one separator;
// any other input has its digits gathered in one pass. The fields become one
// value below 2^102, held in two 64-bit words; the value gives the frame
// check sequence and the ten codewords, each codeword lights the bars of its
// 13-bit character through precomputed tables, and two more look-ups invert
// the characters the frame check sequence marks.

#include "quenlix/onecode.h"

#include <algorithm>
#include <bit>
#include <cstring>
#include <tuple>

#include "character_tables.h"
#include "frame_check.h"
#include "quenlix/text_helpers.h"

using namespace quen::onecode;

namespace {

// ----------------------------------------------------------------- digits

constexpr std::size_t kMostDigits = kTrackingDigits + 11;

// Whether each byte is a digit: one look-up a character.
constexpr auto kIsDigit = [] {
    std::array<bool, 256> table{};
    for (unsigned c = 0; c < table.size(); ++c)
        table[c] = quen::is_digit_char(static_cast<unsigned char>(c));
    return table;
}();

bool is_digit(char c) { return kIsDigit[static_cast<unsigned char>(c)]; }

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

// The length of the run of digits that starts at text. The run ends at the
// terminator at the latest, so nothing past the text is read: each test
// reads its character only after the one before it proved a digit. Four
// characters a step, then one at a time (34 instructions less a call for 20
// digits, 30 for the 31 digits of "<20>-<11>", than one at a time only).
std::size_t digit_run(const char* text)
{
    std::size_t run = 0;
    while (is_digit(text[run]) && is_digit(text[run + 1]) && is_digit(text[run + 2]) && is_digit(text[run + 3]))
        run += 4;
    while (is_digit(text[run]))
        ++run;
    return run;
}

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

constexpr std::size_t kNoLayout = kRoutingLayouts.size();

// The index in kRoutingLayouts of a routing code of routingLength digits, or
// kNoLayout.
std::size_t layout_for(std::size_t routingLength)
{
    switch (routingLength) {
    case kRoutingLayouts[0].length: return 0;
    case kRoutingLayouts[1].length: return 1;
    case kRoutingLayouts[2].length: return 2;
    case kRoutingLayouts[3].length: return 3;
    default: return kNoLayout;
    }
}

// Where the 20 tracking digits and the routing digits are read, and the
// routing code's layout.
struct Fields {
    const char* tracking;
    const char* routing;
    std::size_t layout;
};

// The fields of an input written the usual way, read where they stand: the
// 20 tracking digits from the first character on, the routing digits right
// after them or after one character that is not a digit, and nothing else.
// Any other input gives layout kNoLayout.
Fields fields_in_place(const char* input)
{
    const std::size_t run = digit_run(input);
    if (input[run] == '\0' && run >= kTrackingDigits)
        return {input, input + kTrackingDigits, layout_for(run - kTrackingDigits)};
    if (run != kTrackingDigits)
        return {nullptr, nullptr, kNoLayout};
    const char* routing = input + kTrackingDigits + 1;
    const std::size_t routingRun = digit_run(routing);
    if (routing[routingRun] != '\0')
        return {nullptr, nullptr, kNoLayout};
    return {input, routing, layout_for(routingRun)};
}

// The fields of any input, from its digits gathered in digits.
Fields fields_of_digits(const char* input, Digits& digits)
{
    const std::size_t count = scan_digits(input, digits);
    if (count < kTrackingDigits)
        return {nullptr, nullptr, kNoLayout};
    return {digits.data(), digits.data() + kTrackingDigits, layout_for(count - kTrackingDigits)};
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

// The number the count digits from digits on spell: eight at a time, then
// one at a time.
std::uint64_t number(const char* digits, std::size_t count)
{
    std::uint64_t n = 0;
    for (; count >= 8; count -= 8, digits += 8)
        n = n * 100000000 + eight_digits(digits);
    for (; count > 0; --count, ++digits)
        n = n * 10 + std::uint64_t{static_cast<unsigned char>(*digits)} - '0';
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
// The routing code's length is a constant in each instance, so that its
// digits are read without a loop.
template <std::size_t Layout>
Value binary_value(const Fields& fields)
{
    constexpr RoutingLayout layout = kRoutingLayouts[Layout];
    std::uint64_t head = number(fields.routing, layout.length) + layout.addend;
    head = head * 10 + number(fields.tracking, 1);
    head = head * 5 + number(fields.tracking + 1, 1);
    return scaled_sum(head, number(fields.tracking + 2, kTailDigits));
}

Value binary_value(const Fields& fields)
{
    switch (fields.layout) {
    case 0: return binary_value<0>(fields);
    case 1: return binary_value<1>(fields);
    case 2: return binary_value<2>(fields);
    default: return binary_value<3>(fields);
    }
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

// A below 1318, B to I below 1365, J below 1272: every codeword indexes the
// joined tables (kCodewordCharacters). Character i is inverted when bit i of
// the frame check sequence is set.
constexpr bool is_inverted(std::uint16_t frame, std::size_t i) { return ((frame >> i) & 1u) != 0; }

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

constexpr void add_code(BarCodes& codes, std::size_t bar, unsigned code)
{
    codes[bar / 32] |= std::uint64_t{code} << (2 * (bar % 32));
}

// For each word of BarCodes and each character, the codes each value of the
// character's low seven bits and of its high six bits gives the word's bars:
// four look-ups light all its bars. Held as one array of single words, each
// look-up is one indexed load from a single base (47 instructions less a call
// than with BarCodes pairs in a table per group).
constexpr unsigned kLowGroupBits = 7;
constexpr unsigned kHighGroupBits = kCharacterBits - kLowGroupBits;
constexpr unsigned kLowGroupMask = (1u << kLowGroupBits) - 1;

struct CharacterBarWords {
    std::array<std::uint64_t, 1u << kLowGroupBits> low;
    std::array<std::uint64_t, 1u << kHighGroupBits> high;
};

constexpr auto kBarWordsOfCharacters = [] {
    std::array<std::array<CharacterBarWords, kCodewords>, std::tuple_size_v<BarCodes>> table{};
    const auto add = [&table](BitSource source, unsigned code, std::size_t bar) {
        CharacterBarWords& character = table[bar / 32][source.character];
        const std::uint64_t bits = std::uint64_t{code} << (2 * (bar % 32));
        for (unsigned value = 0; value < character.low.size(); ++value)
            if (source.bit < kLowGroupBits && ((value >> source.bit) & 1u))
                character.low[value] |= bits;
        for (unsigned value = 0; value < character.high.size(); ++value)
            if (source.bit >= kLowGroupBits && ((value >> (source.bit - kLowGroupBits)) & 1u))
                character.high[value] |= bits;
    };
    for (std::size_t bar = 0; bar < kPackedBars; ++bar) {
        add(kBarSources[bar].ascender, kAscenderCode, bar);
        add(kBarSources[bar].descender, kDescenderCode, bar);
    }
    return table;
}();

// Inverting a character flips the codes of all its bars, and no two
// characters share a bar half, so the flips of any set of characters add up:
// two look-ups on five frame bits each invert every character marked.
constexpr std::size_t kFlipGroupBits = 5;
constexpr unsigned kFlipGroupMask = (1u << kFlipGroupBits) - 1;
using BarFlips = std::array<BarCodes, 1u << kFlipGroupBits>;

template <std::size_t FirstCharacter>
constexpr BarFlips bar_flips()
{
    BarFlips table{};
    for (unsigned value = 0; value < table.size(); ++value)
        for (std::size_t bar = 0; bar < kPackedBars; ++bar)
            for (const auto& [source, code] : {std::pair{kBarSources[bar].ascender, kAscenderCode},
                                               std::pair{kBarSources[bar].descender, kDescenderCode}})
                if (source.character >= FirstCharacter && source.character < FirstCharacter + kFlipGroupBits &&
                    is_inverted(static_cast<std::uint16_t>(value), source.character - FirstCharacter))
                    add_code(table[value], bar, code);
    return table;
}

constexpr BarFlips kBarFlipsOfFirstFive = bar_flips<0>();
constexpr BarFlips kBarFlipsOfLastFive = bar_flips<kFlipGroupBits>();

// Each codeword's character as kBarWordsOfCharacters reads it: the low seven
// bits in the low byte, the high six bits in the high byte, so that each
// group is one byte to take (18 instructions less a call than splitting the
// character).
constexpr auto kCharacterGroups = [] {
    std::array<std::uint16_t, kCodewordValues> table{};
    for (std::size_t codeword = 0; codeword < table.size(); ++codeword) {
        const unsigned character = kCodewordCharacters[codeword];
        table[codeword] = static_cast<std::uint16_t>((character & kLowGroupMask) | (character >> kLowGroupBits) << 8);
    }
    return table;
}();

BarCodes bar_codes(const Codewords& words, std::uint16_t frame)
{
    const BarCodes& first = kBarFlipsOfFirstFive[frame & kFlipGroupMask];
    const BarCodes& last = kBarFlipsOfLastFive[(frame >> kFlipGroupBits) & kFlipGroupMask];
    BarCodes codes = {first[0] ^ last[0], first[1] ^ last[1]};
    for (std::size_t i = 0; i < kCodewords; ++i) {
        const unsigned groups = kCharacterGroups[words[i]];
        for (std::size_t word = 0; word < codes.size(); ++word) {
            const CharacterBarWords& bars = kBarWordsOfCharacters[word][i];
            codes[word] ^= bars.low[groups & 0xFF] ^ bars.high[groups >> 8];
        }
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

unsigned bit_of(const Codewords& words, std::uint16_t frame, BitSource source)
{
    // An inverted character's bit is flipped: frame bit i stands for character i.
    return ((kCodewordCharacters[words[source.character]] >> source.bit) ^ (frame >> source.character)) & 1u;
}

char bar_character(const Codewords& words, std::uint16_t frame, const BarSources& bar)
{
    return kBarCharacters[bit_of(words, frame, bar.ascender) * kAscenderCode +
                          bit_of(words, frame, bar.descender) * kDescenderCode];
}

// out[0] to out[kBars - 1].
void write_bars(const Codewords& words, std::uint16_t frame, char* out)
{
    const BarCodes codes = bar_codes(words, frame);
    for (std::size_t bar = 0; bar < kPackedBars; bar += 4) {
        const auto byte = static_cast<std::uint8_t>(codes[bar / 32] >> (2 * (bar % 32)));
        std::memcpy(out + bar, kFourBars[byte].data(), 4);
    }
    out[kPackedBars] = bar_character(words, frame, kBarSources[kPackedBars]);
}

// The bars of the fields (with a layout), written to out[0] to
// out[kBars - 1].
void encode(const Fields& fields, char* out)
{
    const Value value = binary_value(fields);
    const std::uint16_t frame = frame_check(value);
    write_bars(codewords(value, frame), frame, out);
}

}  // namespace

bool OneCodeEncodeFields(std::string_view tracking, std::string_view routing, std::span<char, kMaxResult> out)
{
    if (tracking.size() != kTrackingDigits || layout_for(routing.size()) == kNoLayout || !all_digits(tracking) ||
        !all_digits(routing))
        return false;

    // The digits as one text, encoded as the plug-in's function encodes it.
    Digits text{};
    std::copy(routing.begin(), routing.end(), std::copy(tracking.begin(), tracking.end(), text.begin()));
    Quenlix_Universal_OneCode(text.data(), out.data(), 0);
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
    Fields fields = fields_in_place(input);
    if (fields.layout == kNoLayout)
        fields = fields_of_digits(input, digits);
    if (fields.layout == kNoLayout) {
        std::copy(kIncorrectData.begin(), kIncorrectData.end(), result);
        return kStatusOk;
    }
    encode(fields, result);
    return kStatusOk;
}
