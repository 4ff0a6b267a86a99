// Rendering a drawing into a grey image in memory.
#include <algorithm>
#include <cmath>

#include "layout.h"
#include "quenlix/drawing/render.h"

namespace quen::draw {
namespace {

// Left and top are included, right and bottom are not. Nothing is clipped, so the caller must keep
// the rectangle inside the image.
void fill(GreyImage& image, int left, int right, int top, int bottom)
{
    for (int y = top; y < bottom; ++y) {
        auto row = image.pixels.begin() + static_cast<std::ptrdiff_t>(y) * image.width;
        std::fill(row + left, row + right, kInk);
    }
}

}  // namespace

GreyImage render(const Drawing& drawing, int pixelsPerModule)
{
    const Layout layout = layout_of(drawing);
    // Whole pixels only: 5 pixels per module at 2 units per module gives 2 per unit, so a module
    // comes out 4 wide.
    const int scale = std::max(1, pixelsPerModule / layout.module);  // pixels per unit
    // Bar ends can fall on fractions of a unit: a top at 18.33 units with scale 2 rounds to pixel
    // 37.
    const auto pixel = [scale](double units) { return static_cast<int>(std::lround(units * scale)); };

    GreyImage image;
    image.width = layout.width * scale;
    image.height = layout.height * scale;
    image.pixels.assign(static_cast<std::size_t>(image.width) * image.height, kPaper);

    int x = layout.quiet;
    for (const Element& element : drawing.elements) {
        if (element.kind == Kind::Bar)
            fill(image, x * scale, (x + element.width) * scale, pixel(layout.top(element.height)),
                 pixel(layout.bottom(element.height)));
        x += element.width;
    }
    return image;
}

}  // namespace quen::draw
