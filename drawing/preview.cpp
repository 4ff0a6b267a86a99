// A drawing as block characters for a terminal: one column per two units,
// three lines for the top, middle and bottom thirds of the bar height.
#include <algorithm>
#include <string>
#include <vector>

#include "layout.h"
#include "quenlix/drawing/render.h"

namespace quen::draw {
namespace {

constexpr int kLines = 3;

// Which units are ink on one line (a line is two sixths of the bar height).
std::vector<bool> ink_on_line(const Drawing& drawing, const Layout& layout, int line)
{
    std::vector<bool> ink(static_cast<std::size_t>(layout.width) + 1, false);
    int x = layout.quiet;
    for (const Element& element : drawing.elements) {
        const Reach reach = reach_of(element.height);
        if (element.kind == Kind::Bar && reach.top <= 2 * line && 2 * line + 2 <= reach.bottom)
            std::fill(ink.begin() + x, ink.begin() + x + element.width, true);
        x += element.width;
    }
    return ink;
}

std::string_view block(bool left, bool right)
{
    if (left && right)
        return "\u2588";  // █
    if (left)
        return "\u258C";  // ▌
    if (right)
        return "\u2590";  // ▐
    return " ";
}

}  // namespace

std::string preview(const Drawing& drawing)
{
    const Layout layout = layout_of(drawing);
    std::string out;
    for (int line = 0; line < kLines; ++line) {
        const std::vector<bool> ink = ink_on_line(drawing, layout, line);
        for (int x = 0; x < layout.width; x += 2)
            out += block(ink[x], ink[x + 1]);
        out += '\n';
    }
    if (!drawing.text.empty()) {
        for (const char c : drawing.text)
            out += c >= 0x20 && c < 0x7F ? c : '?';  // the terminal gets ASCII only
        out += '\n';
    }
    return out;
}

}  // namespace quen::draw
