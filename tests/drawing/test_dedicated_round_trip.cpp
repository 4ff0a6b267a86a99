// Results of the dedicated-font encoders, as the host receives them, drawn in
// their fonts, rendered and read back by zbar and ZXing.
#include <gtest/gtest.h>

#include <algorithm>
#include <optional>
#include <random>
#include <string>
#include <vector>

#include "quenlix/code128_fixed.h"
#include "quenlix/codabar.h"
#include "quenlix/code39.h"
#include "quenlix/drawing/fonts.h"
#include "quenlix/ean.h"
#include "quenlix/interleaved2of5.h"
#include "quenlix/upc.h"
#include "round_trip.h"
#include "scanners.h"

using quen::draw::Font;
using namespace quen::test;

namespace {


// Builds hints inside an expression, so that a table row can hold them. A lambda without captures
// converts to the function pointer; one that captures something would not compile here.
ZXing::DecodeHints zxing_hints(void (*set)(ZXing::DecodeHints&))
{
    ZXing::DecodeHints hints;
    set(hints);
    return hints;
}

// Used by the tables below for symbols with and without an add-on: an Expected with no add-on
// entry still passes, as long as zbar reports no stray EAN-2 or EAN-5.
const Readers kAddOnReaders = add_on_readers();
// Copied from the constant above, so it must stay below it: objects at namespace scope in one
// source file are initialised in the order they are written.
const std::vector<ZbarSetting> kZbarAddOns = kAddOnReaders.zbar;
// With this hint ZXing refuses a symbol whose last digit is not the modulo-10 check, and reports
// "]I1" in place of "]I0" for one it accepts.
const Readers kItfCheckReaders = itf_check_readers();
// Changes what ZXing returns and not only what it accepts: the check character is taken off the
// data and the identifier becomes "]A3". zbar gets no setting from it and goes on giving the check
// as data.
const Readers kCode39CheckReaders = code39_check_readers();

}  // namespace

// These encoders return their result as a string, so the one-argument host_bytes is used, which
// copies it while mapping the bytes from 0x80 up through the filter table. Both readers are then
// expected to give the same data.
TEST(Code128FixedSetRoundTrip, ReadsWhatWasEncoded)
{
    struct Case {
        char* (*encoder)(const char*);
        std::string input;
        std::string data;
        // Printed only on failure; EXPECT_TRUE lets the remaining rows run, so this text is what
        // tells the failing row from the others.
        const char* why;
    };
    const Case cases[] = {
        {Code128a, "ABC", "ABC", "set A capitals"},
        {Code128a, "  HELLO, WORLD  ", "HELLO, WORLD", "set A drops the outer spaces, keeps the inner one"},
        {Code128a, "A_B^", "A_B^", "underscore and caret (values 63, 62)"},
        {Code128b, "Hello, world!", "Hello, world!", "set B lower case"},
        {Code128b, " a b ", " a b ", "set B keeps every space (code 133)"},
        {Code128b, "{|}~`", "{|}~`", "the signs of set B alone"},
        {Code128c, "12345", "123450", "set C pads an odd count with 0 at the end"},
        {Code128c, "12-34 56", "123456", "set C drops the non-digits"},
        {Code128c, "0", "00", "pair 00 (code 133)"},
        {Code128c, "9999999999", "9999999999", "pair 99 (code 138)"},
    };
    for (const Case& c : cases)
        EXPECT_TRUE(reads_as(host_bytes(c.encoder(c.input.c_str())), Font::Code128, Symbology::Code128,
                             both("CODE-128", c.data, "]C0")))
            << c.why;
}

// Seeded random data for each set: set A without outer spaces, set B any
// printable text, set C digits.
TEST(Code128FixedSetRoundTrip, RandomData)
{
    // A fixed seed gives the same generator sequence on every run, so the round number in a
    // failure message is enough to find the data again.
    std::mt19937 random(20240701);
    // The 63 characters from '!' (0x21) to '_' (0x5F). The space is left out here and added only
    // where it cannot end up at either edge of the text.
    std::string setA;
    for (char c = '!'; c <= '_'; ++c)
        setA += c;
    // The space and the 94 characters from '!' to '~', which is 95 in all. Spaces may stand at the
    // edges, because set B is expected to keep them.
    std::string setB = " ";
    for (char c = '!'; c <= '~'; ++c)
        setB += c;
    for (int round = 0; round < 60; ++round) {
        // The first piece has at least one character and no space, and the closing Z is no space
        // either, so any spaces from the middle piece are inner ones. Without both ends Code128a
        // would drop outer spaces and the text read back would differ from a.
        const std::string a = random_text(random, setA, 1, 6) + random_text(random, setA + " ", 0, 12) + "Z";
        ASSERT_TRUE(reads_as(host_bytes(Code128a(a.c_str())), Font::Code128, Symbology::Code128,
                             both("CODE-128", a, "]C0")))
            << "set A, round " << round;
        // Used as drawn, with no guard at the ends: a text made of spaces alone is possible and
        // must come back whole.
        const std::string b = random_text(random, setB, 1, 20);
        ASSERT_TRUE(reads_as(host_bytes(Code128b(b.c_str())), Font::Code128, Symbology::Code128,
                             both("CODE-128", b, "]C0")))
            << "set B, round " << round;
        // Both odd and even counts occur. The expected data gets a 0 at the end for an odd count,
        // so 7 is expected as 70; this is the opposite end from Interleaved 2 of 5.
        const std::string digits = random_text(random, kDigits, 1, 30);
        ASSERT_TRUE(reads_as(host_bytes(Code128c(digits.c_str())), Font::Code128, Symbology::Code128,
                             both("CODE-128", digits + (digits.size() % 2 ? "0" : ""), "]C0")))
            << "set C, round " << round;
    }
}

TEST(Interleaved2of5RoundTrip, ReadsWhatWasEncoded)
{
    // Each row carries its own readers because one input can be read in two ways: 1234567 stands
    // twice, once with the check digit as plain data and once verified, and only the identifier
    // differs.
    struct Case {
        char* (*encoder)(const char*);
        std::string input;
        Expected expected;
        Readers readers;
        const char* why;
    };
    // The symbol needs an even number of digits, check digit included, so the encoder with a check
    // pads even input and the one without pads odd input. For 123456 the sum over 0123456 is 18 +
    // 5 + 12 + 3 + 6 + 1 + 0 = 45, which gives check 5.
    const Case cases[] = {
        {Interleaved2of5, "1234567890", both("I2/5", "1234567890", "]I0"), {}, "five pairs"},
        {Interleaved2of5, "12345", both("I2/5", "012345", "]I0"), {}, "odd count: 0 in front"},
        {Interleaved2of5, " 12-345 6 ", both("I2/5", "123456", "]I0"), {}, "non-digits dropped"},
        {Interleaved2of5, "99999400", both("I2/5", "99999400", "]I0"), {}, "pairs 94 and 99 above the filter"},
        {Interleaved2of5, "12", {{"I2/5 12"}, std::nullopt, ""}, {}, "one pair: ZXing reads no ITF under 6 digits"},
        {Interleaved2of5Mod10, "1234567", both("I2/5", "12345670", "]I0"), {}, "check digit 0, read as data"},
        {Interleaved2of5Mod10, "1234567", both("I2/5", "12345670", "]I1"), kItfCheckReaders,
         "ZXing verifies the check digit and keeps it"},
        {Interleaved2of5Mod10, "123456", both("I2/5", "01234565", "]I1"), kItfCheckReaders, "even count: 0 in front"},
        {Interleaved2of5Mod10, "9999", both("I2/5", "099998", "]I1"), kItfCheckReaders,
         "09999: 27 + 9 + 27 + 9 = 72, check 8"},
    };
    for (const Case& c : cases)
        EXPECT_TRUE(reads_as(host_bytes(c.encoder(c.input.c_str())), Font::Interleaved2of5,
                             Symbology::Interleaved2of5, c.expected, c.readers))
            << c.why;
}

// Runs both encoders on the same digits. One of them has to pad in every round, since they need
// opposite parities.
TEST(Interleaved2of5RoundTrip, RandomDigits)
{
    std::mt19937 random(20240702);
    for (int round = 0; round < 80; ++round) {
        // Five is the smallest usable count: padded with a 0, or followed by a check digit, it
        // gives the six digits ZXing needs before it reads an ITF symbol.
        const std::string digits = random_text(random, kDigits, 5, 24);
        // A 0 in front makes the pairs complete: 12345 becomes 01 23 45.
        const std::string even = digits.size() % 2 ? "0" + digits : digits;
        ASSERT_TRUE(reads_as(host_bytes(Interleaved2of5(digits.c_str())), Font::Interleaved2of5,
                             Symbology::Interleaved2of5, both("I2/5", even, "]I0")))
            << "round " << round;
        // The digits before the check must be odd in number so that the total is even. The 0 in
        // front does not alter the check, as the weights are counted from the right and a 0 adds
        // nothing to the sum.
        const std::string odd = digits.size() % 2 ? digits : "0" + digits;
        ASSERT_TRUE(reads_as(host_bytes(Interleaved2of5Mod10(digits.c_str())), Font::Interleaved2of5,
                             Symbology::Interleaved2of5, both("I2/5", odd + gs1_check(odd), "]I1"),
                             kItfCheckReaders))
            << "with check digit, round " << round;
    }
}

// zbar gives the start and stop characters with the data; ZXing strips them.
TEST(CodabarRoundTrip, ReadsWhatWasEncoded)
{
    // One data field serves both readers: zbar's expected text is built from it by adding the A
    // and B that the encoder writes around the data.
    struct Case {
        std::string input;
        std::string data;
        const char* why;
    };
    const Case cases[] = {
        {"12-34.5", "12-34.5", "digits, dash and point"},
        {"$+:/", "$+:/", "the other signs"},
        {" a1B2c ", "12", "letters dropped, also A to D"},
        {"1234567890", "1234567890", "every digit"},
    };
    for (const Case& c : cases)
        EXPECT_TRUE(reads_as(host_bytes(Codabar(c.input.c_str())), Font::Codabar, Symbology::Codabar,
                             {{"Codabar A" + c.data + "B"}, c.data, "]F0"}))
            << c.why;
}

// The font's other start and stop characters, which the encoder never writes.
TEST(CodabarRoundTrip, StartAndStopCAndD)
{
    // The bytes are given to the font directly, start and stop included, without an encoder or
    // host_bytes. Both are plain ASCII, which the filter would leave alone.
    EXPECT_TRUE(reads_as("C7:9D", Font::Codabar, Symbology::Codabar, {{"Codabar C7:9D"}, "7:9", "]F0"}));
    EXPECT_TRUE(reads_as("D.-C", Font::Codabar, Symbology::Codabar, {{"Codabar D.-C"}, ".-", "]F0"}));
}

TEST(CodabarRoundTrip, RandomData)
{
    std::mt19937 random(20240703);
    for (int round = 0; round < 80; ++round) {
        // Taking the alphabet from the encoder's own header means that no drawn character should
        // be dropped, so the data can be expected back unchanged.
        const std::string data = random_text(random, quen::codabar::kDataCharacters, 2, 24);
        ASSERT_TRUE(reads_as(host_bytes(Codabar(data.c_str())), Font::Codabar, Symbology::Codabar,
                             {{"Codabar A" + data + "B"}, data, "]F0"}))
            << "round " << round;
    }
}

TEST(Code39RoundTrip, ReadsWhatWasEncoded)
{
    // These encoders write into a buffer, so the rows hold the function itself and the
    // two-argument host_bytes makes the call.
    struct Case {
        long (*encoder)(const char*, char*, long);
        std::string input;
        Expected expected;
        Readers readers;
        const char* why;
    };
    // The check is the sum of the character values modulo 43. For CODE39 that is 12 + 24 + 13 + 14
    // + 3 + 9 = 75, remainder 32, which is W; the inner space of "code 39" adds 38, giving 113,
    // remainder 27, which is R.
    const Case cases[] = {
        {Quenlix_Code39, "Code 39", both("CODE-39", "CODE 39", "]A0"), {}, "upper-cased, the space as '='"},
        {Quenlix_Code39, "-. $/+%", both("CODE-39", "-. $/+%", "]A0"), {}, "every sign"},
        {Quenlix_Code39Mod43, "CODE39", both("CODE-39", "CODE39W", "]A0"), {}, "check W read as data"},
        {Quenlix_Code39Mod43, "code39", {{"CODE-39 CODE39W"}, "CODE39", "]A3"}, kCode39CheckReaders,
         "ZXing verifies the check and strips it; zbar keeps it"},
        {Quenlix_Code39Mod43, "code 39", {{"CODE-39 CODE 39R"}, "CODE 39", "]A3"}, kCode39CheckReaders,
         "sum 113, check R"},
        {Quenlix_Code39Mod43, "A_B", {{"CODE-39 ABL"}, "AB", "]A3"}, kCode39CheckReaders, "underscore dropped"},
        {Quenlix_Code39Mod43, "SA", {{"CODE-39 SA "}, "SA", "]A3"}, kCode39CheckReaders,
         "sum 28 + 10 = 38: the check is the space symbol"},
    };
    for (const Case& c : cases)
        EXPECT_TRUE(reads_as(host_bytes(c.encoder, c.input), Font::Code39, Symbology::Code39, c.expected, c.readers))
            << c.why;
}

TEST(Code39RoundTrip, RandomData)
{
    std::mt19937 random(20240704);
    // Lower case is included to exercise the encoder's upper-casing; the 43 symbol characters
    // themselves have none.
    const std::string alphabet = "0123456789ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz-. $/+%";
    for (int round = 0; round < 80; ++round) {
        const std::string text = random_text(random, alphabet, 1, 20);
        // What the readers must see. mod43_check also has to be given this form and not the raw
        // text, because its table holds no lower-case letters and find would return npos for them.
        const std::string data = upper(text);
        ASSERT_TRUE(reads_as(host_bytes(Quenlix_Code39, text), Font::Code39, Symbology::Code39,
                             both("CODE-39", data, "]A0")))
            << "round " << round;
        // The two readers differ on purpose: zbar's data ends with the check character, while
        // ZXing, having verified it, returns the data alone.
        ASSERT_TRUE(reads_as(host_bytes(Quenlix_Code39Mod43, text), Font::Code39, Symbology::Code39,
                             {{"CODE-39 " + data + mod43_check(data)}, data, "]A3"}, kCode39CheckReaders))
            << "with check character, round " << round;
    }
}

TEST(Ean8RoundTrip, ReadsWhatWasEncoded)
{
    struct Case {
        std::string input;
        std::string digits;
        const char* why;
    };
    // The check weights run 3, 1, 3 from the right. For 9638507 that is 21 + 0 + 15 + 8 + 9 + 6 +
    // 27 = 86, so the check is 4; for the default 0005000 the single 5 has weight 1, so the check
    // is 5.
    const Case cases[] = {
        {"1234567", "12345670", "check digit 0"},
        {"12345679", "12345670", "a wrong check digit is replaced"},
        {"ABC", "00050005", "no digits: the default number 0005000, check 5"},
        {"9638-507", "96385074", "a dash dropped"},
    };
    for (const Case& c : cases) {
        // Encoded once and checked twice: the bars through the two readers, the printed digits
        // through the drawing's text. A wrong text under correct bars would pass the first check
        // alone.
        const std::string bytes = host_bytes(Quenlix_EAN8, c.input);
        EXPECT_TRUE(reads_as(bytes, Font::EanUpc, Symbology::Ean8, both("EAN-8", c.digits, "]E4"))) << c.why;
        EXPECT_EQ(printed(bytes), c.digits) << c.why;
    }
}

TEST(Ean8RoundTrip, RandomNumbers)
{
    std::mt19937 random(20240705);
    for (int round = 0; round < 60; ++round) {
        // Equal lower and upper lengths give exactly seven digits; the check digit is left for the
        // encoder to work out and is compared with gs1_check.
        const std::string number = random_text(random, kDigits, 7, 7);
        const std::string digits = number + gs1_check(number);
        const std::string bytes = host_bytes(Quenlix_EAN8, number);
        ASSERT_TRUE(reads_as(bytes, Font::EanUpc, Symbology::Ean8, both("EAN-8", digits, "]E4"))) << round;
        ASSERT_EQ(printed(bytes), digits) << round;
    }
}

// EAN-13 and UPC-A, with and without add-on. With add-ons enabled, zbar
// gives the add-on as a symbol of its own before the main symbol; ZXing
// appends it after a space.
TEST(EanUpcRoundTrip, Ean13AndUpcAWithAddOns)
{
    // The printed text has a field of its own, since it is compared with the drawing and not with
    // a reader. Where there is an add-on, it follows the main number after a space.
    struct Case {
        long (*encoder)(const char*, char*, long);
        std::string input;
        Symbology symbology;
        Expected expected;
        std::string printed;
        const char* why;
    };
    // The input is one run of digits, and its length is enough to tell the parts. EAN-13 has 12 or
    // 13 digits, with an add-on 14, 15, 17 or 18; UPC-A has one less in each form. So
    // 12345678901252495, with 17 digits, is 12 digits without a check and a 5-digit add-on.
    const Case cases[] = {
        {Quenlix_EAN13, "5901234123457", Symbology::Ean13, both("EAN-13", "5901234123457", "]E0"), "5901234123457",
         "leading digit 5: parities ABBAAB"},
        {Quenlix_EAN13, "978-0-306-40615-7", Symbology::Ean13, both("EAN-13", "9780306406157", "]E0"),
         "9780306406157", "an ISBN with dashes"},
        {Quenlix_EAN13, "590123412345712", Symbology::Ean13,
         {{"EAN-2 12", "EAN-13 5901234123457"}, "5901234123457 12", "]E3"}, "5901234123457 12", "2-digit add-on"},
        {Quenlix_EAN13, "12345678901252495", Symbology::Ean13,
         {{"EAN-5 52495", "EAN-13 1234567890128"}, "1234567890128 52495", "]E3"}, "1234567890128 52495",
         "5-digit add-on, check digit not given"},
        {Quenlix_EAN13, "123", Symbology::Ean13, both("EAN-13", "0000000000000", "]E0"), "0000000000000",
         "too few digits: the default number"},
        {Quenlix_UPCa, "03600029145", Symbology::UpcA, both("UPC-A", "036000291452", "]E0"), "036000291452",
         "outer digits drawn by a..j and k..t, printed by the text digits"},
        {Quenlix_UPCa, "0360002914512", Symbology::UpcA, {{"EAN-2 12", "UPC-A 036000291452"}, "036000291452 12", "]E3"},
         "036000291452 12", "UPC-A, 2-digit add-on"},
        {Quenlix_UPCa, "03600029145252495", Symbology::UpcA,
         {{"EAN-5 52495", "UPC-A 036000291452"}, "036000291452 52495", "]E3"}, "036000291452 52495",
         "UPC-A, 5-digit add-on"},
    };
    for (const Case& c : cases) {
        const std::string bytes = host_bytes(c.encoder, c.input);
        // The add-on readers are used for the plain rows too, so these also prove that no add-on
        // is found where none was drawn. The zbar lists are sorted before they are compared, so
        // their order in the table does not matter.
        EXPECT_TRUE(reads_as(bytes, Font::EanUpc, c.symbology, c.expected, kAddOnReaders)) << c.why;
        EXPECT_EQ(printed(bytes), c.printed) << c.why;
    }
}

TEST(EanUpcRoundTrip, RandomEan13AndUpcA)
{
    std::mt19937 random(20240706);
    // 0 stands for no add-on, 1 for two digits, 2 for five.
    std::uniform_int_distribution<int> addOnKind(0, 2);
    for (int round = 0; round < 60; ++round) {
        const int kind = addOnKind(random);
        const std::string addOn = kind == 0 ? "" : random_text(random, kDigits, kind == 1 ? 2 : 5, kind == 1 ? 2 : 5);
        // For an empty add-on this yields the EAN-5 name, which is harmless only because the entry
        // is added under the check for a non-empty add-on.
        const std::string addOnType = addOn.size() == 2 ? "EAN-2 " : "EAN-5 ";

        const std::string ean = random_text(random, kDigits, 12, 12);
        const std::string eanDigits = ean + gs1_check(ean);
        // The zbar list starts empty and is filled below, because the number of symbols depends on
        // the add-on. The ZXing text and the identifier can be settled at once.
        Expected expected{{}, eanDigits + (addOn.empty() ? "" : " " + addOn), addOn.empty() ? "]E0" : "]E3"};
        if (!addOn.empty())
            expected.zbar.push_back(addOnType + addOn);
        // Must be added last: the UPC-A half of the round replaces the last entry and keeps an
        // add-on entry before it.
        expected.zbar.push_back("EAN-13 " + eanDigits);
        // Passed without its check digit, while the UPC-A call below passes the number with it, so
        // the two halves cover both input forms.
        std::string bytes = host_bytes(Quenlix_EAN13, ean + addOn);
        ASSERT_TRUE(reads_as(bytes, Font::EanUpc, Symbology::Ean13, expected, kAddOnReaders)) << "EAN-13, " << round;
        // The text under the bars has the same form as ZXing's data, number, space and add-on, so
        // one expected string serves both checks.
        ASSERT_EQ(printed(bytes), *expected.zxing) << "EAN-13, " << round;

        const std::string upc = random_text(random, kDigits, 11, 11);
        const std::string upcDigits = upc + gs1_check(upc);
        // Only the main number changes. The add-on is the same as for EAN-13, so the identifier
        // and any EAN-2 or EAN-5 entry stay valid.
        expected.zxing = upcDigits + (addOn.empty() ? "" : " " + addOn);
        expected.zbar.back() = "UPC-A " + upcDigits;
        bytes = host_bytes(Quenlix_UPCa, upcDigits + addOn);
        ASSERT_TRUE(reads_as(bytes, Font::EanUpc, Symbology::UpcA, expected, kAddOnReaders)) << "UPC-A, " << round;
        ASSERT_EQ(printed(bytes), *expected.zxing) << "UPC-A, " << round;
    }
}

// zbar reads no UPC-E of number system 1; ZXing does.
TEST(EanUpcRoundTrip, UpcE)
{
    struct Case {
        std::string input;
        Expected expected;
        std::string printed;
        const char* why;
    };
    // The check digit belongs to the expanded UPC-A number: 123456 stands for 01234500006,
    // weighted sum 45, check 5. In the row 0100003 the digits 100003 expand to 01000000000, which
    // the compression rules would turn into 100000; the expected result shows that the digits
    // given are kept. An empty zbar list demands that zbar finds nothing at all.
    const Case cases[] = {
        {"123456", both("UPC-E", "01234565", "]E0"), "01234565", "six digits, number system 0 implied"},
        {"0123456", both("UPC-E", "01234565", "]E0"), "01234565", "seven digits"},
        {"01234560", both("UPC-E", "01234565", "]E0"), "01234565", "eight digits, a wrong check digit replaced"},
        {"012345000065", both("UPC-E", "01234565", "]E0"), "01234565", "the UPC-A form compressed"},
        {"0425261", both("UPC-E", "04252614", "]E0"), "04252614", "last digit 1: 042100005264"},
        {"0100003", both("UPC-E", "01000009", "]E0"), "01000009",
         "01000000000 compresses to other digits than given; check 9"},
        {"1123456", {{}, "11234562", "]E0"}, "11234562", "number system 1"},
        {"04210000526412", {{"EAN-2 12", "UPC-E 04252614"}, "04252614 12", "]E3"}, "04252614 12", "2-digit add-on"},
        {"04210000526452495", {{"EAN-5 52495", "UPC-E 04252614"}, "04252614 52495", "]E3"}, "04252614 52495",
         "5-digit add-on"},
    };
    for (const Case& c : cases) {
        const std::string bytes = host_bytes(Quenlix_UPCe, c.input);
        EXPECT_TRUE(reads_as(bytes, Font::EanUpc, Symbology::UpcE, c.expected, kAddOnReaders)) << c.why;
        EXPECT_EQ(printed(bytes), c.printed) << c.why;
    }
}

// A UPC-A number without UPC-E form prints the UPC-A symbol.
TEST(EanUpcRoundTrip, UpcEFallsBackToUpcA)
{
    // The number has no run of zeros that a compression rule could drop. Its weighted sum is 98,
    // so the check digit is 2.
    const std::string bytes = host_bytes(Quenlix_UPCe, "12345678901");
    // The symbology must be UpcA although the UPC-E encoder was called: reads_as enables only the
    // named symbology, so asking for UpcE would make the readers look for the wrong symbol.
    EXPECT_TRUE(reads_as(bytes, Font::EanUpc, Symbology::UpcA, both("UPC-A", "123456789012", "]E0")));
    EXPECT_EQ(printed(bytes), "123456789012");
}

namespace {

// A random UPC-A number of number system 0 that has a UPC-E form, built by
// one of the four compression rules, and its six UPC-E digits.
struct UpceNumber {
    // Number system 0 included, check digit left out, as gs1_check expects it.
    std::string upca;  // 11 digits
    // Without the number system and the check digit, which the test adds around it.
    std::string upce;  // 6 digits
};

// Picks a rule first and then draws digits that fit it, so no draw has to be rejected. The ranges
// keep the four rules apart: a number that two rules could compress would have two candidate UPC-E
// forms, and the expected one would be uncertain.
UpceNumber random_upce_number(std::mt19937& random)
{
    // The bounds are characters and both are included, so digit('1') gives 1 to 9. The
    // distribution works on int because the standard does not allow char as its type.
    const auto digit = [&](char low = '0', char high = '9') {
        return static_cast<char>(std::uniform_int_distribution<int>(low, high)(random));
    };
    const std::string m = {digit(), digit()};  // manufacturer digits d2, d3
    switch (std::uniform_int_distribution<int>(1, 4)(random)) {
    // With 12, 345 and 6 the number is 01234500006 and the short form 123456. A d6 of 0 would give
    // the longer run of zeros that the next rule covers.
    case 1: {  // d4 d5 d6 (d6 not 0), 0000, d11 of 5 to 9
        const std::string p = {digit(), digit(), digit('1')};
        const char last = digit('5');
        return {"0" + m + p + "0000" + last, m + p + last};
    }
    // With 12, 34 and 5 the number is 01234000005 and the short form 123454; the final 4 names the
    // rule. A d5 of 0 would leave the number to one of the two rules below.
    case 2: {  // d4 d5 (d5 not 0), 00000, d11
        const std::string p = {digit(), digit('1')};
        const char last = digit();
        return {"0" + m + p + "00000" + last, m + p + last + "4"};
    }
    // Here d4 moves to the end and names the rule itself: 42, 1 and 526 give 04210000526 and the
    // short form 425261.
    case 3: {  // d4 of 0 to 2, 0000, d9 d10 d11
        const char d4 = digit('0', '2');
        const std::string tail = {digit(), digit(), digit()};
        return {"0" + m + d4 + "0000" + tail, m + tail + d4};
    }
    // With 12, 3 and 45 the number is 01230000045 and the short form 123453. A d4 of 0 to 2 is
    // excluded because the rule above already covers it.
    default: {  // d4 of 3 to 9, 00000, d10 d11
        const char d4 = digit('3');
        const std::string tail = {digit(), digit()};
        return {"0" + m + d4 + "00000" + tail, m + d4 + tail + "3"};
    }
    }
}

}  // namespace

// Seeded random numbers in every input form: the 6-, 7- and 8-digit UPC-E
// forms, the 11- and 12-digit UPC-A forms, these two with add-ons.
TEST(EanUpcRoundTrip, RandomUpcE)
{
    std::mt19937 random(20240707);
    for (int round = 0; round < 40; ++round) {
        const UpceNumber number = random_upce_number(random);
        // Worked out from the expanded number, not from the six short digits, which would in
        // general give another result.
        const char check = gs1_check(number.upca);
        const std::string symbol = "0" + number.upce + check;
        // Odd rounds get two digits, even rounds three more for a total of five, so both add-on
        // lengths occur equally often.
        const std::string addOn = random_text(random, kDigits, 2, 2) + (round % 2 ? "" : random_text(random, kDigits, 3, 3));
        const std::string addOnType = addOn.size() == 2 ? "EAN-2 " : "EAN-5 ";

        // All five forms, of 6, 7, 8, 11 and 12 digits, name the same number and must give the
        // same symbol and the same printed text.
        for (const std::string& input : {number.upce, "0" + number.upce, symbol, number.upca, number.upca + check}) {
            const std::string bytes = host_bytes(Quenlix_UPCe, input);
            ASSERT_TRUE(reads_as(bytes, Font::EanUpc, Symbology::UpcE, both("UPC-E", symbol, "]E0"))) << input;
            ASSERT_EQ(printed(bytes), symbol) << input;
        }
        // The same symbol is expected whether or not the check digit stands between the number and
        // the add-on: with two more digits the lengths are 13 and 14, with five more 16 and 17.
        for (const std::string& input : {number.upca + addOn, number.upca + check + addOn}) {
            const std::string bytes = host_bytes(Quenlix_UPCe, input);
            ASSERT_TRUE(reads_as(bytes, Font::EanUpc, Symbology::UpcE,
                                 {{addOnType + addOn, "UPC-E " + symbol}, symbol + ' ' + addOn, "]E3"}, kAddOnReaders))
                << input;
            ASSERT_EQ(printed(bytes), symbol + ' ' + addOn) << input;
        }
    }
}

// How the readers report check characters: given a right and a wrong one,
// asked to verify it.
TEST(HowReadersReport, CheckCharacters)
{
    // Puts an Interleaved 2 of 5 symbol together by hand, so that a wrong check digit can be
    // drawn. Pairs are numbers, so 1 means the digits 01, and {1, 23, 48} reads 012348.
    const auto i2of5 = [](std::initializer_list<int> pairs) {
        // The parentheses matter: they make a string of one start character, where braces would be
        // taken as a list of two characters.
        std::string result(1, static_cast<char>(quen::i2of5::kStart));
        for (const int pair : pairs)
            result += static_cast<char>(quen::i2of5::code_of_pair(pair));
        // The codes are those an encoder would write, so they pass through the same filter before
        // they reach the font.
        return host_bytes(result + static_cast<char>(quen::i2of5::kStop));
    };
    // Asks zbar to verify the check and leave it out. The expected readings below record that its
    // output still contains the check, even a wrong one.
    const std::vector<ZbarSetting> zbarCode39Check = {{zbar::ZBAR_CODE39, zbar::ZBAR_CFG_ADD_CHECK, 1},
                                                      {zbar::ZBAR_CODE39, zbar::ZBAR_CFG_EMIT_CHECK, 0}};
    const std::vector<ZbarSetting> zbarI25Check = {{zbar::ZBAR_I25, zbar::ZBAR_CFG_ADD_CHECK, 1},
                                                   {zbar::ZBAR_I25, zbar::ZBAR_CFG_EMIT_CHECK, 0}};
    struct Case {
        std::string bytes;
        Font font;
        Symbology symbology;
        Readers readers;
        Expected expected;
        const char* why;
    };
    // Each pair of rows differs in the check alone. CODE39 needs W, so X is wrong; 01234 has the
    // weighted sum 12 + 3 + 6 + 1 + 0 = 22 and needs 8, so 9 is wrong. The Code 39 and Codabar
    // bytes carry their start and stop characters written out.
    const Case cases[] = {
        {"*CODE39W*", Font::Code39, Symbology::Code39, {zbarCode39Check, kCode39CheckReaders.zxing},
         {{"CODE-39 CODE39W"}, "CODE39", "]A3"}, "zbar neither verifies nor strips; ZXing strips a right check"},
        {"*CODE39X*", Font::Code39, Symbology::Code39, {zbarCode39Check, kCode39CheckReaders.zxing},
         {{"CODE-39 CODE39X"}, std::nullopt, ""}, "a wrong check: zbar reads it all, ZXing refuses"},
        {i2of5({1, 23, 48}), Font::Interleaved2of5, Symbology::Interleaved2of5, {zbarI25Check, kItfCheckReaders.zxing},
         both("I2/5", "012348", "]I1"), "ITF: both keep a right check digit"},
        {i2of5({1, 23, 49}), Font::Interleaved2of5, Symbology::Interleaved2of5, {zbarI25Check, kItfCheckReaders.zxing},
         {{"I2/5 012349"}, std::nullopt, ""}, "a wrong one: zbar reads it, ZXing refuses"},
        {"*A+B*", Font::Code39, Symbology::Code39,
         {{{zbar::ZBAR_CODE39, zbar::ZBAR_CFG_ASCII, 1}},
          zxing_hints([](ZXing::DecodeHints& h) { h.setTryCode39ExtendedMode(true); })},
         {{"CODE-39 A+B"}, "Ab", "]A4"}, "full ASCII asked for: ZXing reads +B as b, zbar still as +B"},
        {"A12B", Font::Codabar, Symbology::Codabar,
         {{}, zxing_hints([](ZXing::DecodeHints& h) { h.setReturnCodabarStartEnd(true); })},
         both("Codabar", "A12B", "]F0"), "ZXing gives start and stop when asked"},
    };
    for (const Case& c : cases)
        EXPECT_TRUE(reads_as(c.bytes, c.font, c.symbology, c.expected, c.readers)) << c.why;
}

// How the readers report an add-on: ignored unless asked for; zbar as a
// symbol of its own, or joined to the main symbol as a composite.
TEST(HowReadersReport, AddOns)
{
    const std::string withAddOn = host_bytes(Quenlix_EAN13, "590123412345712");
    const std::string without = host_bytes(Quenlix_EAN13, "5901234123457");
    // A copy, because the composite setting must not reach the row that uses the add-on settings
    // alone.
    std::vector<ZbarSetting> composite = kZbarAddOns;
    composite.push_back({zbar::ZBAR_COMPOSITE, zbar::ZBAR_CFG_ENABLE, 1});
    // Unlike Read, which also accepts a symbol standing alone, Require makes ZXing return nothing
    // when the add-on is absent.
    const auto require = zxing_hints([](ZXing::DecodeHints& h) { h.setEanAddOnSymbol(ZXing::EanAddOnSymbol::Require); });
    struct Case {
        std::string bytes;
        Readers readers;
        Expected expected;
        const char* why;
    };
    // The first three rows draw the same bytes, so the differences between them come from the
    // reader settings alone. The last one draws the symbol without add-on to show that Require
    // refuses it while zbar still reads it.
    const Case cases[] = {
        {withAddOn, {}, both("EAN-13", "5901234123457", "]E0"), "by default both ignore the add-on"},
        {withAddOn, kAddOnReaders, {{"EAN-2 12", "EAN-13 5901234123457"}, "5901234123457 12", "]E3"},
         "EAN-2 enabled: a second symbol; ZXing Read: appended after a space"},
        {withAddOn, {composite, require}, {{"COMPOSITE 590123412345712"}, "5901234123457 12", "]E3"},
         "zbar composite: one symbol, the digits joined"},
        {without, {kZbarAddOns, require}, {{"EAN-13 5901234123457"}, std::nullopt, ""},
         "ZXing Require: nothing without an add-on"},
    };
    for (const Case& c : cases)
        EXPECT_TRUE(reads_as(c.bytes, Font::EanUpc, Symbology::Ean13, c.expected, c.readers)) << c.why;
}
