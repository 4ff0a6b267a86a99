// The simulator's command line, as other tools use it.

#include <gtest/gtest.h>

#include <array>
#include <cstdio>
#include <string>

#include "command_output.h"

namespace {

using Run = quen::test::CommandRun;

// Runs quen with arguments (already quoted for the shell); stderr is dropped.
Run run_quen(const std::string& arguments)
{
    // The arguments go in unquoted and the shell splits them, so a value with spaces needs its own
    // quotes. The test module is named first; a case can still name another with a later --module.
    const std::string command = std::string(QUEN_TEST_SIMULATOR) + " --module " + QUEN_TEST_MODULE + " " + arguments + " 2>/dev/null";
    return quen::test::run_command(command);
}

// Joins n copies with single spaces and none at either end, as --units takes them: "65" three
// times is "65 65 65", and n = 0 gives the empty text.
std::string repeated(const std::string& unit, int n)
{
    std::string s;
    for (int i = 0; i < n; ++i)
        s += (i ? " " : "") + unit;
    return s;
}

}  // namespace

TEST(QuenCommand, PrintsResults)
{
    struct Case {
        std::string arguments;
        int status;
        std::string out;
    };
    // The check character can be worked out by hand. ABC has the values 33, 34, 35 after start
    // 104: 104 + 33 + 2*34 + 3*35 = 310, and 310 mod 103 = 1, printed as 1 + 32 = 33. For 123456
    // in pairs, 105 + 12 + 2*34 + 3*56 = 353 leaves 44, printed as 76.
    const Case cases[] = {
        {"Quen_Code128 ABC --codes", 0, "232 65 66 67 33 235 32\n"},
        {"Quen_Code128 123456 --codes", 0, "234 44 66 88 76 235 32\n"},
        {"--codes Quen_PluginVersion", 0, "703\n"},
        {"Quen_PluginVersion", 0, "703\n"},
        {"Quen_Code128 ABC", 0, "\xC3\xA8" "ABC!\xC3\xAB \n"},  // è ABC ! ë, as UTF-8
        {"Quen_Code128HR 'A\tB'", 0, "A B\n"},
        {"Quen_Code128 --units '65 66 67' --codes", 0, "232 65 66 67 33 235 32\n"},
        {"Quen_Code128 --units '321 66 256 67' --codes", 0, "232 65 66 231 235 32\n"},  // 321 is A, 256 ends the text; check 102 is 141, filtered 231
        {"Quen_Code128 --units '" + repeated("65", 256) + "' --codes", 0, "\n"},  // over the limit: empty
        {"Quen_Code128HR", 0, "\n"},
        {"-- Quen_Code128HR --codes", 0, "--codes\n"},
    };
    for (const auto& c : cases) {
        const auto r = run_quen(c.arguments);
        EXPECT_EQ(r.status, c.status) << c.arguments;
        EXPECT_EQ(r.out, c.out) << c.arguments;
    }
}

// The longest parameter that still gives a barcode; the table above has 256 units giving an empty
// line.
TEST(QuenCommand, TakesA255UnitParameter)
{
    const auto r = run_quen("Quen_Code128 --units '" + repeated("65", 255) + "' --codes");
    EXPECT_EQ(r.status, 0);
    // Searching back from position 0 makes rfind a prefix test. An empty result would give npos
    // here.
    EXPECT_EQ(r.out.rfind("232 65 65 ", 0), 0u);
}

TEST(QuenCommand, ListsTheRegisteredFunctions)
{
    const auto r = run_quen("--list");
    EXPECT_EQ(r.status, 0);
    EXPECT_NE(r.out.find("Quen_PluginVersion( parameter )\n"), std::string::npos);
    // The parenthesis right after the name keeps Quen_Code128HR from matching.
    EXPECT_NE(r.out.find("Quen_Code128( parameter )\n"), std::string::npos);
}

TEST(QuenCommand, PrintsItsHelp)
{
    const auto help = run_quen("--help");
    EXPECT_EQ(help.status, 0);
    EXPECT_EQ(help.out.rfind("usage: quen FUNCTION", 0), 0u);
    // The two spaces in front tell an option's own entry from a mention in running text, where one
    // space precedes it.
    for (const char* option : {"--codes", "--units", "--module", "--svg", "--png", "--preview", "--font-png",
                               "--font-size", "--font-file", "--list", "--string", "--classic-string",
                               "--fail-memory", "--preferences", "--enter", "--wait", "--ok", "--cancel", "--close",
                               "--controls", "--help", "-h"})
        EXPECT_NE(help.out.find(std::string("  ") + option), std::string::npos) << option;
    // Whole runs are compared here, not only their text.
    EXPECT_EQ(run_quen("-h"), help) << "-h in the function's place";
    EXPECT_EQ(run_quen("Quen_Code128 --help"), help);
    EXPECT_EQ(run_quen("Quen_Code128HR -h").out, "-h\n") << "-h as the parameter";
    // After "--" nothing is an option, so --help is looked up as a function and fails as an
    // unregistered name.
    EXPECT_EQ(run_quen("-- --help").status, 2) << "a function named --help";
}

// --font-png sets the result in our font file with FreeType; the pictures
// themselves are proven by the font tests.
TEST(QuenCommand, SetsResultsInOurFonts)
{
    const std::string png = std::string(testing::TempDir()) + "quen-font.png";
    struct Case {
        std::string arguments;
        int status;
        std::string out;
        bool written;
    };
    // Status 2 is a call that is wrong as typed. Status 1 is a valid call whose picture could not
    // be made, and the result is still printed. An empty out means that the text is not compared.
    const Case cases[] = {
        {"Quen_Code128 ABC --font-png " + png, 0, "\xC3\xA8" "ABC!\xC3\xAB \n", true},
        {"Quen_Uni_OneCode 01234567094987654321 --font-png " + png + " --font-size 20", 0, "", true},
        {"Quen_Code128 ABC --font-png " + png + " --font-file /nonexistent/font.ttf", 1, "\xC3\xA8" "ABC!\xC3\xAB \n",
         false},
        {"Quen_Code128HR ABC --font-png " + png, 1, "ABC\n", false},        // text for a text font
        {"Quen_Code128 ABC --font-size 20", 2, "", false},                  // without --font-png
        {"Quen_Code128 ABC --font-file x.ttf", 2, "", false},
        {"Quen_Code128 ABC --font-png " + png + " --font-size 0", 2, "", false},
        {"Quen_Code128 ABC --font-png", 2, "", false},                      // no file
        {"--list --font-png " + png, 2, "", false},
    };
    for (const auto& c : cases) {
        // All cases share one path, so a picture left by the case before would count as written by
        // this one.
        std::remove(png.c_str());
        const auto r = run_quen(c.arguments);
        EXPECT_EQ(r.status, c.status) << c.arguments;
        if (!c.out.empty()) {
            EXPECT_EQ(r.out, c.out) << c.arguments;
        }
        std::array<char, 8> signature{};
        FILE* file = std::fopen(png.c_str(), "rb");
        // A picture counts as written only if all eight bytes of the PNG signature are there. The
        // length is passed because the array has no terminating zero.
        const bool written = file != nullptr && std::fread(signature.data(), 1, 8, file) == 8 &&
                             std::string(signature.data(), 8) == "\x89PNG\r\n\x1A\n";
        if (file != nullptr)
            std::fclose(file);
        EXPECT_EQ(written, c.written) << c.arguments;
    }
}

TEST(QuenCommand, BadUsage)
{
    struct Case {
        std::string arguments;
        int status;
    };
    // Each call must be refused with nothing on standard output, so that a calling tool cannot
    // take a message for a result. 70000 is refused because a UTF-16 unit ends at 65535.
    const Case cases[] = {
        {"", 2},                              // no function
        {"Quen_NoSuchThing x", 2},            // not registered
        {"Quen_Code128 a b", 2},              // too many arguments
        {"Quen_Code128 --bogus", 2},          // unknown option
        {"Quen_Code128 --units '70000'", 2},  // not a UTF-16 unit
        {"Quen_Code128 --units 'x'", 2},
        {"Quen_Code128 --units", 2},          // option without its value
        {"--list Quen_Code128", 2},
        {"--stress 8", 2},                    // no number of calls
        {"--stress 0 10", 2},                 // no thread
        {"--stress 8 0", 2},                  // no call
        {"--stress 8 x", 2},
        {"--stress 2 2 Quen_Code128", 2},     // takes no function
        {"--stress 2 2 --codes", 2},
        {"--seed 3", 2},                      // a seed without a stress run
    };
    for (const auto& c : cases) {
        const auto r = run_quen(c.arguments);
        EXPECT_EQ(r.status, c.status) << c.arguments;
        EXPECT_EQ(r.out, "") << c.arguments;
    }
    // The command line is well formed here, so a module that cannot be loaded gives 1 and not 2.
    EXPECT_EQ(run_quen("Quen_Code128 x --module /nonexistent/module.so").status, 1);
}

TEST(QuenCommand, StressRunsEveryFunctionFromManyThreads)
{
    struct Case {
        std::string arguments;
        std::string summary;  // the first line
    };
    // The calls are threads times calls per thread: 4 * 150 = 600 and 3 * 7 = 21. The 30 and 720
    // do not depend on the arguments or the seed.
    const Case cases[] = {
        {"--stress 4 150", "stress: 4 threads, 600 calls of 30 functions (720 different calls), 0 differences\n"},
        {"--stress 3 7 --seed 5", "stress: 3 threads, 21 calls of 30 functions (720 different calls), 0 differences\n"},
    };
    for (const auto& c : cases) {
        const auto r = run_quen(c.arguments);
        EXPECT_EQ(r.status, 0) << c.arguments << "\n" << r.out;
        // Keeps the line break in the comparison. Without one in the output, npos + 1 wraps to 0
        // and the empty text fails the check.
        EXPECT_EQ(r.out.substr(0, r.out.find('\n') + 1), c.summary) << c.arguments;
        // Every SDK call the threads made was counted by the host.
        const auto host = r.out.find("\nhost: ");
        // Stops the test here, since the positions below are reckoned from host.
        ASSERT_NE(host, std::string::npos) << r.out;
        // "\nhost: " is 7 characters long, so the number runs from host + 7 to the next space:
        // "\nhost: 42 " gives "42".
        const std::string counted = r.out.substr(host + 7, r.out.find(' ', host + 7) - host - 7);
        // The comma and space in front make the whole number match: 42 is not found in ", 142
        // made".
        EXPECT_NE(r.out.find(", " + counted + " made\n"), std::string::npos) << r.out;
    }
}
