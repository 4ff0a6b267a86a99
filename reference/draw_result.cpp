// What the reference page needs from the drawing library: the font a
// function's result is set in, and the drawing library's own picture of a
// result given as host bytes (the simulator draws none for the classic
// plug-in, whose results need fonts of their own).
//
//   quen_reference_draw font FUNCTION              the font family, or an empty line for text
//   quen_reference_draw svg FUNCTION HEX FILE      the SVG of the bytes in the function's font
//   quen_reference_draw png FUNCTION HEX FILE N    a PNG of them, N pixels a module
//
// HEX is the result as the host receives it, two hex digits a byte.
#include <charconv>
#include <fstream>
#include <iostream>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "font_files.h"
#include "quenlix/drawing/fonts.h"
#include "quenlix/drawing/render.h"

namespace {

constexpr int kExitOk = 0;
constexpr int kExitFailed = 1;
constexpr int kExitUsage = 2;
constexpr int kLargestPixelsPerModule = 64;

constexpr std::string_view kUsage =
    "usage: quen_reference_draw font FUNCTION\n"
    "       quen_reference_draw svg FUNCTION HEX FILE\n"
    "       quen_reference_draw png FUNCTION HEX FILE PIXELS_PER_MODULE\n";

int usage()
{
    std::cerr << kUsage;
    return kExitUsage;
}

int fail(std::string_view message)
{
    std::cerr << "quen_reference_draw: " << message << "\n";
    return kExitFailed;
}

std::optional<std::string> bytes_of(std::string_view hex)
{
    if (hex.size() % 2 != 0)
        return std::nullopt;
    std::string bytes;
    for (std::size_t i = 0; i < hex.size(); i += 2) {
        unsigned value = 0;
        const auto [end, error] = std::from_chars(hex.data() + i, hex.data() + i + 2, value, 16);
        if (error != std::errc{} || end != hex.data() + i + 2)
            return std::nullopt;
        bytes.push_back(static_cast<char>(value));
    }
    return bytes;
}

std::optional<int> small_number(std::string_view text)
{
    int value = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (error != std::errc{} || end != text.data() + text.size() || value < 1 || value > kLargestPixelsPerModule)
        return std::nullopt;
    return value;
}

int print_family(std::string_view function)
{
    const auto font = quen::draw::font_for_function(function);
    if (!font)
        return fail(std::string(function) + " is not a function of either plug-in");
    const auto file = quen::fonts::font_file(*font);
    std::cout << (file ? file->family : std::string_view{}) << "\n";
    return kExitOk;
}

// Draws the bytes in the function's font; on failure says why.
quen::draw::Expected<quen::draw::Drawing> drawing_of(std::string_view function, std::string_view hex)
{
    const auto font = quen::draw::font_for_function(function);
    if (!font)
        return quen::draw::Failure{std::string(function).append(" is not a function of either plug-in")};
    const auto bytes = bytes_of(hex);
    if (!bytes)
        return quen::draw::Failure{std::string(hex).append(" is not a row of hex bytes")};
    return quen::draw::draw(*bytes, *font);
}

int write_svg(std::string_view function, std::string_view hex, const std::string& path)
{
    const auto drawing = drawing_of(function, hex);
    if (!drawing)
        return fail(drawing.error());
    std::ofstream out(path, std::ios::binary);
    out << quen::draw::to_svg(*drawing);
    return out.flush() ? kExitOk : fail("cannot write " + path);
}

int write_png(std::string_view function, std::string_view hex, const std::string& path, int pixelsPerModule)
{
    const auto drawing = drawing_of(function, hex);
    if (!drawing)
        return fail(drawing.error());
    std::string error;
    if (!quen::draw::write_png(quen::draw::render(*drawing, pixelsPerModule), path, &error))
        return fail(error);
    return kExitOk;
}

}  // namespace

int main(int argc, char** argv)
{
    const std::vector<std::string_view> args(argv + 1, argv + argc);
    if (args.size() == 2 && args[0] == "font")
        return print_family(args[1]);
    if (args.size() == 4 && args[0] == "svg")
        return write_svg(args[1], args[2], std::string(args[3]));
    if (args.size() == 5 && args[0] == "png") {
        const auto pixels = small_number(args[4]);
        return pixels ? write_png(args[1], args[2], std::string(args[3]), *pixels) : usage();
    }
    return usage();
}
