// Which font each calculation function's result is set in.
#include <algorithm>
#include <array>
#include <string_view>

#include "quenlix/drawing/fonts.h"

namespace quen::draw {
namespace {

struct FunctionFont {
    std::string_view function;
    Font font;
};

// Every function of the plug-in; the human-readable lines and the version
// are text for a text font.
constexpr std::array<FunctionFont, 30> kFunctionFonts = {{
    {"Quen_Code128", Font::Code128},
    {"Quen_Code128a", Font::Code128},
    {"Quen_Code128b", Font::Code128},
    {"Quen_Code128c", Font::Code128},
    {"Quen_Code128HR", Font::Text},
    {"Quen_I2of5", Font::Interleaved2of5},
    {"Quen_I2of5Mod10", Font::Interleaved2of5},
    {"Quen_Codabar", Font::Codabar},
    {"Quen_Code39", Font::Code39},
    {"Quen_Code39Mod43", Font::Code39},
    {"Quen_MSI", Font::Msi},
    {"Quen_EAN8", Font::EanUpc},
    {"Quen_EAN13", Font::EanUpc},
    {"Quen_UPCa", Font::EanUpc},
    {"Quen_UPCe", Font::EanUpc},
    {"Quen_Postnet", Font::Postnet},
    {"Quen_Uni_C128", Font::Universal},
    {"Quen_Uni_C128A", Font::Universal},
    {"Quen_Uni_C128B", Font::Universal},
    {"Quen_Uni_C128C", Font::Universal},
    {"Quen_Uni_UCC128", Font::Universal},
    {"Quen_Uni_C128HR", Font::Text},
    {"Quen_Uni_C39", Font::Universal},
    {"Quen_Uni_I2of5", Font::Universal},
    {"Quen_Uni_MSI", Font::Universal},
    {"Quen_Uni_Codabar", Font::Universal},
    {"Quen_Uni_Postnet", Font::Universal},
    {"Quen_Uni_Planet", Font::Universal},
    {"Quen_Uni_OneCode", Font::Universal},
    {"Quen_PluginVersion", Font::Text},
}};

constexpr char lower(char c)
{
    return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c;
}

constexpr bool same_name(std::string_view a, std::string_view b)
{
    return std::ranges::equal(a, b, [](char x, char y) { return lower(x) == lower(y); });
}

}  // namespace

std::string_view font_name(Font font)
{
    switch (font) {
    case Font::Code128: return "Code 128";
    case Font::Interleaved2of5: return "Interleaved 2 of 5";
    case Font::Codabar: return "Codabar";
    case Font::Code39: return "Code 39";
    case Font::Msi: return "MSI";
    case Font::EanUpc: return "EAN/UPC";
    case Font::Postnet: return "POSTNET";
    case Font::Universal: return "Universal";
    case Font::Text: return "text";
    }
    return "unknown";
}

std::optional<Font> font_for_function(std::string_view functionName)
{
    const auto found = std::ranges::find_if(
        kFunctionFonts, [&](const FunctionFont& entry) { return same_name(entry.function, functionName); });
    if (found == kFunctionFonts.end())
        return std::nullopt;
    return found->font;
}

}  // namespace quen::draw
