// Pictures of a drawing: a grey image in memory, a PNG file, SVG text and a
// terminal preview. All of them put a quiet zone of kQuietZoneModules on
// every side.
#pragma once

#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

#include "quenlix/drawing/elements.h"

namespace quen::draw {

struct GreyImage {
    int width = 0;
    int height = 0;
    std::vector<std::uint8_t> pixels;  // row after row; 0 black, 255 white

    std::uint8_t at(int x, int y) const { return pixels[static_cast<std::size_t>(y) * width + x]; }
};

inline constexpr std::uint8_t kInk = 0;
inline constexpr std::uint8_t kPaper = 255;

// Black bars on white. A module is pixelsPerModule pixels wide (a unit the
// whole pixels of its share of that, at least one).
GreyImage render(const Drawing& drawing, int pixelsPerModule = 2);

// A stand-alone SVG document, one user unit per drawing unit, the
// human-readable text under the bars when the font prints one.
std::string to_svg(const Drawing& drawing);

// Writes an 8-bit grey PNG. On failure returns false and, when error is
// given, says why.
bool write_png(const GreyImage& image, const std::filesystem::path& path, std::string* error = nullptr);

// Three lines of block characters, one column per two units, then the
// human-readable text if any; every line ends in '\n'.
std::string preview(const Drawing& drawing);

}  // namespace quen::draw
