// Pictures of drawings: the grey image, SVG, PNG and the terminal preview.
#include <expat.h>
#include <gtest/gtest.h>
#include <png.h>

#include <cstdlib>
#include <filesystem>
#include <map>
#include <string>
#include <vector>

#include "quenlix/code128.h"
#include "quenlix/drawing/fonts.h"
#include "quenlix/drawing/render.h"
#include "scanners.h"

using quen::draw::Drawing;
using quen::draw::Font;
using quen::draw::GreyImage;
using quen::draw::kQuietZoneModules;

namespace {

// Draws barcodes and checks each picture form by reading it back: the grey image pixel by pixel,
// the SVG through an XML parser and zbar, the PNG through libpng, the terminal preview by its
// block characters. Where whole rows are compared, a picture becomes a string of '0' and '1'
// units, set against unit_pattern between two quiet zones. The SVG takes two steps more, since
// parse_svg must collect its rectangles and rasterize must paint them before they can be read as
// pixels.
Drawing drawn(std::string_view bytes, Font font)
{
    auto drawing = quen::draw::draw(bytes, font);
    // ASSERT_ macros cannot be used in a function that returns a value, so a failed draw is
    // recorded here and an empty Drawing goes on to the caller.
    EXPECT_TRUE(drawing) << drawing.error();
    return drawing ? *drawing : Drawing{};
}

Drawing code128(const char* input)
{
    return drawn(quen::test::host_bytes(Code128(input)), Font::Code128);
}

// The units of one pixel row, '1' for ink, read every `scale` pixels.
std::string row_pattern(const GreyImage& image, int y, int scale)
{
    std::string pattern;
    // Only the leftmost pixel of each unit is sampled. The scale is therefore pixels per unit,
    // which is half the pixels per module when unitsPerModule is 2.
    for (int x = 0; x < image.width; x += scale)
        pattern += image.at(x, y) == quen::draw::kInk ? '1' : '0';
    return pattern;
}

std::string quiet(const Drawing& drawing)
{
    return std::string(static_cast<std::size_t>(kQuietZoneModules * drawing.unitsPerModule), '0');
}

// What an SVG document holds, as an XML parser sees it.
struct SvgContent {
    bool wellFormed = false;
    std::vector<std::map<std::string, std::string>> rects;  // attributes
    std::string text;                                        // character data of <text>, UTF-8
};

SvgContent parse_svg(const std::string& svg)
{
    // The handlers below capture nothing, because expat takes plain C function pointers; this
    // struct reaches them through the user data pointer and must outlive XML_Parse.
    struct State {
        SvgContent content;
        bool inText = false;
    } state;
    XML_Parser parser = XML_ParserCreate(nullptr);
    XML_SetUserData(parser, &state);
    XML_SetElementHandler(
        parser,
        [](void* data, const XML_Char* name, const XML_Char** attributes) {
            auto& s = *static_cast<State*>(data);
            if (std::string_view(name) == "rect") {
                auto& rect = s.content.rects.emplace_back();
                for (int i = 0; attributes[i] != nullptr; i += 2)
                    rect[attributes[i]] = attributes[i + 1];
            }
            // Each opening tag sets the flag anew and each closing tag clears it, so an element
            // nested in a text element would end the collecting.
            s.inText = std::string_view(name) == "text";
        },
        [](void* data, const XML_Char*) { static_cast<State*>(data)->inText = false; });
    XML_SetCharacterDataHandler(parser, [](void* data, const XML_Char* chars, int length) {
        auto& s = *static_cast<State*>(data);
        if (s.inText)
            s.content.text.append(chars, static_cast<std::size_t>(length));
    });
    // XML_TRUE marks this buffer as the whole document, so an element left open is an error. After
    // a failure content holds only what was read up to that point.
    state.content.wellFormed = XML_Parse(parser, svg.data(), static_cast<int>(svg.size()), XML_TRUE) == XML_STATUS_OK;
    XML_ParserFree(parser);
    return state.content;
}

// The bars of an SVG document painted into a grey image, one pixel a unit.
GreyImage rasterize(const SvgContent& svg)
{
    // The first rectangle must be the page: its size becomes the image size, and the bars are
    // taken from index 1 on. A missing rectangle or attribute throws and fails the test.
    const auto& page = svg.rects.at(0);  // the white background
    GreyImage image;
    image.width = std::stoi(page.at("width"));
    image.height = std::stoi(page.at("height"));
    image.pixels.assign(static_cast<std::size_t>(image.width) * image.height, quen::draw::kPaper);
    for (std::size_t i = 1; i < svg.rects.size(); ++i) {
        const auto& r = svg.rects[i];
        const int x = std::stoi(r.at("x"));
        const int y = static_cast<int>(std::stod(r.at("y")));
        const int right = x + std::stoi(r.at("width"));
        // The fractions are added before the cut to a whole pixel. With y 1.5 and height 1.5 the
        // bar ends at 3; cutting each first would end it at 2.
        const int bottom = static_cast<int>(std::stod(r.at("y")) + std::stod(r.at("height")));
        for (int row = y; row < bottom; ++row)
            for (int column = x; column < right; ++column)
                image.pixels[static_cast<std::size_t>(row) * image.width + column] = quen::draw::kInk;
    }
    return image;
}

// The preview's block characters back to units: two per column.
std::string preview_units(std::string_view line)
{
    // The three block characters take three bytes each in UTF-8 and the space one, so the line is
    // matched by prefix and shortened by the glyph's own size.
    const std::pair<std::string_view, std::string_view> blocks[] = {
        {"\u2588", "11"}, {"\u258C", "10"}, {"\u2590", "01"}, {" ", "00"}};
    std::string units;
    while (!line.empty()) {
        bool matched = false;
        for (const auto& [glyph, pair] : blocks)
            if (line.starts_with(glyph)) {
                units += pair;
                line.remove_prefix(glyph.size());
                matched = true;
                break;
            }
        if (!matched)
            return units + "?";
    }
    return units;
}

std::vector<std::string> lines_of(const std::string& text)
{
    std::vector<std::string> lines;
    std::size_t start = 0;
    for (std::size_t end; (end = text.find('\n', start)) != std::string::npos; start = end + 1)
        lines.push_back(text.substr(start, end - start));
    // After the loop start is one past the last newline, so it equals the size only if nothing
    // follows that newline.
    EXPECT_EQ(start, text.size()) << "every line ends in a newline";
    return lines;
}

}  // namespace

// Quiet zones of 10 modules on every side, bars 50 modules high, each unit
// pixelsPerModule pixels wide.
TEST(GreyImage, LinearGeometry)
{
    const Drawing drawing = code128("ABC");
    const std::string units = quiet(drawing) + quen::draw::unit_pattern(drawing) + quiet(drawing);
    for (const int scale : {2, 3}) {
        const GreyImage image = quen::draw::render(drawing, scale);
        EXPECT_EQ(image.width, static_cast<int>(units.size()) * scale);
        EXPECT_EQ(image.height, (2 * kQuietZoneModules + quen::draw::kLinearBarModules) * scale);
        // At scale 2 the bars fill rows 20 to 119 of 140. Testing the outermost bar rows and their
        // neighbours catches an edge that is off by a single pixel.
        const int top = kQuietZoneModules * scale;
        const int bottom = top + quen::draw::kLinearBarModules * scale;
        EXPECT_EQ(row_pattern(image, top, scale), units) << "first bar row";
        EXPECT_EQ(row_pattern(image, bottom - 1, scale), units) << "last bar row";
        EXPECT_EQ(row_pattern(image, top - 1, scale), std::string(units.size(), '0')) << "quiet zone above";
        EXPECT_EQ(row_pattern(image, bottom, scale), std::string(units.size(), '0')) << "quiet zone below";
    }
}

// With 2.5-ratio pairs a unit is half a module: at 2 pixels a module each
// unit is one pixel, at 4 two.
TEST(GreyImage, HalfModuleUnits)
{
    const Drawing drawing = drawn("XWYYW", Font::Universal);
    ASSERT_EQ(drawing.unitsPerModule, 2);
    const std::string units = quiet(drawing) + quen::draw::unit_pattern(drawing) + quiet(drawing);
    for (const int pixelsPerUnit : {1, 2}) {
        // render takes pixels per module, row_pattern pixels per unit; with two units a module the
        // first is twice the second.
        const GreyImage image = quen::draw::render(drawing, 2 * pixelsPerUnit);
        EXPECT_EQ(image.width, static_cast<int>(units.size()) * pixelsPerUnit);
        EXPECT_EQ(row_pattern(image, image.height / 2, pixelsPerUnit), units);
    }
}

// 4-state bars in sixths of a 12-module height: full 0-6, ascender 0-4,
// descender 2-6, tracker 2-4; postal tall 0-6, short 4-6.
TEST(GreyImage, BarHeights)
{
    const Drawing drawing = drawn("pqrsno", Font::Universal);
    const GreyImage image = quen::draw::render(drawing, 2);
    const int top = kQuietZoneModules * 2;
    // Twelve modules at 2 pixels are 24 pixels, so a sixth is 4 and every bar edge falls on a
    // whole pixel.
    const int sixth = quen::draw::kPostalBarModules * 2 / 6;
    ASSERT_EQ(image.height, 2 * top + 6 * sixth);
    struct Case {
        int unit;  // bar position in units
        int from, to;
        const char* why;
    };
    // Each letter takes two units, a bar and a space, so bars stand at even positions. The
    // descender, from 2 to 6, must ink rows 28 to 43.
    const Case cases[] = {
        {0, 0, 6, "p: full"},     {2, 0, 4, "q: ascender"}, {4, 2, 6, "r: descender"},
        {6, 2, 4, "s: tracker"},  {8, 0, 6, "n: tall"},     {10, 4, 6, "o: short"},
    };
    for (const Case& c : cases) {
        const int x = top + c.unit * 2;
        for (int y = top - 1; y <= top + 6 * sixth; ++y) {
            const bool ink = y >= top + c.from * sixth && y < top + c.to * sixth;
            ASSERT_EQ(image.at(x, y) == quen::draw::kInk, ink) << c.why << " at row " << y - top;
        }
    }
}

// EAN/UPC guards reach a sixth of the bar height below the digit bars, and
// the picture grows to hold them; add-on bars start a sixth lower.
TEST(GreyImage, GuardsReachBelowTheDigitBars)
{
    const Drawing drawing = drawn("(0*K(+\"", Font::EanUpc);
    const GreyImage image = quen::draw::render(drawing, 1);
    const int top = kQuietZoneModules;
    const int bars = quen::draw::kLinearBarModules;
    ASSERT_EQ(image.height, 2 * top + bars * 7 / 6);
    const auto ink = [&](int unit, int y) { return image.at(top + unit, y) == quen::draw::kInk; };
    struct Case {
        int unit;  // a bar's position in units
        int from, to;
        const char* why;
    };
    // Positions add up module widths: guard 3, digit 7, centre guard 5, digit 7 and end guard 3
    // make 25, and the add-on's first bar stands at 27. It starts 50 / 6 = 8 rows down and ends at
    // 50 * 7 / 6 = 58, so it covers rows 18 to 67.
    const Case cases[] = {
        {0, 0, bars * 7 / 6, "normal guard"},
        {3 + 6, 0, bars, "set A 0: its last module is a bar"},
        {3 + 7 + 1, 0, bars * 7 / 6, "centre guard's first bar"},
        {3 + 7 + 5 + 7 + 3 + 2, bars / 6, bars * 7 / 6, "add-on start's first bar"},
    };
    for (const Case& c : cases)
        for (int y = top - 1; y <= top + bars * 7 / 6; ++y)
            ASSERT_EQ(ink(c.unit, y), y >= top + c.from && y < top + c.to) << c.why << " at row " << y - top;
}

// The SVG is well-formed, its bars are the drawing's, and painted they scan.
TEST(Svg, BarsRoundTrip)
{
    const Drawing drawing = code128("SVG 2024");
    const SvgContent svg = parse_svg(quen::draw::to_svg(drawing));
    ASSERT_TRUE(svg.wellFormed);
    EXPECT_TRUE(svg.text.empty()) << "the dedicated font prints no text";

    // rasterize needs the page rectangle, so it runs only once the document is known to parse. It
    // paints one pixel a unit, hence the step of 1 below.
    const GreyImage image = rasterize(svg);
    const std::string units = quiet(drawing) + quen::draw::unit_pattern(drawing) + quiet(drawing);
    EXPECT_EQ(row_pattern(image, image.height / 2, 1), units);
    const auto painted = quen::test::read_with_zbar(image, quen::test::Symbology::Code128);
    ASSERT_EQ(painted.size(), 1u);
    EXPECT_EQ(painted[0].data, "SVG 2024");
}

// Text under the bars is escaped; Windows-1252 characters become their
// Unicode characters, and what XML cannot hold the replacement character.
TEST(Svg, EscapesText)
{
    struct Case {
        std::string text;
        std::string read;
        const char* why;
    };
    const Case cases[] = {
        {"012345", "012345", "plain digits"},
        {"<a & b> \"c\" 'd'", "<a & b> \"c\" 'd'", "markup characters"},
        {"\xE9\x80", "\u00E9\u20AC", "Windows-1252 e acute and euro"},
        {"x\x01\x81y", "x\uFFFD\uFFFDy", "a control code and an undefined code"},
    };
    for (const Case& c : cases) {
        Drawing drawing = code128("1");
        drawing.text = c.text;
        const SvgContent svg = parse_svg(quen::draw::to_svg(drawing));
        ASSERT_TRUE(svg.wellFormed) << c.why;
        EXPECT_EQ(svg.text, c.read) << c.why;
    }
}

// Written, read back by libpng, pixel for pixel.
TEST(Png, WritesTheImage)
{
    const GreyImage image = quen::draw::render(code128("PNG"), 2);
    const auto path = std::filesystem::temp_directory_path() / ("quen_drawing_" + std::to_string(::getpid()) + ".png");
    std::string error;
    ASSERT_TRUE(quen::draw::write_png(image, path, &error)) << error;

    png_image png{};
    // The version must be set before the header is read. That call fills in the size and the
    // file's own format, so the wanted format has to be set after it and before PNG_IMAGE_SIZE,
    // which depends on it.
    png.version = PNG_IMAGE_VERSION;
    ASSERT_NE(png_image_begin_read_from_file(&png, path.c_str()), 0) << png.message;
    png.format = PNG_FORMAT_GRAY;
    std::vector<std::uint8_t> pixels(PNG_IMAGE_SIZE(png));
    // A row stride of 0 means rows packed without padding, the layout the comparison with
    // image.pixels needs.
    ASSERT_NE(png_image_finish_read(&png, nullptr, pixels.data(), 0, nullptr), 0) << png.message;
    std::filesystem::remove(path);

    EXPECT_EQ(static_cast<int>(png.width), image.width);
    EXPECT_EQ(static_cast<int>(png.height), image.height);
    EXPECT_EQ(pixels, image.pixels);
}

TEST(Png, ReportsFailure)
{
    const GreyImage image = quen::draw::render(code128("PNG"), 2);
    std::string error;
    EXPECT_FALSE(quen::draw::write_png(image, "/nonexistent-directory/x.png", &error));
    EXPECT_NE(error.find("/nonexistent-directory/x.png"), std::string::npos) << error;
    EXPECT_FALSE(quen::draw::write_png(GreyImage{}, "/tmp/never-written.png", &error));
    EXPECT_FALSE(std::filesystem::exists("/tmp/never-written.png"));
}

// Three lines of blocks, two units a column, quiet zones included; the
// human-readable text, when there is one, below.
TEST(Preview, Lines)
{
    struct Case {
        Drawing drawing;
        std::vector<std::string> thirds;  // units drawn on the top, middle and bottom line
        const char* why;
    };
    Drawing captioned = drawn("EF", Font::Universal);
    captioned.text = "12";
    const std::string q(kQuietZoneModules, '0');
    // A line stands for a third of the bar height, two of the sixths used above. An ascender, 0 to
    // 4, thus shows on the top two lines and a short postal bar, 4 to 6, on the last alone.
    const Case cases[] = {
        {drawn("EF", Font::Universal), {q + "110" "1100" + q, q + "110" "1100" + q, q + "110" "1100" + q}, "linear"},
        {drawn("pqrs", Font::Universal),
         {q + "10100000" + q, q + "10101010" + q, q + "10001000" + q}, "4-state"},
        {drawn("no", Font::Universal), {q + "1000" + q, q + "1000" + q, q + "1010" + q}, "postal tall, short"},
    };
    for (const Case& c : cases) {
        const auto lines = lines_of(quen::draw::preview(c.drawing));
        ASSERT_EQ(lines.size(), 3u) << c.why;
        for (std::size_t i = 0; i < 3; ++i) {
            // A column holds two units, so an odd count is filled with a blank: 10 + 7 + 10 = 27
            // units take 14 columns, read back as 28.
            const std::string units = c.thirds[i] + (c.thirds[i].size() % 2 ? "0" : "");
            EXPECT_EQ(preview_units(lines[i]), units) << c.why << ", line " << i;
        }
    }
    const auto lines = lines_of(quen::draw::preview(captioned));
    ASSERT_EQ(lines.size(), 4u);
    EXPECT_EQ(lines[3], "12");
}
