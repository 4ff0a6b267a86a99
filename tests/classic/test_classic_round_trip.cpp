// The classic plug-in's barcode results, called through its entry point as
// the host calls it, drawn in the fonts that the functions' names ask for,
// rendered and read back by zbar and ZXing. The results skip the output filter: they reach the
// fonts as the encoders wrote them.
#include <gtest/gtest.h>

#include <algorithm>
#include <optional>
#include <random>
#include <string>
#include <vector>

#include "classic_fixture.h"
#include "drawing/round_trip.h"
#include "encoders/codes.h"
#include "drawing/scanners.h"
#include "quenlix/drawing/fonts.h"

using quen::draw::Font;
using namespace quen::test;

namespace {

// These numbers go into the call as the function to run, and font_of adds them to the id of the
// first function name. Code 39 is 8, so its name is eight strings after the version function's
// name. A wrong number here would therefore change both the encoder called and the font chosen.
enum Function : std::uint32_t {
    kCode128a = 2,
    kCode128b = 3,
    kCode128c = 4,
    kI2of5 = 6,
    kI2of5Mod10 = 7,
    kCode39 = 8,
    kCode39Mod43 = 9,
    kCodabar = 10,
    kEan8 = 11,
    kEan13 = 12,
    kUpca = 13,
};

// An empty zbar list and no ZXing text, so a symbol passes against this only when neither reader
// reports anything.
const Expected kNothing{{}, std::nullopt, ""};

// Hides a number among characters the encoders drop. The noise holds no digit, so the digits keep
// their count and order, which matters because the EAN and UPC functions tell the forms of a
// number apart by its digit count. At most two characters go in front and one after each digit, so
// 18 digits give at most 38 characters, well under the 255-byte limit of a parameter.
std::string scattered(std::mt19937& random, const std::string& digits)
{
    static constexpr std::string_view kNoise = " -./abcXYZ#";
    std::string text = random_text(random, kNoise, 0, 2);
    for (const char digit : digits)
        text += digit + random_text(random, kNoise, 0, 1);
    return text;
}

class ClassicRoundTrip : public quen::test::ClassicModuleTest {
protected:
    void SetUp() override
    {
        ClassicModuleTest::SetUp();
        // A fatal failure in SetUp makes GoogleTest skip the test body, so no barcode is judged
        // against a module that did not start.
        ASSERT_EQ(module_->startup(4), 4);
    }

    std::string call(std::uint32_t function, const std::string& parameter)
    {
        return module_->call(function, parameter);
    }

    // The font that the function's name, as the module gives it, asks for;
    // Font::Text, which draws nothing, when there is none.
    Font font_of(std::uint32_t function) const
    {
        // The name is looked up in the module instead of being written here, so a round trip also
        // covers the link from function number to name to font. Copying by iterators cuts each
        // 16-bit character down to one char, which keeps the name intact as long as it is plain
        // ASCII.
        const std::u16string name = module_->string(quen::classic::kFirstFunctionNameString + function);
        return quen::draw::font_for_function(std::string(name.begin(), name.end())).value_or(Font::Text);
    }
};

}  // namespace

// The name alone picks the font. With a hyphen after the prefix it leads to the classic fonts,
// with an underscore to those of the current plug-in, so "Quen-Code39" and "Quen_Code39" must
// differ.
TEST(ClassicFonts, ByFunctionName)
{
    struct Case {
        const char* function;
        // Font::Text stands for a known function whose result is no barcode, while an empty value
        // means that no function has this name. The two must stay apart here, although font_of
        // treats them alike.
        std::optional<Font> font;
        const char* why;
    };
    const Case cases[] = {
        {"Quen-Code39", Font::ClassicCode39, "start and stop are \"!\""},
        {"quen-code39mod43", Font::ClassicCode39, "with check character; letter case ignored"},
        {"Quen-Code128", Font::ClassicCode128, "codes above 0x80 as written, no filter to undo"},
        {"Quen-Code128c", Font::ClassicCode128, "fixed sets too"},
        {"Quen-I2of5Mod10", Font::ClassicInterleaved2of5, "pairs 94 to 99 and start, stop above 0x80"},
        {"Quen-EAN8", Font::EanUpc, "every EAN/UPC character is below 0x80"},
        {"Quen-EAN13", Font::EanUpc, "EAN-13"},
        {"Quen-UPCa", Font::EanUpc, "UPC-A"},
        {"Quen-Codabar", Font::Codabar, "Codabar characters are below 0x80"},
        {"Quen-MSI", Font::Msi, "MSI characters are below 0x80"},
        {"Quen-Postnet", Font::Postnet, "POSTNET characters are below 0x80"},
        {"Quen-Code128HR", Font::Text, "a human-readable line"},
        {"Quen-PluginVersion", Font::Text, "the version text"},
        {"Quen_Code39", Font::Code39, "the current plug-in keeps its font"},
        {"Quen-UPCe", std::nullopt, "the classic plug-in has no UPC-E"},
        {"Quen-Uni_C39", std::nullopt, "nor Universal functions"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(quen::draw::font_for_function(c.function), c.font) << c.function << ": " << c.why;
}

// The two Code 39 fonts differ in the character that starts and stops the symbol, and each refuses
// the other's. This is what catches a result drawn in the wrong plug-in's font: it fails with a
// message instead of giving bars.
TEST(ClassicFonts, StartAndStopOfCode39)
{
    struct Case {
        std::string result;
        Font font;
        // Empty when drawing must succeed, otherwise the exact error text, including the position
        // of the refused character counted from 1.
        std::optional<std::string> failure;
        const char* why;
    };
    const Case cases[] = {
        {"!A!", Font::ClassicCode39, std::nullopt, "\"!\" starts and stops the classic symbol"},
        {"*A*", Font::ClassicCode39, "character '*' (0x2A) at position 1 is not in the classic Code 39 font",
         "\"*\" is no classic character"},
        {"!A!", Font::Code39, "character '!' (0x21) at position 1 is not in the Code 39 font",
         "nor \"!\" a current one"},
        {"!A=B!", Font::ClassicCode39, std::nullopt, "\"=\" draws the space symbol in both"},
    };
    for (const Case& c : cases) {
        const auto drawing = quen::draw::draw(c.result, c.font);
        // Turns the outcome into an optional error, so that success and failure are compared in
        // one expectation. The error is asked for only when there is no drawing.
        EXPECT_EQ(drawing ? std::optional<std::string>() : drawing.error(), c.failure) << c.why;
    }
    // Both fonts draw the same bars for the same symbol.
    const auto classic = quen::draw::draw("!CODE=39!", Font::ClassicCode39);
    const auto current = quen::draw::draw("*CODE=39*", Font::Code39);
    // Both drawings must exist before the next line dereferences them.
    ASSERT_TRUE(classic && current);
    EXPECT_EQ(quen::draw::unit_pattern(*classic), quen::draw::unit_pattern(*current));
}

TEST_F(ClassicRoundTrip, Code39)
{
    struct Case {
        std::uint32_t function;
        std::string input;
        // Holds the symbols zbar must report, then ZXing's text, then the symbology identifier.
        // With a verified check character the two readers differ: for CODE39 zbar gives CODE39W,
        // while ZXing gives CODE39 under ]A3.
        Expected expected;
        // Empty braces leave the readers at their defaults, under which a check character is read
        // as ordinary data. The last case shows this: the same CODE39 result then reads as CODE39W
        // under ]A0.
        Readers readers;
        const char* why;
    };
    // Contains all 43 characters of Code 39: ten digits, 26 letters and the seven signs, the space
    // among them. It neither starts nor ends with a space, as the encoder would drop that and the
    // text read back would be shorter.
    const std::string hundred = "THE QUICK BROWN FOX JUMPS OVER THE LAZY DOG 0123456789 -.$/+% "
                                "THE QUICK BROWN FOX JUMPS OVER THE DOG";
    // Guards the hand-counted text, 62 characters in the first piece and 38 in the second, so that
    // an edit cannot quietly make the case shorter than it claims.
    ASSERT_EQ(hundred.size(), 100u);
    const Case cases[] = {
        {kCode39, " code 39 ", both("CODE-39", "CODE 39", "]A0"), {}, "outer spaces dropped, the inner one read"},
        {kCode39, "-. $/+%", both("CODE-39", "-. $/+%", "]A0"), {}, "every sign"},
        {kCode39, "z", both("CODE-39", "Z", "]A0"), {}, "one lower-case letter, upper-cased"},
        {kCode39, "  A  B  ", both("CODE-39", "A  B", "]A0"), {}, "two inner spaces kept"},
        {kCode39, hundred, both("CODE-39", hundred, "]A0"), {}, "100 characters encoded whole"},
        {kCode39Mod43, "CODE39", {{"CODE-39 CODE39W"}, "CODE39", "]A3"}, code39_check_readers(),
         "12+24+13+14+3+9 = 75, 75 mod 43 = 32: W"},
        {kCode39Mod43, "code 39", {{"CODE-39 CODE 39R"}, "CODE 39", "]A3"}, code39_check_readers(),
         "the space counts 38: 113 mod 43 = 27: R"},
        {kCode39Mod43, " code39 ", {{"CODE-39 CODE39W"}, "CODE39", "]A3"}, code39_check_readers(),
         "outer spaces neither printed nor counted"},
        {kCode39Mod43, "A_B", {{"CODE-39 ABL"}, "AB", "]A3"}, code39_check_readers(),
         "underscore dropped: 10+11 = 21: L"},
        {kCode39Mod43, "SA", {{"CODE-39 SA "}, "SA", "]A3"}, code39_check_readers(),
         "28+10 = 38: the check is the space symbol"},
        {kCode39Mod43, "CODE39", both("CODE-39", "CODE39W", "]A0"), {}, "check W read as data when not verified"},
    };
    for (const Case& c : cases)
        EXPECT_TRUE(reads_as(call(c.function, c.input), font_of(c.function), Symbology::Code39, c.expected, c.readers))
            << c.why;
}

// Seeded random texts of Code 39 characters and lower-case letters, with
// spaces inside and around them.
TEST_F(ClassicRoundTrip, RandomCode39)
{
    // With a fixed seed the same build draws the same inputs on each run, so a failure can be
    // repeated. Adding or moving a draw changes the inputs that follow it.
    std::mt19937 random(20240801);
    // Has no space in it, because characters from this set form both ends of the core. A space
    // there would be dropped as an outer one and the expected data would be wrong.
    const std::string inner = "0123456789ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz-.$/+%";
    for (int round = 0; round < 60; ++round) {
        // One character, or more with spaces among them, never at the ends.
        std::string core = random_text(random, inner, 1, 1);
        // Every third round keeps the single character. The others grow to between 2 and 26
        // characters, and the two extra blanks in the set make a space twice as likely as any
        // other character in the middle.
        if (round % 3 != 0)
            core += random_text(random, inner + "  ", 0, 24) + random_text(random, inner, 1, 1);
        const std::string input = random_text(random, " ", 0, 3) + core + random_text(random, " ", 0, 3);
        // The outer spaces are left out and the letters upper-cased, which is what the encoder
        // must do to the input before the readers see it.
        const std::string data = upper(core);
        ASSERT_TRUE(
            reads_as(call(kCode39, input), font_of(kCode39), Symbology::Code39, both("CODE-39", data, "]A0")))
            << "input \"" << input << "\"";
        // The same input again with the check character, which is worked out from the upper-cased
        // core. Inner spaces count in the sum and outer ones do not, so computing it from the
        // input as passed would give a wrong value.
        ASSERT_TRUE(reads_as(call(kCode39Mod43, input), font_of(kCode39Mod43), Symbology::Code39,
                             {{"CODE-39 " + data + mod43_check(data)}, data, "]A3"}, code39_check_readers()))
            << "with check character, input \"" << input << "\"";
    }
}

TEST_F(ClassicRoundTrip, Ean8)
{
    struct Case {
        std::string input;
        // The seven digits of the number and the check digit. For 1234567 the weights 3 and 1 give
        // 3 x (1+3+5+7) + (2+4+6) = 60, so the check digit is 0.
        std::string digits;
        const char* why;
    };
    const Case cases[] = {
        {"1234567", "12345670", "check digit 0"},
        {"  1234567  ", "12345670", "spaces around it"},
        {"96-38-507", "96385074", "dashes dropped: 27+6+9+8+15+0+21 = 86, check 4"},
        {"0000000", "00000000", "all zeros"},
        {"9999999", "99999995", "all nines: 4 x 27 + 3 x 9 = 135, check 5"},
    };
    for (const Case& c : cases) {
        const std::string result = call(kEan8, c.input);
        EXPECT_TRUE(reads_as(result, font_of(kEan8), Symbology::Ean8, both("EAN-8", c.digits, "]E4"))) << c.why;
        // The reading above proves the bars, this line the digits that printed takes from the same
        // result. Both must agree with the expected number.
        EXPECT_EQ(printed(result), c.digits) << c.why;
    }
}

TEST_F(ClassicRoundTrip, RandomEan8)
{
    std::mt19937 random(20240802);
    for (int round = 0; round < 60; ++round) {
        // Exactly seven digits, since the function answers other counts with an empty result. The
        // noise added below does not alter that count.
        const std::string number = random_text(random, kDigits, 7, 7);
        const std::string digits = number + gs1_check(number);
        const std::string input = scattered(random, number);
        const std::string result = call(kEan8, input);
        ASSERT_TRUE(reads_as(result, font_of(kEan8), Symbology::Ean8, both("EAN-8", digits, "]E4"))) << input;
        ASSERT_EQ(printed(result), digits) << input;
    }
}

namespace {

struct EanUpcCase {
    std::string input;
    std::string symbol;  // the digits the main symbol carries, check digit included
    // Empty, two digits or five digits. with_add_on calls anything that is not two digits long
    // EAN-5, so another length here would give a wrong expectation.
    std::string addOn;
    const char* why;
};

// What the readers report for a main symbol and its add-on, if any: zbar
// gives the add-on as a symbol of its own, ZXing after a space.
Expected with_add_on(const std::string& zbarType, const EanUpcCase& c)
{
    // For 1234567890128 with add-on 12, zbar must report "EAN-13 1234567890128" and "EAN-2 12",
    // and ZXing "1234567890128 12". The identifier changes from ]E0 to ]E3 as soon as there is an
    // add-on.
    Expected expected{{zbarType + ' ' + c.symbol}, c.symbol, "]E0"};
    if (!c.addOn.empty()) {
        expected.zbar.push_back((c.addOn.size() == 2 ? "EAN-2 " : "EAN-5 ") + c.addOn);
        *expected.zxing += ' ' + c.addOn;
        expected.identifier = "]E3";
    }
    return expected;
}

// The main digits and the add-on with one space between them, or the main digits alone without a
// trailing space.
std::string printed_digits(const EanUpcCase& c)
{
    return c.symbol + (c.addOn.empty() ? "" : ' ' + c.addOn);
}

}  // namespace

// The count of digits left after dropping other characters decides how the input is split. A
// supplied check digit is not compared with the right one but replaced: 590123412345 sums to 83,
// so its check digit is 7 whether the input ends in 7 or 0.
TEST_F(ClassicRoundTrip, Ean13)
{
    // 123456789012: 1+6+3+12+5+18+7+24+9+0+1+6 = 92, check 8.
    const EanUpcCase cases[] = {
        {"5901234123457", "5901234123457", "", "13 digits: the supplied check digit dropped and recomputed"},
        {"590123412345", "5901234123457", "", "12 digits: the check digit computed"},
        {"978-0-306-40615-7", "9780306406157", "", "an ISBN with dashes"},
        {"5901234123450", "5901234123457", "", "a wrong check digit replaced"},
        {"12345678901212", "1234567890128", "12", "14 digits: number and 2-digit add-on"},
        {"123456789012812", "1234567890128", "12", "15 digits: number, check digit, 2-digit add-on"},
        {"12345678901252495", "1234567890128", "52495", "17 digits: number and 5-digit add-on"},
        {"123456789012852495", "1234567890128", "52495", "18 digits: number, check digit, 5-digit add-on"},
        {"1234567890123456", "1234567890128", "", "16 digits: the first twelve, no add-on"},
        {"1234567890123456789", "1234567890128", "", "19 digits: the first twelve, no add-on"},
        {" 0 00000 00000 0 ", "0000000000000", "", "leading digit 0: every digit in set A"},
    };
    for (const EanUpcCase& c : cases) {
        const std::string result = call(kEan13, c.input);
        EXPECT_TRUE(reads_as(result, font_of(kEan13), Symbology::Ean13, with_add_on("EAN-13", c), add_on_readers()))
            << c.why;
        EXPECT_EQ(printed(result), printed_digits(c)) << c.why;
    }
}

// The forms are one digit shorter than for EAN-13, so the same count means something else. Sixteen
// digits are 11 + 5 here, which is why 0360002914525249 gives the add-on 25249, although its
// twelfth digit happens to equal the check digit 2.
TEST_F(ClassicRoundTrip, UpcA)
{
    // 03600029145: 3 x (0+6+0+2+1+5) + (3+0+0+9+4) = 42 + 16 = 58, check 2.
    const EanUpcCase cases[] = {
        {"03600029145", "036000291452", "", "11 digits: the check digit computed"},
        {"036000291459", "036000291452", "", "12 digits: a wrong check digit replaced"},
        {"0-36000-29145-2", "036000291452", "", "dashes dropped"},
        {"0360002914512", "036000291452", "12", "13 digits: number and 2-digit add-on"},
        {"03600029145212", "036000291452", "12", "14 digits: number, check digit, 2-digit add-on"},
        {"0360002914552495", "036000291452", "52495", "16 digits: number and 5-digit add-on"},
        {"03600029145252495", "036000291452", "52495", "17 digits: number, check digit, 5-digit add-on"},
        {"036000291452524950", "036000291452", "", "18 digits: the first eleven, no add-on"},
        {"036000291452524", "036000291452", "", "15 digits: the first eleven, no add-on"},
        {"0360002914525249", "036000291452", "25249", "16 digits: the 12th digit starts the add-on"},
    };
    for (const EanUpcCase& c : cases) {
        const std::string result = call(kUpca, c.input);
        EXPECT_TRUE(reads_as(result, font_of(kUpca), Symbology::UpcA, with_add_on("UPC-A", c), add_on_readers()))
            << c.why;
        EXPECT_EQ(printed(result), printed_digits(c)) << c.why;
    }
}

// Fewer digits than the number needs give a shorter symbol: the digits, the
// check digit (weights 3 and 1 from the right) where the next digit would be,
// no closing guard; no reader takes it for an EAN-13 or UPC-A.
TEST_F(ClassicRoundTrip, ShortNumbersReadAsNothing)
{
    struct Case {
        std::uint32_t function;
        std::string input;
        std::string result;
        Symbology symbology;
        const char* why;
    };
    const Case cases[] = {
        // V ( 2 3 E 5 G H * S T K L, then M: check 2 in the 12th place.
        {kEan13, "12345678901", text({86, 40, 50, 51, 69, 53, 71, 72, 42, 83, 84, 75, 76, 77, 32}), Symbology::Ean13,
         "EAN-13 of 11 digits: 3+0+27+8+21+6+15+4+9+2+3 = 98"},
        // u (, then the check digit 5 in set A.
        {kEan13, "5", text({117, 40, 53, 32}), Symbology::Ean13, "EAN-13 of one digit: 5 x 3 = 15"},
        // U ( a 3 6 0 0 0 * M T L O (set C from the 7th place), then N: check 3 in the 11th place.
        {kUpca, "0360002914", text({85, 40, 97, 51, 54, 48, 48, 48, 42, 77, 84, 76, 79, 78, 32}), Symbology::UpcA,
         "UPC-A of 10 digits: 12+1+27+2+0+0+0+6+9+0 = 57"},
        // V ( b 2 3 4 5, then the check digit 7 in set A and the centre guard.
        {kUpca, "12345", text({86, 40, 98, 50, 51, 52, 53, 55, 42, 32}), Symbology::UpcA,
         "UPC-A of 5 digits: 15+4+9+2+3 = 33"},
    };
    for (const Case& c : cases) {
        const std::string result = call(c.function, c.input);
        // The exact codes are compared first, because reading nothing would also be the outcome
        // for an empty or garbled result. Only with both checks is it clear that the short symbol
        // was written as intended and still not taken for a whole one.
        EXPECT_EQ(codes(result), codes(c.result)) << c.why;
        EXPECT_TRUE(reads_as(result, font_of(c.function), c.symbology, kNothing, add_on_readers())) << c.why;
    }
}

// Seeded random numbers in every form with a number: alone, with its check
// digit (right or wrong), with a 2- or 5-digit add-on, among other characters.
TEST_F(ClassicRoundTrip, RandomEan13AndUpcA)
{
    std::mt19937 random(20240803);
    std::uniform_int_distribution<int> form(0, 5);
    for (int round = 0; round < 60; ++round) {
        // The form picks the shape of the input: 0 and 1 have no add-on, 2 and 3 have two digits,
        // 4 and 5 have five, and the odd ones carry a check digit as well. For EAN-13 that makes
        // 12, 13, 14, 15, 17 or 18 digits, for UPC-A one fewer, all of them counts that the
        // functions accept as complete.
        const int f = form(random);
        const bool suppliedCheck = f % 2 == 1;
        const std::string addOn = f < 2 ? "" : random_text(random, kDigits, f < 4 ? 2 : 5, f < 4 ? 2 : 5);
        // A random digit, right about one time in ten. It goes into the input only, while the
        // expected symbol uses the computed check digit, so the round passes only if the function
        // replaces what it was given.
        const std::string supplied = random_text(random, kDigits, 1, 1);

        const std::string ean = random_text(random, kDigits, 12, 12);
        EanUpcCase c{scattered(random, ean + (suppliedCheck ? supplied : "") + addOn), ean + gs1_check(ean), addOn,
                     "EAN-13"};
        std::string result = call(kEan13, c.input);
        ASSERT_TRUE(reads_as(result, font_of(kEan13), Symbology::Ean13, with_add_on("EAN-13", c), add_on_readers()))
            << c.input;
        ASSERT_EQ(printed(result), printed_digits(c)) << c.input;

        // The UPC-A half reuses the form, add-on and supplied digit of this round, so both
        // functions meet the same shape with different numbers.
        const std::string upc = random_text(random, kDigits, 11, 11);
        c = {scattered(random, upc + (suppliedCheck ? supplied : "") + addOn), upc + gs1_check(upc), addOn, "UPC-A"};
        result = call(kUpca, c.input);
        ASSERT_TRUE(reads_as(result, font_of(kUpca), Symbology::UpcA, with_add_on("UPC-A", c), add_on_readers()))
            << c.input;
        ASSERT_EQ(printed(result), printed_digits(c)) << c.input;
    }
}

// The functions that run the current plug-in's routines, read back from the
// fonts their names ask for.
TEST_F(ClassicRoundTrip, SharedRoutines)
{
    struct Case {
        std::uint32_t function;
        std::string input;
        Symbology symbology;
        Expected expected;
        Readers readers;
        const char* why;
    };
    // Interleaved 2 of 5 encodes digits in pairs, so the total must be even. Seven digits and a
    // check digit make eight, while six and a check digit make seven and need the leading 0. For
    // Codabar zbar reports the start and stop letters around the data and ZXing the data alone,
    // hence the two different texts.
    const Case cases[] = {
        {kCode128a, "  CODE 128-A  ", Symbology::Code128, both("CODE-128", "CODE 128-A", "]C0"), {},
         "set A: outer spaces dropped, the inner one kept"},
        {kCode128a, "A+B=C", Symbology::Code128, both("CODE-128", "A+B=C", "]C0"), {}, "signs in set A"},
        {kCode128b, " lower Case 42 ", Symbology::Code128, both("CODE-128", " lower Case 42 ", "]C0"), {},
         "set B: lower case, every space kept"},
        {kCode128b, "~{|}", Symbology::Code128, both("CODE-128", "~{|}", "]C0"), {}, "the signs only set B has"},
        {kI2of5Mod10, "1234567", Symbology::Interleaved2of5, both("I2/5", "12345670", "]I1"), itf_check_readers(),
         "21+6+15+4+9+2+3 = 60: check 0"},
        {kI2of5Mod10, "12-34 56", Symbology::Interleaved2of5, both("I2/5", "01234565", "]I1"), itf_check_readers(),
         "other characters dropped; 18+5+12+3+6+1 = 45: check 5, then a 0 in front"},
        {kCodabar, " 12-34.5 ", Symbology::Codabar, {{"Codabar A12-34.5B"}, "12-34.5", "]F0"}, {},
         "start A, stop B, outer spaces dropped"},
        {kCodabar, "$1x2y:3/+", Symbology::Codabar, {{"Codabar A$12:3/+B"}, "$12:3/+", "]F0"}, {},
         "what Codabar has no character for is dropped"},
    };
    for (const Case& c : cases)
        EXPECT_TRUE(reads_as(call(c.function, c.input), font_of(c.function), c.symbology, c.expected, c.readers))
            << c.why;
}

// The classic fonts of the shared routines with characters above 0x80, which
// reach them unfiltered.
TEST_F(ClassicRoundTrip, CodesAboveTheFilter)
{
    struct Case {
        std::uint32_t function;
        std::string input;
        // Written out instead of taken from font_of, so that the name's choice of font is checked
        // by itself and the drawing still uses the intended font if that choice is wrong.
        Font font;
        Symbology symbology;
        Expected expected;
        const char* why;
    };
    // The inputs have even digit counts and split into pairs: 99999400 becomes 99, 99, 94 and 00,
    // which mixes codes above 0x80 with one below. The I2of5 function adds no check digit, so its
    // identifier is ]I0 where the Mod10 one has ]I1.
    const Case cases[] = {
        {kCode128c, "0099", Font::ClassicCode128, Symbology::Code128, both("CODE-128", "0099", "]C0"),
         "pair 00 is code 133"},
        {kCode128c, "009500", Font::ClassicCode128, Symbology::Code128, both("CODE-128", "009500", "]C0"),
         "pair 95 is code 134"},
        {kI2of5, "99999400", Font::ClassicInterleaved2of5, Symbology::Interleaved2of5,
         both("I2/5", "99999400", "]I0"), "pairs 94 and 99 above 0x80"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(font_of(c.function), c.font) << c.why;
        EXPECT_TRUE(reads_as(call(c.function, c.input), c.font, c.symbology, c.expected)) << c.why;
    }
}
