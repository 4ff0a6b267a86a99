// USPS Intelligent Mail (OneCode) encoder for the Universal font.

#include "quenlix/onecode.h"

#include <algorithm>
#include <cstring>

#include "quenlix/text_builder.h"
#include "quenlix/text_helpers.h"

using namespace quen::onecode;

namespace {

// ---------------------------------------------------------------- routing

constexpr std::size_t kRoutingCells = 12;  // cell 0 only ever takes a carry

// What each routing length adds to the routing number before conversion, so
// that the four layouts never share a value.
struct RoutingLayout {
    std::size_t length;
    std::string_view addend;
};

constexpr std::array<RoutingLayout, 4> kRoutingLayouts = {{
    {0, "0"},
    {5, "1"},
    {9, "100001"},
    {11, "1000100001"},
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

using RoutingCells = std::array<int, kRoutingCells>;

// The routing digits right-aligned in the cells, plus the layout's addend.
RoutingCells routing_cells(std::string_view routing, const RoutingLayout& layout)
{
    RoutingCells cells{};
    for (std::size_t i = 0; i < routing.size(); ++i)
        cells[kRoutingCells - routing.size() + i] = digit_value(routing[i]);
    int carry = 0;
    for (std::size_t i = 0; i < kRoutingCells; ++i) {
        const std::size_t cell = kRoutingCells - 1 - i;
        const std::string_view addend = layout.addend;
        const int add = i < addend.size() ? digit_value(addend[addend.size() - 1 - i]) : 0;
        const int sum = cells[cell] + add + carry;
        cells[cell] = sum % 10;
        carry = sum / 10;
    }
    return cells;
}

// ------------------------------------------------------------ binary value

void multiply_add(BigNumber& value, std::uint16_t factor, int addend)
{
    BigMultiply(value, factor);
    BigAdd(value, static_cast<std::uint16_t>(addend));
}

// The second tracking digit counts in fives; it is added as it is, also when
// it is above 4.
BigNumber binary_value(std::string_view tracking, const RoutingCells& cells)
{
    BigNumber value{};
    for (const int cell : cells)
        multiply_add(value, 10, cell);
    multiply_add(value, 10, digit_value(tracking[0]));
    multiply_add(value, 5, digit_value(tracking[1]));
    for (const char c : tracking.substr(2))
        multiply_add(value, 10, digit_value(c));
    return value;
}

// ------------------------------------------------------ codewords and bars

constexpr std::size_t kCodewords = 10;  // A to J
constexpr std::uint16_t kLastRadix = 636;
constexpr std::uint16_t kMiddleRadix = 1365;
constexpr std::uint16_t kFirstRadix = 659;
constexpr std::uint16_t kOrientationBit = 0x400;
constexpr std::uint16_t kCharacterMask = 0x1FFF;

using Characters = std::array<std::uint16_t, kCodewords>;

Characters codewords(BigNumber value, std::uint16_t frame)
{
    Characters words{};
    words[9] = BigDivide(value, kLastRadix);
    for (std::size_t i = 8; i >= 1; --i)
        words[i] = BigDivide(value, kMiddleRadix);
    words[0] = BigDivide(value, kFirstRadix);
    words[9] = static_cast<std::uint16_t>(words[9] * 2);
    if (frame & kOrientationBit)
        words[0] = static_cast<std::uint16_t>(words[0] + kFirstRadix);
    return words;
}

// A below 1318, B to I below 1365, J below 1272: every codeword from 1287 up
// falls inside the 78 entries of the 2-of-13 table.
Characters characters(const Characters& words, std::uint16_t frame)
{
    const auto fiveOfThirteen = GetOneCodeCharacterTable(5);
    const auto twoOfThirteen = GetOneCodeCharacterTable(2);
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

bool OneCodeEncodeFields(std::string_view tracking, std::string_view routing, std::span<char, kMaxResult> out)
{
    const RoutingLayout* layout = layout_for(routing.size());
    if (tracking.size() != kTrackingDigits || layout == nullptr || !all_digits(tracking) || !all_digits(routing))
        return false;

    const BigNumber value = binary_value(tracking, routing_cells(routing, *layout));
    const std::uint16_t frame = OneCodeFrameCheck(value);
    const Characters chars = characters(codewords(value, frame), frame);
    for (std::size_t k = 0; k < kBars; ++k)
        out[k] = bar_character(chars, kBarSources[k]);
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

    const std::string_view text{input, strnlen(input, kMaxInput)};
    quen::TextBuilder<kMaxInput> digits;
    for (const char c : text)
        if (quen::is_digit_char(static_cast<unsigned char>(c)))
            digits.push(c);

    if (!accepted_digit_count(digits.size())) {
        std::copy(kIncorrectData.begin(), kIncorrectData.end(), result);
        return kStatusOk;
    }
    std::array<char, kMaxResult> bars{};
    OneCodeEncodeFields(digits.view().substr(0, kTrackingDigits), digits.view().substr(kTrackingDigits), bars);
    std::copy_n(bars.begin(), kBars, result);
    return kStatusOk;
}
