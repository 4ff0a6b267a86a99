// The pictures the scanner round trips read. Normally the drawing library's
// render of a result. The same tests built with QUEN_ROUND_TRIP_FONTS (and
// QUEN_FONT_DIR, the folder of our built font files) read the result set in
// its font file by FreeType instead, at the setting QUEN_FONT_SETTING gives
// when they run: pixels per module, then "ink-spread" for the ink-spread
// fonts, e.g. "3" or "2 ink-spread" (default "2").
#pragma once

#include <string_view>

#include "quenlix/drawing/expected.h"
#include "quenlix/drawing/fonts.h"
#include "quenlix/drawing/render.h"

#ifdef QUEN_ROUND_TRIP_FONTS
#include <cstdlib>
#include <sstream>
#include <string>

#include "fonts/font_renderers.h"
#endif

namespace quen::test {

#ifdef QUEN_ROUND_TRIP_FONTS

struct FontSetting {
    int pixelsPerModule = 2;
    fonts::Variant variant = fonts::Variant::Normal;
};

// The setting from the environment, read once.
inline const FontSetting& font_setting()
{
    static const FontSetting setting = [] {
        FontSetting s;
        const char* text = std::getenv("QUEN_FONT_SETTING");
        if (text == nullptr)
            return s;
        std::istringstream in(text);
        std::string word;
        in >> s.pixelsPerModule;
        if (in >> word && word == "ink-spread")
            s.variant = fonts::Variant::InkSpread;
        return s;
    }();
    return setting;
}

#endif

// The picture of a result that its drawing stands for: the drawing rendered
// at pixelsPerModule, or the result set in the font file (see above).
inline draw::Expected<draw::GreyImage> round_trip_picture([[maybe_unused]] std::string_view hostBytes,
                                                          [[maybe_unused]] draw::Font font,
                                                          [[maybe_unused]] const draw::Drawing& drawing,
                                                          [[maybe_unused]] int pixelsPerModule)
{
#ifdef QUEN_ROUND_TRIP_FONTS
    const FontSetting& setting = font_setting();
    const auto& renderer = font_renderer(font, setting.variant);
    if (!renderer)
        return draw::Failure{renderer.error()};
    return renderer->render(hostBytes, fonts::pixels_per_em(setting.pixelsPerModule));
#else
    return draw::render(drawing, pixelsPerModule);
#endif
}

}  // namespace quen::test
