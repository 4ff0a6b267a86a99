// Our font files as FreeType sets them: every character against the drawing
// library's glyph table, the missing-character block, and the messages for
// bad input.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <optional>
#include <stdexcept>
#include <filesystem>
#include <fstream>
#include <string>

#include "fmx/host.h"
#include "fonts/font_renderers.h"
#include "fonts/function_cases.h"
#include "fonts/picture_check.h"

using quen::draw::Font;
using quen::fonts::FontRenderer;
using quen::fonts::Missing;
using quen::fonts::Variant;
using namespace quen::test;

namespace {

constexpr Variant kVariants[] = {Variant::Normal, Variant::InkSpread};

const FontRenderer& opened(Font font, Variant variant = Variant::Normal)
{
    const auto& renderer = font_renderer(font, variant);
    if (!renderer)
        throw std::runtime_error(renderer.error());
    return *renderer;
}

std::string error_of(const quen::draw::Expected<quen::draw::GreyImage>& image)
{
    return image ? "(a picture)" : image.error();
}

// Each pixel of row y: '1' ink, '0' paper, 'h' about half of each.
std::string row_pattern(const quen::draw::GreyImage& image, int y)
{
    std::string row;
    for (int x = 0; x < image.width; ++x) {
        const int grey = image.at(x, y);
        row += grey < 64 ? '1' : grey > 191 ? '0' : 'h';
    }
    return row;
}

// The rows that hold any trace of ink, first and last.
std::pair<int, int> inked_rows(const quen::draw::GreyImage& image)
{
    int first = image.height, last = -1;
    for (int y = 0; y < image.height; ++y)
        for (int x = 0; x < image.width; ++x)
            if (image.at(x, y) != quen::draw::kPaper) {
                first = std::min(first, y);
                last = std::max(last, y);
            }
    return {first, last};
}

// A glyph's row through its bars at pixelsPerUnit between quiet zones; in
// the ink-spread fonts each bar loses half a pixel on both sides.
std::string expected_row(const quen::draw::Drawing& glyph, int pixelsPerUnit, bool spread, int quiet)
{
    std::string row(static_cast<std::size_t>(quiet), '0');
    for (const quen::draw::Element& e : glyph.elements) {
        const int width = e.width * pixelsPerUnit;
        if (e.kind == quen::draw::Kind::Space)
            row += std::string(width, '0');
        else if (spread)
            row += 'h' + std::string(width - 2, '1') + 'h';
        else
            row += std::string(width, '1');
    }
    return row + std::string(static_cast<std::size_t>(quiet), '0');
}

std::string hex_byte(int byte)
{
    static constexpr char kHex[] = "0123456789ABCDEF";
    return std::string("0x") + kHex[(byte >> 4) & 15] + kHex[byte & 15];
}

bool has_bars(const quen::draw::Drawing& glyph)
{
    return std::ranges::any_of(glyph.elements, [](const auto& e) { return e.kind == quen::draw::Kind::Bar; });
}

bool all_linear(const quen::draw::Drawing& glyph)
{
    return std::ranges::all_of(glyph.elements, [](const auto& e) {
        return e.kind == quen::draw::Kind::Space || quen::draw::linear(e.height);
    });
}

}  // namespace

// The files are named and mapped as the drawing library's fonts: each maps
// the character of exactly the host bytes the drawing library draws.
TEST(FontFiles, MapTheBytesTheDrawingLibraryDraws)
{
    for (const Font font : quen::draw::kBarcodeFonts) {
        const auto file = quen::fonts::font_file(font);
        ASSERT_TRUE(file);
        for (const Variant variant : kVariants) {
            const FontRenderer& renderer = opened(font, variant);
            EXPECT_EQ(renderer.family(), quen::fonts::family_name(*file, variant));
            for (int byte = 0; byte < 256; ++byte)
                EXPECT_EQ(renderer.has(static_cast<unsigned char>(byte)),
                          quen::draw::glyph_of(font, static_cast<unsigned char>(byte)).has_value())
                    << renderer.family() << ", byte " << byte;
        }
    }
}

// Bytes are read as the host reads native text.
TEST(FontFiles, ByteToCharacterAsTheHost)
{
    for (int byte = 0; byte < 256; ++byte) {
        const std::u16string host = fmxhost::decode_native(std::string(1, static_cast<char>(byte)));
        ASSERT_EQ(host.size(), 1u);
        EXPECT_EQ(quen::fonts::unicode_of(static_cast<unsigned char>(byte)), static_cast<char32_t>(host[0])) << byte;
    }
}

// Every character, set alone where a pixel is a unit of the glyph table (or
// 8 pixels a module for the ink-spread fonts, whose bars lose 1/16 module,
// half a pixel, on each side), draws exactly the drawing library's bars
// between quiet zones of 10 modules: linear bars as one row through all of
// them, postal and 4-state bars measured.
TEST(FontFiles, EveryCharacterDrawsItsBars)
{
    constexpr int kInkSpreadPixelsPerModule = 8;
    for (const Font font : quen::draw::kBarcodeFonts) {
        for (const Variant variant : kVariants) {
            const FontRenderer& renderer = opened(font, variant);
            for (int byte = 0; byte < 256; ++byte) {
                const auto glyph = quen::draw::glyph_of(font, static_cast<unsigned char>(byte));
                if (!glyph || !has_bars(*glyph))
                    continue;  // no such character, or a blank or a printed digit alone
                const std::string bytes(1, static_cast<char>(byte));
                const std::string what = renderer.family() + ", byte " + std::to_string(byte);
                const int unitsPerModule = glyph->unitsPerModule;
                const bool spread = variant == Variant::InkSpread;
                const int pixelsPerUnit = spread ? kInkSpreadPixelsPerModule / unitsPerModule : 1;
                const int pixelsPerEm = quen::fonts::pixels_per_em(pixelsPerUnit * unitsPerModule);
                const auto image = renderer.render(bytes, pixelsPerEm);
                ASSERT_TRUE(image) << what << ": " << image.error();

                const int quiet = quen::draw::kQuietZoneModules * unitsPerModule * pixelsPerUnit;
                if (!spread) {
                    const auto [top, bottom] = inked_rows(*image);
                    EXPECT_EQ(top, quiet) << what;
                    EXPECT_EQ(bottom, image->height - quiet - 1) << what;
                }
                if (all_linear(*glyph)) {
                    // The middle row: quiet zones are as high above the ink as below.
                    EXPECT_EQ(row_pattern(*image, image->height / 2), expected_row(*glyph, pixelsPerUnit, spread, quiet))
                        << what;
                } else {
                    const Verdict verdict = check_picture(*image, {font, Symbol::Bars}, bytes);
                    EXPECT_TRUE(verdict.matches) << what << ": " << verdict.failure;
                }
            }
        }
    }
}

// Where glyphs meet inside a pixel, their coverage adds up: at 1.5 pixels a
// module, a row through the bars holds as much ink as the bars are wide.
TEST(FontRendering, CoverageAddsUpAtFractionalPositions)
{
    const std::string bytes = "\xE8" "Hello, World!" "\xE5\xEB";  // Start B, text, check 69, Stop
    const auto drawing = quen::draw::draw(bytes, Font::Code128);
    ASSERT_TRUE(drawing) << drawing.error();
    int barModules = 0;
    for (const auto& e : drawing->elements)
        if (e.kind == quen::draw::Kind::Bar)
            barModules += e.width;
    const auto image = opened(Font::Code128).render(bytes, 24);
    ASSERT_TRUE(image) << image.error();
    double ink = 0;
    const int y = image->height / 2;
    for (int x = 0; x < image->width; ++x)
        ink += (255 - image->at(x, y)) / 255.0;
    EXPECT_NEAR(ink, barModules * 1.5, 0.5);
}

TEST(FontRendering, BadInputIsNamed)
{
    const std::filesystem::path notAFont = std::filesystem::path(testing::TempDir()) / "not-a-font.ttf";
    std::ofstream(notAFont) << "not a font\n";
    struct Case {
        quen::draw::Expected<quen::draw::GreyImage> outcome;
        std::string message;
        const char* why;
    };
    const auto render_in = [](const quen::draw::Expected<FontRenderer>& renderer, std::string_view bytes) {
        return renderer ? renderer->render(bytes, 32) : quen::draw::Failure{renderer.error()};
    };
    const Case cases[] = {
        {render_in(FontRenderer::open("/nonexistent/quenlix.ttf"), "A"),
         "cannot read the font file /nonexistent/quenlix.ttf: cannot open resource", "no such file"},
        {render_in(FontRenderer::open(notAFont), "A"),
         "cannot read the font file " + notAFont.string() + ": unknown file format", "not a font"},
        {opened(Font::Code128).render("", 32), "the result is empty: there is nothing to set in quenlix-code128.ttf",
         "an empty result"},
        {opened(Font::Code128).render("\xE8" "A", 0), "cannot set quenlix-code128.ttf at 0 pixels per em",
         "no size"},
        {opened(Font::Postnet).render("(1A", 32),
         "character 'A' (0x41) at position 3 is not in quenlix-postnet.ttf (Quenlix POSTNET)",
         "a character the font lacks"},
        {opened(Font::Postnet, Variant::InkSpread).render("(\x90", 32),
         "character 0x90 at position 2 is not in quenlix-postnet-ink-spread.ttf (" +
             quen::fonts::family_name(*quen::fonts::font_file(Font::Postnet), Variant::InkSpread) + ")",
         "one that does not print, in the ink-spread font"},
        {opened(Font::EanUpc).render("   ", 32), "the result draws nothing in quenlix-ean-upc.ttf",
         "blank characters only"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(error_of(c.outcome), c.message) << c.why;
    // The drawing library names the same character at the same position.
    EXPECT_EQ(quen::draw::draw("(1A", Font::Postnet).error(),
              "character 'A' (0x41) at position 3 is not in the POSTNET font");
}

// A character a font lacks draws the solid .notdef block in the middle of
// a result of each font, which then reads as nothing.
TEST(FontRendering, MissingCharacterBreaksTheSymbol)
{
    std::string error;
    auto plugins = Plugins::start(error);
    ASSERT_TRUE(plugins) << error;
    for (const Font font : quen::draw::kBarcodeFonts) {
        // A result in the font and a byte it lacks.
        std::optional<std::string> result;
        std::optional<FunctionCheck> check;
        for (const FunctionCase& c : function_cases(0)) {
            check = check_for_function(c.function);
            if (check && check->font == font && (result = plugins->result(c)))
                break;
        }
        ASSERT_TRUE(result && check) << quen::draw::font_name(font);
        int lacking = 1;
        while (quen::draw::glyph_of(font, static_cast<unsigned char>(lacking)))
            ++lacking;
        std::string broken = *result;
        const std::size_t middle = broken.size() / 2;
        broken[middle] = static_cast<char>(lacking);
        const std::string what = std::string(quen::draw::font_name(font)) + ", byte " + std::to_string(lacking);

        const FontRenderer& renderer = opened(font);
        EXPECT_EQ(error_of(renderer.render(broken, 32)),
                  "character " + hex_byte(lacking) + " at position " + std::to_string(middle + 1) + " is not in " +
                      renderer.file().filename().string() + " (" + renderer.family() + ")")
            << what;

        const auto image = renderer.render(broken, 32, Missing::DrawNotdef);
        ASSERT_TRUE(image) << what << ": " << image.error();
        // A run of columns at least 4 modules wide, ink from the top of the
        // picture's ink to its bottom.
        const auto [top, bottom] = inked_rows(*image);
        int longest = 0, run = 0;
        for (int x = 0; x < image->width; ++x) {
            bool solid = true;
            for (int y = top; y <= bottom && solid; ++y)
                solid = image->at(x, y) < 128;
            run = solid ? run + 1 : 0;
            longest = std::max(longest, run);
        }
        EXPECT_GE(longest, 4 * 2) << what << ": no solid block";

        EXPECT_FALSE(check_picture(*image, *check, *result).matches) << what;
        for (const Symbol symbol : {Symbol::Code128, Symbol::Code39, Symbol::Interleaved2of5, Symbol::Codabar,
                                    Symbol::EanUpc}) {
            const ScannerReadings readings = read_with_scanners(*image, symbol);
            EXPECT_TRUE(readings.zbar.empty() && !readings.zxing) << what << ": a scanner read something";
        }
    }
}
