// Every barcode function of both plug-ins, called as the host calls it, its
// result set in our font file by FreeType: zbar and ZXing must read from the
// picture what they read from the drawing library's picture of the same
// bytes, and bars no scanner reads (POSTNET, PLANET, 4-state, MSI) must
// measure as the drawing's.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <set>
#include <string>
#include <vector>

#include "fonts/font_renderers.h"
#include "fonts/function_cases.h"
#include "fonts/picture_check.h"
#include "postal/usps_cases.h"

using quen::fonts::Variant;
using namespace quen::test;

namespace {

struct Setting {
    int pixelsPerModule;
    Variant variant;
    const char* name;
};

constexpr Setting kSettings[] = {
    {2, Variant::Normal, "2 pixels a module"},
    {3, Variant::Normal, "3 pixels a module"},
    {2, Variant::InkSpread, "ink-spread font, 2 pixels a module"},
};

// The picture of a result in the font the function's check names, at a setting.
quen::draw::Expected<quen::draw::GreyImage> set_in_font(const FunctionCheck& check, const std::string& bytes,
                                                        const Setting& setting)
{
    const auto& renderer = font_renderer(check.font, setting.variant);
    if (!renderer)
        return quen::draw::Failure{renderer.error()};
    return renderer->render(bytes, quen::fonts::pixels_per_em(setting.pixelsPerModule));
}

testing::AssertionResult shows_its_barcode(const std::string& function, const std::string& bytes, const Setting& setting)
{
    const auto check = check_for_function(function);
    if (!check)
        return testing::AssertionFailure() << "no check for " << function;
    const auto expectation = Expectation::of(*check, bytes);
    if (!expectation)
        return testing::AssertionFailure() << expectation.error();
    const auto image = set_in_font(*check, bytes, setting);
    if (!image)
        return testing::AssertionFailure() << image.error();
    const Verdict verdict = expectation->check(*image);
    if (!verdict.matches)
        return testing::AssertionFailure() << verdict.failure;
    return testing::AssertionSuccess();
}

class FontFunctions : public testing::Test {
protected:
    static void SetUpTestSuite()
    {
        std::string error;
        plugins_ = Plugins::start(error);
        startError_ = error;
    }
    static void TearDownTestSuite() { plugins_.reset(); }

    void SetUp() override { ASSERT_TRUE(plugins_) << startError_; }

    static inline std::unique_ptr<Plugins> plugins_;
    static inline std::string startError_;
};

}  // namespace

TEST_F(FontFunctions, CasesCoverEveryBarcodeFunction)
{
    const auto cases = function_cases(0);
    std::set<std::string> covered;
    for (const FunctionCase& c : cases)
        covered.insert(c.function);
    int barcodeFunctions = 0;
    for (const std::string& function : plugins_->functions()) {
        if (!check_for_function(function))
            continue;  // a text or a number
        ++barcodeFunctions;
        EXPECT_TRUE(covered.contains(function)) << function << " has no case";
    }
    // 30 functions less 3 text ones, 16 classic less 2.
    EXPECT_EQ(barcodeFunctions, 27 + 14);
}

TEST_F(FontFunctions, ResultsShowTheirBarcodes)
{
    for (const FunctionCase& c : function_cases(3)) {
        const auto bytes = plugins_->result(c);
        ASSERT_TRUE(bytes) << c.function << " failed for \"" << c.parameter << "\"";
        for (const Setting& setting : kSettings)
            EXPECT_TRUE(shows_its_barcode(c.function, *bytes, setting))
                << c.function << " \"" << c.parameter << "\" (" << c.why << "), " << setting.name;
    }
}

// The first successful rows of USPS's reference set of Intelligent Mail
// encodings: the 4-state bars measured in the results set in the Universal
// font are the bars USPS lists (F full, A ascender, D descender, T tracker).
TEST_F(FontFunctions, OneCodeBarsAsUspsListsThem)
{
    constexpr int kRows = 40;
    const auto cases = quen::test::read_usps_cases();
    ASSERT_FALSE(cases.empty()) << "cannot read " << quen::test::usps_cases_file();
    const auto check = check_for_function("Quen_Uni_OneCode");
    ASSERT_TRUE(check);
    int rows = 0;
    for (const auto& c : cases) {
        if (rows == kRows)
            break;
        if (!c.encodes())
            continue;
        ++rows;
        const auto bytes = plugins_->result({"Quen_Uni_OneCode", c.parameter(), "USPS row " + c.row});
        ASSERT_TRUE(bytes) << "row " << c.row;
        for (const Setting& setting : kSettings) {
            const auto image = set_in_font(*check, *bytes, setting);
            ASSERT_TRUE(image) << image.error();
            const Verdict verdict = check_picture(*image, *check, *bytes);
            EXPECT_TRUE(verdict.matches) << "row " << c.row << ", " << setting.name << ": " << verdict.failure;
            EXPECT_EQ(verdict.reaches, c.bars) << "row " << c.row << ", " << setting.name;
        }
    }
    EXPECT_EQ(rows, kRows);
}
