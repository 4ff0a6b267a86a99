// The dedicated EAN/UPC font. Each glyph is one whole element of the symbol:
//   set A, B, C digits  the digit's L, G and R pattern, 7 modules, the digit
//                       printed under it
//   "a".."j", "k".."t"  UPC-A's outer digits: a set A and a set C digit whose
//                       digit is printed by the text digit beside them; their
//                       bars are as long as the guards'
//   text digits         no bars: a blank of 7 modules with the digit printed
//   "(" "*" ")"         normal guard 101, centre guard 01010, UPC-E end guard
//                       010101
//   "+"                 two blank modules and the add-on start guard 1011
//   "!"                 the add-on separator 01
//   add-on digits       their L (set A) or G (set B) pattern
//   space               seven blank modules
// Guard bars reach below the digit bars, into the line of printed digits;
// an add-on's bars reach as low and leave room above them for its digits.
// The human-readable line is the printed digits, the add-on's after a space.
#include <array>
#include <string_view>

#include "font_face.h"
#include "quenlix/ean_upc_charset.h"

namespace quen::draw {
namespace {

constexpr int kDigitModules = 7;

// Space, bar, space, bar widths of each digit's L pattern (set A). The R
// pattern has the same widths bar first; the G pattern is R read backwards.
constexpr std::array<std::string_view, 10> kLeftOddWidths = {
    "3211", "2221", "2122", "1411", "1132", "1231", "1114", "1312", "1213", "3112",
};

constexpr std::string_view reversed(std::string_view widths, std::array<char, 4>& out)
{
    for (std::size_t i = 0; i < widths.size(); ++i)
        out[widths.size() - 1 - i] = widths[i];
    return {out.data(), widths.size()};
}

constexpr Glyph digit_glyph(char set, int digit)
{
    const std::string_view widths = kLeftOddWidths[digit];
    std::array<char, 4> backwards{};
    switch (set) {
    case 'B': return glyph_of_widths(reversed(widths, backwards), Kind::Space);
    case 'C': return glyph_of_widths(widths, Kind::Bar);
    default: return glyph_of_widths(widths, Kind::Space);
    }
}

constexpr Glyph printing(Glyph glyph, int digit)
{
    return glyph.prints(static_cast<char>('0' + digit));
}

constexpr Glyph blank(int modules)
{
    return Glyph{}.add(Kind::Space, modules);
}

constexpr void add_digits(GlyphTable& byCode)
{
    for (int digit = 0; digit <= 9; ++digit) {
        for (const char set : {'A', 'B', 'C'})
            byCode[ean::digit_code(set, digit)] = printing(digit_glyph(set, digit), digit);
        byCode[ean::upca_first_code(digit)] = digit_glyph('A', digit).bars_reaching(Height::Guard);
        byCode[ean::upca_last_code(digit)] = digit_glyph('C', digit).bars_reaching(Height::Guard);
        byCode[ean::text_digit_code(digit)] = printing(blank(kDigitModules), digit);
        byCode[static_cast<unsigned char>(ean::kAddOnSetA[digit])] =
            printing(digit_glyph('A', digit).bars_reaching(Height::AddOn), digit);
        byCode[static_cast<unsigned char>(ean::kAddOnSetB[digit])] =
            printing(digit_glyph('B', digit).bars_reaching(Height::AddOn), digit);
    }
}

constexpr GlyphTable kEanUpcGlyphs = [] {
    GlyphTable byCode{};
    add_digits(byCode);
    byCode[ean::kNormalGuard] = glyph_of_widths("111").bars_reaching(Height::Guard);
    byCode[ean::kCentreGuard] = glyph_of_widths("11111", Kind::Space).bars_reaching(Height::Guard);
    byCode[ean::kUpceEndGuard] = glyph_of_widths("111111", Kind::Space).bars_reaching(Height::Guard);
    byCode[ean::kAddOnStart] = glyph_of_widths("2112", Kind::Space).bars_reaching(Height::AddOn).prints(' ');
    byCode[ean::kAddOnSeparator] = glyph_of_widths("11", Kind::Space).bars_reaching(Height::AddOn);
    byCode[ean::kAddOnGap] = blank(kDigitModules);
    return by_host_byte(byCode);
}();
// The classic plug-in's results need no font of their own.
static_assert(untouched_by_filter(kEanUpcGlyphs));

}  // namespace

const FontFace& ean_upc_face()
{
    static constexpr FontFace face{"EAN/UPC", kEanUpcGlyphs, leave_as_drawn};
    return face;
}

}  // namespace quen::draw
