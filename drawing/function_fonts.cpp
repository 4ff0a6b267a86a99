// Which font each calculation function's result is set in.
#include <algorithm>
#include <array>
#include <span>
#include <string_view>

#include "quenlix/drawing/fonts.h"

namespace quen::draw {
namespace {

// One row of the tables below. The name is a view, so it must point at text that outlives the
// table, as the string literals there do.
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

// Every function of the classic plug-in. Its results skip the output filter.
constexpr std::array<FunctionFont, 16> kClassicFunctionFonts = {{
    {"Quen-PluginVersion", Font::Text},
    {"Quen-Code128", Font::ClassicCode128},
    {"Quen-Code128a", Font::ClassicCode128},
    {"Quen-Code128b", Font::ClassicCode128},
    {"Quen-Code128c", Font::ClassicCode128},
    {"Quen-Postnet", Font::Postnet},
    {"Quen-I2of5", Font::ClassicInterleaved2of5},
    {"Quen-I2of5Mod10", Font::ClassicInterleaved2of5},
    {"Quen-Code39", Font::ClassicCode39},
    {"Quen-Code39Mod43", Font::ClassicCode39},
    {"Quen-Codabar", Font::Codabar},
    {"Quen-EAN8", Font::EanUpc},
    {"Quen-EAN13", Font::EanUpc},
    {"Quen-UPCa", Font::EanUpc},
    {"Quen-MSI", Font::Msi},
    {"Quen-Code128HR", Font::Text},
}};

// Folds the ASCII letters and nothing else, whatever the locale: 'Q' becomes 'q', while '_', '-',
// digits and bytes from 0x80 up come back unchanged.
constexpr char lower(char c)
{
    return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c;
}

// Lengths must agree as well as letters, so "Quen_Code128" does not match "Quen_Code128a" and the
// order of the table rows does not matter for such pairs.
constexpr bool same_name(std::string_view a, std::string_view b)
{
    return std::ranges::equal(a, b, [](char x, char y) { return lower(x) == lower(y); });
}

}  // namespace

// The views point at string literals and stay valid for good. Faces such as "EAN/UPC" and
// "POSTNET" carry the same names in their own FontFace, so a renamed font has to change in both
// places.
std::string_view font_name(Font font)
{
    // Without a default label, compilers that check switches over enums can warn when a new Font
    // has no name here.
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
    case Font::ClassicCode128: return "classic Code 128";
    case Font::ClassicInterleaved2of5: return "classic Interleaved 2 of 5";
    case Font::ClassicCode39: return "classic Code 39";
    }
    // Reached only by a value that is none of the enumerators, such as one cast from an integer.
    return "unknown";
}

// Searches both tables row by row with same_name. The separator tells the two plug-ins apart:
// "quen_code39" gives Font::Code39 from the first table, "quen-code39" gives Font::ClassicCode39
// from the second.
std::optional<Font> font_for_function(std::string_view functionName)
{
    const auto named = [&](const FunctionFont& entry) { return same_name(entry.function, functionName); };
    using Table = std::span<const FunctionFont>;
    // The arrays differ in length, 30 and 16 rows, and so in type; as spans they share one type
    // and one loop can search both.
    for (const Table table : {Table(kFunctionFonts), Table(kClassicFunctionFonts)}) {
        if (const auto found = std::ranges::find_if(table, named); found != table.end())
            return found->font;
    }
    // An empty name ends here too, since no row has an empty name.
    return std::nullopt;
}

}  // namespace quen::draw
