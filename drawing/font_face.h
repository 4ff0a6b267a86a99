// A font as the drawing sees it: what each of the 256 characters draws, and
// the rule that finishes a drawing once its characters are laid down.
#pragma once

#include <array>
#include <cstdint>
#include <string_view>

#include "quenlix/drawing/elements.h"
#include "unfilter.h"

namespace quen::draw {

struct Glyph {
    std::array<Element, 10> elements{};
    std::uint8_t count = 0;  // 0: the font has no such character
    char printed = '\0';     // the character printed under the bars; '\0' for none

    constexpr bool defined() const { return count > 0; }

    constexpr Glyph& add(Kind kind, int width, Height height = Height::Full)
    {
        elements[count++] = Element{kind, static_cast<std::uint8_t>(width), height};
        return *this;
    }

    constexpr Glyph& prints(char c)
    {
        printed = c;
        return *this;
    }

    // Every bar reaching as high as given.
    constexpr Glyph& bars_reaching(Height height)
    {
        for (std::uint8_t i = 0; i < count; ++i)
            if (elements[i].kind == Kind::Bar)
                elements[i].height = height;
        return *this;
    }
};

using GlyphTable = std::array<Glyph, 256>;

struct FontFace {
    std::string_view name;
    const GlyphTable& glyphs;
    void (*finish)(Drawing&);
    int unitsPerModule = 1;  // of the widths in the table, before finish
};

// Widths written as digits, bar and space alternating from the first kind.
constexpr Glyph glyph_of_widths(std::string_view widths, Kind first = Kind::Bar)
{
    Glyph glyph;
    Kind kind = first;
    for (const char width : widths) {
        glyph.add(kind, width - '0');
        kind = kind == Kind::Bar ? Kind::Space : Kind::Bar;
    }
    return glyph;
}

// Narrow ('n', one module) and wide ('w', wide modules) elements, bar first.
constexpr Glyph glyph_of_narrow_wide(std::string_view pattern, int wide)
{
    Glyph glyph;
    for (std::size_t i = 0; i < pattern.size(); ++i)
        glyph.add(i % 2 == 0 ? Kind::Bar : Kind::Space, pattern[i] == 'w' ? wide : 1);
    return glyph;
}

// A table indexed by the code an encoder writes, re-indexed by the byte the
// host receives for that code after the output filter.
constexpr GlyphTable by_host_byte(const GlyphTable& byCode)
{
    GlyphTable table{};
    for (int byte = 0; byte < 256; ++byte)
        table[byte] = byCode[unfilter(static_cast<std::uint8_t>(byte))];
    return table;
}

// True when a font has no character from 0x80 up. The output filter then
// changes none of its characters, and results that skip the filter, as the
// classic plug-in's do, draw in it as they are.
constexpr bool untouched_by_filter(const GlyphTable& glyphs)
{
    for (int byte = 0x80; byte < 256; ++byte)
        if (glyphs[byte].defined())
            return false;
    return true;
}

void leave_as_drawn(Drawing&);

const FontFace& code128_face();
const FontFace& universal_face();
const FontFace& interleaved2of5_face();
const FontFace& codabar_face();
const FontFace& code39_face();
const FontFace& msi_face();
const FontFace& ean_upc_face();
const FontFace& postnet_face();

// The fonts of the classic plug-in's results, indexed by the codes as the
// encoders wrote them: that plug-in applies no output filter.
const FontFace& classic_code128_face();
const FontFace& classic_interleaved2of5_face();
const FontFace& classic_code39_face();

}  // namespace quen::draw
