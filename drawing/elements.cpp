/*
 * Measures a drawing by walking its elements: their total width, the bar height their mix of bars
 * calls for, and the bars and spaces as text.
 */
#include "quenlix/drawing/elements.h"

#include <algorithm>

namespace quen::draw {

int width_in_units(const Drawing& drawing)
{
    int width = 0;
    for (const Element& element : drawing.elements)
        width += element.width;
    return width;
}

int bar_height_modules(const Drawing& drawing)
{
    // Spaces pass whatever their height, and a drawing without elements passes too, so it gets 50.
    const bool allLinear = std::ranges::all_of(
        drawing.elements, [](const Element& e) { return e.kind == Kind::Space || linear(e.height); });
    return allLinear ? kLinearBarModules : kPostalBarModules;
}

std::string unit_pattern(const Drawing& drawing)
{
    std::string pattern;
    for (const Element& element : drawing.elements)
        pattern.append(element.width, element.kind == Kind::Bar ? '1' : '0');
    return pattern;
}

}  // namespace quen::draw
