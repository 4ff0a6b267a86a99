// The simulator explains itself: its help, the nearest names to one that is
// not registered, both plug-ins listed, notes on standard error where the
// user may not get what they typed, and the reason of every failure. None of
// it changes a result or an exit status.

#include <gtest/gtest.h>

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <fstream>
#include <iterator>
#include <string>

#include "command_output.h"
#include "fmx/host.h"
#include "parameter_limits.h"
#include "unicode.h"

namespace {

using Run = quen::test::ApartRun;

// Runs quen with arguments (already quoted for the shell) and the test's
// modules, keeping standard output and standard error apart.
Run run_quen(const std::string& arguments)
{
    return quen::test::run_command_apart(std::string("QUEN_MODULE='") + QUEN_TEST_MODULE + "' QUEN_CLASSIC_MODULE='" +
                                         QUEN_TEST_CLASSIC_MODULE + "' " + QUEN_TEST_SIMULATOR + " " + arguments);
}

std::string repeated(const std::string& unit, std::size_t n)
{
    std::string s;
    for (std::size_t i = 0; i < n; ++i)
        s += (i ? " " : "") + unit;
    return s;
}

}  // namespace

TEST(QuenExplains, HelpNamesEveryOptionAndVariable)
{
    const auto help = run_quen("--help");
    EXPECT_EQ(help.status, 0);
    EXPECT_EQ(help.err, "");
    for (const char* option : {"--codes", "--units", "--module", "--svg", "--png", "--preview", "--font-png",
                               "--font-size", "--font-file", "--list", "--string", "--classic-string",
                               "--fail-memory", "--preferences", "--enter", "--wait", "--ok", "--cancel", "--close",
                               "--controls", "--stress", "--seed", "-- ", "--help", "-h"})
        EXPECT_NE(help.out.find(std::string("\n  ") + option), std::string::npos) << option;
    for (const char* variable : {"QUEN_MODULE", "QUEN_CLASSIC_MODULE", "QUEN_REGISTRY"})
        EXPECT_NE(help.out.find(std::string("\n  ") + variable + " "), std::string::npos) << variable;
    // The modules the variables now name, and the registry file's default.
    EXPECT_NE(help.out.find(std::string("(now ") + QUEN_TEST_MODULE + ")"), std::string::npos) << help.out;
    EXPECT_NE(help.out.find(std::string("(now ") + QUEN_TEST_CLASSIC_MODULE + ")"), std::string::npos) << help.out;
    EXPECT_NE(help.out.find("~/.config/quenlix/registry"), std::string::npos);
    EXPECT_NE(help.out.find("\nExit status: 0 "), std::string::npos);
    const auto h = run_quen("-h");
    EXPECT_EQ(h.status, 0);
    EXPECT_EQ(h.out, help.out);
}

TEST(QuenExplains, SuggestsTheNearestNames)
{
    struct Case {
        std::string typed;
        std::string suggestion;  // the line after "is not a function"; empty: none
    };
    const Case cases[] = {
        {"Quen_EAN31", "quen: did you mean Quen_EAN13?\n"},               // two digits swapped: one edit
        {"Quen_Code129", "quen: did you mean Quen_Code128?\n"},           // the classic Quen-Code128 is two edits off
        {"quen_code128", "quen: did you mean Quen_Code128? (a name is written with its capitals)\n"},
        {"Quen_UniC39", "quen: did you mean Quen_Uni_C39?\n"},
        {"Quen_Code128HRR", "quen: did you mean Quen_Code128HR?\n"},
        {"Quen_Postnett", "quen: did you mean Quen_Postnet?\n"},
        // Without the prefix, the names of both plug-ins compare by their own part.
        {"Code39", "quen: did you mean Quen_Code39 or Quen-Code39? (Quen_ names are the current plug-in's "
                   "functions, Quen- names the classic plug-in's)\n"},
        {"Quen_NoSuchThing", ""},                                         // nothing near
        {"x", ""},
    };
    for (const auto& c : cases) {
        const auto r = run_quen(c.typed + " 123");
        EXPECT_EQ(r.status, 2) << c.typed;
        EXPECT_EQ(r.out, "") << c.typed;
        EXPECT_EQ(r.err, "quen: " + c.typed + " is not a function of the plug-in\n" + c.suggestion) << c.typed;
    }
}

TEST(QuenExplains, ListsBothPlugInsUnderHeadings)
{
    const auto r = run_quen("--list");
    EXPECT_EQ(r.status, 0);
    EXPECT_EQ(r.err, "");
    const auto current = r.out.find("Current plug-in (id, prototype):\n");
    const auto classic = r.out.find("\nClassic plug-in (number, name):\n");
    ASSERT_EQ(current, 0u) << r.out;
    ASSERT_NE(classic, std::string::npos) << r.out;
    struct Line {
        std::string text;
        bool classic;  // under the classic heading
    };
    const Line lines[] = {
        {"\n   0  Quen_PluginVersion( parameter )\n", false},
        {"\n  13  Quen_EAN13( parameter )\n", false},
        {"\n  29  Quen_Uni_OneCode( parameter )\n", false},
        {"\n   0  Quen-PluginVersion\n", true},
        {"\n  11  Quen-EAN8\n", true},
        {"\n  15  Quen-Code128HR\n", true},
    };
    for (const auto& line : lines) {
        const auto at = r.out.find(line.text);
        ASSERT_NE(at, std::string::npos) << line.text;
        EXPECT_EQ(at > classic, line.classic) << line.text;
    }
    // One line a function: 30 and 16, two headings and the blank line between.
    EXPECT_EQ(std::count(r.out.begin(), r.out.end(), '\n'), 30 + 16 + 3);
}

// Each note tells what the plug-in does with the parameter; the proof is a
// parameter typed as the plug-in reads it, which gives the same result. (The
// note on a parameter over the limit is proven for every function below.)
TEST(QuenExplains, NotesWhatThePlugInReads)
{
    struct Case {
        std::string arguments;
        std::string note;        // on standard error, after "note: "
        std::string equivalent;  // the parameter as the plug-in reads it: the same output
    };
    const Case cases[] = {
        // The euro sign's low byte, 172.
        {"Quen_Code128 --units '65 8364 66' --codes",
         "1 character of the parameter has no byte of its own: the plug-in reads the low byte of the code, "
         "\xE2\x82\xAC (U+20AC) at character 2 as byte 172 (\xC2\xAC)\n",
         "Quen_Code128 --units '65 172 66' --codes"},
        {"Quen_Code39 'A\xC5\x81' --codes",  // Ł, U+0141, read as "A"
         "1 character of the parameter has no byte of its own: the plug-in reads the low byte of the code, "
         "\xC5\x81 (U+0141) at character 2 as byte 65 (A)\n",
         "Quen_Code39 AA --codes"},
        // U+0100 ends the text.
        {"Quen_Code128 --units '65 66 256 67' --codes",
         "the plug-in reads the parameter only up to character 3, \xC4\x80 (U+0100), whose low byte is 0 and ends "
         "its text: 2 characters from there on are not read\n",
         "Quen_Code128 AB --codes"},
        // An emoji is two units: the first read as "=", the second ends the text.
        {"Quen_Code128HR 'A\xF0\x9F\x98\x80Z'",
         "1 character of the parameter has no byte of its own: the plug-in reads the low byte of the code, "
         "U+D83D at character 2 as byte 61 (=)\n"
         "note: the plug-in reads the parameter only up to character 3, U+DE00, whose low byte is 0 and ends its "
         "text: 2 characters from there on are not read\n",
         "Quen_Code128HR 'A='"},
        {"Quen_Uni_OneCode 0123456789",
         "\"Incorrct data\" is the error text of Quen_Uni_OneCode, not a barcode: it takes a 20-digit tracking "
         "code and a 0-, 5-, 9- or 11-digit routing code, as 20, 25, 29 or 31 digits in all (a \"|\" may stand "
         "between them); this parameter has 10 digits\n",
         "Quen_Uni_OneCode 'Incorrct data'"},  // no digits: the same error text
    };
    for (const auto& c : cases) {
        const auto r = run_quen(c.arguments);
        const auto typed = run_quen(c.equivalent);
        EXPECT_EQ(r.status, 0) << c.arguments;
        EXPECT_EQ(r.err, "note: " + c.note) << c.arguments;
        EXPECT_EQ(r.out, typed.out) << c.arguments << " reads as " << c.equivalent;
    }
}

TEST(QuenExplains, NoNoteWhenTheParameterIsReadAsTyped)
{
    const std::string cases[] = {
        "Quen_Code128 ABC",
        "Quen_Code128 'Gr\xC3\xBC\xC3\x9F" "e'",                       // ü and ß have bytes of their own
        "Quen_Code128 --units '" + repeated("65", 255) + "'",          // the limit itself
        "Quen_Uni_OneCode 01234567094987654321",                        // a whole tracking code
        "Quen_PluginVersion --units '" + repeated("65", 3000) + "'",    // reads no parameter
    };
    for (const auto& arguments : cases) {
        const auto r = run_quen(arguments);
        EXPECT_EQ(r.status, 0) << arguments;
        EXPECT_EQ(r.err, "") << arguments;
    }
}

// The limits the notes know are the plug-in's own: at the limit a result, one
// unit more the empty text and the note.
TEST(QuenExplains, KnowsEveryFunctionsLimit)
{
    for (const auto& limit : quensim::kParameterLimits) {
        const std::string function = quensim::utf16_to_utf8(limit.function);
        // Six digits and spaces up to the limit: every function makes something of it.
        const std::string digits = "49 50 51 52 53 54 ";
        const auto at = run_quen(function + " --units '" + digits + repeated("32", limit.units - 6) + "' --codes");
        const auto over = run_quen(function + " --units '" + digits + repeated("32", limit.units - 5) + "' --codes");
        EXPECT_NE(at.out, "\n") << function;
        EXPECT_EQ(at.err.find("reads at most"), std::string::npos) << function << ": " << at.err;
        EXPECT_EQ(over.out, "\n") << function;
        EXPECT_EQ(over.err.rfind("note: " + function + " reads at most " + std::to_string(limit.units) + " ", 0), 0u)
            << function << ": " << over.err;
    }
}

TEST(QuenExplains, FailuresNameTheirReason)
{
    struct Case {
        std::string arguments;
        std::string out;
        std::string err;  // the whole of standard error
    };
    const std::string noSuchFile = std::strerror(ENOENT);
    const std::string isADirectory = std::strerror(EISDIR);
    const std::string folder = std::string(testing::TempDir());
    const Case cases[] = {
        {"Quen_Code128 ABC --svg /nonexistent/x.svg --codes", "232 65 66 67 33 235 32\n",
         "quen: cannot write /nonexistent/x.svg: " + noSuchFile + "\n"},
        {"Quen_Code128 ABC --svg " + folder + " --codes", "232 65 66 67 33 235 32\n",
         "quen: cannot write " + folder + ": " + isADirectory + "\n"},
        {"Quen_Code128 ABC --png /nonexistent/x.png --codes", "232 65 66 67 33 235 32\n",
         "quen: cannot write /nonexistent/x.png: " + noSuchFile + "\n"},
        // A module of the other interface.
        {std::string("Quen_Code128 ABC --module ") + QUEN_TEST_CLASSIC_MODULE, "",
         std::string("quen: ") + QUEN_TEST_CLASSIC_MODULE +
             " is the classic plug-in's module, whose functions take the prefix Quen- (Quen-Code128, for one): "
             "call a Quen- function with it; the Quen_ functions are the current plug-in's, in its own module "
             "(QUEN_MODULE, see --help)\n"},
    };
    for (const auto& c : cases) {
        const auto r = run_quen(c.arguments);
        EXPECT_EQ(r.status, 1) << c.arguments;
        EXPECT_EQ(r.out, c.out) << c.arguments;
        EXPECT_EQ(r.err, c.err) << c.arguments;
    }
}

TEST(QuenExplains, NamesTheSimulatorForASanitizedModule)
{
#if defined(QUEN_TEST_SANITIZED_MODULE)
    const auto r = run_quen(std::string("Quen_Code128 ABC --module ") + QUEN_TEST_SANITIZED_MODULE);
    EXPECT_EQ(r.status, 1);
    EXPECT_EQ(r.out, "");
    EXPECT_EQ(r.err.rfind(std::string("quen: cannot load the plug-in: ") + QUEN_TEST_SANITIZED_MODULE +
                              " was built with AddressSanitizer (the dev preset) and needs its runtime, which this "
                              "quen lacks: call it with the quen of its own build, ",
                          0),
              0u)
        << r.err;
    EXPECT_NE(r.err.find("/simulator/quen\n"), std::string::npos) << r.err;
    EXPECT_EQ(r.err.find("==ERROR"), std::string::npos) << "the sanitizer's runtime did not start";
#else
    GTEST_SKIP() << "this build's simulator has the sanitizers and loads such a module";
#endif
}
