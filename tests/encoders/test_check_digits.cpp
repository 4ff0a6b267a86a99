// The check-digit rules of quen::check, on published examples and against the
// rules worked out by hand.

#include <gtest/gtest.h>

#include <string>
#include <string_view>
#include <vector>

#include "quenlix/check_digits.h"

using namespace quen::check;

namespace {

// The digits of text, other characters dropped or read as "0".
std::string digits_only(std::string_view text, bool othersAsZero)
{
    std::string digits;
    for (const char c : text) {
        if (c >= '0' && c <= '9')
            digits += c;
        else if (othersAsZero)
            digits += '0';
    }
    return digits;
}

}  // namespace

TEST(CheckDigits, Modulo10WithWeights3And1)
{
    struct Case {
        const char* digits;
        int expected;
    };
    const Case cases[] = {
        {"629104150021", 3},   // EAN-13 6291041500213
        {"400638133393", 1},   // EAN-13 4006381333931
        {"03600029145", 2},    // UPC-A 036000291452
        {"9638507", 4},        // EAN-8 96385074
        {"1234567890123", 1},  // GTIN-14 12345678901231
        {"0", 0},              // a sum of 0 needs no complement
        {"", 0},               // no digits: the sum is 0
    };
    for (const auto& c : cases) {
        EXPECT_EQ(mod10_3_1(c.digits), c.expected) << c.digits;
        EXPECT_EQ(mod10_complement(weighted_3_1_sum(c.digits)), c.expected) << c.digits;
        std::vector<int> values;  // the same digits as values, as the EAN/UPC encoders hold them
        for (const char* d = c.digits; *d != '\0'; ++d)
            values.push_back(*d - '0');
        EXPECT_EQ(mod10_complement(weighted_3_1_sum(values.data(), values.size())), c.expected) << c.digits;
    }
}

TEST(CheckDigits, Modulo10OfThePlainSum)
{
    EXPECT_EQ(mod10_plain("555551237"), 2);  // POSTNET ZIP+4: digit sum 38
    EXPECT_EQ(mod10_plain("12345"), 5);      // sum 15
    EXPECT_EQ(mod10_plain("19"), 0);         // sum 10: already a multiple of 10
    EXPECT_EQ(mod10_complement_char(38), '2');
}

TEST(CheckDigits, MsiDoubling)
{
    for (int d = 0; d <= 9; ++d) {
        const int doubled = 2 * d;
        EXPECT_EQ(doubled_digit_sum(d), doubled / 10 + doubled % 10) << d;
        EXPECT_EQ(kDoubledDigitSums[static_cast<std::size_t>(d)], doubled_digit_sum(d)) << d;
    }
}

TEST(CheckDigits, MsiFromEitherEnd)
{
    struct Case {
        const char* digits;
        MsiNumbering numbering;
        int expected;
        const char* why;
    };
    const Case cases[] = {
        {"1234567", MsiNumbering::FromRight, 4, "1357 x 2 = 2714: 14; 2 + 4 + 6 = 12; total 26"},
        {"80523", MsiNumbering::FromRight, 4, "3, 5, 8 doubled give 6, 1, 7; 0 + 2; total 16"},
        {"1234", MsiNumbering::FromRight, 4, "4 and 2 doubled: 8 + 4; 1 + 3; total 16"},
        {"1234", MsiNumbering::FromLeft, 6, "1 and 3 doubled: 2 + 6; 2 + 4; total 14"},
        {"1234567", MsiNumbering::FromLeft, 4, "odd length: both ends give the same places"},
        {"", MsiNumbering::FromRight, 0, "no digits"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(msi_mod10(c.digits, c.numbering), c.expected) << c.why;
        EXPECT_EQ(msi_mod10_of_text(c.digits, c.numbering, MsiNonDigits::Dropped), c.expected) << c.why;
        EXPECT_EQ(msi_mod10_of_text(c.digits, c.numbering, MsiNonDigits::CountedAsZero), c.expected) << c.why;
    }
}

TEST(CheckDigits, MsiRunningSumMatchesTheWholeText)
{
    const std::string digits = "80523190";
    MsiSum sum;
    for (auto it = digits.rbegin(); it != digits.rend(); ++it)
        sum.add(digit_value(*it));
    EXPECT_EQ(sum.check_digit(), msi_mod10(digits));
}

TEST(CheckDigits, MsiTextWithOtherCharacters)
{
    // Dropped: the others take no place; counted as zero: each is a 0 in its place.
    for (const std::string text : {"12-34", "1a2b3", "-5", "9 8 7 6", "abc", "0x1F"}) {
        for (const MsiNumbering numbering : {MsiNumbering::FromRight, MsiNumbering::FromLeft}) {
            EXPECT_EQ(msi_mod10_of_text(text, numbering, MsiNonDigits::Dropped),
                      msi_mod10(digits_only(text, false), numbering))
                << text;
            EXPECT_EQ(msi_mod10_of_text(text, numbering, MsiNonDigits::CountedAsZero),
                      msi_mod10(digits_only(text, true), numbering))
                << text;
        }
    }
    // The two readings differ where a dropped character shifts the places.
    EXPECT_EQ(msi_mod10_of_text("12-34", MsiNumbering::FromRight, MsiNonDigits::Dropped), 4);        // as 1234
    EXPECT_EQ(msi_mod10_of_text("12-34", MsiNumbering::FromRight, MsiNonDigits::CountedAsZero), 5);  // as 12034
}

TEST(CheckDigits, Modulo43And103)
{
    EXPECT_EQ(mod43(0), 0);
    EXPECT_EQ(mod43(42), 42);
    EXPECT_EQ(mod43(43 * 7 + 5), 5);

    // Start B (104), then "A" (33) and "1" (17): 104 + 1 * 33 + 2 * 17 = 171.
    Code128Sum sum(104);
    sum.add(33);
    sum.add(17);
    EXPECT_EQ(sum.check_value(), 171 % kCode128Modulus);
}
