// Laying a result's characters down in its font.
#include <algorithm>
#include <string>

#include "font_face.h"
#include "quenlix/drawing/fonts.h"
#include "quenlix/drawing/windows1252.h"
#include "unfilter.h"

namespace quen::draw {
namespace {

// Text has no face and shares the Code 128 fallback, so glyph_of and draw turn it away before they
// call this.
const FontFace& face_of(Font font)
{
    switch (font) {
    case Font::Universal: return universal_face();
    case Font::Interleaved2of5: return interleaved2of5_face();
    case Font::Codabar: return codabar_face();
    case Font::Code39: return code39_face();
    case Font::Msi: return msi_face();
    case Font::EanUpc: return ean_upc_face();
    case Font::Postnet: return postnet_face();
    case Font::ClassicCode128: return classic_code128_face();
    case Font::ClassicInterleaved2of5: return classic_interleaved2of5_face();
    case Font::ClassicCode39: return classic_code39_face();
    case Font::Code128:
    case Font::Text: break;
    }
    return code128_face();
}

// The position counts from 1: draw passes i + 1, so a bad third byte, at index 2, is reported at
// position 3.
Failure missing_character(const FontFace& face, unsigned char byte, std::size_t position)
{
    return {"character " + describe_byte(byte) + " at position " + std::to_string(position) + " is not in the " +
            std::string(face.name) + " font"};
}

}  // namespace

// The finish step of faces whose glyphs already make up the whole symbol; draw calls finish for
// every face, so these need one that does nothing.
void leave_as_drawn(Drawing&) {}

// Draws one character by itself, without the face's finish step. Empty for the text font and for a
// byte the font has no glyph for.
std::optional<Drawing> glyph_of(Font font, unsigned char hostByte)
{
    if (font == Font::Text)
        return std::nullopt;
    const FontFace& face = face_of(font);
    const Glyph& glyph = face.glyphs[hostByte];
    if (!glyph.defined())
        return std::nullopt;
    Drawing drawing;
    drawing.elements.assign(glyph.elements.begin(), glyph.elements.begin() + glyph.count);
    drawing.unitsPerModule = face.unitsPerModule;
    if (glyph.printed != '\0')
        drawing.text = glyph.printed;
    return drawing;
}

unsigned char unfiltered(unsigned char hostByte)
{
    return unfilter(hostByte);
}

Expected<Drawing> draw(std::string_view hostBytes, Font font)
{
    if (font == Font::Text)
        return Failure{"the result is text for a text font, not a barcode"};
    if (hostBytes.empty())
        return Failure{"the result is empty: there is nothing to draw"};

    const FontFace& face = face_of(font);
    Drawing drawing;
    for (std::size_t i = 0; i < hostBytes.size(); ++i) {
        // Without the cast, a byte from 128 up would be a negative index where char is signed: 200
        // would become -56.
        const auto byte = static_cast<unsigned char>(hostBytes[i]);
        const Glyph& glyph = face.glyphs[byte];
        if (!glyph.defined())
            return missing_character(face, byte, i + 1);
        drawing.elements.insert(drawing.elements.end(), glyph.elements.begin(), glyph.elements.begin() + glyph.count);
        // A zero means the glyph prints no character, and appending it would put a zero byte into
        // the text.
        if (glyph.printed != '\0')
            drawing.text += glyph.printed;
    }
    // Runs once, after the last glyph, because it works on the whole drawing and not on a single
    // character.
    face.finish(drawing);

    // Having a glyph for each byte is not enough: in the Code 128 fonts a space draws only a quiet
    // zone, so a result of nothing but spaces gets through the loop and is refused here.
    if (std::ranges::none_of(drawing.elements, [](const Element& e) { return e.kind == Kind::Bar; }))
        return Failure{"the result draws no bars in the " + std::string(face.name) + " font"};
    return drawing;
}

}  // namespace quen::draw
