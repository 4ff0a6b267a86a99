// The simulator's command line for the classic plug-in.

#include <gtest/gtest.h>

#include <fstream>
#include <iterator>
#include <string>

#include "classic_fixture.h"
#include "command_output.h"
#include "quenlix/classic_encoders.h"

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

    // The same with standard output and standard error kept apart; the
    // current plug-in's module is the test's too.
    quen::test::ApartRun quen_apart(const std::string& arguments)
    {
        return quen::test::run_command_apart("QUEN_REGISTRY='" + registry_ + "' QUEN_MODULE='" + QUEN_TEST_MODULE +
                                             "' QUEN_CLASSIC_MODULE='" + QUEN_TEST_CLASSIC_MODULE + "' " +
                                             QUEN_TEST_SIMULATOR + " " + arguments);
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
        {"Quen-EAN8 123456", "\n"},  // refused: the empty text (the plug-in's message goes to stderr)
        {"Quen-Code39 abc --fail-memory 4 --codes", "0 0 0 0 0\n"},  // resized, no text copied
    };
    for (const auto& c : cases) {
        const auto r = quen(c.arguments);
        EXPECT_EQ(r.status, 0) << c.arguments;
        EXPECT_EQ(r.out, c.out) << c.arguments;
    }
}

// What the plug-in writes to standard output by itself goes to standard error,
// marked as the plug-in's; the result line stays the result.
TEST_F(QuenClassicCommand, MarksWhatThePlugInWritesItself)
{
    const std::string refusal = std::string("plug-in: ") + quen::classic::kEan8DigitCountMessage + "\n";
    struct Case {
        std::string arguments;
        std::string out;
        std::string err;
    };
    const Case cases[] = {
        {"Quen-EAN8 123456 --codes", "\n", refusal},          // six digits: refused
        {"Quen-EAN8 12345678", "\n", refusal},                // eight
        {"Quen-EAN8 1234567 --codes", "40 49 50 51 52 42 80 81 82 75 40 32\n", ""},  // seven: a symbol, no message
    };
    for (const auto& c : cases) {
        const auto r = quen_apart(c.arguments);
        EXPECT_EQ(r.status, 0) << c.arguments;
        EXPECT_EQ(r.out, c.out) << c.arguments;
        EXPECT_EQ(r.err, c.err) << c.arguments;
    }
}

// Notes on what the classic plug-in gets of the parameter: the host's native
// bytes. The proof is the parameter typed as the plug-in reads it, which gives
// the same result.
TEST_F(QuenClassicCommand, NotesWhatThePlugInReads)
{
    std::string overlong;
    for (int i = 0; i < 256; ++i)
        overlong += 'A';
    struct Case {
        std::string arguments;
        std::string note;        // on standard error, after "note: "
        std::string equivalent;  // the parameter as the plug-in reads it
    };
    const Case cases[] = {
        {"Quen-Code39 --units '65 321 66' --codes",  // Ł has no Windows-1252 code
         "1 character of the parameter has no code in the host's native text (Windows-1252) and is passed as "
         "\"?\": \xC5\x81 (U+0141) at character 2\n",
         "Quen-Code39 'A?B' --codes"},
        {"Quen-Code39 --units '65 0 66' --codes",
         "the plug-in reads the parameter only up to character 2, U+0000, which ends its text: 2 characters from "
         "there on are not read\n",
         "Quen-Code39 A --codes"},
        {"Quen-Code39 " + overlong + " --codes",
         "the classic plug-in reads at most 255 characters and this parameter has 256, so the result is the empty "
         "text\n",
         "Quen-Code39 '' --codes"},
    };
    for (const auto& c : cases) {
        const auto r = quen_apart(c.arguments);
        EXPECT_EQ(r.status, 0) << c.arguments;
        EXPECT_EQ(r.err, "note: " + c.note) << c.arguments;
        EXPECT_EQ(r.out, quen(c.equivalent).out) << c.arguments << " reads as " << c.equivalent;
    }
    // Within the limit, and characters Windows-1252 has (the euro sign is 128): no note.
    EXPECT_EQ(quen_apart("Quen-Code39 " + overlong.substr(1)).err, "");
    EXPECT_EQ(quen_apart("Quen-Code39 '\xE2\x82\xAC\xC3\xA9'").err, "");
}

TEST_F(QuenClassicCommand, ExplainsNamesAndModules)
{
    struct Case {
        std::string arguments;
        int status;
        std::string err;
    };
    const Case cases[] = {
        // The nearest names of both plug-ins; UPC-E is the current plug-in's only.
        {"Quen-UPCe 1", 2,
         "quen: Quen-UPCe is not a function of the classic plug-in\n"
         "quen: did you mean Quen-UPCa or Quen_UPCe? (Quen_ names are the current plug-in's functions, Quen- names "
         "the classic plug-in's)\n"},
        {"Quen-Code39Mod34 1", 2,
         "quen: Quen-Code39Mod34 is not a function of the classic plug-in\nquen: did you mean Quen-Code39Mod43?\n"},
        {"Quen-Nothing 1", 2, "quen: Quen-Nothing is not a function of the classic plug-in\n"},
        // A module of the other interface.
        {std::string("Quen-Code128 ABC --module ") + QUEN_TEST_MODULE, 1,
         std::string("quen: ") + QUEN_TEST_MODULE +
             " is the current plug-in's module, whose functions take the prefix Quen_ (Quen_Code128, for one): "
             "call a Quen_ function with it; the Quen- functions are the classic plug-in's, in its own module "
             "(QUEN_CLASSIC_MODULE, see --help)\n"},
    };
    for (const auto& c : cases) {
        const auto r = quen_apart(c.arguments);
        EXPECT_EQ(r.status, c.status) << c.arguments;
        EXPECT_EQ(r.out, "") << c.arguments;
        EXPECT_EQ(r.err, c.err) << c.arguments;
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
