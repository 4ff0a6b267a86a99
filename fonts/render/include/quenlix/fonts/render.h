// Setting a function's result in one of our font files with FreeType, as an
// application sets text: each host byte read as Windows-1252, looked up in
// the font's character map, the pen moved on by each glyph's advance.
#pragma once

#include <filesystem>
#include <memory>
#include <string>
#include <string_view>

#include "font_files.h"
#include "quenlix/drawing/expected.h"
#include "quenlix/drawing/fonts.h"
#include "quenlix/drawing/render.h"

namespace quen::fonts {

// The Unicode character a host byte stands for in Windows-1252; the five
// bytes that code page leaves undefined stand for the C1 controls of the
// same number (0x81 is U+0081).
char32_t unicode_of(unsigned char hostByte);

// What to do with a character the font lacks.
enum class Missing {
    Refuse,      // fail, naming the byte and its position
    DrawNotdef,  // draw the font's .notdef glyph, as an application does
};

// A font file opened with FreeType. Copies share the open face.
class FontRenderer {
public:
    // Fails, with the path and FreeType's reason, when the file cannot be
    // read as a font.
    static draw::Expected<FontRenderer> open(const std::filesystem::path& file);

    const std::filesystem::path& file() const;
    std::string family() const;
    // Whether the font maps the character the host byte stands for.
    bool has(unsigned char hostByte) const;

    // The bytes set at pixelsPerEm (16 × pixels per module), unhinted and
    // anti-aliased, black on white, with a quiet zone of
    // draw::kQuietZoneModules on every side. Fails for an empty result, a
    // size below one pixel per em, a character the font lacks (unless
    // missing says to draw .notdef) and a result that draws nothing.
    draw::Expected<draw::GreyImage> render(std::string_view hostBytes, int pixelsPerEm,
                                           Missing missing = Missing::Refuse) const;

private:
    struct Face;
    explicit FontRenderer(std::shared_ptr<const Face> face) : face_(std::move(face)) {}

    std::shared_ptr<const Face> face_;
};

// Pixels per em for a size in pixels per module.
constexpr int pixels_per_em(int pixelsPerModule)
{
    return kPixelsPerEmPerPixelPerModule * pixelsPerModule;
}

enum class Variant { Normal, InkSpread };

// The file a font of ours is shipped as, in folder: STEM.ttf, or
// STEM-ink-spread.ttf for the ink-spread variant. Fails for Font::Text.
draw::Expected<std::filesystem::path> font_path(const std::filesystem::path& folder, draw::Font font,
                                                Variant variant = Variant::Normal);

// The family name of a font of ours, " Ink Spread" added for the variant.
std::string family_name(const FontFile& file, Variant variant);

}  // namespace quen::fonts
