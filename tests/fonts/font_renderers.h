// Our built font files (in QUEN_FONT_DIR), each opened with FreeType once.
#pragma once

#include <map>
#include <utility>

#include "quenlix/drawing/expected.h"
#include "quenlix/drawing/fonts.h"
#include "quenlix/fonts/render.h"

namespace quen::test {

// Keeps opened fonts in a function-local static map and opens a font file only on the first
// request for its font and variant. A failure is stored too, so it is not retried. Map nodes do
// not move, so earlier references stay valid.
inline const draw::Expected<fonts::FontRenderer>& font_renderer(draw::Font font,
                                                               fonts::Variant variant = fonts::Variant::Normal)
{
    static std::map<std::pair<draw::Font, fonts::Variant>, draw::Expected<fonts::FontRenderer>> opened;
    const auto key = std::pair(font, variant);
    if (const auto found = opened.find(key); found != opened.end())
        return found->second;
    const auto path = fonts::font_path(QUEN_FONT_DIR, font, variant);
    return opened.try_emplace(key, path ? fonts::FontRenderer::open(*path) : draw::Failure{path.error()})
        .first->second;
}

}  // namespace quen::test
