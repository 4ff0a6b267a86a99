/*
 * Checks the EAN-8 and EAN-13 encoders, which gather the digits of a text, work out the check
 * digit and write font characters into the caller's buffer. Tables compare whole symbols,
 * including add-ons, and two random tests go the other way: digit_of() turns the printed
 * characters back into digits and gs1_valid() tests their weighted sum. Input with an unusable
 * digit count still returns 0 and prints a default symbol, while null or empty input returns 1 and
 * writes nothing.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <random>
#include <string>

#include "codes.h"
#include "quenlix/ean.h"

using quen::test::codes;
using quen::test::encode;
using quen::test::Encoded;
using quen::test::text;

namespace {

// The digit a main-symbol character of sets A, B or C stands for.
int digit_of(char c)
{
    // The three sets use separate runs of ten characters: 0 to 9, A to J and K to T. The caller
    // must leave out the guards ( and *, which the last line would turn into negative numbers.
    if (c >= '0' && c <= '9')
        return c - '0';
    if (c >= 'A' && c <= 'J')
        return c - 'A';
    return c - 'K';
}

// GS1 validation: weights 1, 3, 1, ... from the left over all digits of an
// EAN-13 (3, 1, 3, ... for EAN-8), check digit included.
bool gs1_valid(const std::string& digits)
{
    int sum = 0;
    // Comparing the two conditions swaps the weights for EAN-8: index 0 weighs 1 among 13 digits
    // and 3 among 8. For 12345670 the sum is 3 + 2 + 9 + 4 + 15 + 6 + 21 + 0 = 60, a multiple of
    // 10.
    const bool ean13 = digits.size() == 13;
    for (std::size_t i = 0; i < digits.size(); ++i)
        sum += (digits[i] - '0') * ((i % 2 == 0) == ean13 ? 1 : 3);
    return sum % 10 == 0;
}

// The leading 1 is not printed as a digit. V stands for it, and it gives the left half the sets A,
// A, B, A, B, B, so 4, 6 and 7 appear as E, G and H.
const std::string kMain123456789012 = "V(23E5GH*STKLMS(";  // leading 1, check digit 8

}  // namespace

TEST(EAN8, Symbols)
{
    struct Case {
        const char* input;
        std::string expected;
        const char* why;
    };
    // The first seven digits count and whatever follows is replaced by the computed check digit.
    // With fewer than seven the number is 0005000, where the 5 has weight 1, so the check digit is
    // 5 too.
    const Case cases[] = {
        {"1234567", text({40, 49, 50, 51, 52, 42, 80, 81, 82, 75, 40}), "check digit 0"},
        {"12345670", "(1234*PQRK(", "supplied check digit dropped"},
        {"12345679", "(1234*PQRK(", "wrong supplied check digit replaced"},
        {"123456789", "(1234*PQRK(", "digits after the 7th ignored"},
        {"1-2 3a4.5/6\t7", "(1234*PQRK(", "non-digits dropped wherever they stand"},
        {"96385074", "(9638*PKRO(", "published EAN-8 example, check digit 4"},
        {"ABC", text({40, 48, 48, 48, 53, 42, 75, 75, 75, 80, 40}), "no digits: default 0005000, check 5"},
        {"123456", "(0005*KKKP(", "six digits are too few: default"},
        {" ", "(0005*KKKP(", "a space is not empty: default"},
    };
    for (const auto& c : cases) {
        const Encoded got = encode(Quenlix_EAN8, c.input);
        EXPECT_EQ(got.status, 0) << c.why;
        EXPECT_EQ(codes(got.text), codes(c.expected)) << c.why;
    }
}

TEST(EAN8, CheckDigitPassesGs1Validation)
{
    // The fixed seed gives the same 500 numbers on each run, so a failure can be repeated.
    std::mt19937 random(8);
    for (int n = 0; n < 500; ++n) {
        std::string digits;
        for (int i = 0; i < 7; ++i)
            digits += static_cast<char>('0' + random() % 10);
        const std::string got = encode(Quenlix_EAN8, digits.c_str()).text;
        // ASSERT leaves the test here, before a result that is too short is indexed below.
        ASSERT_EQ(got.size(), quen::ean::kMaxResultEan8);
        std::string printed;
        // Positions 0, 5 and 10 hold the guards and are skipped.
        for (const std::size_t at : {1, 2, 3, 4, 6, 7, 8, 9})
            printed += static_cast<char>('0' + digit_of(got[at]));
        EXPECT_EQ(printed.substr(0, 7), digits);
        EXPECT_TRUE(gs1_valid(printed)) << printed;
    }
}

TEST(EAN13, MainSymbolForEachLeadingDigit)
{
    // Sets as zint draws these numbers (its check digit in the comment).
    struct Case {
        const char* input;
        const char* expected;
    };
    // The first character runs from U to Y for leading digits 0 to 4 and from u to y for 5 to 9.
    // The left half mixes sets A and B by that digit, and the right half stays in set C.
    const Case cases[] = {
        {"023456789012", "U(234567*STKLMT("},  // 0234567890129
        {"123456789012", "V(23E5GH*STKLMS("},  // 1234567890128
        {"223456789012", "W(23EF6H*STKLMR("},  // 2234567890127
        {"323456789012", "X(23EFG7*STKLMQ("},  // 3234567890126
        {"423456789012", "Y(2D45GH*STKLMP("},  // 4234567890125
        {"523456789012", "u(2DE56H*STKLMO("},  // 5234567890124
        {"623456789012", "v(2DEF67*STKLMN("},  // 6234567890123
        {"723456789012", "w(2D4F6H*STKLMM("},  // 7234567890122
        {"823456789012", "x(2D4FG7*STKLML("},  // 8234567890121
        {"923456789012", "y(2DE5G7*STKLMK("},  // 9234567890120
    };
    for (const auto& c : cases)
        EXPECT_EQ(encode(Quenlix_EAN13, c.input).text, c.expected) << c.input;
}

TEST(EAN13, Symbols)
{
    const std::string defaultSymbol = text({85, 40, 48, 48, 48, 48, 48, 48, 42, 75, 75, 75, 75, 75, 75, 40});
    struct Case {
        const char* input;
        std::string expected;
        const char* why;
    };
    // The digit count picks the form: 12, or 13 with a check digit, alone or followed by 2 or 5
    // add-on digits, which makes 14, 15, 17 or 18. Other counts print the default. For add-on
    // 52495 the checksum is 5 x 3 + 2 x 9 + 4 x 3 + 9 x 9 + 5 x 3 = 141, and its last digit 1
    // selects BABAA.
    const Case cases[] = {
        {"123456789012", text({86, 40, 50, 51, 69, 53, 71, 72, 42, 83, 84, 75, 76, 77, 83, 40}), "12 digits"},
        {"5901234123457", text({117, 40, 57, 65, 66, 50, 51, 69, 42, 76, 77, 78, 79, 80, 82, 40}), "13 digits"},
        {"5901234123450", text({117, 40, 57, 65, 66, 50, 51, 69, 42, 76, 77, 78, 79, 80, 82, 40}),
         "wrong check digit replaced"},
        {"4006381333931", "Y(0A63IB*NNNTNL(", "published example, leading 4, check 1"},
        {"978-0-306-40615-7", "y(7IA3A6*OKQLPR(", "ISBN with dashes, leading 9, check 7"},
        {"999999999999", "y(9JJ9J9*TTTTTO(", "all nines: the largest weighted sum, 6 x 27 + 6 x 9 = 216, check 4"},
        {"12345678901212", kMain123456789012 + text({32, 43, 35, 33, 36}), "2-digit add-on 12: AA"},
        {"123456789012812", kMain123456789012 + " +#!$", "check digit and 2-digit add-on"},
        {"12345678901252495", kMain123456789012 + text({32, 43, 92, 33, 36, 33, 91, 33, 59, 33, 44}),
         "5-digit add-on 52495: checksum 141, BABAA"},
        {"123456789012852495", kMain123456789012 + " +\\!$![!;!,", "check digit and 5-digit add-on"},
        {"123", defaultSymbol, "too few digits: thirteen zeros"},
        {"12345678901", defaultSymbol, "11 digits"},
        {"1234567890123456", defaultSymbol, "16 digits fit no form"},
        {"1234567890123456789", defaultSymbol, "19 digits"},
        {"12345678901234567890123", defaultSymbol, "23 digits, no add-on either"},
        {"abc", defaultSymbol, "no digits"},
    };
    for (const auto& c : cases) {
        const Encoded got = encode(Quenlix_EAN13, c.input);
        EXPECT_EQ(got.status, 0) << c.why;
        EXPECT_EQ(codes(got.text), codes(c.expected)) << c.why;
    }
}

TEST(EAN13, AddOnParities)
{
    // Add-on glyphs as zint draws 123456789012+add-on: one 5-digit add-on per
    // checksum digit and the four 2-digit values modulo 4.
    struct Case {
        const char* addOn;
        const char* expected;
    };
    // A + opens the add-on and ! stands between its digits. The same digit has a different glyph
    // in each set: 0 is a double quote in A and z in B. For 71271 the checksum is 21 + 9 + 6 + 63
    // + 3 = 102, so digit 2 selects BAABA.
    const Case cases[] = {
        {"00000", "+z!z!\"!\"!\""},  // checksum digit 0: BBAAA
        {"39595", "+@!;!\\!;!,"},    // 1: BABAA
        {"71271", "+_!#!$!_!#"},     // 2: BAABA
        {"15838", "+=!,!:!%!{"},     // 3: BAAAB
        {"95028", "+;!\\!z!$!:"},    // 4: ABBAA
        {"63352", "+.!%!@!\\!$"},    // 5: AABBA
        {"07919", "+\"!/!;!=!}"},    // 6: AAABB
        {"31676", "+%!=!.!_!."},     // 7: ABABA
        {"55433", "+,!\\!&!%!@"},    // 8: ABAAB
        {"10866", "+#!\"!{!.!]"},    // 9: AABAB
        {"00", "+\"!\""},            // 0 modulo 4: AA
        {"01", "+\"!="},             // 1: AB
        {"02", "+z!$"},              // 2: BA
        {"03", "+z!@"},              // 3: BB
        {"37", "+%!_"},              // 37 is 1 modulo 4
        {"98", "+}!:"},              // 98 is 2 modulo 4
        {"99", "+}!}"},              // 99 is 3 modulo 4
    };
    for (const auto& c : cases) {
        const std::string input = std::string("123456789012") + c.addOn;
        // The main symbol stays the same whatever the add-on is, with one space between the two.
        EXPECT_EQ(encode(Quenlix_EAN13, input.c_str()).text, kMain123456789012 + " " + c.expected) << c.addOn;
    }
}

TEST(EAN13, CheckDigitPassesGs1Validation)
{
    std::mt19937 random(13);
    for (int n = 0; n < 500; ++n) {
        std::string digits;
        for (int i = 0; i < 12; ++i)
            digits += static_cast<char>('0' + random() % 10);
        const std::string got = encode(Quenlix_EAN13, digits.c_str()).text;
        ASSERT_EQ(got.size(), 16u);
        // The leading digit has no digit character of its own in the symbol, so it is taken from
        // the input to complete the 13 digits.
        std::string printed(1, digits[0]);
        // Indexes 2 to 7 are the left half and 9 to 14 the right half; 8 is the centre guard.
        for (std::size_t at = 2; at < 15; ++at)
            if (at != 8)
                printed += static_cast<char>('0' + digit_of(got[at]));
        EXPECT_EQ(printed.substr(0, 12), digits);
        EXPECT_TRUE(gs1_valid(printed)) << printed;
    }
}

TEST(EANEncoders, RefuseNullAndEmptyInputWithoutWriting)
{
    for (const quen::test::StatusEncoder encoder : {Quenlix_EAN8, Quenlix_EAN13}) {
        std::array<char, 1024> buffer;
        // The fill shows that both refused calls leave the whole buffer alone.
        buffer.fill('x');
        EXPECT_EQ(encoder(nullptr, buffer.data(), 0), 1);
        EXPECT_EQ(encoder("", buffer.data(), 0), 1);
        EXPECT_EQ(std::string(buffer.data(), buffer.size()), std::string(buffer.size(), 'x'));
        EXPECT_EQ(encoder("1234567", nullptr, 0), 1);  // nowhere to write
    }
}

TEST(EANEncoders, LongInputsAndEveryByte)
{
    // Digits far into a long input still count; every byte 1 to 255 is safe.
    std::string padded(5000, 'x');
    // Digits are gathered from the whole text and not from a limited first part, so seven of them
    // behind 5000 letters still make a full number.
    padded += "1234567";
    EXPECT_EQ(encode(Quenlix_EAN8, padded.c_str()).text, "(1234*PQRK(");
    const std::string manyDigits(5000, '7');
    EXPECT_EQ(encode(Quenlix_EAN13, manyDigits.c_str()).text, "U(000000*KKKKKK(");

    std::string everyByte;
    // The loop starts at 1 because a zero byte would end the C string. For the digits 0123456 the
    // weighted sum is 0 + 1 + 6 + 3 + 12 + 5 + 18 = 45, hence check digit 5.
    for (int c = 1; c < 256; ++c)
        everyByte += static_cast<char>(c);
    // The digits 0 to 9 in order: EAN-8 takes 0123456 (check 5).
    EXPECT_EQ(encode(Quenlix_EAN8, everyByte.c_str()).text, "(0123*OPQP(");
    // Ten digits are too few for EAN-13.
    EXPECT_EQ(encode(Quenlix_EAN13, everyByte.c_str()).text, "U(000000*KKKKKK(");
}

TEST(EANEncoders, LongestResultFitsTheHandlerBuffer)
{
    // The main symbol has 16 characters; a space, the +, five digits and four ! bring it to 27. An
    // EAN-8 symbol has 11 characters even for the default number, so a single digit is enough to
    // show its length.
    EXPECT_EQ(encode(Quenlix_EAN13, "12345678901252495").text.size(), quen::ean::kMaxResultEan13);
    EXPECT_EQ(encode(Quenlix_EAN8, "1").text.size(), quen::ean::kMaxResultEan8);
}
