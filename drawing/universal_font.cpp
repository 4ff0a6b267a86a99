// The Universal font. Its characters are generic pieces of a barcode:
//   "A" to "P"  bar of b modules, space of s modules (code 65 + 4(b-1) + (s-1))
//   "W" to "Z"  bar and space at the ratio 2.5: narrow-narrow, narrow-wide,
//               wide-narrow, wide-wide
//   "j" to "m"  two postal bars with their gaps: short-short, short-tall,
//               tall-short, tall-tall
//   "n", "o"    one postal bar with its gap: tall, short
//   "p" to "s"  one 4-state bar with its gap: full (as tall as a postal tall
//               bar), ascender, descender, tracker
// The table is kept in half modules so that the 2.5 ratio is whole (narrow
// 2, wide 5); a drawing without such widths is brought back to modules.
#include <initializer_list>

#include "font_face.h"

namespace quen::draw {
namespace {

constexpr int kModule = 2;  // half modules
constexpr int kNarrow = 2;
constexpr int kWide = 5;

constexpr Glyph pair(int bar, int space)
{
    return Glyph{}.add(Kind::Bar, bar).add(Kind::Space, space);
}

constexpr Glyph bars(std::initializer_list<Height> heights)
{
    Glyph glyph;
    for (const Height height : heights)
        glyph.add(Kind::Bar, kModule, height).add(Kind::Space, kModule);
    return glyph;
}

constexpr GlyphTable kUniversalGlyphs = [] {
    GlyphTable table{};
    for (int bar = 1; bar <= 4; ++bar)
        for (int space = 1; space <= 4; ++space)
            table['A' + 4 * (bar - 1) + (space - 1)] = pair(bar * kModule, space * kModule);

    table['W'] = pair(kNarrow, kNarrow);
    table['X'] = pair(kNarrow, kWide);
    table['Y'] = pair(kWide, kNarrow);
    table['Z'] = pair(kWide, kWide);

    using enum Height;
    table['j'] = bars({Short, Short});
    table['k'] = bars({Short, Tall});
    table['l'] = bars({Tall, Short});
    table['m'] = bars({Tall, Tall});
    table['n'] = bars({Tall});
    table['o'] = bars({Short});

    table['p'] = bars({Tall});
    table['q'] = bars({Ascender});
    table['r'] = bars({Descender});
    table['s'] = bars({Tracker});
    return table;
}();

// Whole modules unless a 2.5-ratio width is present.
void finish(Drawing& drawing)
{
    for (const Element& element : drawing.elements)
        if (element.width % kModule != 0) {
            drawing.unitsPerModule = kModule;
            return;
        }
    for (Element& element : drawing.elements)
        element.width /= kModule;
    drawing.unitsPerModule = 1;
}

}  // namespace

const FontFace& universal_face()
{
    static constexpr FontFace face{"Universal", kUniversalGlyphs, finish, kModule};
    return face;
}

}  // namespace quen::draw
