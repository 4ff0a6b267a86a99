// The fonts our functions' results are set in, and drawing a result in one.
#pragma once

#include <array>
#include <optional>
#include <string_view>

#include "quenlix/drawing/elements.h"
#include "quenlix/drawing/expected.h"

namespace quen::draw {

enum class Font {
    Code128,          // the dedicated Code 128 font: one character per symbol value
    Interleaved2of5,  // one character per pair of digits
    Codabar,          // one character per Codabar character
    Code39,           // one character per Code 39 character
    Msi,              // one character per digit
    EanUpc,           // one character per EAN/UPC element: digit, guard, add-on part
    Postnet,          // one character per digit, and the frame bar
    Universal,        // generic bar-space pairs, postal and 4-state bars
    Text,             // a human-readable line, set in an ordinary text font
    // The classic plug-in's results, which skip the output filter: fonts
    // indexed by the codes as the encoders wrote them. Its Codabar, MSI,
    // EAN/UPC and POSTNET results, all below 0x80 where the filter changes
    // nothing, use the fonts above.
    ClassicCode128,          // Font::Code128 by code
    ClassicInterleaved2of5,  // Font::Interleaved2of5 by code
    ClassicCode39,           // Font::Code39 with "!" as start and stop character instead of "*"
};

// Every font that draws bars, each once.
inline constexpr std::array<Font, 11> kBarcodeFonts = {
    Font::Code128,        Font::Universal,      Font::Interleaved2of5,        Font::Codabar,
    Font::Code39,         Font::Msi,            Font::EanUpc,                 Font::Postnet,
    Font::ClassicCode128, Font::ClassicInterleaved2of5, Font::ClassicCode39,
};

std::string_view font_name(Font font);

// The font a calculation function's result is meant for, by the function's
// name (letter case ignored): Quen_Code128 gives Font::Code128,
// Quen_Code128HR Font::Text, Quen_Uni_C39 Font::Universal, Quen_UPCe
// Font::EanUpc; the classic plug-in's Quen-Code39 Font::ClassicCode39,
// Quen-EAN13 Font::EanUpc. Unknown names give nothing.
std::optional<Font> font_for_function(std::string_view functionName);

// What the font draws for a result as the host receives it: the bytes of a
// native (Windows-1252) text, after the output filter for dedicated fonts,
// and as the encoder wrote them for the classic fonts.
// Fails, saying why, for an empty result, a character the font lacks, a
// result with no bars, and any Font::Text result.
Expected<Drawing> draw(std::string_view hostBytes, Font font);

// What the character a host byte stands for draws in a font, on its own:
// its elements in the font's table units (unitsPerModule of them to a
// module, which a whole drawing may later bring back to modules) and, as
// text, what it prints. Nothing when the font lacks the character, and
// for Font::Text.
std::optional<Drawing> glyph_of(Font font, unsigned char hostByte);

// The code a dedicated-font encoder wrote, given the byte the output filter
// turned it into.
unsigned char unfiltered(unsigned char hostByte);

}  // namespace quen::draw
