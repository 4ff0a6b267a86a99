// Writes what every character of every barcode font draws, from the drawing
// library's glyph tables, as JSON: the one source the font files are built
// from. Usage: quen_export_glyphs OUTPUT.json
#include <cstdio>
#include <fstream>
#include <iostream>
#include <string>
#include <string_view>

#include "font_files.h"
#include "quenlix/drawing/fonts.h"

namespace {

using quen::draw::Drawing;
using quen::draw::Element;
using quen::draw::Font;
using quen::draw::Height;

// The heights whose reach is exported, in output order. A Height left out here could still be
// named by a glyph's elements, but would have no entry in the reach table.
constexpr std::array<Height, 8> kHeights = {
    Height::Full, Height::Tall,  Height::Short, Height::Ascender,
    Height::Descender, Height::Tracker, Height::Guard, Height::AddOn,
};

// These names link two parts of the JSON: each element carries one, and the reach table uses the
// same ones as keys.
std::string_view height_name(Height height)
{
    switch (height) {
    case Height::Full: return "full";
    case Height::Tall: return "tall";
    case Height::Short: return "short";
    case Height::Ascender: return "ascender";
    case Height::Descender: return "descender";
    case Height::Tracker: return "tracker";
    case Height::Guard: return "guard";
    case Height::AddOn: return "add-on";
    }
    return "full";
}

// Only the quote and the backslash are escaped. Control characters would pass through unchanged,
// so the result is valid JSON only for text without them.
std::string quoted(std::string_view text)
{
    std::string out = "\"";
    for (const char c : text) {
        if (c == '"' || c == '\\')
            out += '\\';
        out += c;
    }
    return out + '"';
}

// An element becomes a three-part array of kind, width and height name, such as "bar", its width,
// "full".
std::string element_json(const Element& element)
{
    return std::string("[") + (element.kind == quen::draw::Kind::Bar ? "\"bar\"" : "\"space\"") + ", " +
           std::to_string(element.width) + ", " + quoted(height_name(element.height)) + "]";
}

std::string glyph_json(int byte, const Drawing& glyph)
{
    std::string json = "{\"byte\": " + std::to_string(byte) + ", \"elements\": [";
    for (std::size_t i = 0; i < glyph.elements.size(); ++i)
        json += (i ? ", " : "") + element_json(glyph.elements[i]);
    return json + "], \"printed\": " + quoted(glyph.text) + "}";
}

std::string font_json(const quen::fonts::FontFile& file)
{
    std::string glyphs;
    // Written once per font, though it is read from each glyph: the last glyph's value stands for
    // all of them, so the glyphs of a font must agree on it. A font without glyphs would keep 1.
    int unitsPerModule = 1;
    // An int, because an unsigned char would wrap from 255 to 0 and never end the loop.
    for (int byte = 0; byte < 256; ++byte) {
        const auto glyph = quen::draw::glyph_of(file.font, static_cast<unsigned char>(byte));
        // A byte the font does not draw is left out of the list, so a reader must go by each
        // glyph's "byte" value and not by its place in the array.
        if (!glyph)
            continue;
        unitsPerModule = glyph->unitsPerModule;
        glyphs += (glyphs.empty() ? "\n      " : ",\n      ") + glyph_json(byte, *glyph);
    }
    return "    {\"name\": " + quoted(quen::draw::font_name(file.font)) + ", \"family\": " + quoted(file.family) +
           ", \"stem\": " + quoted(file.stem) + ", \"unitsPerModule\": " + std::to_string(unitsPerModule) +
           ",\n     \"glyphs\": [" + glyphs + "]}";
}

// Each height name maps to a pair, top first and then bottom.
std::string reaches_json()
{
    std::string json;
    for (const Height height : kHeights) {
        const quen::draw::Reach reach = quen::draw::reach_of(height);
        json += (json.empty() ? "" : ", ") + quoted(height_name(height)) + ": [" + std::to_string(reach.top) + ", " +
                std::to_string(reach.bottom) + "]";
    }
    return "{" + json + "}";
}

std::string export_json()
{
    namespace f = quen::fonts;
    std::string json = "{\n";
    json += "  \"unitsPerEm\": " + std::to_string(f::kUnitsPerEm) + ",\n";
    json += "  \"moduleUnits\": " + std::to_string(f::kModuleUnits) + ",\n";
    json += "  \"linearBarModules\": " + std::to_string(f::kLinearBarModules) + ",\n";
    json += "  \"postalBarModules\": " + std::to_string(f::kPostalBarModules) + ",\n";
    // std::to_string writes a double with six decimals, so 0.125 appears as 0.125000; a finer
    // value would be rounded here.
    json += "  \"inkSpreadModules\": " + std::to_string(f::kInkSpreadModules) + ",\n";
    json += "  \"inkSpreadFamilySuffix\": " + quoted(f::kInkSpreadFamilySuffix) + ",\n";
    json += "  \"inkSpreadStemSuffix\": " + quoted(f::kInkSpreadStemSuffix) + ",\n";
    json += "  \"reachInSixthsFromTop\": " + reaches_json() + ",\n";
    json += "  \"fonts\": [\n";
    for (std::size_t i = 0; i < f::kFontFiles.size(); ++i)
        json += (i ? ",\n" : "") + font_json(f::kFontFiles[i]);
    return json + "\n  ]\n}\n";
}

}  // namespace

int main(int argc, char** argv)
{
    if (argc != 2) {
        std::cerr << "usage: quen_export_glyphs OUTPUT.json\n";
        return 2;
    }
    // Binary mode keeps the line ends as plain \n on Windows too, so the file has the same bytes
    // on each platform.
    std::ofstream out(argv[1], std::ios::binary);
    out << export_json();
    // One test covers both failures: a file that did not open leaves the stream failed, which
    // turns the write into a no-op, and flushing brings out an error still waiting in the buffer.
    // Exit status 1 means the write failed, 2 a wrong command line.
    if (!out.flush()) {
        std::cerr << "quen_export_glyphs: cannot write " << argv[1] << "\n";
        return 1;
    }
    return 0;
}
