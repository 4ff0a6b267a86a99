// Our barcode font files: which file and family each font of the drawing
// library is shipped as, and the geometry every one of them shares.
#pragma once

#include <array>
#include <optional>
#include <string_view>

#include "quenlix/drawing/fonts.h"

namespace quen::fonts {

struct FontFile {
    draw::Font font;
    std::string_view family;  // the name a user picks in an application
    std::string_view stem;    // file name without extension: STEM.ttf, STEM.woff2
};

inline constexpr std::array<FontFile, 11> kFontFiles = {{
    {draw::Font::Code128, "Quenlix Code 128", "quenlix-code128"},
    {draw::Font::Universal, "Quenlix Universal", "quenlix-universal"},
    {draw::Font::Interleaved2of5, "Quenlix I2of5", "quenlix-i2of5"},
    {draw::Font::Codabar, "Quenlix Codabar", "quenlix-codabar"},
    {draw::Font::Code39, "Quenlix Code 39", "quenlix-code39"},
    {draw::Font::Msi, "Quenlix MSI", "quenlix-msi"},
    {draw::Font::EanUpc, "Quenlix EAN UPC", "quenlix-ean-upc"},
    {draw::Font::Postnet, "Quenlix POSTNET", "quenlix-postnet"},
    {draw::Font::ClassicCode128, "Quenlix Classic Code 128", "quenlix-classic-code128"},
    {draw::Font::ClassicInterleaved2of5, "Quenlix Classic I2of5", "quenlix-classic-i2of5"},
    {draw::Font::ClassicCode39, "Quenlix Classic Code 39", "quenlix-classic-code39"},
}};

// One file for every font that draws bars.
static_assert([] {
    for (std::size_t i = 0; i < kFontFiles.size(); ++i)
        if (kFontFiles[i].font != draw::kBarcodeFonts[i])
            return false;
    return kFontFiles.size() == draw::kBarcodeFonts.size();
}());

// The ink-spread variant of each font: the same characters, every bar
// narrower by kInkSpreadModules and every space wider by as much.
inline constexpr std::string_view kInkSpreadFamilySuffix = " Ink";
inline constexpr std::string_view kInkSpreadStemSuffix = "-ink-spread";
inline constexpr double kInkSpreadModules = 0.125;

// Windows keeps 31 characters of a family name (LF_FACESIZE, 32 with the
// terminating zero): a longer name is cut in font menus and documents, and
// two names that differ only after it are one font to GDI.
inline constexpr std::size_t kLongestFamilyName = 31;
static_assert([] {
    for (const FontFile& file : kFontFiles)
        if (file.family.size() + kInkSpreadFamilySuffix.size() > kLongestFamilyName)
            return false;
    return true;
}());

// Font units: a module is 1/16 em, so a font set at 16 × N pixels per em
// draws N pixels a module.
inline constexpr int kUnitsPerEm = 2048;
inline constexpr int kModuleUnits = 128;
inline constexpr int kPixelsPerEmPerPixelPerModule = kUnitsPerEm / kModuleUnits;

// Bar heights in modules: linear symbols (the line of printed EAN/UPC
// digits and the guards' reach below them come on top of this), and postal
// and 4-state bars. Set at the postal pitch of 22 bars an inch (a module of
// 0.0227 in, 26 points), a 6-module full bar is 0.136 in tall, a POSTNET
// half bar 0.045 in, a 4-state ascender 0.091 in and a tracker 0.045 in, as
// the postal service asks.
inline constexpr int kLinearBarModules = 48;
inline constexpr int kPostalBarModules = 6;

constexpr std::optional<FontFile> font_file(draw::Font font)
{
    for (const FontFile& file : kFontFiles)
        if (file.font == font)
            return file;
    return std::nullopt;
}

}  // namespace quen::fonts
