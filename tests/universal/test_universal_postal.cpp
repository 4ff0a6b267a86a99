/*
 * Tests the Postnet and Planet encoders, which turn the digits of a text into glyphs for tall and
 * short bars, with a check digit if the flag is not zero. The two helpers pass the flag on and
 * collect the glyphs through glyphs(); error codes are taken through refusal() instead. Besides
 * fixed symbols, the cases compare a text holding other characters, or one that is too long, with
 * the plain digits it should amount to.
 */
#include <gtest/gtest.h>

#include <string>

#include "quenlix/universal.h"
#include "universal_test.h"

using quen::test::glyphs;
using quen::test::refusal;

namespace {

std::string postnet(const std::string& input, long check)
{
    return glyphs([&](char* r) { return Quenlix_Universal_Postnet(input.c_str(), check, r, 0); });
}

std::string planet(const std::string& input, long check)
{
    return glyphs([&](char* r) { return Quenlix_Universal_Planet(input.c_str(), check, r, 0); });
}

}  // namespace

TEST(UniversalPostal, Symbols)
{
    EXPECT_EQ(postnet("12345-6789", 1), "njknjlnjmokjnkkokloljnlkollokkon");  // digit sum 45, check 5
    EXPECT_EQ(postnet("12345-6789", 0), "njknjlnjmokjnkkokloljnlkollon");
    EXPECT_EQ(planet("12345-6789", 1), "nmlomkomjnlmollnlknkmoklnkknllnn");
    EXPECT_EQ(planet("12345-6789", 0), "nmlomkomjnlmollnlknkmoklnkknn");
    // Postnet still draws its frame when no digit is left, with the check digit of an empty sum
    // between the two bars if one is asked for.
    EXPECT_EQ(postnet("abc", 1), "nmjon");  // no digits: check digit 0
    EXPECT_EQ(postnet("abc", 0), "nn");
    EXPECT_EQ(postnet("0", 1), "nmjomjon");
    EXPECT_EQ(planet("0", 1), "njmnjmnn");
    EXPECT_EQ(postnet("1 9", 5), "njknllomjon");  // any nonzero flag; 1 + 9 = 10: check digit 0
    EXPECT_EQ(planet("7", -1), "nkmomjnn");  // 7 + 3 = 10: check digit 3 ("mjn")

}

TEST(UniversalPostal, NullEmptyAndDigitless)
{
    EXPECT_EQ(refusal([](char* r) { return Quenlix_Universal_Postnet(nullptr, 1, r, 0); }), 1100);
    EXPECT_EQ(refusal([](char* r) { return Quenlix_Universal_Postnet("", 1, r, 0); }), 1000);
    EXPECT_EQ(refusal([](char* r) { return Quenlix_Universal_Planet(nullptr, 1, r, 0); }), 1100);
    EXPECT_EQ(refusal([](char* r) { return Quenlix_Universal_Planet("", 0, r, 0); }), 1000);
    // Planet answers a text without digits like an empty one, whereas Postnet draws the bare frame
    // for it.
    EXPECT_EQ(refusal([](char* r) { return Quenlix_Universal_Planet("abc", 1, r, 0); }), 1000);
    EXPECT_EQ(refusal([](char* r) { return Quenlix_Universal_Planet("-", 0, r, 0); }), 1000);
}

// The digits are drawn as if the input were all digits before that is
// known: another character anywhere must give the symbol of the digits alone
// and leave nothing of the first drawing behind it (glyphs() checks the
// buffer past the result).
TEST(UniversalPostal, OtherCharactersAnywhereDrawTheDigitsAlone)
{
    struct Case {
        const char* input;
        const char* digits;
        const char* why;
    };
    // The last case has 31 characters, which would fill 2 + 3 * 31 = 95 glyphs; its five digits
    // need 17, so a long tail has to be cleared.
    const Case cases[] = {
        {"-12345", "12345", "the first character"},
        {"12345-", "12345", "the last character, after the pairs"},
        {"1234-", "1234", "the last character alone"},
        {"1234567-90123456789", "123456790123456789", "inside a block of eight"},
        {"5abcdefghijklmnopqrstuvwxyz0123", "50123", "a first drawing much longer than the symbol"},
    };
    for (const auto& c : cases)
        for (const long check : {0L, 1L}) {
            EXPECT_EQ(postnet(c.input, check), postnet(c.digits, check)) << c.why << ", check " << check;
            EXPECT_EQ(planet(c.input, check), planet(c.digits, check)) << c.why << ", check " << check;
        }
}

TEST(UniversalPostal, LongInputUsesFirst512Characters)
{
    const std::string digits(2048, '3');
    EXPECT_EQ(postnet(digits, 1), postnet(std::string(512, '3'), 1));
    // Two frame bars, and three glyphs for each of the 512 digits and the check digit: 1541.
    EXPECT_EQ(postnet(digits, 1).size(), 2u + 3 * 513);
    EXPECT_EQ(planet(digits, 1), planet(std::string(512, '3'), 1));
    // The one digit is the 513th character, so none is left after the cut and the text counts as
    // digitless.
    const std::string digitPast512 = std::string(512, 'x') + "1";
    EXPECT_EQ(refusal([&](char* r) { return Quenlix_Universal_Planet(digitPast512.c_str(), 1, r, 0); }), 1000);
}
