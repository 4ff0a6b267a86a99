// The dedicated POSTNET font. Each digit draws five bars with weights 7, 4,
// 2, 1 and 0; its two tall bars are the two weights that add up to it (0 is
// 7 + 4), the other three are short. "(" and ")" draw the tall frame bar.
// Every bar is one module and is followed by a gap of one module.
#include <array>

#include "font_face.h"
#include "quenlix/postnet.h"

namespace quen::draw {
namespace {

constexpr std::array<int, 5> kBarWeights = {7, 4, 2, 1, 0};

constexpr bool tall_in(int digit, int weight)
{
    const int sum = digit == 0 ? 11 : digit;
    for (const int other : kBarWeights)
        if (other != weight && weight + other == sum)
            return true;
    return false;
}

constexpr Glyph digit_glyph(int digit)
{
    Glyph glyph;
    for (const int weight : kBarWeights)
        glyph.add(Kind::Bar, 1, tall_in(digit, weight) ? Height::Tall : Height::Short).add(Kind::Space, 1);
    return glyph;
}

constexpr Glyph kFrameBar = Glyph{}.add(Kind::Bar, 1, Height::Tall).add(Kind::Space, 1);

constexpr GlyphTable kPostnetGlyphs = [] {
    GlyphTable byCode{};
    for (int digit = 0; digit <= 9; ++digit)
        byCode['0' + digit] = digit_glyph(digit);
    byCode[postnet::kStartFrame] = kFrameBar;
    byCode[postnet::kEndFrame] = kFrameBar;
    return by_host_byte(byCode);
}();
// The classic plug-in's results need no font of their own.
static_assert(untouched_by_filter(kPostnetGlyphs));

}  // namespace

const FontFace& postnet_face()
{
    static constexpr FontFace face{"POSTNET", kPostnetGlyphs, leave_as_drawn};
    return face;
}

}  // namespace quen::draw
