// The dedicated Code 128 font. Each character stands for a Code 128 symbol
// value and draws that value's width pattern; the space draws a quiet zone.
// Results reach the host through the output filter, so the table is indexed
// by the filtered byte.
#include <string_view>

#include "font_face.h"
#include "quenlix/code128_charset.h"
#include "quenlix/code128_patterns.h"
#include "unfilter.h"

namespace quen::draw {
namespace {

constexpr Glyph glyph_of_pattern(std::string_view pattern)
{
    Glyph glyph;
    for (std::size_t i = 0; i < pattern.size(); ++i)
        glyph.add(i % 2 == 0 ? Kind::Bar : Kind::Space, pattern[i] - '0');
    return glyph;
}

constexpr GlyphTable kCode128Glyphs = [] {
    GlyphTable table{};
    for (int byte = 0; byte < 256; ++byte) {
        const int code = unfilter(static_cast<std::uint8_t>(byte));
        const int value = code128::value_of_code(code);
        if (code == ' ')
            table[byte] = Glyph{}.add(Kind::Space, kQuietZoneModules);
        else if (value >= 0)
            table[byte] = glyph_of_pattern(code128::kWidthPatterns[value]);
    }
    return table;
}();

void finish(Drawing&) {}

}  // namespace

const FontFace& code128_face()
{
    static constexpr FontFace face{"Code 128", kCode128Glyphs, finish};
    return face;
}

}  // namespace quen::draw
