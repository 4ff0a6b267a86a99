// The smallest size at which each of our fonts (and its ink-spread variant)
// reads when FreeType sets it: results of every function that uses the font,
// set at every size from 8 pixels per em (half a pixel a module) up to 64
// (4 pixels a module). The smallest size is the first at which every result
// reads (POSTNET, PLANET, 4-state and MSI bars: measures as drawn); larger
// sizes at which some result does not read, at fractions of a pixel a
// module, are listed with it. Every font must read at 2, 3 and 4 pixels a
// module. Prints the table and writes it as JSON to QUEN_SMALLEST_SIZES_FILE.
#include <gtest/gtest.h>

#include <chrono>
#include <cstdio>
#include <fstream>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "fonts/font_renderers.h"
#include "fonts/function_cases.h"
#include "fonts/picture_check.h"

using quen::draw::Font;
using quen::fonts::Variant;
using namespace quen::test;

namespace {

constexpr int kLargestPixelsPerEm = 64;  // 4 pixels a module
constexpr int kSmallestPixelsPerEm = 8;  // half a pixel a module
constexpr int kRandomPerFunction = 2;

struct Result {
    std::string function;
    std::string parameter;
    std::string bytes;
    Expectation expectation;
};

struct Face {
    std::string stem;
    std::string family;
    int smallest = 0;                     // pixels per em; 0: no size reads
    std::map<int, std::string> failures;  // larger sizes that do not read (or the largest), and why
};

// The first result that does not show its barcode at pixelsPerEm, if any.
std::optional<std::string> first_failure(const quen::fonts::FontRenderer& renderer, const std::vector<Result>& results,
                                         int pixelsPerEm)
{
    for (const Result& r : results) {
        const auto image = renderer.render(r.bytes, pixelsPerEm);
        if (!image)
            return r.function + " \"" + r.parameter + "\": " + image.error();
        if (const Verdict verdict = r.expectation.check(*image); !verdict.matches)
            return r.function + " \"" + r.parameter + "\": " + verdict.failure;
    }
    return std::nullopt;
}

std::string number(double value)
{
    char text[32];
    std::snprintf(text, sizeof text, "%g", value);
    return text;
}

std::string json_text(std::string_view text)
{
    std::string out = "\"";
    for (const char c : text)
        out += c == '"' || c == '\\' ? std::string("\\") + c : std::string(1, c);
    return out + "\"";
}

}  // namespace

TEST(SmallestSizes, EveryFontReadsAtTwoPixelsAModule)
{
    const auto started = std::chrono::steady_clock::now();
    std::string error;
    auto plugins = Plugins::start(error);
    ASSERT_TRUE(plugins) << error;

    // The results of each font's functions, with what they must show.
    std::map<Font, std::vector<Result>> resultsOf;
    for (const FunctionCase& c : function_cases(kRandomPerFunction)) {
        const auto check = check_for_function(c.function);
        ASSERT_TRUE(check) << c.function;
        const auto bytes = plugins->result(c);
        ASSERT_TRUE(bytes) << c.function << " \"" << c.parameter << "\"";
        auto expectation = Expectation::of(*check, *bytes);
        ASSERT_TRUE(expectation) << c.function << " \"" << c.parameter << "\": " << expectation.error();
        resultsOf[check->font].push_back({c.function, c.parameter, *bytes, *expectation});
    }

    std::vector<Face> faces;
    for (const Font font : quen::draw::kBarcodeFonts) {
        const auto file = quen::fonts::font_file(font);
        ASSERT_TRUE(file);
        for (const Variant variant : {Variant::Normal, Variant::InkSpread}) {
            const auto& renderer = font_renderer(font, variant);
            ASSERT_TRUE(renderer) << renderer.error();
            const std::vector<Result>& results = resultsOf[font];
            ASSERT_FALSE(results.empty()) << "no function uses " << quen::draw::font_name(font);
            Face face{renderer->file().stem().string(), renderer->family(), 0, {}};
            for (int ppem = kSmallestPixelsPerEm; ppem <= kLargestPixelsPerEm; ++ppem) {
                if (const auto failure = first_failure(*renderer, results, ppem)) {
                    if (face.smallest != 0 || ppem == kLargestPixelsPerEm)
                        face.failures[ppem] = *failure;
                } else if (face.smallest == 0) {
                    face.smallest = ppem;
                }
            }
            faces.push_back(face);
        }
    }

    std::string json = "[\n";
    std::printf("%-46s %5s %9s  %s\n", "font", "ppem", "px/module", "larger sizes that do not read (ppem)");
    for (const Face& face : faces) {
        const double perModule = face.smallest / double(quen::fonts::kPixelsPerEmPerPixelPerModule);
        std::string unreadable;
        for (const auto& [ppem, failure] : face.failures)
            unreadable += (unreadable.empty() ? "" : ", ") + std::to_string(ppem);
        std::printf("%-46s %5d %9.4g  %s\n", face.family.c_str(), face.smallest, perModule, unreadable.c_str());
        if (!face.failures.empty())
            std::printf("    at %d: %s\n", face.failures.begin()->first, face.failures.begin()->second.c_str());
        json += "  {\"font\": " + json_text(face.stem) + ", \"family\": " + json_text(face.family) +
                ", \"ppem\": " + std::to_string(face.smallest) + ", \"pixelsPerModule\": " + number(perModule) +
                ", \"unreadableAbove\": [" + unreadable + "]}" + (&face == &faces.back() ? "\n" : ",\n");

        EXPECT_GT(face.smallest, 0) << face.family << " reads at no size";
        for (const int pixelsPerModule : {2, 3, 4}) {
            const int ppem = quen::fonts::pixels_per_em(pixelsPerModule);
            EXPECT_TRUE(face.smallest != 0 && face.smallest <= ppem && !face.failures.contains(ppem))
                << face.family << " does not read at " << pixelsPerModule << " pixels a module"
                << (face.failures.contains(ppem) ? ": " + face.failures.at(ppem) : "");
        }
    }
    json += "]\n";
    std::ofstream(QUEN_SMALLEST_SIZES_FILE, std::ios::binary) << json;
    std::printf("written to %s in %.1f s\n", QUEN_SMALLEST_SIZES_FILE,
                std::chrono::duration<double>(std::chrono::steady_clock::now() - started).count());
}
