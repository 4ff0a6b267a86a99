// The simulator's command line for the classic plug-in.

#include <gtest/gtest.h>

#include <string>

#include "classic_fixture.h"
#include "command_output.h"

using quen::test::length_and;

namespace {

using QuenRun = quen::test::CommandRun;

class QuenClassicCommand : public quen::test::ClassicModuleTest {
protected:
    // Runs quen with arguments (already quoted for the shell) and the test's
    // registry; with keepStderr, stderr is read as well.
    QuenRun quen(const std::string& arguments, bool keepStderr = false)
    {
        const std::string command = "QUEN_REGISTRY='" + registry_ + "' QUEN_CLASSIC_MODULE='" + QUEN_TEST_CLASSIC_MODULE +
                                    "' " + QUEN_TEST_SIMULATOR + " " + arguments +
                                    (keepStderr ? " 2>&1" : " 2>/dev/null");
        return quen::test::run_command(command);
    }
};

TEST_F(QuenClassicCommand, PrintsResults)
{
    struct Case {
        std::string arguments;
        std::string out;
    };
    const Case cases[] = {
        {"Quen-PluginVersion", "Quenlixcorp Barcode Plug-in 2.0v1\n"},
        {"Quen-EAN8 1234567 --codes", "40 49 50 51 52 42 80 81 82 75 40 32\n"},
        {"Quen-Code39 ' code 39 '", "!CODE=39!\n"},
        {"Quen-Code128 ABC --codes", "143 65 66 67 33 145 32\n"},  // not filtered
        {"Quen-Code128 ABC", "\xC2\x8F" "ABC!\xE2\x80\x98 \n"},  // 143 (undefined: U+008F) and 145 (U+2018)
        {"Quen-Code39 --units '233 97' --codes", "33 233 65 33\n"},   // the host's text as native bytes
        {"Quen-EAN8 123456", "Cannot process; you MUST enter a 7 digit NUMBER for this type of barcode. "
                             "Do not use any spaces or dashes.\n"},
        {"Quen-Code39 abc --fail-memory 4 --codes", "0 0 0 0 0\n"},  // resized, no text copied
    };
    for (const auto& c : cases) {
        const auto r = quen(c.arguments);
        EXPECT_EQ(r.status, 0) << c.arguments;
        EXPECT_EQ(r.out, c.out) << c.arguments;
    }
}

TEST_F(QuenClassicCommand, RefusesWhatItCannotDo)
{
    EXPECT_EQ(quen("Quen-Nothing").status, 2);
    EXPECT_EQ(quen("Quen-Code39 abc --svg x.svg").status, 2);
    EXPECT_EQ(quen("Quen-Code39 abc --font-png x.png").status, 2);  // pictures: the current plug-in's only
    EXPECT_EQ(quen("Quen-Code39 abc --help").status, 0);
    EXPECT_EQ(quen("--preferences --enter '##'").status, 2);  // no way out of the dialog
    EXPECT_EQ(quen("Quen_Code128 abc --ok").status, 2);
}

TEST_F(QuenClassicCommand, PreferencesDialog)
{
    EXPECT_EQ(quen("--preferences --enter '##' --ok").status, 0);
    EXPECT_EQ(stored_format_string(), (std::vector<std::uint8_t>{2, 35, 35}));

    const auto refused = quen("--preferences --enter 12345 --ok", true);
    EXPECT_EQ(refused.status, 0);
    EXPECT_NE(refused.out.find("MessageBeep(0)"), std::string::npos) << refused.out;
    EXPECT_EQ(stored_format_string(), (std::vector<std::uint8_t>{2, 35, 35}));

    EXPECT_EQ(quen("--preferences --enter '#x#' --cancel").status, 0);
    EXPECT_EQ(quen("--preferences --enter '#x#' --close").status, 0);
    EXPECT_EQ(stored_format_string(), (std::vector<std::uint8_t>{2, 35, 35}));
}

TEST_F(QuenClassicCommand, FirstStartupCreatesTheValue)
{
    EXPECT_EQ(quen("Quen-PluginVersion").status, 0);
    EXPECT_EQ(stored_format_string(), length_and("1 (###) ###-####"));
}

}  // namespace
