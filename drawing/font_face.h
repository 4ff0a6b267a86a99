// A font as the drawing sees it: what each of the 256 characters draws, and
// the rule that finishes a drawing once its characters are laid down.
#pragma once

#include <array>
#include <cstdint>
#include <string_view>

#include "quenlix/drawing/elements.h"

namespace quen::draw {

struct Glyph {
    std::array<Element, 7> elements{};
    std::uint8_t count = 0;  // 0: the font has no such character

    constexpr bool defined() const { return count > 0; }

    constexpr Glyph& add(Kind kind, int width, Height height = Height::Full)
    {
        elements[count++] = Element{kind, static_cast<std::uint8_t>(width), height};
        return *this;
    }
};

using GlyphTable = std::array<Glyph, 256>;

struct FontFace {
    std::string_view name;
    const GlyphTable& glyphs;
    void (*finish)(Drawing&);
};

const FontFace& code128_face();
const FontFace& universal_face();

}  // namespace quen::draw
