// The sixteen functions of the classic plug-in, called through its entry point
// with host handles, as the host calls them.

#include <gtest/gtest.h>

#include <string>

#include "classic_fixture.h"
#include "encoders/codes.h"
#include "quenlix/codabar.h"
#include "quenlix/code128.h"
#include "quenlix/code128_fixed.h"
#include "quenlix/interleaved2of5.h"

using quen::test::codes;
using quen::test::text;

namespace {

enum Function : std::uint32_t {
    kVersion = 0,
    kCode128 = 1,
    kCode128a = 2,
    kCode128b = 3,
    kCode128c = 4,
    kPostnet = 5,
    kI2of5 = 6,
    kI2of5Mod10 = 7,
    kCode39 = 8,
    kCode39Mod43 = 9,
    kCodabar = 10,
    kEan8 = 11,
    kEan13 = 12,
    kUpca = 13,
    kMsi = 14,
    kCode128HR = 15,
};

constexpr const char* kEan8Message =
    "Cannot process; you MUST enter a 7 digit NUMBER for this type of barcode. Do not use any spaces or dashes.";

// The EAN-13 main symbol of 123456789012: V ( 2 3 E 5 G H * S T K L M S (.
const std::string kEan13Main = text({86, 40, 50, 51, 69, 53, 71, 72, 42, 83, 84, 75, 76, 77, 83, 40});
// The UPC-A main symbol of 03600029145: U ( a 3 6 0 0 0 * M T L O P m ( W.
const std::string kUpcaMain = text({85, 40, 97, 51, 54, 48, 48, 48, 42, 77, 84, 76, 79, 80, 109, 40, 87});

class ClassicFunctions : public quen::test::ClassicModuleTest {
protected:
    void SetUp() override
    {
        ClassicModuleTest::SetUp();
        ASSERT_EQ(module_->startup(4), 4);
    }
    std::string call(std::uint32_t function, std::string_view parameter) { return module_->call(function, parameter); }
};

struct Case {
    std::uint32_t function;
    std::string input;
    std::string result;
};

TEST_F(ClassicFunctions, VersionWhateverTheParameter)
{
    for (const char* parameter : {"", "ABC", "\xE9"}) {
        EXPECT_EQ(call(kVersion, parameter), "Quenlixcorp Barcode Plug-in 2.0v1") << parameter;
    }
}

TEST_F(ClassicFunctions, ClassicVariants)
{
    const Case cases[] = {
        {kCode39, " code 39 ", "!CODE=39!"},           // outer spaces dropped, inner one printed as =
        {kCode39, "a_b", "!A_B!"},                     // no character is checked
        {kCode39, "   ", "!!"},                        // spaces only
        {kCode39Mod43, "CODE39", "!CODE39W!"},         // 12+24+13+14+3+9 = 75, 75 mod 43 = 32: W
        {kCode39Mod43, "code 39", "!CODE=39R!"},       // the space counts 38: 113 mod 43 = 27: R
        {kCode39Mod43, " code39 ", "!CODE39W!"},       // outer spaces neither printed nor counted
        {kCode39Mod43, "A_B", "!ABL!"},                // underscore dropped: 10+11 = 21: L
        {kCode39Mod43, "   ", "!0!"},                  // nothing valid
        {kCode39Mod43, "_", "!0!"},
        {kPostnet, "12345", "(123455)"},               // sum 15: check 5
        {kPostnet, " 123", "(1234)"},                  // sum 6: check 4
        {kPostnet, "abc", "(0)"},                      // no digits
        {kEan8, "1234567", text({40, 49, 50, 51, 52, 42, 80, 81, 82, 75, 40, 32})},
        {kEan8, "  1234567 ", text({40, 49, 50, 51, 52, 42, 80, 81, 82, 75, 40, 32})},
        {kEan13, "123456789012", kEan13Main + " "},
        {kEan13, "12345678901212", kEan13Main + text({32, 43, 35, 33, 36, 32})},  // add-on 12
        {kEan13, "1234567890123456", kEan13Main + " "},  // 16 digits: the first twelve, no add-on
        {kEan13, "12345678901", text({86, 40, 50, 51, 69, 53, 71, 72, 42, 83, 84, 75, 76, 77, 32})},
        {kEan13, "5", text({117, 40, 53, 32})},          // u ( and the check digit 5 in set A
        {kEan13, "abc", text({82, 40, 32})},
        {kUpca, "03600029145", kUpcaMain + " "},
        {kUpca, "0360002914512", kUpcaMain + text({43, 35, 33, 36, 32})},  // add-on 12, no gap
        {kUpca, "12345", text({86, 40, 98, 50, 51, 52, 53, 55, 42, 32})},  // check digit 7 in position 6
        {kUpca, "0360002914599999999", kUpcaMain + " "},  // 19 digits: the first eleven
        {kUpca, "abc", text({85, 40, 97, 32})},           // check digit 0 in position 1
        {kMsi, "1234", "(12346)"},                        // positions from the left: 2+2+6+4 = 14
        {kMsi, "12-34", "(12346)"},
        {kMsi, "1234567", "(12345674)"},
        {kMsi, "123456", "(1234569)"},
        {kMsi, "abc", "(0)"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(codes(call(c.function, c.input)), codes(c.result)) << c.function << " " << c.input;
}

TEST_F(ClassicFunctions, Ean8RefusesOtherDigitCountsWithTheEmptyText)
{
    for (const char* input : {"12345670", "123456", "abc"}) {
        testing::internal::CaptureStdout();
        const std::string result = module_->call(kEan8, input, "old");
        EXPECT_EQ(testing::internal::GetCapturedStdout(), kEan8Message) << input;
        EXPECT_EQ(result, "") << input;
    }
}

TEST_F(ClassicFunctions, Code39EncodesLongTextsWhole)
{
    const std::string hundred(100, 'q');
    EXPECT_EQ(call(kCode39, hundred), "!" + std::string(100, 'Q') + "!");
    // The longest parameter needs 257 characters.
    const std::string longest(255, 'x');
    EXPECT_EQ(call(kCode39, longest), "!" + std::string(255, 'X') + "!");
    EXPECT_EQ(call(kMsi, std::string(255, '1')).size(), 258u);
}

// These functions run the current plug-in's routines, whose results they give
// unfiltered.
TEST_F(ClassicFunctions, SharedRoutinesGiveTheirOwnText)
{
    struct Shared {
        std::uint32_t function;
        char* (*routine)(const char*);
    };
    const Shared shared[] = {
        {kCode128, Code128},   {kCode128a, Code128a},   {kCode128b, Code128b},
        {kCode128c, Code128c}, {kI2of5, Interleaved2of5}, {kI2of5Mod10, Interleaved2of5Mod10},
        {kCodabar, Codabar},   {kCode128HR, Code128HR},
    };
    const std::string inputs[] = {"ABC", " 12345 ", "a\xE9z", std::string(255, '7'), "\xCA" "0112345678901231"};
    for (const auto& s : shared) {
        for (const auto& input : inputs) {
            const std::string expected = s.routine(input.c_str());
            EXPECT_EQ(codes(call(s.function, input)), codes(expected)) << s.function << " " << input;
        }
    }
}

// The human-readable line: printable characters as they are, control codes
// as spaces, the high half left out but for the FNC1 marks (202 and 230),
// each of which puts the application identifier after it in parentheses.
TEST_F(ClassicFunctions, Code128HRShowsTheText)
{
    const Case cases[] = {
        {kCode128HR, "ABC 123", "ABC 123"},
        {kCode128HR, "A\tB\x01", "A B "},                            // control codes as spaces
        {kCode128HR, "a\xE9z\x80", "az"},                             // the high half left out
        {kCode128HR, "\xCA" "0112345678901231", "(01)12345678901231"},  // a two-digit identifier
        {kCode128HR, "\xE6" "0112345678901231\xCA" "10ABC", "(01)12345678901231(10)ABC"},  // two of them
        {kCode128HR, "\xCA" "3103000123", "(3103)000123"},            // a four-digit one
        {kCode128HR, "\xCA" "7", "7"},                                // too short for an identifier
    };
    for (const auto& c : cases)
        EXPECT_EQ(call(c.function, c.input), c.result) << c.input;
}

TEST_F(ClassicFunctions, Code128IsNotFiltered)
{
    // Start B is value 104 (code 143), stop 106 (code 145); check
    // (104 + 33 + 2*34 + 3*35) mod 103 = 1, code 33.
    EXPECT_EQ(codes(call(kCode128, "ABC")), codes(text({143, "ABC", 33, 145, 32})));
}

TEST_F(ClassicFunctions, FormatStringChangesNoResult)
{
    const std::string before = call(kCode39Mod43, "code 39");
    winstandin::script_dialog({{winstandin::DialogStep::Action::Enter, u"#"}, {winstandin::DialogStep::Action::Ok, {}}});
    module_->preferences();
    ASSERT_EQ(winstandin::dialogs().back().result, 1);
    EXPECT_EQ(call(kCode39Mod43, "code 39"), before);
}

}  // namespace
