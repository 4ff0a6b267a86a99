// Where a drawing's bars go in a picture, in units.
#pragma once

#include <algorithm>

#include "quenlix/drawing/elements.h"

namespace quen::draw {

struct Layout {
    int module = 1;     // units per module
    int quiet = 0;      // quiet zone on every side
    int barHeight = 0;  // height of a Full bar
    int width = 0;      // quiet zones included
    int barsBottom = 0; // the lowest bar's bottom, counted from the picture's top
    int height = 0;     // quiet zones included, text not

    // Top and bottom of a bar of this height, counted from the picture's top.
    double top(Height height) const { return quiet + barHeight * reach_of(height).top / 6.0; }
    double bottom(Height height) const { return quiet + barHeight * reach_of(height).bottom / 6.0; }
};

inline Layout layout_of(const Drawing& drawing)
{
    Layout layout;
    layout.module = std::max(1, drawing.unitsPerModule);
    layout.quiet = kQuietZoneModules * layout.module;
    layout.barHeight = bar_height_modules(drawing) * layout.module;
    layout.width = 2 * layout.quiet + width_in_units(drawing);
    int sixths = 6;
    for (const Element& element : drawing.elements)
        if (element.kind == Kind::Bar)
            sixths = std::max(sixths, reach_of(element.height).bottom);
    layout.barsBottom = layout.quiet + layout.barHeight * sixths / 6;
    layout.height = layout.barsBottom + layout.quiet;
    return layout;
}

}  // namespace quen::draw
