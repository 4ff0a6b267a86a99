// Pictures of a function's result: the bars its font draws, as SVG, PNG or a
// terminal preview, and the result set in our font file as PNG.
#pragma once

#include <optional>
#include <string>

#include "fmx/host.h"

namespace quensim {

struct PictureRequest {
    std::optional<std::string> svg;
    std::optional<std::string> png;
    bool preview = false;
    // The result set in our font file by FreeType, at fontSize pixels per
    // em, in fontFile instead of the function's font if given.
    std::optional<std::string> fontPng;
    std::optional<int> fontSize;
    std::optional<std::string> fontFile;

    bool drawn() const { return svg || png || preview; }
    bool any() const { return drawn() || fontPng; }
};

// Whether this build draws pictures (not on Windows, which has no drawing
// library).
bool can_draw_pictures();

// Draws the result of function as requested; false, with a message on
// stderr, when no font of ours draws it, the font file cannot be read or
// lacks a character of the result, or a file cannot be written.
bool draw_result(const std::string& function, const fmxhost::CallResult& result, const PictureRequest& request);

}  // namespace quensim
