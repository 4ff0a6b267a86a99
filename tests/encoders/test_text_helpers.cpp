#include <gtest/gtest.h>

#include <string>

#include "quenlix/text_helpers.h"

using namespace quen;

TEST(Mid, TakesTheAskedRange)
{
    struct Case {
        const char* text;
        int start, count;
        const char* expected;
    };
    const Case cases[] = {
        {"ABC", 2, 5, "BC"},  // count past the end gives fewer characters
        {"ABC", 4, 1, ""},    // start past the end gives the empty text
        {"ABC", 3, 1, "C"},
        {"ABC", 1, 3, "ABC"},
        {"", 1, 1, ""},
        {"ABC", 1, 0, ""},
    };
    for (const auto& c : cases)
        EXPECT_STREQ(mid(c.text, c.start, c.count), c.expected) << c.text << " " << c.start << " " << c.count;
}

TEST(Mid, IsCutAt256Characters)
{
    const std::string longText(300, 'x');
    EXPECT_EQ(std::string(mid(longText.c_str(), 1, 256)).size(), 256u);
    EXPECT_EQ(std::string(mid(longText.c_str(), 1, 1000)).size(), 256u);
}

TEST(Ring, ResultSurvivesTheNext63Slots)
{
    char* first = mid("first", 1, 5);
    char* second = mid("second", 1, 6);
    EXPECT_NE(first, second);
    for (int i = 0; i < 62; ++i)
        mid("zz", 1, 2);
    EXPECT_STREQ(first, "first");  // 63 further slots taken
    mid("zz", 1, 2);
    EXPECT_STRNE(first, "first");  // the 64th reuses it
}

TEST(Trim, OnlySpacesAreRemoved)
{
    EXPECT_STREQ(ltrim("  A "), "A ");
    EXPECT_STREQ(rtrim("  A "), "  A");
    EXPECT_STREQ(rtrim("   "), "");
    EXPECT_STREQ(rtrim(""), "");
    EXPECT_STREQ(ltrim(""), "");
    EXPECT_STREQ(ltrim("\tA"), "\tA");
    EXPECT_STREQ(rtrim("A\t"), "A\t");
}

TEST(Trim, LtrimCutsTo256Characters)
{
    const std::string longText = "  " + std::string(300, 'q');
    EXPECT_EQ(std::string(ltrim(longText.c_str())), std::string(256, 'q'));
}

TEST(Asc, IsNeverNegative)
{
    EXPECT_EQ(asc("\xE9xyz"), 233);
    EXPECT_EQ(asc(""), 0);
    EXPECT_EQ(asc("A"), 65);
}

TEST(IsNumber, TrimsSpacesAndNeedsDigitsOnly)
{
    struct Case {
        const char* text;
        int expected;
    };
    const Case cases[] = {
        {" 12 ", 1}, {"1 2", 0}, {"", 0}, {"   ", 0}, {"12A", 0}, {"0123456789", 1}, {"\t12", 0}, {"-1", 0},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(IsNumber(c.text), c.expected) << '"' << c.text << '"';
        EXPECT_EQ(is_number(c.text), c.expected == 1) << '"' << c.text << '"';
    }
}

TEST(IsNumber, LooksAtTheFirst256CharactersAfterLeadingSpaces)
{
    const std::string digitsThenLetter = " " + std::string(256, '7') + "X";
    EXPECT_EQ(IsNumber(digitsThenLetter.c_str()), 1);
    EXPECT_TRUE(is_number(digitsThenLetter));
}

TEST(InPlace, StruprAndStrrev)
{
    char upper[] = "a\xE9z{";
    EXPECT_EQ(strupr(upper), upper);
    EXPECT_STREQ(upper, "A\xE9Z{");

    struct Case {
        const char* in;
        const char* out;
    };
    for (const Case c : {Case{"AB", "BA"}, Case{"ABC", "CBA"}, Case{"A", "A"}, Case{"", ""}, Case{"ABCD", "DCBA"}}) {
        std::string s = c.in;
        strrev(s.data());
        EXPECT_EQ(s, c.out);
    }
    EXPECT_EQ(strrev(nullptr), nullptr);

    std::string longText(600, 'b');
    longText[599] = 'z';
    strupr(longText.data());
    EXPECT_EQ(longText, std::string(599, 'B') + "Z");
}

TEST(CharacterTests, DigitAndUpper)
{
    EXPECT_TRUE(quen::isdigit('0'));
    EXPECT_TRUE(quen::isdigit('9'));
    EXPECT_FALSE(quen::isdigit('/'));
    EXPECT_FALSE(quen::isdigit(':'));
    EXPECT_TRUE(quen::isdigit(0x100 + '5'));  // only the low 8 bits count
    EXPECT_FALSE(quen::isdigit(-1));
    EXPECT_EQ(quen::toupper('a'), 'A');
    EXPECT_EQ(quen::toupper('z'), 'Z');
    EXPECT_EQ(quen::toupper('{'), '{');
    EXPECT_EQ(quen::toupper(233), 233);
    EXPECT_EQ(quen::toupper(-1), -1);
}

TEST(Remainder, FollowsTheDividendsSign)
{
    EXPECT_EQ(quen::modulo(310, 103), 1);
    EXPECT_EQ(quen::modulo(-5, 103), -5);
    EXPECT_DOUBLE_EQ(quen::remainder(-7, 3), -1.0);
}

TEST(Trim, LongSpaceRunsOnARingResult)
{
    // The trimmed text is itself a ring result; trimming it must not wear it away.
    const std::string text = std::string(50, ' ') + "0" + std::string(93, ' ');
    EXPECT_STREQ(rtrim(ltrim(text.c_str())), "0");
    EXPECT_EQ(IsNumber(text.c_str()), 1);
    const std::string spaces = std::string(200, ' ') + "x";
    EXPECT_STREQ(ltrim(spaces.c_str()), "x");
}

TEST(Digits, AllDigitsLooksAtEveryCharacter)
{
    // Every length around the eight-character words, with one character that
    // is no digit at each place in turn; the bytes next to "0" and "9" and the
    // high bytes are the ones a word-wide test could take for digits.
    for (std::size_t length = 1; length <= 25; ++length) {
        const std::string digits(length, '5');
        EXPECT_TRUE(all_digits(digits)) << length;
        for (std::size_t at = 0; at < length; ++at) {
            for (const char other : {'/', ':', ' ', '\x80', '\xB0', '\xFF'}) {
                std::string text = digits;
                text[at] = other;
                EXPECT_FALSE(all_digits(text)) << "length " << length << ", place " << at;
            }
        }
    }
    EXPECT_TRUE(all_digits(""));
}

TEST(Digits, CopyDigitsDropsTheOthersAndStopsAtTheLimit)
{
    struct Case {
        std::string input;
        std::string expected;
    };
    const Case cases[] = {
        {"12-34 5", "12345"},                        // others dropped, order kept
        {"abc", ""},                                 // no digits
        {"9", "9"},                                  // shorter than a block of eight
        {"xxxxxxxxxx7", "7"},                         // a digit after a block of others
        {"11111111111111112", "1111111111111111"},  // the limit (16) ends the copy
    };
    for (const auto& c : cases) {
        std::string out(32, '#');
        std::string seen;
        const std::size_t count = copy_digits<16>(c.input.c_str(), out.data(), [&seen](std::size_t code) {
            seen += static_cast<char>(code);
        });
        EXPECT_EQ(out.substr(0, count), c.expected) << c.input;
        EXPECT_EQ(seen, c.expected) << c.input << ": one call per digit, in order";
    }
}

TEST(Digits, KeptDigitsAfterLeadingSpaces)
{
    char buffer[16];
    EXPECT_EQ(kept_digits("  1234", 8, buffer), "1234");     // all digits: read in place
    EXPECT_EQ(kept_digits(" 12 34 ", 8, buffer), "1234");    // others gathered out
    EXPECT_EQ(kept_digits("   123456789", 8, buffer), "12345678");  // limit counted after the spaces
    EXPECT_EQ(kept_digits(nullptr, 8, buffer), "");
}
