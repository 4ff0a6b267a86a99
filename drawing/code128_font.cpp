// The dedicated Code 128 font. Each character stands for a Code 128 symbol
// value and draws that value's width pattern; the space draws a quiet zone.
// Results reach the host through the output filter, so the font is indexed
// by the filtered byte; the classic plug-in's results skip the filter, and
// its font is indexed by the code itself.
#include <string_view>

#include "font_face.h"
#include "quenlix/code128_charset.h"
#include "quenlix/code128_patterns.h"

namespace quen::draw {
namespace {

constexpr GlyphTable kCode128ByCode = [] {
    GlyphTable byCode{};
    for (int code = 0; code < 256; ++code) {
        const int value = code128::value_of_code(code);
        if (code == ' ')
            byCode[code] = Glyph{}.add(Kind::Space, kQuietZoneModules);
        else if (value >= 0)
            byCode[code] = glyph_of_widths(code128::kWidthPatterns[value]);
    }
    return byCode;
}();
constexpr GlyphTable kCode128Glyphs = by_host_byte(kCode128ByCode);

}  // namespace

const FontFace& code128_face()
{
    static constexpr FontFace face{"Code 128", kCode128Glyphs, leave_as_drawn};
    return face;
}

const FontFace& classic_code128_face()
{
    static constexpr FontFace face{"classic Code 128", kCode128ByCode, leave_as_drawn};
    return face;
}

}  // namespace quen::draw
