// Whether a picture shows the barcode a function's result makes: scanned
// symbologies are read by zbar and ZXing and must read as the drawing
// library's own picture of the same bytes; symbols no scanner reads (POSTNET,
// PLANET, 4-state, MSI) have their bars measured and compared with the
// drawing's bars.
#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "quenlix/drawing/expected.h"
#include "quenlix/drawing/fonts.h"
#include "quenlix/drawing/render.h"

namespace quen::test {

// What a picture of a result is checked as.
enum class Symbol {
    Code128,
    Code39,
    Interleaved2of5,
    Codabar,
    EanUpc,  // EAN-8, EAN-13, UPC-A, UPC-E and their add-ons
    Msi,     // measured: no scanner of ours reads MSI
    Bars,    // measured: POSTNET, PLANET and 4-state bars
};

struct FunctionCheck {
    draw::Font font;
    Symbol symbol;
};

// How the result of a function of either plug-in is checked (letter case
// ignored): by its font, and the Universal functions by what they encode.
// Nothing for unknown names and functions whose result is text.
std::optional<FunctionCheck> check_for_function(std::string_view function);

// Whether scanners read the symbol, or its bars are measured.
constexpr bool scanned(Symbol symbol)
{
    return symbol != Symbol::Msi && symbol != Symbol::Bars;
}

// What both scanners read in a picture: zbar every symbol it found, as
// "TYPE data" (sorted), ZXing its symbol as "FORMAT identifier data".
struct ScannerReadings {
    std::vector<std::string> zbar;
    std::optional<std::string> zxing;
};
ScannerReadings read_with_scanners(const draw::GreyImage& image, Symbol symbol);

// One bar found in a picture, in pixels.
struct MeasuredBar {
    double centre = 0;
    double width = 0;
    double top = 0;
    double bottom = 0;
};
std::vector<MeasuredBar> measure_bars(const draw::GreyImage& image);

struct Verdict {
    bool matches = false;
    std::vector<std::string> lines;  // what was read or measured, for the user
    std::string failure;             // why it does not match
    // Measured bars: a letter per bar for the part of the band it covers:
    // F full, A ascender, D descender, T tracker, S short ('?' other).
    std::string reaches;
};

// What a picture of a result must show, worked out once: the drawing
// library's drawing of the bytes and what the scanners read in its picture.
class Expectation {
public:
    // Fails when the drawing library cannot draw the bytes in the font.
    static draw::Expected<Expectation> of(const FunctionCheck& check, std::string_view hostBytes);

    Verdict check(const draw::GreyImage& image) const;

private:
    Expectation(Symbol symbol, draw::Drawing drawing, ScannerReadings readings)
        : symbol_(symbol), drawing_(std::move(drawing)), readings_(std::move(readings))
    {
    }

    Symbol symbol_;
    draw::Drawing drawing_;
    ScannerReadings readings_;  // of the drawing library's picture
};

// Checks the picture against the drawing library's picture of the host
// bytes in the function's font.
Verdict check_picture(const draw::GreyImage& image, const FunctionCheck& check, std::string_view hostBytes);

// A PNG file (grey, grey and alpha, RGB, RGBA, palette; any depth) as grey,
// transparent parts on white.
draw::Expected<draw::GreyImage> read_png(const std::filesystem::path& file);

// The part of an image inside a box; fails for a box not wholly inside it.
draw::Expected<draw::GreyImage> cropped(const draw::GreyImage& image, int x, int y, int width, int height);

}  // namespace quen::test
