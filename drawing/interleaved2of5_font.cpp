// The dedicated Interleaved 2 of 5 font. Each character stands for a pair of
// digits and draws them interleaved: the first digit in the five bars, the
// second in the five spaces. Start and stop are glyphs of their own. A wide
// element is three modules, a narrow one one.
#include <array>
#include <string_view>

#include "font_face.h"
#include "quenlix/interleaved2of5.h"

namespace quen::draw {
namespace {

constexpr int kWide = 3;

// Narrow and wide elements of each digit 0 to 9.
constexpr std::array<std::string_view, 10> kDigitPatterns = {
    "nnwwn", "wnnnw", "nwnnw", "wwnnn", "nnwnw", "wnwnn", "nwwnn", "nnnww", "wnnwn", "nwnwn",
};

constexpr Glyph pair_glyph(int value)
{
    const std::string_view bars = kDigitPatterns[value / 10];
    const std::string_view spaces = kDigitPatterns[value % 10];
    Glyph glyph;
    for (std::size_t i = 0; i < bars.size(); ++i)
        glyph.add(Kind::Bar, bars[i] == 'w' ? kWide : 1).add(Kind::Space, spaces[i] == 'w' ? kWide : 1);
    return glyph;
}

constexpr GlyphTable kInterleaved2of5ByCode = [] {
    GlyphTable byCode{};
    for (int value = 0; value <= 99; ++value)
        byCode[i2of5::code_of_pair(value)] = pair_glyph(value);
    byCode[i2of5::kStart] = glyph_of_narrow_wide("nnnn", kWide);
    byCode[i2of5::kStop] = glyph_of_narrow_wide("wnn", kWide);
    return byCode;
}();
constexpr GlyphTable kInterleaved2of5Glyphs = by_host_byte(kInterleaved2of5ByCode);

}  // namespace

const FontFace& interleaved2of5_face()
{
    static constexpr FontFace face{"Interleaved 2 of 5", kInterleaved2of5Glyphs, leave_as_drawn};
    return face;
}

const FontFace& classic_interleaved2of5_face()
{
    static constexpr FontFace face{"classic Interleaved 2 of 5", kInterleaved2of5ByCode, leave_as_drawn};
    return face;
}

}  // namespace quen::draw
