// Results drawn in their fonts, rendered and read back by zbar and ZXing.
#include <gtest/gtest.h>

#include <random>
#include <string>

#include "fonts/round_trip_picture.h"
#include "scanners.h"
#include "quenlix/code128.h"
#include "quenlix/drawing/fonts.h"

using quen::draw::Font;
using quen::test::Symbology;
using quen::test::shown;

namespace {

// Checks that barcodes can be read: a result is drawn, turned into a picture and given to zbar and
// ZXing, and both must return the expected data. reads_as holds this chain and reports the first
// stage that fails; code128_reads_as puts the Code 128 encoder in front of it. plain and gs1 build
// the two kinds of Code 128 expectation. The Universal tests start from results written out as
// literals, so no encoder takes part in them.
struct Expectation {
    std::string data;
    // Compared with zbar's answer only; for ZXing the same fact shows in identifier.
    bool gs1 = false;
    std::string identifier;  // ZXing's symbology identifier
};

// Draws the host bytes in the font at pixelsPerModule (or sets them in the
// font file, see round_trip_picture), then both scanners must read exactly
// the expected data.
testing::AssertionResult reads_as(std::string_view hostBytes, Font font, Symbology symbology,
                                  const Expectation& expected, int pixelsPerModule = 2)
{
    const auto drawing = quen::draw::draw(hostBytes, font);
    if (!drawing)
        return testing::AssertionFailure() << "cannot draw " << shown(hostBytes) << ": " << drawing.error();
    const auto image = quen::test::round_trip_picture(hostBytes, font, *drawing, pixelsPerModule);
    if (!image)
        return testing::AssertionFailure() << "cannot set " << shown(hostBytes) << ": " << image.error();

    // zbar returns a list, and exactly one symbol is demanded, so a stray second symbol fails the
    // test just as an unread one does.
    const auto zbar = quen::test::read_with_zbar(*image, symbology);
    if (zbar.size() != 1)
        return testing::AssertionFailure() << "zbar found " << zbar.size() << " symbols in " << shown(hostBytes);
    if (zbar[0].data != expected.data || zbar[0].gs1 != expected.gs1)
        return testing::AssertionFailure() << "zbar read \"" << shown(zbar[0].data) << "\" gs1=" << zbar[0].gs1
                                           << ", expected \"" << shown(expected.data) << "\" gs1=" << expected.gs1;

    const auto zxing = quen::test::read_with_zxing(*image, symbology);
    if (!zxing)
        return testing::AssertionFailure() << "ZXing found no symbol in " << shown(hostBytes);
    if (zxing->data != expected.data || zxing->identifier != expected.identifier)
        return testing::AssertionFailure() << "ZXing read \"" << shown(zxing->data) << "\" " << zxing->identifier
                                           << ", expected \"" << shown(expected.data) << "\" " << expected.identifier;
    return testing::AssertionSuccess();
}

testing::AssertionResult code128_reads_as(const std::string& input, const Expectation& expected, int pixelsPerModule = 2)
{
    // The encoder sees a C string, so input is cut at its first zero byte while expected is not.
    return reads_as(quen::test::host_bytes(Code128(input.c_str())), Font::Code128, Symbology::Code128, expected,
                    pixelsPerModule);
}

Expectation plain(std::string data)
{
    // ]C0 and ]C1 are the standard identifiers of Code 128 without and with FNC1 in first place.
    return {std::move(data), false, "]C0"};
}

Expectation gs1(std::string data)
{
    // The leading FNC1 is not part of the data; only the flag and the identifier record it.
    return {std::move(data), true, "]C1"};
}

}  // namespace

TEST(Code128RoundTrip, ReadsWhatWasEncoded)
{
    struct Case {
        std::string input;
        Expectation expected;
        const char* why;
    };
    // Some literals are split because a hex escape takes in every hex digit that follows: without
    // the break, \x01cd would be read as one escape. The bytes \xCA and \xE6 are the codes 202 and
    // 230. Of two FNC1 the first marks GS1 and the second is read as the separator \x1D.
    const Case cases[] = {
        {"ABC", plain("ABC"), "capitals, set B"},
        {"Hello, World!", plain("Hello, World!"), "mixed case and punctuation"},
        {"!\"#$%&'()*+,-./:;<=>?@[\\]^_`{|}~", plain("!\"#$%&'()*+,-./:;<=>?@[\\]^_`{|}~"), "every sign of set B"},
        {"0123456789", plain("0123456789"), "even digit run from the start: set C throughout"},
        {"1234", plain("1234"), "four digits only: Start B, then Code C"},
        {"12345", plain("12345"), "odd run: pairs in C, last digit in B"},
        {"A123", plain("A123"), "three digits stay in set B"},
        {"A1234B", plain("A1234B"), "a run of four inside the text"},
        {"A1234567B", plain("A1234567B"), "an odd run inside the text"},
        {"00990099", plain("00990099"), "pairs 00 and 99 (codes 133 and 138)"},
        {" 1234", plain(" 1234"), "a space and three digits start in C"},
        {"A B  C", plain("A B  C"), "inner spaces (value 0, code 133)"},
        {"  ", plain("  "), "nothing but spaces"},
        {"\x01\x02\x1E", plain("\x01\x02\x1E"), "control codes, set A"},
        {"\tTab\r\n", plain("\tTab\r\n"), "control codes around lower case: A, B, A"},
        {"ab\x01" "cd", plain("ab\x01" "cd"), "B to A and back"},
        {"\x01" "A B", plain("\x01" "A B"), "a space in set A switches to B"},
        {"A\x1F" "B\x7F" "C\xE9", plain("ABC"), "31, 127 and high codes are dropped by the encoder"},
        {"\xCA" "0112345678901231", gs1("0112345678901231"), "GS1: FNC1 (202) first, AI 01"},
        {"\xE6" "0112345678901231", gs1("0112345678901231"), "GS1: FNC1 as 230"},
        {"\xCA" "10ABC\xCA" "21XY", gs1("10ABC\x1D" "21XY"), "GS1: a second FNC1 separates fields (GS)"},
        {"\xCA" "AB", gs1("AB"), "FNC1 first selects Start C with no digits"},
        {"AB\xCA" "CD", plain("AB\x1D" "CD"), "FNC1 later: no GS1 modifier, read as GS"},
        {"The quick brown fox jumps over the lazy dog 0123456789 \x07\x08",
         plain("The quick brown fox jumps over the lazy dog 0123456789 \x07\x08"), "a long mixed text"},
    };
    for (const Case& c : cases)
        EXPECT_TRUE(code128_reads_as(c.input, c.expected)) << c.why;
}

TEST(Code128RoundTrip, ReadsAtOtherScales)
{
    EXPECT_TRUE(code128_reads_as("Scale 3", plain("Scale 3"), 3));
    EXPECT_TRUE(code128_reads_as("1234567890", plain("1234567890"), 4));
}

// Seeded random texts of printable characters, digits and control codes
// (without 0, the terminator, and 31, which the encoder drops).
TEST(Code128RoundTrip, RandomTexts)
{
    std::mt19937 random(20240611);
    std::uniform_int_distribution<int> length(1, 24);
    std::uniform_int_distribution<int> kind(0, 9);
    std::uniform_int_distribution<int> printable(32, 126);
    std::uniform_int_distribution<int> digit('0', '9');
    std::uniform_int_distribution<int> control(1, 30);

    for (int round = 0; round < 500; ++round) {
        std::string input;
        for (int n = length(random); n > 0; --n) {
            const int k = kind(random);
            // Of the kinds 0 to 9, 0 to 3 pick a printable character, 4 to 7 a digit, 8 and 9 a
            // control code. The large share of digits produces the runs that make the encoder
            // change to pairs in set C and back.
            input += static_cast<char>(k < 4 ? printable(random) : k < 8 ? digit(random) : control(random));
        }
        // ASSERT stops at the first failing round; the fixed seed repeats the same texts on the
        // next run, so the round number is enough to find the text.
        ASSERT_TRUE(code128_reads_as(input, plain(input))) << "round " << round;
    }
}

// Results of the Universal Code 128 encoders, drawn before those encoders
// exist here: the font's pairs must make the symbols the data stands for.
TEST(UniversalRoundTrip, Code128Examples)
{
    struct Case {
        std::string_view result;
        Expectation expected;
        const char* why;
    };
    // The check value is the start value plus each value times its place, modulo 103. For ABC
    // after Start B that is 104 + 33 + 2 * 34 + 3 * 35 = 310, and 310 - 3 * 103 = 1.
    const Case cases[] = {
        {"EBDACGCAGCCEFEFGIAH", plain("ABC"), "Start B, A B C, check 1"},
        {"EBDBAHBDEDAFAIMAFJCAGKAEFBCGIAH", plain("abc123456"), "set B, Code C, three pairs"},
        {"EBJAFJCAGKAEHABAMIJAFCMAGIAH", plain("123456789"), "Start C, four pairs, Code B, 9"},
        {"EBJAMIBJEACGCAGCCEEGEGIAH", plain("1ABC"), "Start C, at once Code B"},
        {"EDBBAHAMIBAHBDEBBGGIAH", plain("\x01" "ab"), "Start A, control code 1, Code B"},
        {"EBJAFJAGCAIGAJFGIAH", plain("123645"), "123 with its check digit 6, then 45"},
        {"EBJMAIFEFAFJCAGKAEHABEMEAFJEGEDFAGIAH", gs1("0112345678901231"), "Start C, FNC1, eight pairs"},
        {"EDBACGCAGCCEEFFGIAH", plain("ABC"), "fixed set A"},
        {"EBJFEFIEIAIGBANGIAH", plain("012345"), "fixed set C, odd count padded with 0"},
    };
    for (const Case& c : cases)
        EXPECT_TRUE(reads_as(c.result, Font::Universal, Symbology::Code128, c.expected)) << c.why;
}

// The narrow/wide pairs at the three ratios, on Code 39 "*1A*" written by
// hand: each character is nine elements and a narrow gap, five pairs.
TEST(UniversalRoundTrip, NarrowWidePairs)
{
    // '*' nwnnwnwnn, '1' wnnwnnnnw, 'A' wnnnnwnnw, each followed by the gap n.
    struct Case {
        std::string result;
        const char* why;
    };
    // One letter stands for two elements. The asterisk with its gap is nw nn wn wn nn, which
    // spells BAEEA at ratio 2, XWYYW at 2.5 and CAIIA at 3.
    const Case cases[] = {
        {"BAEEA" "EBAAE" "EABAE" "BAEEA", "ratio 2: nn A, nw B, wn E"},
        {"XWYYW" "YXWWY" "YWXWY" "XWYYW", "ratio 2.5: nn W, nw X, wn Y, drawn in half modules"},
        {"CAIIA" "ICAAI" "IACAI" "CAIIA", "ratio 3: nn A, nw C, wn I"},
    };
    // The asterisks are Code 39's start and stop characters and are not reported as data, so 1A is
    // expected.
    for (const Case& c : cases)
        EXPECT_TRUE(reads_as(c.result, Font::Universal, Symbology::Code39, {"1A", false, "]A0"})) << c.why;
}
