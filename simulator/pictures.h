// Pictures of a function's result: the bars its font draws, as SVG, PNG or a
// terminal preview.
#pragma once

#include <optional>
#include <string>

#include "fmx/host.h"

namespace quensim {

struct PictureRequest {
    std::optional<std::string> svg;
    std::optional<std::string> png;
    bool preview = false;

    bool any() const { return svg || png || preview; }
};

// Whether this build draws pictures (not on Windows, which has no drawing
// library).
bool can_draw_pictures();

// Draws the result of function as requested; false, with a message on
// stderr, when no font of ours draws it or a file cannot be written.
bool draw_result(const std::string& function, const fmxhost::CallResult& result, const PictureRequest& request);

}  // namespace quensim
