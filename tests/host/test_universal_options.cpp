// The Universal functions' parameters as the host passes them: data and
// "|"-separated options, their defaults and conversions, the length limit and
// the worked examples of each encoder, all through the plug-in.

#include <gtest/gtest.h>

#include <string>

#include "plugin_fixture.h"

using quen::hosttest::half_module_widths;
using quen::hosttest::PluginFixture;
using quen::hosttest::two_widths;
using quen::hosttest::units;

namespace {

class UniversalOptions : public PluginFixture {
protected:
    // The wide-to-narrow ratio the glyphs draw (0 when they are no two-width symbol).
    static double ratio_of(const std::string& glyphs)
    {
        const auto widths = two_widths(half_module_widths(glyphs));
        return widths ? widths->ratio : 0;
    }
};

// Code 39 "A1" at the ratios 2, 3 and 2.5, and at 2 with its check character.
constexpr std::string_view kA1Ratio2 = "BAEEAEABAEEBAAEBAEEA";
constexpr std::string_view kA1Ratio3 = "CAIIAIACAIICAAICAIIA";
constexpr std::string_view kA1Ratio25 = "XWYYWYWXWYYXWWYXWYYW";
constexpr std::string_view kA1Check = "BAEEAEABAEEBAAEAEBAEBAEEA";

std::string repeat(std::string_view piece, int times)
{
    std::string out;
    for (int i = 0; i < times; ++i)
        out += piece;
    return out;
}

}  // namespace

// Worked examples of each encoder, with the options written out or left to
// their defaults.
TEST_F(UniversalOptions, WorkedExamples)
{
    struct Case {
        std::u16string_view function;
        std::string parameter;
        std::string expected;
        const char* why;
    };
    const Case cases[] = {
        {u"Quen_Uni_C128", "ABC", "EBDACGCAGCCEFEFGIAH", "Start B, check 1"},
        {u"Quen_Uni_C128", "abc123456", "EBDBAHBDEDAFAIMAFJCAGKAEFBCGIAH", "set B, Code C, pairs"},
        {u"Quen_Uni_C128", "123456789", "EBJAFJCAGKAEHABAMIJAFCMAGIAH", "Start C, Code B for the 9"},
        {u"Quen_Uni_C128", "1ABC", "EBJAMIBJEACGCAGCCEEGEGIAH", "Start C, at once Code B"},
        {u"Quen_Uni_C128", "\x01" "ab", "EDBBAHAMIBAHBDEBBGGIAH", "Start A, Code B"},
        {u"Quen_Uni_C128", "123~m0345", "EBJAFJAGCAIGAJFGIAH", "escapes on by default: 123645"},
        {u"Quen_Uni_C128", "~2020112345678901231", "EBJMAIFEFAFJCAGKAEHABEMEAFJEGEDFAGIAH", "FNC1 by escape"},
        {u"Quen_Uni_C128", "\xCA" "0112345678901231|0", "EBJMAIFEFAFJCAGKAEHABEMEAFJEGEDFAGIAH", "FNC1 as 202"},
        {u"Quen_Uni_UCC128", "0112345678901231", "EBJMAIFEFAFJCAGKAEHABEMEAFJEGEDFAGIAH", "FNC1 put in front"},
        {u"Quen_Uni_C128HR", "\xCA" "0112345678901231", " (01) 12345678901231", "identifier in parentheses"},
        {u"Quen_Uni_C128HR", "\xDA" "0123456789", " (01234567) 89", "marker 218: eight digits"},
        {u"Quen_Uni_C128HR", "\xDA" "0123", " (01) 23", "marker 218 too near the end"},
        {u"Quen_Uni_C128A", "ABC", "EDBACGCAGCCEEFFGIAH", "fixed set A"},
        {u"Quen_Uni_C128B", "ABC", "EBDACGCAGCCEFEFGIAH", "fixed set B"},
        {u"Quen_Uni_C128C", "12345", "EBJFEFIEIAIGBANGIAH", "01 23 45"},
        {u"Quen_Uni_C128C", "none", "EBJFFEGIAH", "no digits: start, check 2, stop"},
        {u"Quen_Uni_C39", "A1", std::string(kA1Ratio2), "ratio 2, no check"},
        {u"Quen_Uni_C39", "A1||1", std::string(kA1Check), "check character B"},
        {u"Quen_Uni_C39", "A1|3", std::string(kA1Ratio3), "ratio 3"},
        {u"Quen_Uni_C39", "A1|2.5", std::string(kA1Ratio25), "ratio 2.5"},
        {u"Quen_Uni_C39", "a-1|2|1", "BAEEAEABAEBAAEEEBAAEABEAEBAEEA", "upper-cased; check character 4"},
        {u"Quen_Uni_C39", "#*", "BAEEABAEEA", "nothing kept: start and stop"},
        {u"Quen_Uni_C39", "#*||1", "BAEEAABEEABAEEA", "nothing kept: check character 0"},
        {u"Quen_Uni_I2of5", "1234", "AAEBAAFEEBABEA", "ratio 2, no check"},
        {u"Quen_Uni_I2of5", "1234||1", "AABAEEBBFAAEBAEBEEA", "check digit 8: 012348"},
        {u"Quen_Uni_I2of5", "123|3", "AACAIICCKAAIIA", "0123 at ratio 3"},
        {u"Quen_Uni_I2of5", "12-34|2.5", "WWYXWWZYYXWXYW", "1234 at ratio 2.5"},
        {u"Quen_Uni_I2of5", "abc", "AAEA", "no digits: start and stop"},
        {u"Quen_Uni_I2of5", "abc||1", "AAAAFFAEA", "no digits: 00 with the check"},
        {u"Quen_Uni_MSI", "1234", "EBBBEBBEBBBEEBEBBBEBBBB", "check digit by default: 4"},
        {u"Quen_Uni_MSI", "1234||0", "EBBBEBBEBBBEEBEBBBB", "no check"},
        {u"Quen_Uni_MSI", "1234|3|0", "ICCCICCICCCIICICCCC", "ratio 3"},
        {u"Quen_Uni_MSI", "1234|2.5|0", "YXXXYXXYXXXYYXYXXXX", "ratio 2.5"},
        {u"Quen_Uni_MSI", "12-34", "EBBBEBBEBBBEEBEBBBEBBBB", "the dash is dropped"},
        {u"Quen_Uni_MSI", "1234567", "EBBBEBBEBBBEEBEBBBEBEBEEBBEEEBEBBBB", "check digit 4"},
        {u"Quen_Uni_MSI", std::string(40, '9'), std::string("E") + repeat("EBBE", 40) + "BBBB" "BB", "forty nines: check digit 0"},
        {u"Quen_Uni_Codabar", "1234", "AFBAAAFAABAEFAAAAEBABBAE", "start A, stop B by default"},
        {u"Quen_Uni_Codabar", "12-34|2|C|D", "ABBEAAFAABAEABEAFAAAAEBAABFA", "start C, stop D"},
        {u"Quen_Uni_Codabar", "1b2|3|x|b", "AKCAAAKACCAIACAIAKCA", "x and b give A; the inner b is drawn"},
        {u"Quen_Uni_Codabar", "#|2|B|B", "BBAEBBAE", "nothing to draw between start and stop"},
        {u"Quen_Uni_Postnet", "12345-6789", "njknjlnjmokjnkkokloljnlkollokkon", "check digit 5 by default"},
        {u"Quen_Uni_Postnet", "12345-6789|0", "njknjlnjmokjnkkokloljnlkollon", "no check"},
        {u"Quen_Uni_Postnet", "abc", "nmjon", "no digits: check digit 0"},
        {u"Quen_Uni_Postnet", "abc|0", "nn", "no digits, no check: the frame bars"},
        {u"Quen_Uni_Postnet", "0", "nmjomjon", "0 and its check digit 0"},
        {u"Quen_Uni_Planet", "12345-6789", "nmlomkomjnlmollnlknkmoklnkknllnn", "check digit 5"},
        {u"Quen_Uni_Planet", "12345-6789|0", "nmlomkomjnlmollnlknkmoklnkknn", "no check"},
        {u"Quen_Uni_Planet", "0", "njmnjmnn", "0 and its check digit 0"},
        {u"Quen_Uni_Planet", "abc", "", "no digits: the empty text"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(call(c.function, c.parameter), c.expected) << std::string(c.function.begin(), c.function.end())
                                                             << " \"" << c.parameter << "\": " << c.why;
}

// Code 39 of 12345 with its options left out, written out and mixed.
TEST_F(UniversalOptions, Code39Defaults)
{
    struct Case {
        std::string parameter;
        std::string same;  // the same call with every option written out
        double ratio;
        bool check;
        const char* why;
    };
    const Case cases[] = {
        {"12345", "12345|2|0", 2, false, "defaults 2.0 and 0"},
        {"12345|3", "12345|3|0", 3, false, "ratio given, check by default"},
        {"12345|3|1", "12345|3.0|1", 3, true, "both given"},
        {"12345||1", "12345|2|1", 2, true, "empty ratio field: 2.0"},
        {"12345|3|10", "12345|3|1", 3, true, "a flag of 10 asks for the check too"},
        {"12345|3|1|junk|more", "12345|3|1", 3, true, "fields after the third are ignored"},
    };
    for (const Case& c : cases) {
        const std::string glyphs = call(u"Quen_Uni_C39", c.parameter);
        EXPECT_EQ(glyphs, call(u"Quen_Uni_C39", c.same)) << c.why;
        EXPECT_EQ(ratio_of(glyphs), c.ratio) << c.why;
        // Five glyphs per character: start, five digits, check F (sum 15), stop.
        EXPECT_EQ(glyphs.size(), c.check ? 40u : 35u) << c.why;
    }
}

// The ratio field as the standard library's atof reads it, kept in single
// precision; only 2, 2.5 and 3 are used, every other value is 2.
TEST_F(UniversalOptions, RatioField)
{
    struct Case {
        std::string field;
        std::string_view expected;
        const char* why;
    };
    const Case cases[] = {
        {"3", kA1Ratio3, "3"},
        {"3.0", kA1Ratio3, "3.0"},
        {" +3", kA1Ratio3, "leading space and sign"},
        {"3x", kA1Ratio3, "text after the number"},
        {"3e0", kA1Ratio3, "exponent"},
        {"0x3", kA1Ratio3, "atof reads hexadecimal"},
        {"3.0000001", kA1Ratio3, "3 in single precision"},
        {"3.000001", kA1Ratio2, "not 3 in single precision"},
        {"2.50", kA1Ratio25, "2.50"},
        {"25e-1", kA1Ratio25, "2.5 by exponent"},
        {"2.5000001", kA1Ratio25, "2.5 in single precision"},
        {"2", kA1Ratio2, "2"},
        {"2.7", kA1Ratio2, "another ratio"},
        {"1", kA1Ratio2, "1"},
        {"0", kA1Ratio2, "0"},
        {"-3", kA1Ratio2, "negative"},
        {"-2.5", kA1Ratio2, "negative 2.5"},
        {"2,5", kA1Ratio2, "a comma is no decimal point: 2"},
        {"abc", kA1Ratio2, "no number: 0"},
        {"1e40", kA1Ratio2, "beyond single precision: infinity"},
        {"1e300", kA1Ratio2, "huge"},
        {"inf", kA1Ratio2, "infinity"},
        {"nan", kA1Ratio2, "not a number"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(call(u"Quen_Uni_C39", "A1|" + c.field), c.expected) << "\"" << c.field << "\": " << c.why;
}

// Flag fields as the standard library's atoi reads them: nonzero asks for
// the check.
TEST_F(UniversalOptions, FlagField)
{
    struct Case {
        std::string field;
        bool check;
        const char* why;
    };
    const Case cases[] = {
        {"1", true, "1"},
        {"-1", true, "negative"},
        {"2147483647", true, "the largest int"},
        {"-2147483648", true, "the smallest int"},
        {" +1", true, "leading space and sign"},
        {"1x", true, "text after the number"},
        {"0", false, "0"},
        {"-0", false, "minus zero"},
        {"00", false, "zeros"},
        {"x1", false, "no leading digit: 0"},
        {"0x1", false, "atoi stops at the x"},
        {"1e3", true, "atoi reads the 1 only"},
        {"0.9", false, "atoi reads the 0 only"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(call(u"Quen_Uni_C39", "A1|2|" + c.field), c.check ? kA1Check : kA1Ratio2)
            << "\"" << c.field << "\": " << c.why;
        // MSI's flag defaults to 1; written out it reads the same way.
        EXPECT_EQ(call(u"Quen_Uni_MSI", "1234|2|" + c.field), call(u"Quen_Uni_MSI", c.check ? "1234" : "1234||0"))
            << "\"" << c.field << "\": " << c.why;
        // The Code 128 escapes are switched by the same conversion.
        EXPECT_EQ(call(u"Quen_Uni_C128", "A~066C|" + c.field),
                  call(u"Quen_Uni_C128", c.check ? std::string("ABC") : std::string("A~066C|0")))
            << "\"" << c.field << "\": " << c.why;
    }
}

// Quen_Uni_C128 of ABC|0, ABC and ABC|x: the flag changes nothing without a "~".
TEST_F(UniversalOptions, Code128TildeField)
{
    for (const char* parameter : {"ABC|0", "ABC", "ABC|x", "ABC|1"})
        EXPECT_EQ(call(u"Quen_Uni_C128", parameter), "EBDACGCAGCCEFEFGIAH") << parameter;
    // With a "~" it does: with the flag 0, "~" (value 94) and the digits are data.
    EXPECT_NE(call(u"Quen_Uni_C128", "123~m0345|0"), call(u"Quen_Uni_C128", "123~m0345"));
    EXPECT_EQ(call(u"Quen_Uni_C128", "123~m0345|x"), call(u"Quen_Uni_C128", "123~m0345|0"));
    EXPECT_EQ(call(u"Quen_Uni_C128HR", "~0651|0"), "~0651");
    EXPECT_EQ(call(u"Quen_Uni_C128HR", "~0651"), "A1");
}

// Start and stop of Codabar: first character of fields 3 and 4, A and B when
// empty; the encoder takes A to D and makes anything else A.
TEST_F(UniversalOptions, CodabarStartStop)
{
    struct Case {
        std::string parameter;
        std::string same;
        const char* why;
    };
    const Case cases[] = {
        {"123", "123|2|A|B", "defaults"},
        {"123|3|CX|DY", "123|3|C|D", "first characters only"},
        {"123|2||", "123|2|A|B", "empty fields take the defaults"},
        {"123|2|A|", "123|2|A|B", "empty stop: B"},
        {"123|2|x|x", "123|2|A|A", "unknown stop: A, not the default B"},
        {"123|2|c|d", "123|2|A|A", "lower case is not accepted"},
        {"123|2|D|C|B", "123|2|D|C", "a fifth field is ignored"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(call(u"Quen_Uni_Codabar", c.parameter), call(u"Quen_Uni_Codabar", c.same)) << c.why;

    // Each start and stop is its own pattern: four glyphs at each end.
    const std::string ab = call(u"Quen_Uni_Codabar", "123|2|A|B");
    const std::string cd = call(u"Quen_Uni_Codabar", "123|3|C|D");
    EXPECT_EQ(ratio_of(cd), 3);
    EXPECT_NE(cd.substr(0, 4), call(u"Quen_Uni_Codabar", "123|3|A|D").substr(0, 4));
    EXPECT_NE(cd.substr(cd.size() - 4), call(u"Quen_Uni_Codabar", "123|3|C|B").substr(cd.size() - 4));
    // "A" is nnwwnwn and the narrow gap: nn ww nw nn at ratio 2.
    EXPECT_EQ(ab.substr(0, 4), "AFBA");
}

// Code 128 in a fixed set takes the whole text as data: "|" included.
TEST_F(UniversalOptions, FixedSetsTakeTheWholeText)
{
    const std::string withBar = call(u"Quen_Uni_C128A", "A|B");
    // Start, A, |, B, check: three glyphs each, and four for the stop.
    EXPECT_EQ(withBar.size(), 19u);
    EXPECT_EQ(withBar.substr(0, 6), "EDBACG");  // Start A and A as in "ABC"
    EXPECT_NE(withBar, call(u"Quen_Uni_C128A", "A"));
    EXPECT_NE(withBar, call(u"Quen_Uni_C128A", "AB"));
    EXPECT_EQ(call(u"Quen_Uni_C128B", "A|B").size(), 19u);
    EXPECT_EQ(call(u"Quen_Uni_C128C", "12|34"), call(u"Quen_Uni_C128C", "1234"));
    EXPECT_EQ(call(u"Quen_Uni_UCC128", "01|2"), call(u"Quen_Uni_C128", "~20201~1242|1"));
}

// Units above U+00FF keep their low byte, in the data and in the options; a
// unit whose low byte is 0 ends the text there.
TEST_F(UniversalOptions, WideCharacters)
{
    EXPECT_EQ(call(u"Quen_Uni_C39", u"A\u0131"), kA1Ratio2);              // U+0131: "1"
    EXPECT_EQ(call(u"Quen_Uni_C39", u"A1|\u0133"), kA1Ratio3);            // U+0133: "3"
    EXPECT_EQ(call(u"Quen_Uni_C39", u"A1\u0100Z|3|1"), kA1Ratio2);        // cut before the options
    EXPECT_EQ(call(u"Quen_Uni_C39", u"A1|3\u0200|1"), kA1Ratio3);         // cut after the ratio
    EXPECT_EQ(call(u"Quen_Uni_C39", u"\u0100A1"), "");                     // nothing left
    EXPECT_EQ(call(u"Quen_Uni_C128", u"\u0141\u0142\u0143"), "EBDACGCAGCCEFEFGIAH");  // "ABC"
}

// An empty parameter, or an empty data field, gives the empty text.
TEST_F(UniversalOptions, EmptyData)
{
    for (const std::u16string_view function :
         {u"Quen_Uni_C128", u"Quen_Uni_C128A", u"Quen_Uni_C128B", u"Quen_Uni_C128C", u"Quen_Uni_UCC128",
          u"Quen_Uni_Postnet", u"Quen_Uni_Planet", u"Quen_Uni_C128HR", u"Quen_Uni_C39", u"Quen_Uni_I2of5",
          u"Quen_Uni_MSI", u"Quen_Uni_Codabar", u"Quen_Uni_OneCode"})
        EXPECT_EQ(call(function, ""), "") << std::string(function.begin(), function.end());
    for (const std::u16string_view function :
         {u"Quen_Uni_C128", u"Quen_Uni_Postnet", u"Quen_Uni_Planet", u"Quen_Uni_C128HR", u"Quen_Uni_C39",
          u"Quen_Uni_I2of5", u"Quen_Uni_MSI", u"Quen_Uni_Codabar"})
        EXPECT_EQ(call(function, "|3|1"), "") << std::string(function.begin(), function.end());
}

// 2048 units reach the encoder, which reads the first 512 characters of its
// data; 2049 give the empty text. The results are not cut short.
TEST_F(UniversalOptions, LengthLimit)
{
    struct Case {
        std::u16string_view function;
        char fill;
        std::string options;
        std::string same;    // a short parameter that gives the same result
        std::size_t length;  // glyphs
        const char* why;
    };
    const std::string a512(512, 'A');
    const std::string d512(512, '1');
    const Case cases[] = {
        {u"Quen_Uni_C128", 'A', "", a512, 3 * (1 + 512 + 1) + 4, "start, 512 values, check, stop"},
        {u"Quen_Uni_C128", 'A', "|0", a512 + "|0", 3 * (1 + 512 + 1) + 4, "with an option"},
        {u"Quen_Uni_C128A", 'A', "", a512, 3 * (1 + 512 + 1) + 4, "set A"},
        {u"Quen_Uni_C128B", 'A', "", a512, 3 * (1 + 512 + 1) + 4, "set B"},
        {u"Quen_Uni_C128C", '1', "", d512, 3 * (1 + 256 + 1) + 4, "256 pairs"},
        // FNC1 and 511 digits: 255 pairs, then Code B and the last digit.
        {u"Quen_Uni_UCC128", '1', "", std::string(511, '1'), 3 * (1 + 1 + 255 + 2 + 1) + 4, "the FNC1 takes a place"},
        {u"Quen_Uni_C128HR", 'A', "", a512, 512, "the line is the 512 characters"},
        {u"Quen_Uni_Postnet", '1', "", d512, 2 + 3 * 513, "frame bars, digits and check digit"},
        {u"Quen_Uni_Planet", '1', "|0", d512 + "|0", 2 + 3 * 512, "no check digit"},
        {u"Quen_Uni_C39", 'A', "", a512, 5 * (512 + 2), "start, data, stop"},
        {u"Quen_Uni_C39", 'A', "|3|1", a512 + "|3|1", 5 * (512 + 3), "and a check character"},
        {u"Quen_Uni_I2of5", '1', "", d512, 5 * 256 + 4, "256 pairs, start and stop"},
        {u"Quen_Uni_I2of5", '1', "|2.5|1", d512 + "|2.5|1", 5 * 257 + 4,
         "512 digits, the check digit and a 0 in front"},
        {u"Quen_Uni_MSI", '1', "", d512, 1 + 4 * 513 + 2, "start, digits, check digit, stop"},
        {u"Quen_Uni_Codabar", '1', "", d512, 4 * 514, "start, data, stop"},
        {u"Quen_Uni_Codabar", '1', "|3|C|D", d512 + "|3|C|D", 4 * 514, "with start and stop"},
    };
    for (const Case& c : cases) {
        const std::string name(c.function.begin(), c.function.end());
        const std::string longest = std::string(2048 - c.options.size(), c.fill) + c.options;
        const std::string result = call(c.function, longest);
        EXPECT_EQ(result.size(), c.length) << name << ": " << c.why;
        EXPECT_EQ(result, call(c.function, c.same)) << name << ": " << c.why;
        const std::string tooLong = std::string(2049 - c.options.size(), c.fill) + c.options;
        EXPECT_EQ(call(c.function, tooLong), "") << name << ": " << c.why;
    }
}
