// The dedicated Code 39 font. Each character draws its nine elements, five
// bars and four spaces of which three are wide, and the narrow gap between
// characters; "*" is the start and stop character and "=" draws the space
// symbol. A wide element is three modules, a narrow one one. The classic
// Code 39 font is the same but for its start and stop character, "!".
#include <array>
#include <string_view>

#include "font_face.h"
#include "quenlix/code39.h"

namespace quen::draw {
namespace {

constexpr int kWide = 3;

struct CharacterPattern {
    char character;
    std::string_view pattern;  // narrow and wide, bar first
};

constexpr std::array<CharacterPattern, 44> kCode39Patterns = {{
    {'0', "nnnwwnwnn"}, {'1', "wnnwnnnnw"}, {'2', "nnwwnnnnw"}, {'3', "wnwwnnnnn"}, {'4', "nnnwwnnnw"},
    {'5', "wnnwwnnnn"}, {'6', "nnwwwnnnn"}, {'7', "nnnwnnwnw"}, {'8', "wnnwnnwnn"}, {'9', "nnwwnnwnn"},
    {'A', "wnnnnwnnw"}, {'B', "nnwnnwnnw"}, {'C', "wnwnnwnnn"}, {'D', "nnnnwwnnw"}, {'E', "wnnnwwnnn"},
    {'F', "nnwnwwnnn"}, {'G', "nnnnnwwnw"}, {'H', "wnnnnwwnn"}, {'I', "nnwnnwwnn"}, {'J', "nnnnwwwnn"},
    {'K', "wnnnnnnww"}, {'L', "nnwnnnnww"}, {'M', "wnwnnnnwn"}, {'N', "nnnnwnnww"}, {'O', "wnnnwnnwn"},
    {'P', "nnwnwnnwn"}, {'Q', "nnnnnnwww"}, {'R', "wnnnnnwwn"}, {'S', "nnwnnnwwn"}, {'T', "nnnnwnwwn"},
    {'U', "wwnnnnnnw"}, {'V', "nwwnnnnnw"}, {'W', "wwwnnnnnn"}, {'X', "nwnnwnnnw"}, {'Y', "wwnnwnnnn"},
    {'Z', "nwwnwnnnn"}, {'-', "nwnnnnwnw"}, {'.', "wwnnnnwnn"}, {code39::kSpaceSymbol, "nwwnnnwnn"},
    {'$', "nwnwnwnnn"}, {'/', "nwnwnnnwn"}, {'+', "nwnnnwnwn"}, {'%', "nnnwnwnwn"},
    {code39::kStartStop, "nwnnwnwnn"},
}};

constexpr GlyphTable kCode39ByCode = [] {
    GlyphTable byCode{};
    for (const CharacterPattern& entry : kCode39Patterns)
        byCode[static_cast<unsigned char>(entry.character)] =
            glyph_of_narrow_wide(entry.pattern, kWide).add(Kind::Space, 1);
    return byCode;
}();
constexpr GlyphTable kCode39Glyphs = by_host_byte(kCode39ByCode);

constexpr char kClassicStartStop = '!';

// The start and stop pattern moves from "*" to "!"; the classic font has no
// "*".
constexpr GlyphTable kClassicCode39Glyphs = [] {
    GlyphTable table = kCode39ByCode;
    table[static_cast<unsigned char>(kClassicStartStop)] = table[static_cast<unsigned char>(code39::kStartStop)];
    table[static_cast<unsigned char>(code39::kStartStop)] = Glyph{};
    return table;
}();

}  // namespace

const FontFace& code39_face()
{
    static constexpr FontFace face{"Code 39", kCode39Glyphs, leave_as_drawn};
    return face;
}

const FontFace& classic_code39_face()
{
    static constexpr FontFace face{"classic Code 39", kClassicCode39Glyphs, leave_as_drawn};
    return face;
}

}  // namespace quen::draw
