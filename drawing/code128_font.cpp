// The dedicated Code 128 font. Each character stands for a Code 128 symbol
// value and draws that value's width pattern; the space draws a quiet zone.
// Results reach the host through the output filter, so the table is indexed
// by the filtered byte.
#include <string_view>

#include "font_face.h"
#include "quenlix/code128_charset.h"
#include "quenlix/code128_patterns.h"

namespace quen::draw {
namespace {

constexpr GlyphTable kCode128Glyphs = [] {
    GlyphTable table{};
    for (int byte = 0; byte < 256; ++byte) {
        const int code = unfilter(static_cast<std::uint8_t>(byte));
        const int value = code128::value_of_code(code);
        if (code == ' ')
            table[byte] = Glyph{}.add(Kind::Space, kQuietZoneModules);
        else if (value >= 0)
            table[byte] = glyph_of_widths(code128::kWidthPatterns[value]);
    }
    return table;
}();

}  // namespace

const FontFace& code128_face()
{
    static constexpr FontFace face{"Code 128", kCode128Glyphs, leave_as_drawn};
    return face;
}

}  // namespace quen::draw
