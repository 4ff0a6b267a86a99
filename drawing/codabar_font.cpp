// The dedicated Codabar font. Each character draws its Codabar pattern, four
// bars and three spaces, and the narrow gap that separates it from the next;
// "A" to "D" are the start and stop characters. A wide element is three
// modules, a narrow one one.
#include <array>
#include <string_view>

#include "font_face.h"

namespace quen::draw {
namespace {

constexpr int kWide = 3;

struct CharacterPattern {
    char character;
    std::string_view pattern;  // narrow and wide, bar first
};

constexpr std::array<CharacterPattern, 20> kCodabarPatterns = {{
    {'0', "nnnnnww"}, {'1', "nnnnwwn"}, {'2', "nnnwnnw"}, {'3', "wwnnnnn"}, {'4', "nnwnnwn"},
    {'5', "wnnnnwn"}, {'6', "nwnnnnw"}, {'7', "nwnnwnn"}, {'8', "nwwnnnn"}, {'9', "wnnwnnn"},
    {'-', "nnnwwnn"}, {'$', "nnwwnnn"}, {':', "wnnnwnw"}, {'/', "wnwnnnw"}, {'.', "wnwnwnn"},
    {'+', "nnwnwnw"}, {'A', "nnwwnwn"}, {'B', "nwnwnnw"}, {'C', "nnnwnww"}, {'D', "nnnwwwn"},
}};

constexpr GlyphTable kCodabarGlyphs = [] {
    GlyphTable byCode{};
    for (const CharacterPattern& entry : kCodabarPatterns)
        byCode[static_cast<unsigned char>(entry.character)] =
            glyph_of_narrow_wide(entry.pattern, kWide).add(Kind::Space, 1);
    return by_host_byte(byCode);
}();
// The classic plug-in's results need no font of their own.
static_assert(untouched_by_filter(kCodabarGlyphs));

}  // namespace

const FontFace& codabar_face()
{
    static constexpr FontFace face{"Codabar", kCodabarGlyphs, leave_as_drawn};
    return face;
}

}  // namespace quen::draw
