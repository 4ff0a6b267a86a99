// The plug-in module loaded and started as the host does it, its functions
// called by name, and what the tests need to judge a Universal-font result
// without our own encoders: the bars and spaces the font draws for it, and
// the two scanners reading it.
#pragma once

// zbar first: ZXing defines macros that clash with zbar's C++ classes.
#include <zbar.h>

#include <ZXing/ReadBarcode.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <optional>
#include <random>
#include <string>
#include <string_view>
#include <vector>

#include "drawing/scanners.h"
#include "fmx/host.h"
#include "fonts/round_trip_picture.h"
#include "plugin_module.h"
#include "quenlix/drawing/fonts.h"
#include "quenlix/drawing/render.h"
#include "random_text.h"

namespace quen::hosttest {

// Bytes as the UTF-16 units of the same codes, as a user types them.
inline std::u16string units(std::string_view bytes)
{
    std::u16string out;
    for (const char c : bytes)
        out += static_cast<char16_t>(static_cast<unsigned char>(c));
    return out;
}

using quen::test::shown;

class PluginFixture : public ::testing::Test {
protected:
    void SetUp() override
    {
        fmxhost::forget_functions();
        std::string error;
        module_ = quensim::PluginModule::load(QUEN_TEST_MODULE, error);
        ASSERT_TRUE(module_) << error;
        ASSERT_EQ(module_->init(50), 50);
    }
    void TearDown() override
    {
        if (module_)
            module_->shutdown();
        fmxhost::forget_functions();
    }

    // Calls a function with one text parameter; answers the native bytes it
    // handed back (a failed call is reported and answers nothing).
    static std::string call(std::u16string_view name, std::u16string_view parameter)
    {
        const auto* function = fmxhost::find_function(name);
        if (function == nullptr) {
            ADD_FAILURE() << "no function " << std::string(name.begin(), name.end());
            return {};
        }
        const auto& r = fmxhost::call_function(*function, parameter);
        EXPECT_EQ(r.error, 0);
        EXPECT_FALSE(r.threw);
        EXPECT_EQ(r.kind, fmxhost::CallResult::Kind::Text);
        std::string bytes;
        EXPECT_TRUE(fmxhost::encode_native(r.text, bytes));
        return bytes;
    }
    static std::string call(std::u16string_view name, std::string_view parameter)
    {
        return call(name, units(parameter));
    }

private:
    std::unique_ptr<quensim::PluginModule> module_;
};

// Widths of the bars and spaces the Universal font draws for width glyphs
// ("A" to "P": a bar of 1 to 4 modules and a space of 1 to 4) and 2.5 pair
// glyphs ("W" to "Z"), in half modules so that 2.5 stays whole; written from
// the font's definition. Other characters are reported.
inline std::vector<int> half_module_widths(std::string_view glyphs)
{
    std::vector<int> out;
    for (const char g : glyphs) {
        if (g >= 'A' && g <= 'P') {
            out.push_back(2 * ((g - 'A') / 4 + 1));
            out.push_back(2 * ((g - 'A') % 4 + 1));
        } else if (g >= 'W' && g <= 'Z') {
            out.push_back(g == 'Y' || g == 'Z' ? 5 : 2);
            out.push_back(g == 'X' || g == 'Z' ? 5 : 2);
        } else {
            ADD_FAILURE() << "not a width glyph: " << shown(std::string_view(&g, 1));
            return {};
        }
    }
    return out;
}

// A two-width symbol: its elements as "n" and "w" and the measured ratio.
struct TwoWidths {
    std::string elements;
    double ratio = 0;
};

// Reads widths as narrow and wide; fails for more than two widths.
inline std::optional<TwoWidths> two_widths(const std::vector<int>& widths)
{
    if (widths.empty())
        return std::nullopt;
    const auto [narrow, wide] = std::minmax_element(widths.begin(), widths.end());
    TwoWidths out{{}, static_cast<double>(*wide) / *narrow};
    for (const int w : widths) {
        if (w != *narrow && w != *wide)
            return std::nullopt;
        out.elements += w == *narrow ? 'n' : 'w';
    }
    return out;
}

// ---- Scanners -------------------------------------------------------------

struct Reading {
    std::string data;
    bool gs1 = false;        // zbar: the GS1 modifier (FNC1 in first position)
    std::string identifier;  // ZXing: the symbology identifier, e.g. "]C1"
};

struct Readings {
    std::vector<Reading> zbar;   // every symbol zbar found
    std::optional<Reading> zxing;
    std::string failure;         // why nothing could be read, if so
};

inline std::vector<Reading> read_with_zbar(const draw::GreyImage& image, zbar::zbar_symbol_type_t type)
{
    zbar::ImageScanner scanner;
    scanner.set_config(zbar::ZBAR_NONE, zbar::ZBAR_CFG_ENABLE, 0);
    scanner.set_config(type, zbar::ZBAR_CFG_ENABLE, 1);
    scanner.set_config(type, zbar::ZBAR_CFG_MIN_LEN, 1);  // zbar wants 6 digits of I25 by default
    zbar::Image picture(image.width, image.height, "Y800", image.pixels.data(), image.pixels.size());
    scanner.scan(picture);
    std::vector<Reading> out;
    for (auto symbol = picture.symbol_begin(); symbol != picture.symbol_end(); ++symbol) {
        const zbar::zbar_symbol_t* raw = *symbol;
        const bool gs1 = (zbar::zbar_symbol_get_modifiers(raw) & (1u << zbar::ZBAR_MOD_GS1)) != 0;
        out.push_back({symbol->get_data(), gs1, {}});
    }
    return out;
}

inline std::optional<Reading> read_with_zxing(const draw::GreyImage& image, const ZXing::DecodeHints& hints)
{
    const ZXing::ImageView view(image.pixels.data(), image.width, image.height, ZXing::ImageFormat::Lum);
    const ZXing::Result result = ZXing::ReadBarcode(view, hints);
    if (!result.isValid())
        return std::nullopt;
    const ZXing::ByteArray& bytes = result.bytes();
    return Reading{{bytes.begin(), bytes.end()}, false, result.symbologyIdentifier()};
}

// Draws a Universal-font result, renders it at pixelsPerModule (or sets it
// in the font file, see round_trip_picture) and reads it with both scanners.
inline Readings scan(std::string_view hostBytes, zbar::zbar_symbol_type_t zbarType, const ZXing::DecodeHints& hints,
                     int pixelsPerModule = 2)
{
    const auto drawing = draw::draw(hostBytes, draw::Font::Universal);
    if (!drawing)
        return {{}, std::nullopt, "cannot draw \"" + shown(hostBytes) + "\": " + drawing.error()};
    const auto image = quen::test::round_trip_picture(hostBytes, draw::Font::Universal, *drawing, pixelsPerModule);
    if (!image)
        return {{}, std::nullopt, "cannot set \"" + shown(hostBytes) + "\": " + image.error()};
    return {read_with_zbar(*image, zbarType), read_with_zxing(*image, hints), {}};
}

// What both scanners must read: the data and how each reports the symbology.
struct Expected {
    std::string data;
    std::string zxingData;   // when ZXing reads otherwise (a check character it strips)
    bool gs1 = false;
    std::string identifier;  // ZXing's
};

inline testing::AssertionResult reads_as(const Readings& r, const Expected& e)
{
    if (!r.failure.empty())
        return testing::AssertionFailure() << r.failure;
    if (r.zbar.size() != 1)
        return testing::AssertionFailure() << "zbar found " << r.zbar.size() << " symbols";
    if (r.zbar[0].data != e.data || r.zbar[0].gs1 != e.gs1)
        return testing::AssertionFailure() << "zbar read \"" << shown(r.zbar[0].data) << "\" gs1=" << r.zbar[0].gs1
                                           << ", expected \"" << shown(e.data) << "\" gs1=" << e.gs1;
    if (!r.zxing)
        return testing::AssertionFailure() << "ZXing found no symbol";
    const std::string& zxingData = e.zxingData.empty() ? e.data : e.zxingData;
    if (r.zxing->data != zxingData || r.zxing->identifier != e.identifier)
        return testing::AssertionFailure() << "ZXing read \"" << shown(r.zxing->data) << "\" " << r.zxing->identifier
                                           << ", expected \"" << shown(zxingData) << "\" " << e.identifier;
    return testing::AssertionSuccess();
}

// ---- Seeded random texts --------------------------------------------------

using quen::test::random_text;

inline std::string random_digits(std::mt19937& random, int count)
{
    return random_text(random, "0123456789", count, count);
}

}  // namespace quen::hosttest
