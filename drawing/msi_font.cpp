// The dedicated MSI font. Each digit draws its four bits, most significant
// first: a 1 as a wide bar and a narrow space, a 0 as a narrow bar and a wide
// space. "(" starts the symbol with a wide bar and a narrow space, ")" ends
// it with a narrow bar, a wide space and a narrow bar. A wide element is two
// modules, a narrow one one.
#include <array>
#include <string_view>

#include "font_face.h"
#include "quenlix/msi.h"

namespace quen::draw {
namespace {

constexpr int kWide = 2;

// Bar and space of a 1 bit and of a 0 bit.
constexpr std::array<std::string_view, 2> kBitPatterns = {"nw", "wn"};

constexpr Glyph digit_glyph(int digit)
{
    Glyph glyph;
    for (int bit = 3; bit >= 0; --bit) {
        const std::string_view pattern = kBitPatterns[(digit >> bit) & 1];
        glyph.add(Kind::Bar, pattern[0] == 'w' ? kWide : 1).add(Kind::Space, pattern[1] == 'w' ? kWide : 1);
    }
    return glyph;
}

constexpr GlyphTable kMsiGlyphs = [] {
    GlyphTable byCode{};
    for (int digit = 0; digit <= 9; ++digit)
        byCode['0' + digit] = digit_glyph(digit);
    byCode[msi::kStart] = glyph_of_narrow_wide("wn", kWide);
    byCode[msi::kStop] = glyph_of_narrow_wide("nwn", kWide);
    return by_host_byte(byCode);
}();
// The classic plug-in's results need no font of their own.
static_assert(untouched_by_filter(kMsiGlyphs));

}  // namespace

const FontFace& msi_face()
{
    static constexpr FontFace face{"MSI", kMsiGlyphs, leave_as_drawn};
    return face;
}

}  // namespace quen::draw
