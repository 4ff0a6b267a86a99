/*
 * Checks the Code 128 encoder, its human-readable line and its table of bar widths. For most
 * encoder cases the expected text is built by symbol(), which takes the start code and the data
 * with its set switches and adds a check character from check_code(); a few cases spell out all
 * codes, so the helper is not the sole measure. The encoder returns a pointer to an area that the
 * next call overwrites, so each result is used before another call.
 */
#include <gtest/gtest.h>

#include <string>

#include "codes.h"
#include "quenlix/code128.h"
#include "quenlix/code128_charset.h"

using quen::test::codes;
using quen::test::text;

namespace {

// Check character of a data text, computed independently of the encoder.
int check_code(int start, const std::string& data)
{
    // Start codes 142, 143 and 144 become the start values 103, 104 and 105. Each following
    // character adds its value times its position, counted from 1, and set switches count as well.
    // For ABC after Start B: 104 + 33 + 68 + 105 = 310, and 310 modulo 103 is 1, printed as code
    // 33.
    long sum = start - 39;
    for (std::size_t j = 0; j < data.size(); ++j)
        sum += quen::code128::value_of_code(static_cast<unsigned char>(data[j])) * static_cast<long>(j + 1);
    return quen::code128::code_of_value(static_cast<int>(sum % 103));
}

// The whole symbol for a start code and a data text.
std::string symbol(int start, const std::string& data)
{
    // The data must already hold the switch codes, and 133 for a space, since it is copied as it
    // stands and counted in the check. Code 145 and a plain space close the symbol.
    return text({start}) + data + text({check_code(start, data), 145, ' '});
}

}  // namespace

TEST(Code128, Symbols)
{
    struct Case {
        std::string input;
        std::string expected;
        const char* why;
    };
    // A literal is split after a hex escape where the next character would be read as another hex
    // digit, as in "\xCA" "56". The expected data spells out the switches: 138 to set C, 139 to B,
    // 140 to A.
    const Case cases[] = {
        {"ABC", text({143, "ABC", 33, 145, " "}), "Start B, sum 310, check 1"},
        {"123456", text({144, 44, 66, 88, 76, 145, " "}), "Start C, three pairs, no switch"},
        {"", text({142, 133, 145, " "}), "empty: Start A, check 0"},
        {"1234", symbol(143, text({138, 44, 66})), "four characters only: Start B, then Code C"},
        {"12345", symbol(144, text({44, 66, 139, "5"})), "odd digit left over goes to set B at the end"},
        {"A1234", symbol(143, text({"A", 138, 44, 66})), "four digits switch to C"},
        {"A123", symbol(143, "A123"), "three digits stay in B"},
        {"A12 ", symbol(143, "A12" + text({133})), "trimmed window: two digits and spaces"},
        {"A12  ", symbol(143, text({"A", 138, 44, 139, 133, 133})), "two digits and two spaces open set C"},
        {"A123 ", symbol(143, text({"A", 138, 44, 139, "3", 133})), "three digits and a space open set C"},
        {"A1 23", symbol(143, text({"A1", 133, "23"})), "inner space keeps B"},
        {"A12C", symbol(143, "A12C"), "two digits before a letter stay in B"},
        {"A123C4", symbol(143, "A123C4"), "three digits before a letter stay in B, so does a lone digit"},
        {"1234\xCA" "56", symbol(144, text({44, 66, 141, 88})), "an FNC1 between pairs keeps set C"},
        {"1234/1", symbol(144, text({44, 66, 139, "/1"})), "a character just below '0' and a digit are no pair"},
        {"1234:0", symbol(144, text({44, 66, 139, ":0"})), "nor are a character just above '9' and a digit"},
        {" 1234", symbol(144, text({139, 133, 138, 44, 66})), "a space and three digits still start in C"},
        {"\x01" "AB", symbol(142, text({97, "AB"})), "control code starts set A, encoded + 96"},
        {"\x1F" "AB", symbol(142, "AB"), "control code 31 starts set A and is dropped"},
        {"\x01" "ab", symbol(142, text({97, 139, "ab"})), "lower case after a control code switches to B"},
        {"\x01" "A B", symbol(142, text({97, "A", 139, 133, "B"})), "a space in set A switches to B"},
        {"ab\x01", symbol(143, text({"ab", 140, 97})), "control code in B switches to A"},
        {"\xCA" "0112345678901234", symbol(144, text({141, 33, 44, 66, 88, 110, 122, 44, 66})),
         "FNC1 202 then 01 and fourteen digits: Start C, eight pairs"},
        {"\xE6" "AB", symbol(144, text({141, 139, "AB"})), "FNC1 230 at the start selects C with no digits"},
        {"\x8D" "AB", symbol(144, text({141, 139, "AB"})), "code 141 is an FNC1 too"},
        {"AB\xCA" "CD", symbol(143, text({"AB", 141, "CD"})), "FNC1 keeps the current set"},
        {"0000", symbol(143, text({138, 133, 133})), "pair 00 is code 133"},
        {"999999", symbol(144, text({138, 138, 138})), "pair 99 is code 138, like the Code C switch"},
        {"A\x7F\xFF\xE9" "B", symbol(143, "AB"), "codes 127 and up vanish"},
        {"\x7F" "AB", symbol(143, "AB"), "a first character from 127 up starts in set B"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(codes(Code128(c.input.c_str())), codes(c.expected)) << c.why;
}

TEST(Code128, ResultAreaIsReused)
{
    char* first = Code128("A");
    char* second = Code128("B");
    // The addresses are equal, so first is read after the second call and must show B.
    EXPECT_EQ(first, second);
    EXPECT_EQ(codes(first), codes(text({143, "B", 67, 145, " "})));  // sum 104 + 34 = 138, check 35
}

TEST(Code128, LongInputWithManySwitchesIsNotCut)
{
    // Alternating control codes and lower-case letters need a switch per character.
    std::string input;
    for (int i = 0; i < 255; ++i)
        input += (i % 2 == 0) ? '\x01' : 'a';
    std::string data;
    // The first control code needs no switch because Start A is already in force, so substr drops
    // the filler before it. Each later one is 140 and 97, and each letter is 139 and a.
    for (int i = 0; i < 255; ++i)
        data += (i % 2 == 0) ? text({i == 0 ? 97 : 140, 97}).substr(i == 0 ? 1 : 0) : text({139, "a"});
    EXPECT_EQ(codes(Code128(input.c_str())), codes(symbol(142, data)));
    // One character for the first input and two for each of the other 254 make 509; start, check,
    // stop and the closing space bring it to 513.
    EXPECT_EQ(std::string(Code128(input.c_str())).size(), 255u * 2 - 1 + 4);
}

TEST(Code128, HandlesNullAndOverlongInput)
{
    EXPECT_EQ(codes(Code128(nullptr)), codes(text({142, 133, 145, " "})));
    const std::string tooLong(5000, 'x');
    EXPECT_EQ(std::string(Code128(tooLong.c_str())), symbol(143, std::string(quen::code128::kMaxInput, 'x')));
}

TEST(Code128HR, HumanReadableLine)
{
    struct Case {
        std::string input;
        std::string expected;
        const char* why;
    };
    // An FNC1 at the start opens a bracketed group. The characters after it decide how long the
    // group is and how many must follow for it to open: 80 takes four characters but needs five,
    // so 8012 stays bare while 80123 gives (8012)3.
    const Case cases[] = {
        {"\xCA" "0112345678901234", "(01)12345678901234", "two-digit identifier"},
        {"\xCA" "2401234", "(240)1234", "three-digit identifier"},
        {"\xCA" "10ABC", "(10)ABC", "two-digit identifier before letters"},
        {"\xCA" "3101123456", "(3101)123456", "four-digit identifier"},
        {"\xCA" "AB1", "(AB)1", "no digits read as 0, a two-character group"},
        {"\xE6" "21X", "(21)X", "230 counts as FNC1"},
        {"\x8D" "21X", "21X", "141 is not looked at and vanishes"},
        {"\xCA" "21", "21", "an FNC1 too near the end opens no group"},
        {"\xCA" "8012", "8012", "80 needs five characters after the FNC1"},
        {"\xCA" "80123", "(8012)3", "80 with five characters after it"},
        {"\xCA" "310", "(310)", "31 to 34 take four characters even when fewer are left"},
        {"\xCA" "412", "412", "40 to 49 need four characters after the FNC1"},
        {"\xCA" "4123", "(412)3", "40 to 49 with four characters after it"},
        {"\xCA" "235", "(235)", "23 to 25 take three characters"},
        {"\xCA" "9912", "(99)12", "90 to 99 take two characters"},
        {"\xCA" "5012", "5012", "50 to 79 open no group"},
        {"\xCA" "-112", "-112", "a negative number opens no group"},
        {"\xCA" " 712", "( 7)12", "leading space allowed by atoi"},
        {"A\tB", "A B", "control codes become spaces"},
        {"A\x7F" "B\xE9", "A\x7F" "B", "127 stays, codes from 128 vanish"},
        {"", "", "empty text"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(codes(Code128HR(c.input.c_str())), codes(c.expected)) << c.why;
}

#include "quenlix/code128_patterns.h"

TEST(Code128Patterns, EveryCharacterIsElevenModulesAndUnique)
{
    using quen::code128::kWidthPatterns;
    // Value 106 is the stop pattern, with 13 modules instead of 11. The inner loop compares a
    // pattern with those before it, so each pair is checked once.
    for (std::size_t v = 0; v < kWidthPatterns.size(); ++v) {
        int modules = 0;
        for (const char w : kWidthPatterns[v])
            modules += w - '0';
        EXPECT_EQ(modules, v == 106 ? 13 : 11) << "value " << v;
        for (std::size_t u = 0; u < v; ++u)
            EXPECT_NE(kWidthPatterns[u], kWidthPatterns[v]) << u << " and " << v;
    }
    // Bars always take an even number of modules in Code 128.
    for (const auto& pattern : kWidthPatterns)
        EXPECT_EQ(((pattern[0] + pattern[2] + pattern[4]) - 3 * '0') % 2, 0) << pattern;
}
