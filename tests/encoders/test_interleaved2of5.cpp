/*
 * Checks the two Interleaved 2 of 5 encoders by comparing the character codes of their output with
 * literal lists or with symbols built here. framed_pairs and check_digit form a second, plainer
 * implementation: a test pads the digits to the right count, appends the check digit where one is
 * due, and frames the result. Each encoder answers in an area that its next call overwrites, so a
 * result that must last is copied into a std::string.
 */
#include <gtest/gtest.h>

#include <string>

#include "codes.h"
#include "quenlix/interleaved2of5.h"

using quen::test::codes;
using quen::test::text;

namespace {

struct Case {
    std::string input;
    std::string expected;
    const char* why;
};

// The symbol of an even digit string, pair by pair from the font layout.
std::string framed_pairs(const std::string& digits)
{
    std::string out = text({142});
    // A digit left without a partner is passed over, so callers must hand in an even count: 12345
    // has to arrive as 012345, giving the pairs 01, 23 and 45.
    for (std::size_t i = 0; i + 1 < digits.size(); i += 2) {
        const int v = std::stoi(digits.substr(i, 2));
        out += static_cast<char>(v <= 93 ? v + 33 : v + 42);
    }
    return out + text({143});
}

// Check digit by the rule, weights counted from the left by parity of the
// distance to the right end.
char check_digit(const std::string& digits)
{
    int sum = 0;
    // The last digit is at distance 1 and takes weight 3. For 1234567 that gives 21 + 6 + 15 + 4 +
    // 9 + 2 + 3 = 60.
    for (std::size_t i = 0; i < digits.size(); ++i)
        sum += (digits[i] - '0') * ((digits.size() - i) % 2 == 1 ? 3 : 1);
    // The outer remainder turns the 10 that a sum such as 60 leaves into 0, which keeps the result
    // a single digit.
    return static_cast<char>('0' + (10 - sum % 10) % 10);
}

}  // namespace

TEST(Interleaved2of5, Symbols)
{
    const Case cases[] = {
        {"1234567890", text({142, 45, 67, 89, 111, 123, 143}), "five pairs"},
        {"12345", text({142, 34, 56, 78, 143}), "odd count: 0 in front"},
        {"12-345", text({142, 34, 56, 78, 143}), "non-digits dropped before counting"},
        {"9999", text({142, 141, 141, 143}), "pair 99 is 141"},
        {"00", text({142, 33, 143}), "pair 00 is 33"},
        {"9394", text({142, 126, 136, 143}), "93 is 126, 94 is 136: 127 to 135 never appear"},
        {"  12 34  ", text({142, 45, 67, 143}), "outer spaces trimmed, inner space dropped"},
        {"", text({142, 143}), "no digits: start and stop only"},
        {"abc", text({142, 143}), "no digits among letters"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(codes(Interleaved2of5(c.input.c_str())), codes(c.expected)) << c.why;
}

TEST(Interleaved2of5Mod10, Symbols)
{
    const Case cases[] = {
        {"1234567", text({142, 45, 67, 89, 103, 143}), "odd count not padded; check 0"},
        {"123456", text({142, 34, 56, 78, 98, 143}), "even count padded to 0123456; check 5"},
        {"", text({142, 33, 143}), "empty: padded 0, check 0"},
        {"x", text({142, 33, 143}), "no digits"},
        // Well-known GS1 numbers (weights 3 and 1 from the right, like the EAN rule).
        {"1540014128876", framed_pairs("15400141288763"), "ITF-14 example, check 3"},
        {"400638133393", framed_pairs("04006381333931"), "EAN-13 4006381333931, check 1"},
        {"1", framed_pairs("17"), "3 x 1 = 3, check 7"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(codes(Interleaved2of5Mod10(c.input.c_str())), codes(c.expected)) << c.why;
}

TEST(Interleaved2of5Mod10, CheckDigitFollowsTheWeights)
{
    for (const std::string digits : {"0", "7", "19", "555", "98765432", "314159265358979", "99999999999"}) {
        // The check digit comes on top, so the digits before it must be odd in number for the
        // whole to split into pairs. A leading 0 adds nothing to the sum and, as weights count
        // from the right, shifts none of them.
        const std::string padded = digits.size() % 2 == 0 ? "0" + digits : digits;
        EXPECT_EQ(codes(Interleaved2of5Mod10(digits.c_str())), codes(framed_pairs(padded + check_digit(padded))))
            << digits;
    }
}

TEST(Interleaved2of5, LongestHandlerInput)
{
    std::string digits;
    for (int i = 0; i < 255; ++i)
        digits += static_cast<char>('0' + (i * 3) % 10);
    const std::string plain = Interleaved2of5(digits.c_str());
    EXPECT_EQ(plain.size(), 130u) << "start, 128 pairs, stop";
    EXPECT_EQ(codes(plain), codes(framed_pairs("0" + digits)));
    const std::string checked = Interleaved2of5Mod10(digits.c_str());
    EXPECT_EQ(checked.size(), 130u) << "255 digits and the check digit";
    EXPECT_EQ(codes(checked), codes(framed_pairs(digits + check_digit(digits))));
}

TEST(Interleaved2of5, NullAndOverlongInput)
{
    EXPECT_EQ(codes(Interleaved2of5(nullptr)), codes(text({142, 143})));
    EXPECT_EQ(codes(Interleaved2of5Mod10(nullptr)), codes(text({142, 33, 143})));
    // As ltrim keeps it: the leading spaces, then the next 256 characters.
    const std::string longDigits = " " + std::string(1000, '1');
    EXPECT_EQ(codes(Interleaved2of5(longDigits.c_str())), codes(framed_pairs(std::string(256, '1'))));
    // 256 is even, so a 0 goes in front and the check digit behind: 258 digits, 129 pairs, and 131
    // characters with start and stop.
    const std::string evenMax(quen::i2of5::kMaxInput, '2');
    EXPECT_EQ(std::string(Interleaved2of5Mod10(evenMax.c_str())).size(), 131u) << "0, 256 digits, check";
}

TEST(Interleaved2of5, ResultAreasAreReused)
{
    char* first = Interleaved2of5("12");
    // The second call overwrites what first points to, so the next check reads 67, the code of
    // pair 34, through the old pointer.
    EXPECT_EQ(first, Interleaved2of5("34"));
    EXPECT_EQ(codes(first), codes(text({142, 67, 143})));
    EXPECT_NE(static_cast<void*>(first), static_cast<void*>(Interleaved2of5Mod10("12")));
}
