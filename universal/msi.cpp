// MSI (MSI Plessey) for the Universal font, with the optional modulo-10
// check digit.

#include <array>
#include <string_view>

#include "encoding.h"
#include "quenlix/check_digits.h"
#include "quenlix/text_helpers.h"
#include "quenlix/universal.h"
#include "quenlix/universal_font.h"

using namespace quen::universal;

namespace {

// Each bit of a digit, most significant first, is a bar-space pair.
constexpr std::array<std::string_view, 2> kBitElements = {"nw", "wn"};
constexpr std::string_view kStartElements = "wn";
constexpr std::string_view kStopElements = "nwnw";

// The four pair glyphs of each digit, one per bit: [ratio][digit].
constexpr auto kDigitGlyphs = [] {
    std::array<std::array<std::array<char, 4>, 10>, kRatios> table{};
    for (std::size_t r = 0; r < kRatios; ++r)
        for (std::size_t digit = 0; digit < 10; ++digit)
            for (std::size_t k = 0; k < 4; ++k) {
                const std::string_view elements = kBitElements[(digit >> (3 - k)) & 1];
                table[r][digit][k] = pair_glyph(static_cast<Ratio>(r), elements[0], elements[1]);
            }
    return table;
}();

}  // namespace

// A character that is no digit counts as a 0 in its place (see
// quen::check::MsiNonDigits).
const char* uCalcMSICheckDigit(const char* digits)
{
    using namespace quen::check;
    const std::string_view text = digits == nullptr ? std::string_view{} : std::string_view{digits};
    // The caller's thread keeps its text until its next call.
    thread_local std::array<char, 2> checkDigit{};
    checkDigit[0] = digit_char(msi_mod10_of_text(text, MsiNumbering::FromRight, MsiNonDigits::CountedAsZero));
    return checkDigit.data();
}

long Quenlix_Universal_MSI(const char* input, double ratio, long check, char* result, long /*reserved*/)
{
    static_assert(kMaxMsi < kMaxResult);
    const Input in = take_input(input);
    if (in.status != kDone)
        return in.status;
    std::array<char, kMaxInput + 2> buffer;  // the digits, a spare and the check digit
    const std::string_view data = quen::copy_digits(in.text, buffer.data());
    if (data.empty())
        return kEmptyInput;
    std::size_t count = data.size();
    if (check != 0)
        buffer[count++] = quen::check::digit_char(quen::check::msi_mod10(data));
    const std::string_view digits{buffer.data(), count};

    const Ratio r = ratio_of(ratio);
    const auto& digitGlyphs = kDigitGlyphs[static_cast<std::size_t>(r)];
    GlyphWriter glyphs(result);
    put_elements(glyphs, r, kStartElements);
    for (const char digit : digits)
        glyphs.append(digitGlyphs[static_cast<std::size_t>(quen::check::digit_value(digit))]);
    put_elements(glyphs, r, kStopElements);
    return kDone;
}
