/*
 * Tests the Code 128 encoders through their C interface: the one that picks code sets itself, its
 * readable text line, the three fixed sets and the one that puts FNC1 in front. Small helpers run
 * an encoder through glyphs(), and the result is compared with a literal or with what symbol()
 * builds from a list of code values. symbol() works out the check value, so a case lists just the
 * start, data and switch values. Some larger cases are read back into text with read_code128().
 * The last test covers the modulo-10 check digit.
 */
#include <gtest/gtest.h>

#include <initializer_list>
#include <random>
#include <string>

#include "code128_reader.h"
#include "encoders/codes.h"
#include "quenlix/code128_patterns.h"
#include "quenlix/universal.h"
#include "universal_test.h"

using quen::test::glyphs;
using quen::test::refusal;
using quen::test::text;

namespace {

std::string c128(const std::string& input, long tilde = 1)
{
    return glyphs([&](char* r) { return Quenlix_Universal_C128(input.c_str(), tilde, r, 0); });
}

std::string hr(const std::string& input, long tilde = 1)
{
    return glyphs([&](char* r) { return Quenlix_Universal_C128HR(input.c_str(), tilde, r, 0); });
}

std::string c128a(const std::string& input)
{
    return glyphs([&](char* r) { return Quenlix_Universal_C128A(input.c_str(), r, 0); });
}

std::string c128b(const std::string& input)
{
    return glyphs([&](char* r) { return Quenlix_Universal_C128B(input.c_str(), r, 0); });
}

std::string c128c(const std::string& input)
{
    return glyphs([&](char* r) { return Quenlix_Universal_C128C(input.c_str(), r, 0); });
}

std::string ucc128(const std::string& input)
{
    return glyphs([&](char* r) { return Quenlix_Universal_UCC128(input.c_str(), r, 0); });
}

// The glyphs of a start value and data values: each value's widths as three
// bar-space glyphs, the modulo-103 check, and the stop.
std::string symbol(std::initializer_list<int> values)
{
    std::string out;
    long sum = 0;
    long position = 0;
    const auto draw = [&](int v) {
        const auto widths = quen::code128::kWidthPatterns[static_cast<std::size_t>(v)];
        // Widths run from 1 to 4, so a bar and the space after it select one of sixteen letters:
        // bar 2 and space 3 give 'A' + 4 + 2 = 'G'.
        for (int k = 0; k < 6; k += 2)
            out += static_cast<char>('A' + 4 * (widths[k] - '1') + (widths[k + 1] - '1'));
    };
    for (const int v : values) {
        draw(v);
        // The start value and the first data value both have weight 1; after that the weight grows
        // by one. {StartB, 33, 34, 35} sums to 104 + 33 + 68 + 105 = 310, and 310 mod 103 = 1 is
        // the check.
        sum += v * (position == 0 ? 1 : position);
        ++position;
    }
    draw(static_cast<int>(sum % 103));
    return out + "GIAH";
}

// What a value means depends on the set in force: 97 and 99 are ordinary digit pairs in set C, so
// FNC2 needs a switch out of it first, while 102 is FNC1 in all three sets.
constexpr int StartA = 103, StartB = 104, StartC = 105, CodeC = 99, CodeB = 100, CodeA = 101, Fnc1 = 102, Fnc2 = 97;

const std::string kGs1Symbol = "EBJMAIFEFAFJCAGKAEHABEMEAFJEGEDFAGIAH";

}  // namespace

// The expected glyphs are literals, so a mistake in the arithmetic of symbol() cannot hide an
// equal one in the encoder.
TEST(UniversalC128, DocumentedSymbols)
{
    struct Case {
        std::string input;
        long tilde;
        std::string expected;
        const char* why;
    };
    // Literals are split after a hex escape because the escape takes in every hex digit that
    // follows, so the a and b after \x01 would become part of the number.
    const Case cases[] = {
        {"ABC", 1, "EBDACGCAGCCEFEFGIAH", "Start B; check 310 mod 103 = 1"},
        {"abc123456", 1, "EBDBAHBDEDAFAIMAFJCAGKAEFBCGIAH", "set B, Code C, three pairs; check 9"},
        {"123456789", 1, "EBJAFJCAGKAEHABAMIJAFCMAGIAH", "Start C, four pairs, Code B and 9"},
        {"1ABC", 1, "EBJAMIBJEACGCAGCCEEGEGIAH", "Start C on the first digit alone, then Code B at once"},
        {"\x01" "ab", 1, "EDBBAHAMIBAHBDEBBGGIAH", "Start A, control code 1, Code B, a, b"},
        {"123~m0345", 1, "EBJAFJAGCAIGAJFGIAH", "~m03 is the check digit 6 of 123: pairs 12 36 45"},
        {"~2020112345678901231", 1, kGs1Symbol, "~202 is FNC1"},
        {"\xCA" "0112345678901231", 1, kGs1Symbol, "the FNC1 marker survives the tilde stage"},
        {"\xCA" "0112345678901231", 0, kGs1Symbol, "and is FNC1 without it"},
        {"\xC8", 1, "EDBEFFGIAH", "nothing left: Start A, check 0, stop"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(c128(c.input, c.tilde), c.expected) << c.why;
}

// The first character decides the start: a digit gives Start C if the text has at least four
// characters, FNC1 gives it in shorter texts too, and a control code gives Start A. Further on,
// digits move to set C in runs of four or more, and an odd run leaves its first digit behind so
// that the others pair up.
TEST(UniversalC128, CodeSetChoice)
{
    struct Case {
        std::string input;
        long tilde;
        std::string expected;
        const char* why;
    };
    // Sets A and B number a printable character as its code less 32, so A is 33 and 1 is 17. Set A
    // numbers a control code as its code plus 64, so code 1 is 65, the value that means a
    // lower-case a in set B.
    const Case cases[] = {
        {"123~m0345", 0, symbol({StartC, 12, CodeB, 19, 94, 77, CodeC, 3, 45}), "without tilde stage ~ is data"},
        {"12345", 0, symbol({StartC, 12, 34, CodeB, 21}), "odd digit at the end goes to set B"},
        {"A12345", 0, symbol({StartB, 33, 17, CodeC, 23, 45}), "odd run: first digit stays in B"},
        {"A1234", 0, symbol({StartB, 33, CodeC, 12, 34}), "even run of four"},
        {"A123", 0, symbol({StartB, 33, 17, 18, 19}), "three digits stay in B"},
        {"123", 0, symbol({StartB, 17, 18, 19}), "three characters: no Start C"},
        {"12 4", 0, symbol({StartC, 12, CodeB, 0, 20}), "Start C tests the first character only"},
        {"\x1F" "A", 0, symbol({StartA, 33}), "control code 31: Start A, dropped"},
        {"\x01" " A", 0, symbol({StartA, 65, CodeB, 0, 33}), "a space in set A switches to B"},
        {"a\x01" "A", 0, symbol({StartB, 65, CodeA, 65, 33}), "control code in B switches to A"},
        {"\x01" "\x7F", 0, symbol({StartA, 65}), "DEL is dropped"},
        {"\xC5" "A", 0, symbol({StartB, Fnc2, 33}), "197 starts B and is FNC2"},
        {"1234\xC5", 0, symbol({StartC, 12, 34, CodeB, Fnc2}), "FNC2 leaves set C first"},
        {"\x01\xC5", 0, symbol({StartA, 65, Fnc2}), "FNC2 in set A"},
        {"\xFF" "12", 0, symbol({StartC, Fnc1, 12}), "every marker from 212 up is FNC1 and starts C"},
        {"AB\xD4" "CD", 0, symbol({StartB, 33, 34, Fnc1, 35, 36}), "FNC1 keeps the set"},
        {"\x80" "A", 0, symbol({StartB, 33}), "undefined start: set B, the character dropped"},
        {"A\xE9\xD4" "B", 1, symbol({StartB, 33, 34}), "tilde stage drops codes above 126 but 202"},
        {"A\xC9\xD4" "B", 0, symbol({StartB, 33, Fnc1, 34}), "without it 201 is dropped, 212 is FNC1"},
        {"A\xE9" "B", 0, symbol({StartB, 33, Fnc1, 34}), "without it 233 is an FNC1 too"},
        {"A12\x80" "34", 1, symbol({StartB, 33, CodeC, 12, 34}), "the tilde stage drops 128 first: one run of four"},
        {"A12\x80" "34", 0, symbol({StartB, 33, 17, 18, 19, 20}), "without it 128 splits two short runs"},
        {"0000", 1, symbol({StartC, 0, 0}), "pair 00"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(c128(c.input, c.tilde), c.expected) << c.why;
}

// A tilde and a three-digit number stand for the character with that number modulo 256, and ~m
// with two digits inserts the modulo-10 check digit of that many digits before it. Both forms need
// three characters after the tilde.
TEST(UniversalC128, TildeEscapes)
{
    struct Case {
        std::string input;
        std::string expected;
        const char* why;
    };
    // In the ~0651~m00 case the typed digits give 1*3 + 5 + 6*3 + 0 = 26 and so 4; the decoded
    // text A1 would have given 7.
    const Case cases[] = {
        {"~065~066", symbol({StartB, 33, 34}), "~065 is A"},
        {"A~013", symbol({StartB, 33, CodeA, 77}), "~013 is a carriage return"},
        {"~2121", symbol({StartC, Fnc1, CodeB, 17}), "~212 makes the identifier marker, FNC1"},
        {"~197A", symbol({StartB, Fnc2, 33}), "~197 makes FNC2"},
        {"~321", symbol({StartB, 33}), "321 mod 256 = 65"},
        {"~2aXY", symbol({StartA, 66, 57}), "the number at the start of 2aX is 2; Y in set A"},
        {"~-01", symbol({StartC, Fnc1}), "-1 is code 255, an FNC1 marker"},
        {"AB~", symbol({StartB, 33, 34, 94}), "a tilde too near the end is data"},
        {"AB~12", symbol({StartB, 33, 34, 94, 17, 18}), "three characters must follow"},
        {"12345~m02", symbol({StartC, 12, 34, 51}), "check digit of 45 is 1"},
        {"12345~m00", symbol({StartC, 12, 34, 57}), "00 takes every digit: 7"},
        {"12345~m99", symbol({StartC, 12, 34, 57}), "more than there are takes them all"},
        {"1A2B3~m02", symbol({StartC, CodeB, 17, 33, 18, 34, 19, 25}), "letters are skipped: the last two digits 23 give 9"},
        {"~0651~m00", symbol({StartB, 33, 17, 20}), "the raw input is scanned: 0651 gives 4"},
        {"AB~m00", symbol({StartB, 33, 34, 94, 77, 16, 16}), "no digit before: ~ is data"},
        {"12~mab", symbol({StartC, 12, CodeB, 94, 77, 65, 66}), "~m needs two digits in the barcode"},
        {"~m00", symbol({StartB, 94, 77, 16, 16}), "~m at the start collects nothing"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(c128(c.input), c.expected) << c.why;
}

// "~000" (and any number that is 0 modulo 256) gives the character NUL. It is
// a control code like any other: the data after it is kept.
TEST(UniversalC128, TildeZeroIsTheControlCodeNul)
{
    // The 0 must not be taken for the end of the text, or the B would be lost. B is in set A as
    // well, hence 34 with no switch back.
    EXPECT_EQ(c128("A~000B"), symbol({StartB, 33, CodeA, 64, 34}));
    EXPECT_EQ(c128("~256AB"), symbol({StartA, 64, 33, 34}));
    EXPECT_EQ(c128("~abcZ"), symbol({StartA, 64, 58}));
    EXPECT_EQ(hr("A~000B"), "A B");
}

TEST(UniversalC128, AnyNonzeroTildeFlagTurnsTheEscapesOn)
{
    for (const long flag : {2L, 7L, -1L})
        EXPECT_EQ(c128("123~m0345", flag), "EBJAFJAGCAIGAJFGIAH") << flag;
    // The digits 12 give 2*3 + 1 = 7 and so the check digit 3; with the flag at 0 the same text
    // passes through unchanged.
    EXPECT_EQ(hr("12~m00", -4), "123");
    EXPECT_EQ(hr("12~m00", 0), "12~m00");
}

TEST(UniversalC128, NullAndEmptyInput)
{
    // A null pointer must give 1100 and an empty text 1000 in each function, so that a caller can
    // tell the two apart.
    EXPECT_EQ(refusal([](char* r) { return Quenlix_Universal_C128(nullptr, 1, r, 0); }), 1100);
    EXPECT_EQ(refusal([](char* r) { return Quenlix_Universal_C128("", 1, r, 0); }), 1000);
    EXPECT_EQ(refusal([](char* r) { return Quenlix_Universal_C128HR(nullptr, 1, r, 0); }), 1100);
    EXPECT_EQ(refusal([](char* r) { return Quenlix_Universal_C128HR("", 0, r, 0); }), 1000);
    EXPECT_EQ(refusal([](char* r) { return Quenlix_Universal_C128A(nullptr, r, 0); }), 1100);
    EXPECT_EQ(refusal([](char* r) { return Quenlix_Universal_C128A("", r, 0); }), 1000);
    EXPECT_EQ(refusal([](char* r) { return Quenlix_Universal_C128B(nullptr, r, 0); }), 1100);
    EXPECT_EQ(refusal([](char* r) { return Quenlix_Universal_C128B("", r, 0); }), 1000);
    EXPECT_EQ(refusal([](char* r) { return Quenlix_Universal_C128C(nullptr, r, 0); }), 1100);
    EXPECT_EQ(refusal([](char* r) { return Quenlix_Universal_C128C("", r, 0); }), 1000);
    EXPECT_EQ(refusal([](char* r) { return Quenlix_Universal_UCC128(nullptr, r, 0); }), 1100);
    EXPECT_EQ(refusal([](char* r) { return Quenlix_Universal_UCC128("", r, 0); }), 1000);
}

TEST(UniversalC128, LongInputUsesFirst512Characters)
{
    const std::string input(2048, 'a');
    const std::string expected = c128(std::string(512, 'a'));
    EXPECT_EQ(expected.size(), 3u + 512 * 3 + 3 + 4);
    EXPECT_EQ(c128(input), expected);
    // The cut to 512 comes before the escapes are read: the tilde is the 512th character, loses
    // its 065 and stays as data.
    EXPECT_EQ(c128(std::string(511, 'a') + "~065"), c128(std::string(511, 'a') + "~"));
}

// A digit first (Start C) followed by alternating control codes and lower
// case letters needs a switch for every character: two values each, the
// longest symbol there is.
TEST(UniversalC128, LongestSymbolFillsTheResultBuffer)
{
    // The leading digit forces Start C, so even the first character costs a switch. A text that
    // began with a letter would start in the right set and be one value shorter.
    std::string input = "1";
    while (input.size() < 2048)
        input += input.size() % 2 == 1 ? '\x01' : 'a';
    const std::string out = c128(input, 0);
    // 512 characters at two values each make 3 + 3 * 1024 + 3 + 4 = 3082 glyphs, one less than
    // kMaxResult.
    EXPECT_EQ(out.size(), quen::universal::kMaxResult - 1);
    const auto read = quen::test::read_code128(out);
    EXPECT_TRUE(read.valid);
    EXPECT_EQ(read.data, input.substr(0, 512));
}

// Random texts of every kind of character: the symbol is valid Code 128
// and carries the input minus the characters that are dropped.
TEST(UniversalC128, RandomTextsReadBack)
{
    std::mt19937 random(128);
    // Forty of the sixty entries are digits, so runs long enough for set C turn up often. The high
    // codes include 196, 201 and 203, the neighbours of the FNC codes 197 and 202, which must be
    // dropped.
    const std::string alphabet = std::string("0123456789012345678901234567890123456789AZaz ~!\x7F\x01\x1E\x1F") +
                                 "\xC5\xCA\xD4\xDA\xFF\x80\xC4\xC9\xCB";
    for (int round = 0; round < 400; ++round) {
        std::string input;
        const int length = 1 + static_cast<int>(random() % 40);
        for (int k = 0; k < length; ++k)
            input += alphabet[random() % alphabet.size()];
        std::string expected;
        for (const char ch : input) {
            // Where char is signed, the high codes are negative; without the cast they would fail
            // the test for 212 and pass the one for less than 127.
            const unsigned char c = static_cast<unsigned char>(ch);
            // These are the encoder's rules without the tilde stage: 202 and everything from 212
            // up are the same FNC1 and read back as 202, while 31, 127 and the remaining high
            // codes leave nothing.
            if (c == 197)
                expected += '\xC5';
            else if (c == 202 || c >= 212)
                expected += '\xCA';
            else if (c != 31 && c < 127)
                expected += ch;
        }
        // The tilde stage stays off because the alphabet contains the tilde, and an escape formed
        // by chance would change the text.
        const auto read = quen::test::read_code128(c128(input, 0));
        EXPECT_TRUE(read.valid) << "round " << round;
        EXPECT_EQ(read.data, expected);
    }
}

// A marker opens an identifier shown in brackets, and its code sets the length: 212 two, 213
// three, 218 eight, and 202 by the first two digits. Where 213 or 218 has too few characters after
// it, the first two digits decide as well.
TEST(UniversalC128HR, HumanReadableLine)
{
    struct Case {
        std::string input;
        long tilde;
        std::string expected;
        const char* why;
    };
    // The line and the barcode treat some texts differently: 12~mab is plain data in the barcode
    // but reads 123 here, and code 233 is shown although the barcode's tilde stage drops it.
    const Case cases[] = {
        {"\xCA" "0112345678901231", 1, " (01) 12345678901231", "documented: FNC1 and 01"},
        {"\xDA" "0123456789", 1, " (01234567) 89", "documented: 218 takes eight"},
        {"\xDA" "0123", 1, " (01) 23", "documented: 218 too near the end falls back to 01"},
        {"\xD4" "0112", 1, " (01) 12", "212 takes two"},
        {"\xD4" "01", 1, " (01) ", "212 takes two even at the end"},
        {"\xD5" "012", 1, " (01) 2", "213 needs a character after its three"},
        {"\xD5" "0123", 1, " (012) 3", "213 takes three"},
        {"\xCA" "8012345", 1, " (8012) 345", "80 takes four"},
        {"\xCA" "8012", 1, "8012", "80 too near the end fits no rule: the marker is dropped"},
        {"\xCA" "4012", 1, " (401) 2", "40 to 49 take three"},
        {"\xCA" "401", 1, "401", "nothing fits: the marker is dropped"},
        {"\xCA" "5512345", 1, " (5512) 345", "any other number takes four when they are there"},
        {"\xCA" "2412", 1, " (241) 2", "23 to 25 take three"},
        {"\xCA" "9912", 1, " (99) 12", "90 to 99 take two"},
        {"A\xCA" "1", 1, "A\xCA" "1", "a marker too near the end is shown as it is"},
        {"\xDB" "01", 0, "\xDB" "01", "219 opens no identifier"},
        {"A\x01\xC5" "B", 0, "A  B", "control codes and FNC2 become spaces"},
        {"A\xE9", 1, "A\xE9", "the line keeps codes above 126"},
        {"12~mab", 1, "123", "~m reads ab as 0: all digits, check 3"},
        {"~2020112", 1, " (01) 12", "~202 makes the marker"},
        {"12~m01", 0, "12~m01", "no tilde stage"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(quen::test::codes(hr(c.input, c.tilde)), quen::test::codes(c.expected)) << c.why;
}

TEST(UniversalC128HR, LongInput)
{
    std::string input;
    while (input.size() < 2048)
        input += "\xD4" "ab";
    // 170 groups of three characters become " (ab) "; the last two of the
    // 512 are a marker too near the end and an "a".
    std::string expected;
    for (int k = 0; k < 170; ++k)
        expected += " (ab) ";
    expected += "\xD4" "a";
    EXPECT_EQ(hr(input, 0), expected);
}

// These encoders draw one set without switches. A and B take the code less 32 as the value and
// drop what falls outside the range; C keeps the digits alone and puts a zero in front of an odd
// count.
TEST(UniversalC128Fixed, Symbols)
{
    EXPECT_EQ(c128a("ABC"), "EDBACGCAGCCEEFFGIAH");
    EXPECT_EQ(c128b("ABC"), "EBDACGCAGCCEFEFGIAH");
    EXPECT_EQ(c128b("A\tBC"), "EBDACGCAGCCEFEFGIAH");  // the tab is dropped, B takes position 2
    EXPECT_EQ(c128a("a1"), symbol({StartA, 65, 17}));    // values are codes - 32 whatever the set
    EXPECT_EQ(c128b("\x86" "12"), symbol({StartB, 102, 17, 18}));  // 134 is value 102
    EXPECT_EQ(c128b("\xE9\x1F"), symbol({StartB}));
    EXPECT_EQ(c128c("12345"), "EBJFEFIEIAIGBANGIAH");   // 01 23 45
    EXPECT_EQ(c128c("12a34"), c128c("1234"));
    EXPECT_EQ(c128c("1234"), symbol({StartC, 12, 34}));
    // The start value is the whole sum here: 105 mod 103 = 2.
    EXPECT_EQ(c128c("abc"), "EBJFFEGIAH");  // no digits: check value 2
    EXPECT_EQ(c128c("a12"), symbol({StartC, 12}));      // the odd count was the letter's
    EXPECT_EQ(c128c("1234a"), symbol({StartC, 12, 34}));  // a letter after the pairs
}

// Code 138 would be value 106, the stop character: it cannot stand among the
// data, so it is dropped like the other codes out of range (the check sum
// must match what is drawn).
TEST(UniversalC128Fixed, StopCodeInDataIsDropped)
{
    EXPECT_EQ(c128a("A\x8A" "B"), symbol({StartA, 33, 34}));
    EXPECT_EQ(c128b("\x8A"), symbol({StartB}));
    EXPECT_EQ(c128b("\x89"), symbol({StartB, 105}));  // 137 is still value 105
}

TEST(UniversalC128Fixed, LongInput)
{
    const std::string out = c128b(std::string(2048, 'A'));
    EXPECT_EQ(out.size(), 3u + 3 * 512 + 3 + 4);
    EXPECT_EQ(out, c128b(std::string(512, 'A')));
    EXPECT_EQ(c128c(std::string(2048, '7')), c128c(std::string(512, '7')));
    EXPECT_EQ(c128c(std::string(2048, '7')).size(), 3u + 3 * 256 + 3 + 4);
}

// FNC1 is put in front unless the text already begins with it, and escapes are read as in C128
// with the tilde flag on.
TEST(UniversalUCC128, Symbols)
{
    EXPECT_EQ(ucc128("0112345678901231"), kGs1Symbol);
    EXPECT_EQ(ucc128("\xCA" "0112345678901231"), kGs1Symbol);  // no second FNC1
    EXPECT_EQ(ucc128("10AB"), symbol({StartC, Fnc1, 10, CodeB, 33, 34}));
    EXPECT_EQ(ucc128("10~m00"), symbol({StartC, Fnc1, 10, CodeB, 25}));  // tilde stage on: 10 gives 9
    EXPECT_EQ(ucc128("1\x80" "0AB"), symbol({StartC, Fnc1, 10, CodeB, 33, 34}));  // 128 goes before the pairs
    // 512 characters in all: the FNC1 takes the place of the last one.
    EXPECT_EQ(ucc128(std::string(2048, '5')), c128("\xCA" + std::string(511, '5')));
    // The same with escapes: the escape is cut to "~06", which is data.
    std::string escaped(508, '1');
    escaped.append("~065");
    // 508 ones and the escape fill 512 characters exactly, so the FNC1 in front pushes the final 5
    // past the cut.
    EXPECT_EQ(ucc128(escaped), c128("\xCA" + escaped.substr(0, 511)));
}

// Data led by an identifier marker still begins with FNC1: the marker is
// dropped by the tilde stage, the FNC1 in front of it is kept.
TEST(UniversalUCC128, IdentifierMarkerFirstKeepsTheFnc1)
{
    for (const char marker : {'\xD4', '\xD5', '\xDA'})
        EXPECT_EQ(ucc128(std::string(1, marker) + "0112345678901231"), kGs1Symbol) << static_cast<int>(marker);
}

// Weights alternate 3 and 1 from the last digit leftwards, and the result fills the sum up to a
// multiple of ten: 123 gives 9 + 2 + 3 = 14, so 6. A sum of 0 gives 0, not 10, which covers the
// empty text.
TEST(FindMod10Digit, CheckDigits)
{
    EXPECT_EQ(FindMod10Digit("123"), '6');
    EXPECT_EQ(FindMod10Digit("12345"), '7');
    EXPECT_EQ(FindMod10Digit("0"), '0');
    EXPECT_EQ(FindMod10Digit(""), '0');
    EXPECT_EQ(FindMod10Digit("1A3"), '8');       // A counts 0: 3*3 + 0 + 1*3 = 12
    EXPECT_EQ(FindMod10Digit("1234567890123"), '1');  // GTIN-14 12345678901231
    EXPECT_EQ(FindMod10Digit("629104150021"), '3');   // EAN-13 6291041500213
}
