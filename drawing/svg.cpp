// A drawing as an SVG document.
#include <array>
#include <cstdio>
#include <string>

#include "layout.h"
#include "quenlix/drawing/render.h"
#include "quenlix/drawing/windows1252.h"

namespace quen::draw {
namespace {

// Turns a laid-out drawing into one SVG string. to_svg takes its measurements from layout_of,
// paints a white background, then walks the elements from left to right, adding a black rectangle
// for each bar, and puts the text line, if there is one, below. The text passes through
// character_of and escaped, so it reaches the document as ASCII.
constexpr char32_t kReplacement = 0xFFFD;

// The character a native host byte stands for; the replacement character
// for codes XML cannot hold and codes the code page leaves undefined.
char32_t character_of(unsigned char byte)
{
    // XML 1.0 allows no other control codes below 0x20, not even as numeric references.
    if (byte < 0x20 && byte != '\t' && byte != '\n' && byte != '\r')
        return kReplacement;
    return windows1252_defines(byte) ? windows1252_character(byte) : kReplacement;
}

// Text content escaped for XML; characters beyond ASCII as references.
std::string escaped(std::string_view text)
{
    std::string out;
    for (const char c : text) {
        const char32_t ch = character_of(static_cast<unsigned char>(c));
        switch (ch) {
        case '&': out += "&amp;"; break;
        case '<': out += "&lt;"; break;
        case '>': out += "&gt;"; break;
        case '"': out += "&quot;"; break;
        case '\'': out += "&apos;"; break;
        default:
            // Byte 0x80, the euro sign in Windows-1252, becomes U+20AC and is written as &#8364;.
            if (ch < 0x80)
                out += static_cast<char>(ch);
            else
                out += "&#" + std::to_string(static_cast<unsigned long>(ch)) + ';';
        }
    }
    return out;
}

// %g keeps six significant digits and drops trailing zeros: 47.5 stays 47.5, and 12.0 becomes 12.
std::string number(double value)
{
    char text[32];
    std::snprintf(text, sizeof text, "%g", value);
    return text;
}

std::string rect(double x, double y, double width, double height)
{
    return "<rect x=\"" + number(x) + "\" y=\"" + number(y) + "\" width=\"" + number(width) + "\" height=\"" +
           number(height) + "\"/>\n";
}

}  // namespace

std::string to_svg(const Drawing& drawing)
{
    const Layout layout = layout_of(drawing);
    const int textSize = 8 * layout.module;
    const int height = layout.height + (drawing.text.empty() ? 0 : textSize);
    const std::string w = std::to_string(layout.width);
    const std::string h = std::to_string(height);

    // SVG paints in document order, so the white rectangle must come before the bars.
    std::string svg = "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
                      "<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"" + w + "\" height=\"" + h +
                      "\" viewBox=\"0 0 " + w + ' ' + h + "\" shape-rendering=\"crispEdges\">\n"
                      "<rect width=\"" + w + "\" height=\"" + h + "\" fill=\"#fff\"/>\n"
                      "<g fill=\"#000\">\n";
    int x = layout.quiet;
    // Spaces draw nothing but still move x: from a quiet zone of 10, bar 2, space 3, bar 1 gives
    // bars at 10 and 15.
    for (const Element& element : drawing.elements) {
        if (element.kind == Kind::Bar) {
            const double top = layout.top(element.height);
            svg += rect(x, top, element.width, layout.bottom(element.height) - top);
        }
        x += element.width;
    }
    svg += "</g>\n";
    // y is the text's baseline, one font size below the bars; dividing by 2.0 keeps the half of an
    // odd width.
    if (!drawing.text.empty())
        svg += "<text x=\"" + number(layout.width / 2.0) + "\" y=\"" + number(layout.barsBottom + textSize) +
               "\" font-family=\"monospace\" font-size=\"" + std::to_string(textSize) +
               "\" text-anchor=\"middle\">" + escaped(drawing.text) + "</text>\n";
    svg += "</svg>\n";
    return svg;
}

}  // namespace quen::draw
