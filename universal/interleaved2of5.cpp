// Interleaved 2 of 5 for the Universal font, with the optional modulo-10
// check digit.

#include <array>
#include <string_view>

#include "encoding.h"
#include "quenlix/text_helpers.h"
#include "quenlix/universal.h"
#include "quenlix/universal_font.h"

using namespace quen::universal;

namespace {

// Five elements per digit, two of them wide.
constexpr std::array<std::string_view, 10> kDigitElements = {
    "nnwwn", "wnnnw", "nwnnw", "wwnnn", "nnwnw", "wnwnn", "nwwnn", "nnnww", "wnnwn", "nwnwn",
};
constexpr std::string_view kStartElements = "nnnn";
constexpr std::string_view kStopElements = "wnnn";

using Digits = quen::TextBuilder<kMaxInput + 2>;  // the data, a check digit and a leading zero

int check_digit(std::string_view digits)
{
    long sum = 0;
    int weight = 3;
    for (auto c = digits.rbegin(); c != digits.rend(); ++c) {
        sum += weight * (*c - '0');
        weight = 4 - weight;
    }
    return mod10_check_digit(sum);
}

// The data digits, the check digit when asked for, and a leading zero when
// their number is odd.
Digits digits_to_draw(std::string_view input, bool withCheck)
{
    Digits data;
    for (const char c : input)
        if (quen::is_digit_char(static_cast<unsigned char>(c)))
            data.push(c);
    if (withCheck)
        data.push('0' + check_digit(data.view()));
    if (data.size() % 2 == 0)
        return data;
    Digits even;
    even.push('0');
    even.append(data.view());
    return even;
}

// The first digit draws the bars, the second the spaces between them.
template <std::size_t Capacity>
void put_pair(quen::TextBuilder<Capacity>& glyphs, Ratio ratio, char first, char second)
{
    const std::string_view bars = kDigitElements[static_cast<std::size_t>(first - '0')];
    const std::string_view spaces = kDigitElements[static_cast<std::size_t>(second - '0')];
    for (std::size_t k = 0; k < bars.size(); ++k)
        glyphs.push(pair_glyph(ratio, bars[k], spaces[k]));
}

}  // namespace

long Quenlix_Universal_I2of5(const char* input, double ratio, long check, char* result, long /*reserved*/)
{
    const Input in = take_input(input);
    if (in.status != kDone)
        return in.status;
    const Ratio r = ratio_of(ratio);
    const Digits digits = digits_to_draw(in.text, check != 0);
    quen::TextBuilder<kMaxI2of5> glyphs;
    put_elements(glyphs, r, kStartElements);
    for (std::size_t i = 0; i < digits.size(); i += 2)
        put_pair(glyphs, r, static_cast<char>(digits[i]), static_cast<char>(digits[i + 1]));
    put_elements(glyphs, r, kStopElements);
    return deliver(glyphs, result);
}
