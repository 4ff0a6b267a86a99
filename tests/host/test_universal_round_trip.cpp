// Universal-font results of the plug-in's functions, drawn in the font,
// rendered and read back by two independent scanners, zbar and ZXing-C++.

#include <gtest/gtest.h>

#include <random>
#include <string>

#include "plugin_fixture.h"

using quen::hosttest::Expected;
using quen::hosttest::PluginFixture;
using quen::hosttest::random_digits;
using quen::hosttest::random_text;
using quen::hosttest::reads_as;
using quen::hosttest::scan;

namespace {

// A character's position here is its Code 39 value, so the order matters: code39_check() indexes
// this string both ways. "*" is absent because it is not a data character, and the Code 39 tests
// also draw their random data from it.
constexpr char kCode39Alphabet[] = "0123456789ABCDEFGHIJKLMNOPQRSTUVWXYZ-. $/+%";
constexpr const char* kRatios[] = {"2", "2.5", "3"};

// Limits ZXing to one format, so a symbol that happens to read as another symbology cannot satisfy
// a test.
ZXing::DecodeHints hints(ZXing::BarcodeFormat format)
{
    ZXing::DecodeHints h;
    h.setFormats(format);
    return h;
}

// ---- Code 128 ----------------------------------------------------------------

Expected plain(std::string data) { return {std::move(data), {}, false, "]C0"}; }
// The empty second field means that both scanners are held to the same text. Only code39() with a
// check fills it, because there the two scanners report different texts.
Expected gs1(std::string data) { return {std::move(data), {}, true, "]C1"}; }

// Joins the steps that the Code 128 tests share: the plug-in call, the scan of the text it returns
// and the comparison with the expected reading. The function name is a parameter, so the
// automatic, fixed-set and GS1 functions go through the same path.
class Code128Plugin : public PluginFixture {
protected:
    static testing::AssertionResult reads(std::u16string_view function, std::string_view parameter,
                                          const Expected& expected)
    {
        const std::string result = call(function, parameter);
        return reads_as(scan(result, zbar::ZBAR_CODE128, hints(ZXing::BarcodeFormat::Code128)), expected)
               << " for \"" << quen::hosttest::shown(parameter) << "\"";
    }
};

// ---- Code 39 -----------------------------------------------------------------

// The modulo-43 check character of ISO/IEC 16388: the sum of the values,
// which are the positions in the alphabet.
char code39_check(std::string_view data)
{
    // The view ends before the terminating null and so holds exactly 43 characters, matching the
    // modulus below.
    const std::string_view alphabet = kCode39Alphabet;
    std::size_t sum = 0;
    // The data must already be upper-cased and free of foreign characters. For any other character
    // find() returns npos, which would silently change the sum instead of failing.
    for (const char c : data)
        sum += alphabet.find(c);
    // For "A-1" the values are 10, 36 and 1. Their sum 47 leaves 4 modulo 43, and position 4 holds
    // the character 4.
    return alphabet[sum % 43];
}

// What a Code 39 symbol must read as: zbar passes the check character on,
// ZXing checks it and strips it when asked to (modifier 3: checked, not sent).
Expected code39(const std::string& data, bool check)
{
    if (!check)
        return {data, {}, false, "]A0"};
    return {data + code39_check(data), data, false, "]A3"};
}

ZXing::DecodeHints code39_hints(bool check)
{
    auto h = hints(ZXing::BarcodeFormat::Code39);
    // The flag must be the one given to code39(). If they differ, ZXing's text keeps or loses the
    // check character contrary to what the test expects.
    h.setValidateCode39CheckSum(check);
    return h;
}

// ---- Interleaved 2 of 5 ------------------------------------------------------

// The GS1 modulo-10 check digit: weights 3, 1, 3, ... from the right.
char mod10_check(std::string_view digits)
{
    // Subtracting the weight from 4 switches it between 3 and 1. For 12345 the sum is 5*3 + 4 +
    // 3*3 + 2 + 1*3 = 33, which gives the check digit 7.
    int sum = 0;
    int weight = 3;
    for (auto d = digits.rbegin(); d != digits.rend(); ++d, weight = 4 - weight)
        sum += weight * (*d - '0');
    // The outer modulo matters when the sum is a multiple of 10: 10 - 0 would be 10, which is no
    // digit, and becomes 0.
    return static_cast<char>('0' + (10 - sum % 10) % 10);
}

// The digits a symbol carries: the data, the check digit if asked for, and
// a leading zero to make the count even.
std::string interleaved_digits(std::string digits, bool check)
{
    // The check digit has to come before the parity test, since it changes the count: 1234 becomes
    // 12348 and then 012348, while 12345 becomes 123457 and needs no zero. The leading zero would
    // not alter the check digit, as it adds nothing to the sum and the weights count from the
    // right.
    if (check)
        digits += mod10_check(digits);
    if (digits.size() % 2 != 0)
        digits.insert(0, "0");
    return digits;
}

ZXing::DecodeHints itf_hints(bool check)
{
    auto h = hints(ZXing::BarcodeFormat::ITF);
    // Unlike in Code 39, the check digit is expected in the text of both scanners even when ZXing
    // validates it, so the ITF expectations need no separate ZXing text.
    h.setValidateITFCheckSum(check);
    return h;
}

// ---- Codabar -----------------------------------------------------------------

ZXing::DecodeHints codabar_hints()
{
    auto h = hints(ZXing::BarcodeFormat::Codabar);
    // The expected texts include the start and stop letters, so ZXing has to report them too.
    h.setReturnCodabarStartEnd(true);
    return h;
}

// Nothing is escaped, so the data itself must not contain "|", or the later fields would shift.
std::string with_options(const std::string& data, const std::string& ratio, const std::string& option)
{
    return data + "|" + ratio + "|" + option;
}

}  // namespace

TEST_F(Code128Plugin, AutomaticSets)
{
    struct Case {
        std::string parameter;
        Expected expected;
        const char* why;
    };
    // Literals are split after a hex escape because C++ lets it run on over every following hex
    // digit: "\x01ab" would be one escape, not the code 1 and "ab". A numeric tilde escape takes
    // three digits, so "~20221XY" is the code 202 followed by "21XY".
    const Case cases[] = {
        {"Hello, World!", plain("Hello, World!"), "set B"},
        {"0123456789", plain("0123456789"), "set C throughout"},
        {"abc123456", plain("abc123456"), "set B, then Code C"},
        {"\x01" "ab\tX", plain("\x01" "ab\tX"), "set A, B and back"},
        {"A~066C", plain("ABC"), "tilde flag on by default: ~066 is B"},
        {"A~066C|1", plain("ABC"), "tilde flag 1"},
        {"A~066C|0", plain("A~066C"), "tilde flag 0: the tilde is data"},
        {"A~066C|x", plain("A~066C"), "a flag that is no number is 0"},
        {"A~066C|-1", plain("ABC"), "any nonzero flag"},
        {"123~m03", plain("1236"), "~m03: check digit of 123 is 6"},
        {"AB\xE9" "CD", plain("ABCD"), "tilde flag on: codes above 126 are dropped"},
        {"AB\xE9" "CD|0", plain("AB\x1D" "CD"), "tilde flag off: 233 is an FNC1, read as GS"},
        {"~2020112345678901231", gs1("0112345678901231"), "FNC1 by escape: GS1"},
        {"\xCA" "0112345678901231|0", gs1("0112345678901231"), "FNC1 as 202"},
        {"\xCA" "10ABC~20221XY", gs1("10ABC\x1D" "21XY"), "a second FNC1 separates fields"},
        {"AB~202CD", plain("AB\x1D" "CD"), "FNC1 later: no GS1 modifier"},
        {"\x1F" "A\x7F" "B|0", plain("AB"), "31 and 127 cannot be encoded"},
    };
    for (const Case& c : cases)
        EXPECT_TRUE(reads(u"Quen_Uni_C128", c.parameter, c.expected)) << c.why;
}

// Seeded random texts: printable characters, digit runs and control codes;
// no "|" (it starts the options) and, with the escapes on, no "~".
TEST_F(Code128Plugin, AutomaticSetsRandom)
{
    // The fixed seed makes a failing round repeatable with the same standard library. The engine's
    // output is standardised, but that of the distributions is not, so another library may produce
    // other texts.
    std::mt19937 random(12817);
    std::string printable;
    for (int c = 32; c < 127; ++c)
        printable += static_cast<char>(c);
    std::string controls;
    // Stops before 31, as the printable set stops before 127: the automatic function drops both
    // codes, and the data would not read back unchanged.
    for (int c = 1; c < 31; ++c)
        controls += static_cast<char>(c);
    // Of the six kinds, 0 and 1 give printable text, 2 to 4 digit runs and 5 control codes. Half
    // of the pieces are therefore digits, which exercises the switches into and out of set C.
    std::uniform_int_distribution<int> kind(0, 5);
    const auto piece = [&] {
        const int k = kind(random);
        if (k < 2)
            return random_text(random, printable, 1, 3);
        if (k < 5)
            return random_digits(random, k + 1);  // runs of 3 to 5 digits
        return random_text(random, controls, 1, 2);
    };
    for (int round = 0; round < 60; ++round) {
        const bool tilde = round % 2 == 0;
        std::string data;
        // One to eight pieces are joined. Neighbouring digit pieces merge into runs longer than
        // five, of even or odd length.
        for (int n = 1 + round % 8; n > 0; --n)
            data += piece();
        std::erase(data, '|');
        if (tilde)
            std::erase(data, '~');
        EXPECT_TRUE(reads(u"Quen_Uni_C128", tilde ? data : data + "|0", plain(data))) << "round " << round;
    }
}

TEST_F(Code128Plugin, FixedSets)
{
    struct Case {
        std::u16string_view function;
        std::string parameter;
        Expected expected;
        const char* why;
    };
    // These functions take no options, so "|" is ordinary data. A character's value is its code
    // minus 32, and set A reads the values 64 to 95 as the codes 0 to 31: "|" is 124 - 32 = 92 and
    // reads as 92 - 64 = 28.
    const Case cases[] = {
        {u"Quen_Uni_C128A", "ABC", plain("ABC"), "set A"},
        {u"Quen_Uni_C128A", "A|B", plain("A\x1C" "B"), "\"|\" is data: value 92, in set A the code 28"},
        {u"Quen_Uni_C128A", "a", plain("\x01"), "value 65 is the control code 1 in set A"},
        {u"Quen_Uni_C128A", "A\tB", plain("AB"), "a tab has no value of its own and is dropped"},
        {u"Quen_Uni_C128B", "A|B", plain("A|B"), "\"|\" in set B"},
        {u"Quen_Uni_C128B", "hello 123456", plain("hello 123456"), "digits stay in set B"},
        {u"Quen_Uni_C128B", "x\x7F", plain("x\x7F"), "DEL is value 95 in set B"},
        {u"Quen_Uni_C128C", "123456", plain("123456"), "pairs"},
        {u"Quen_Uni_C128C", "12345", plain("012345"), "odd count: a 0 in front"},
        {u"Quen_Uni_C128C", "12a3|4", plain("1234"), "other characters dropped, \"|\" included"},
    };
    for (const Case& c : cases)
        EXPECT_TRUE(reads(c.function, c.parameter, c.expected)) << c.why;
}

// Seeded random texts of codes 32 to 127 in the fixed sets A and B, and of
// digits among other characters in set C.
TEST_F(Code128Plugin, FixedSetsRandom)
{
    std::mt19937 random(12803);
    std::string characters;
    for (int c = 32; c < 128; ++c)
        characters += static_cast<char>(c);
    for (int round = 0; round < 20; ++round) {
        const std::string data = random_text(random, characters, 1, 20);
        // Set A: codes 32 to 95 are themselves, 96 to 127 the control codes 0 to 31.
        std::string inSetA;
        // The character 96 becomes code 0. The expected text may thus contain a null, which
        // std::string keeps but a C string would end at.
        for (const char c : data)
            inSetA += c < 96 ? c : static_cast<char>(c - 96);
        EXPECT_TRUE(reads(u"Quen_Uni_C128A", data, plain(inSetA))) << "round " << round;
        EXPECT_TRUE(reads(u"Quen_Uni_C128B", data, plain(data))) << "round " << round;
    }
    for (int round = 0; round < 20; ++round) {
        const std::string data = random_text(random, "0123456789-/ |", 1, 30);
        std::string digits;
        for (const char c : data)
            if (c >= '0' && c <= '9')
                digits += c;
        // The zero is added after the filtering, because only the digits count: "12-3" leaves 123
        // and must read as 0123.
        if (digits.size() % 2 != 0)
            digits.insert(0, "0");
        EXPECT_TRUE(reads(u"Quen_Uni_C128C", data, plain(digits))) << "round " << round;
    }
}

TEST_F(Code128Plugin, Gs1)
{
    struct Case {
        std::string parameter;
        Expected expected;
        const char* why;
    };
    const Case cases[] = {
        {"0112345678901231", gs1("0112345678901231"), "an FNC1 is put in front"},
        {"10ABC~20221XY", gs1("10ABC\x1D" "21XY"), "escapes are on: a second FNC1 separates fields"},
        {"\xCA" "0112345678901231", gs1("0112345678901231"), "data that starts with FNC1 keeps one"},
        {"01|2", gs1("01|2"), "\"|\" is data"},
    };
    for (const Case& c : cases)
        EXPECT_TRUE(reads(u"Quen_Uni_UCC128", c.parameter, c.expected)) << c.why;

    std::mt19937 random(12801);
    for (int round = 0; round < 20; ++round) {
        // The alphabet has no "~", since escapes are on in this function and would change the
        // data.
        const std::string data = random_text(random, "0123456789ABCXYZ", 1, 30);
        EXPECT_TRUE(reads(u"Quen_Uni_UCC128", data, gs1(data))) << "round " << round;
    }
}

// ---- Code 39, Interleaved 2 of 5, Codabar -----------------------------------

class TwoWidthPlugin : public PluginFixture {};

TEST_F(TwoWidthPlugin, Code39)
{
    struct Case {
        std::string parameter;
        Expected expected;
        const char* why;
    };
    const Case cases[] = {
        {"CODE 39", code39("CODE 39", false), "default ratio 2, no check"},
        {"code-39.$/+%", code39("CODE-39.$/+%", false), "lower case is upper-cased; every sign"},
        {"A#*1@", code39("A1", false), "characters outside Code 39 are dropped, \"*\" too"},
        {"12345||1", code39("12345", true), "check character F (sum 15)"},
        {"a-1|3|1", code39("A-1", true), "check character 4 (sum 47)"},
    };
    // A case has no flag of its own: a filled ZXing text marks it as checked. This works only
    // while the data of a checked case is not empty.
    for (const Case& c : cases)
        EXPECT_TRUE(reads_as(scan(call(u"Quen_Uni_C39", c.parameter), zbar::ZBAR_CODE39,
                                  code39_hints(!c.expected.zxingData.empty())),
                             c.expected))
            << c.why;

    std::mt19937 random(3939);
    const std::string alphabet = std::string(kCode39Alphabet) + "abcxyz";
    for (const char* ratio : kRatios) {
        for (const bool check : {false, true}) {
            for (int round = 0; round < 8; ++round) {
                const std::string data = random_text(random, alphabet, 1, 20);
                // The expected text is folded before code39() sees it, since the check character
                // is defined only for the upper-case alphabet.
                std::string upper = data;
                for (char& c : upper)
                    c = static_cast<char>(c >= 'a' && c <= 'z' ? c - 32 : c);
                const std::string parameter = with_options(data, ratio, check ? "1" : "0");
                EXPECT_TRUE(reads_as(scan(call(u"Quen_Uni_C39", parameter), zbar::ZBAR_CODE39, code39_hints(check)),
                                     code39(upper, check)))
                    << parameter;
            }
        }
    }
}

TEST_F(TwoWidthPlugin, Interleaved2of5)
{
    const auto reads = [&](const std::string& parameter, const std::string& digits, bool check) {
        // ZXing's modifier 1 says the last digit checks: asked to check, or
        // unasked for 14 digits (an ITF-14) whose last digit checks.
        const bool checks =
            check || (digits.size() == 14 && mod10_check(std::string_view(digits).substr(0, 13)) == digits.back());
        return reads_as(scan(call(u"Quen_Uni_I2of5", parameter), zbar::ZBAR_I25, itf_hints(check)),
                        {digits, {}, false, checks ? "]I1" : "]I0"});
    };
    EXPECT_TRUE(reads("123456", "123456", false)) << "default ratio 2, no check";
    EXPECT_TRUE(reads("12345", "012345", false)) << "odd count: a 0 in front";
    EXPECT_TRUE(reads("12-34 56", "123456", false)) << "other characters dropped";
    EXPECT_TRUE(reads("1234||1", "012348", true)) << "check digit 8 (4*3 + 3 + 2*3 + 1 = 22)";
    EXPECT_TRUE(reads("12345|3|1", "123457", true)) << "check digit 7";

    std::mt19937 random(2525);
    for (const char* ratio : kRatios) {
        for (const bool check : {false, true}) {
            // The lengths are 6, 9, 10, 13, 14, 17, 18 and 21, so both even and odd counts occur.
            // Without a check, 13 digits padded with a zero and 14 digits both reach the ITF-14
            // case in the lambda above.
            for (int round = 0; round < 8; ++round) {
                // ZXing reads no fewer than six digits.
                const std::string digits = random_digits(random, 6 + round * 2 + (round % 2));
                const std::string parameter = with_options(digits, ratio, check ? "1" : "0");
                EXPECT_TRUE(reads(parameter, interleaved_digits(digits, check), check)) << parameter;
            }
        }
    }
}

TEST_F(TwoWidthPlugin, Codabar)
{
    const auto reads = [&](const std::string& parameter, const std::string& expected) {
        return reads_as(scan(call(u"Quen_Uni_Codabar", parameter), zbar::ZBAR_CODABAR, codabar_hints()),
                        {expected, {}, false, "]F0"});
    };
    EXPECT_TRUE(reads("123456", "A123456B")) << "default start A, stop B, ratio 2";
    EXPECT_TRUE(reads("123456|3|CX|DY", "C123456D")) << "first characters of the fields";
    EXPECT_TRUE(reads("123456|3|c|d", "A123456A")) << "lower case is not accepted: A";
    EXPECT_TRUE(reads("12#34|2.5", "A1234B")) << "characters outside Codabar are skipped";

    // Every start and stop.
    std::mt19937 random(1616);
    for (const char start : {'A', 'B', 'C', 'D'}) {
        for (const char stop : {'A', 'B', 'C', 'D'}) {
            const std::string data = random_text(random, "0123456789-$:/.+", 4, 16);
            // The sum of the two letters runs from 130 to 136, so the sixteen pairs are spread
            // over all three ratios.
            const std::string ratio = kRatios[(start + stop) % 3];
            const std::string parameter = data + "|" + ratio + "|" + start + "|" + stop;
            EXPECT_TRUE(reads(parameter, start + data + stop)) << parameter;
        }
    }
    // With the start and stop fields left out, the defaults A and B must apply at every ratio.
    for (const char* ratio : kRatios) {
        for (int round = 0; round < 8; ++round) {
            const std::string data = random_text(random, "0123456789-$:/.+", 1, 24);
            EXPECT_TRUE(reads(data + "|" + ratio, "A" + data + "B")) << data << " ratio " << ratio;
        }
    }
}

// Data led by an identifier marker (212 to 218) is still a GS1-128 symbol:
// the FNC1 goes in front and the escape stage drops the marker, so the symbol
// is the one of the data without the marker.
TEST_F(Code128Plugin, Gs1MarkerFirstStillGivesFnc1)
{
    EXPECT_TRUE(reads(u"Quen_Uni_UCC128", "\xD4" "0112345678901231", gs1("0112345678901231")));
    // Equal texts are a stricter test than equal readings, since different choices of code sets
    // can read the same.
    EXPECT_EQ(call(u"Quen_Uni_UCC128", "\xD4" "0112345678901231"), call(u"Quen_Uni_UCC128", "0112345678901231"));
    EXPECT_EQ(call(u"Quen_Uni_UCC128", "\xD4" "01"), call(u"Quen_Uni_C128", "\xCA" "01|1"));
    // In the automatic function the same marker gets no FNC1, so the texts must differ. This shows
    // that the FNC1 comes from the GS1 function and not from the marker.
    EXPECT_NE(call(u"Quen_Uni_UCC128", "\xD4" "01"), call(u"Quen_Uni_C128", "\xD4" "01|1"));
}
