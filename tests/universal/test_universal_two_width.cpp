/*
 * Tests the encoders whose bars and spaces are either narrow or wide: Code 39, Interleaved 2 of 5,
 * MSI and Codabar. The helpers pass a text, the wide-to-narrow ratio and the check flag or start
 * and stop texts to an encoder and collect its glyphs. Tables of cases fix the exact glyphs, and
 * further tests compare texts holding stray characters or too many of them with the plain text
 * they should equal. The MSI check digit is also tested on its own.
 */
#include <gtest/gtest.h>

#include <string>

#include "quenlix/universal.h"
#include "universal_test.h"

using quen::test::glyphs;
using quen::test::refusal;

namespace {

std::string c39(const std::string& input, double ratio, long check)
{
    return glyphs([&](char* r) { return Quenlix_Universal_C39(input.c_str(), ratio, check, r, 0); });
}

std::string i2of5(const std::string& input, double ratio, long check)
{
    return glyphs([&](char* r) { return Quenlix_Universal_I2of5(input.c_str(), ratio, check, r, 0); });
}

std::string msi(const std::string& input, double ratio, long check)
{
    return glyphs([&](char* r) { return Quenlix_Universal_MSI(input.c_str(), ratio, check, r, 0); });
}

std::string codabar(const std::string& input, double ratio, const char* start, const char* stop)
{
    return glyphs([&](char* r) { return Quenlix_Universal_Codabar(input.c_str(), ratio, start, stop, r, 0); });
}

}  // namespace

TEST(UniversalC39, Symbols)
{
    struct Case {
        const char* input;
        double ratio;
        long check;
        const char* expected;
        const char* why;
    };
    // Each ratio has its own letters for the same four pairs of bar and space: A, B, E, F at 2; A,
    // C, I, K at 3; W, X, Y, Z at 2.5. So the three drawings of A1 differ letter by letter but
    // have the same structure.
    const Case cases[] = {
        {"A1", 2, 0, "BAEEAEABAEEBAAEBAEEA", "start, A, 1, stop"},
        {"A1", 2, 1, "BAEEAEABAEEBAAEAEBAEBAEEA", "check 10 + 1 = 11: B"},
        {"A1", 3, 0, "CAIIAIACAIICAAICAIIA", "ratio 3"},
        {"A1", 2.5, 0, "XWYYWYWXWYYXWWYXWYYW", "ratio 2.5"},
        {"A1", 2.7, 0, "BAEEAEABAEEBAAEBAEEA", "other ratios are drawn at 2"},
        {"A1", 1, 0, "BAEEAEABAEEBAAEBAEEA", "ratio 1 too"},
        {"A1", 0, 0, "BAEEAEABAEEBAAEBAEEA", "and 0"},
        {"A1", -3, 1, "BAEEAEABAEEBAAEAEBAEBAEEA", "and a negative one"},
        {"A1", 2, 10, "BAEEAEABAEEBAAEAEBAEBAEEA", "any nonzero flag asks for the check"},
        {"a-1", 2, 1, "BAEEAEABAEBAAEEEBAAEABEAEBAEEA", "lower case raised; check (10 + 36 + 1) mod 43 = 4"},
        {"#*", 2, 0, "BAEEABAEEA", "nothing kept"},
        {"#*", 2, 1, "BAEEAABEEABAEEA", "nothing kept: check 0 between start and stop"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(c39(c.input, c.ratio, c.check), c.expected) << c.why;
}

// Each character takes five glyphs, so the start and the two data characters fill the first 15 and
// the check character is the five from 15 on.
TEST(UniversalC39, CheckSumsEveryCharacterClass)
{
    // "%" is 42 and "Z" 35: (42 + 35) mod 43 = 34, "Y" ("wwnnwnnnnn").
    const std::string withCheck = c39("%Z", 2, 1);
    const std::string without = c39("%Z", 2, 0);
    // Asking for the check must change nothing in front of it.
    EXPECT_EQ(withCheck.substr(0, 15), without.substr(0, 15));
    EXPECT_EQ(withCheck.substr(15, 5), "FAEAA");
    // "$" 39, "/" 40, "+" 41, "." 37 and space 38 are kept.
    EXPECT_EQ(c39("$/+. ", 2, 0).size(), 5u * 7);
}

TEST(UniversalI2of5, Symbols)
{
    struct Case {
        const char* input;
        double ratio;
        long check;
        const char* expected;
        const char* why;
    };
    // Digits are drawn in pairs, so the count including the check digit must be even. 1234 gives
    // 4*3 + 3 + 2*3 + 1 = 22 and the check digit 8; that makes five digits, and a zero goes in
    // front: 01 23 48.
    const Case cases[] = {
        {"1234", 2, 0, "AAEBAAFEEBABEA", "start, pairs 12 and 34, stop"},
        {"1234", 2, 1, "AABAEEBBFAAEBAEBEEA", "check digit 8: 012348"},
        {"123", 3, 0, "AACAIICCKAAIIA", "odd count: 0123"},
        {"12-34", 2.5, 0, "WWYXWWZYYXWXYW", "the dash is dropped"},
        {"abc", 2, 0, "AAEA", "no digits: start and stop"},
        {"abc", 2, 1, "AAAAFFAEA", "no digits: check digit 0 and its leading zero"},
        {"1234", 2.2, 0, "AAEBAAFEEBABEA", "other ratios are drawn at 2"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(i2of5(c.input, c.ratio, c.check), c.expected) << c.why;
}

TEST(UniversalMSI, Symbols)
{
    struct Case {
        const char* input;
        double ratio;
        long check;
        const char* expected;
        const char* why;
    };
    // After one start glyph each digit is four glyphs, one for each bit from the highest down: at
    // ratio 2 E is a 1 and B a 0, so the digit 1 is BBBE. Two glyphs close the symbol.
    const Case cases[] = {
        {"1234", 2, 1, "EBBBEBBEBBBEEBEBBBEBBBB", "check digit 4"},
        {"1234", 2, 0, "EBBBEBBEBBBEEBEBBBB", "no check digit"},
        {"1234", 3, 0, "ICCCICCICCCIICICCCC", "ratio 3"},
        {"1234", 2.5, 0, "YXXXYXXYXXXYYXYXXXX", "ratio 2.5"},
        {"12-34", 2, 0, "EBBBEBBEBBBEEBEBBBB", "the dash is dropped"},
        {"1234567", 2, 1, "EBBBEBBEBBBEEBEBBBEBEBEEBBEEEBEBBBB", "check digit 4"},
        {"1234", 0.1, 0, "EBBBEBBEBBBEEBEBBBB", "other ratios are drawn at 2"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(msi(c.input, c.ratio, c.check), c.expected) << c.why;
}

TEST(UniversalMSI, CheckDigit)
{
    struct Case {
        std::string digits;
        const char* expected;
        const char* why;
    };
    // From the last digit leftwards every second digit is doubled and the digits of the products
    // are added to the digits left out. 1234567 gives 14 for the doubled 7, 5, 3, 1 and 12 for 6,
    // 4, 2; 26 needs 4 to reach 30.
    const Case cases[] = {
        {"1234", "4", "24 doubled 48: 12; 3 + 1; total 16"},
        {"1234567", "4", "documented"},
        {std::string(40, '9'), "0", "20 doubled nines 180, 20 nines 180"},
        {"0", "0", "nothing to add"},
        {"5", "9", "10 has the digit sum 1"},
        {"80523", "4", "3 doubled 6, 2, 5 doubled 10: 1, 0, 8 doubled 16: 7; total 16"},
    };
    for (const auto& c : cases)
        EXPECT_STREQ(uCalcMSICheckDigit(c.digits.c_str()), c.expected) << c.why;
    // Far beyond any integer: 512 digits are summed digit by digit.
    EXPECT_STREQ(uCalcMSICheckDigit(std::string(512, '9').c_str()), "2");  // 512 x 9 = 4608
    // The last digit is the doubled one whatever the length: 1 becomes 2, and 8 is missing to ten.
    // Counting from the front would leave it undoubled and give 9.
    EXPECT_STREQ(uCalcMSICheckDigit((std::string(511, '0') + "1").c_str()), "8");
}

TEST(UniversalCodabar, Symbols)
{
    struct Case {
        const char* input;
        double ratio;
        const char* start;
        const char* stop;
        const char* expected;
        const char* why;
    };
    // Start and stop count as given when they are a single capital from A to D; other texts fall
    // back to A. Case matters there but not in the data, where the lower-case b is drawn as B.
    const Case cases[] = {
        {"1234", 2, "A", "B", "AFBAAAFAABAEFAAAAEBABBAE", "start A, stop B"},
        {"12-34", 2, "C", "D", "ABBEAAFAABAEABEAFAAAAEBAABFA", "the dash is drawn"},
        {"1b2", 3, "x", "b", "AKCAAAKACCAIACAIAKCA", "x and lower-case b give A; the inner b is B"},
        {"#", 2, "B", "B", "BBAEBBAE", "nothing drawable: start and stop"},
        {"1", 2, "AB", "", "AFBAAAFAAFBA", "a longer or empty text gives A"},
        {"1", 2.5, "D", "C", "WXZWWWZWWXXY", "ratio 2.5"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(codabar(c.input, c.ratio, c.start, c.stop), c.expected) << c.why;
    // A null start or stop text is no error, unlike a null input, and falls back to A too.
    EXPECT_EQ(codabar("1", 2, nullptr, nullptr), "AFBAAAFAAFBA");  // no texts: A and A
}

// Interleaved 2 of 5 and MSI draw an input as if it were all digits before
// that is known: another character anywhere must give the symbol of the
// digits alone and leave nothing of the first drawing behind it (run()
// checks the buffer past the result).
TEST(UniversalTwoWidth, OtherCharactersAnywhereDrawTheDigitsAlone)
{
    struct Case {
        const char* input;
        const char* digits;
        const char* why;
    };
    // The leading zero of Interleaved 2 of 5 has to follow from the digits alone: 123x has four
    // characters but three digits, so it is drawn as 0123.
    const Case cases[] = {
        {"x1234", "1234", "the first character"},
        {"1234x", "1234", "the last character, which the check digit pairs with"},
        {"123x", "123", "the last character, an even count"},
        {"1234567x90123456789", "123456790123456789", "inside a block of eight"},
        {"12345678901234567890123456789--", "12345678901234567890123456789", "a last pair of two others"},
        {"9abcdefghijklmnopqrstuvwxyz0123", "90123", "a first drawing much longer than the symbol"},
    };
    for (const auto& c : cases)
        for (const long check : {0L, 1L}) {
            // Ratios 2.5 and 3 are used here, so that the redrawing is tried with glyph sets other
            // than the one for ratio 2.
            EXPECT_EQ(i2of5(c.input, 2.5, check), i2of5(c.digits, 2.5, check)) << c.why << ", check " << check;
            EXPECT_EQ(msi(c.input, 3, check), msi(c.digits, 3, check)) << c.why << ", check " << check;
        }
}

TEST(UniversalTwoWidth, NullAndEmptyInput)
{
    EXPECT_EQ(refusal([](char* r) { return Quenlix_Universal_C39(nullptr, 2, 0, r, 0); }), 1100);
    EXPECT_EQ(refusal([](char* r) { return Quenlix_Universal_C39("", 2, 1, r, 0); }), 1000);
    EXPECT_EQ(refusal([](char* r) { return Quenlix_Universal_I2of5(nullptr, 2, 0, r, 0); }), 1100);
    EXPECT_EQ(refusal([](char* r) { return Quenlix_Universal_I2of5("", 2, 1, r, 0); }), 1000);
    EXPECT_EQ(refusal([](char* r) { return Quenlix_Universal_MSI(nullptr, 2, 1, r, 0); }), 1100);
    EXPECT_EQ(refusal([](char* r) { return Quenlix_Universal_MSI("", 2, 1, r, 0); }), 1000);
    // MSI refuses a text without digits, whereas Interleaved 2 of 5 draws start and stop for one.
    EXPECT_EQ(refusal([](char* r) { return Quenlix_Universal_MSI("abc", 2, 1, r, 0); }), 1000);
    EXPECT_EQ(refusal([](char* r) { return Quenlix_Universal_Codabar(nullptr, 2, "A", "B", r, 0); }), 1100);
    EXPECT_EQ(refusal([](char* r) { return Quenlix_Universal_Codabar("", 2, "A", "B", r, 0); }), 1000);
}

TEST(UniversalTwoWidth, LongInputUsesFirst512Characters)
{
    const std::string digits(2048, '7');
    const std::string first(512, '7');
    EXPECT_EQ(c39(digits, 2, 1), c39(first, 2, 1));
    // Start, 512 characters, check and stop at five glyphs each.
    EXPECT_EQ(c39(digits, 2, 1).size(), 5u * (512 + 3));
    EXPECT_EQ(i2of5(digits, 2.5, 1), i2of5(first, 2.5, 1));
    // 513 digits become 514 with the leading zero, which is 257 pairs of five glyphs; start and
    // stop add two glyphs each.
    EXPECT_EQ(i2of5(digits, 2.5, 1).size(), 4u + 5 * 257);  // 512 digits and a check digit, made even
    EXPECT_EQ(msi(digits, 3, 1), msi(first, 3, 1));
    // One start glyph, four for each of the 512 digits and the check digit, and two at the end:
    // 2055.
    EXPECT_EQ(msi(digits, 3, 1).size(), 1u + 4 * 513 + 2);
    EXPECT_EQ(codabar(digits, 2, "C", "D"), codabar(first, 2, "C", "D"));
    EXPECT_EQ(codabar(digits, 2, "C", "D").size(), 4u * 514);
    // Dropped characters count towards the 512, since the cut is made before they are sorted out.
    EXPECT_EQ(c39(std::string(600, '#') + "A", 2, 0), "BAEEABAEEA");  // the A lies past 512
}
