// The Universal encoders drawn bar for bar against zint, a peer encoder.

#include <gtest/gtest.h>
#include <zint.h>

#include <cstring>
#include <random>
#include <string>
#include <vector>

#include "quenlix/universal.h"
#include "universal_test.h"

using quen::test::draw;
using quen::test::glyphs;
using quen::test::module_widths;
using quen::test::narrow_wide;

namespace {

// One zint symbol, encoded at creation.
class Zint {
public:
    // The options must be set before ZBarcode_Encode, which reads them. What option2 means depends
    // on the symbology; the tests use it to ask for a check digit. A failure is kept in status_,
    // so a test has to look at ok() before it reads the bars.
    Zint(int symbology, const std::string& data, int option2 = 0) : symbol_(ZBarcode_Create())
    {
        symbol_->symbology = symbology;
        symbol_->option_2 = option2;
        status_ = ZBarcode_Encode(symbol_, reinterpret_cast<const unsigned char*>(data.data()),
                                  static_cast<int>(data.size()));
    }
    // The object owns the zint symbol and frees it here.
    ~Zint() { ZBarcode_Delete(symbol_); }
    // A copy would hold the same pointer and free the symbol a second time.
    Zint(const Zint&) = delete;
    Zint& operator=(const Zint&) = delete;

    // zint numbers its warnings below ZINT_ERROR, so a symbol that was encoded with a warning
    // still counts as good.
    bool ok() const { return status_ < ZINT_ERROR; }
    std::string error() const { return symbol_->errtxt; }
    int width() const { return symbol_->width; }
    bool module(int row, int column) const
    {
        // Eight modules are packed into a byte, the lowest bit first: column 10 is bit 2 of byte
        // 1.
        return (symbol_->encoded_data[row][column >> 3] >> (column & 7)) & 1;
    }

    // Widths of the bars and spaces of the first row, as digits, up to the
    // last bar.
    std::string widths() const
    {
        std::string out;
        int run = 1;
        // The loop runs one step past the last column to close the final run, and the test of c
        // against width() comes first so that no module beyond the symbol is read. Modules 1101
        // give runs of 2, 1 and 1, so "211".
        for (int c = 1; c <= width(); ++c) {
            if (c < width() && module(0, c) == module(0, c - 1)) {
                ++run;
            } else {
                out += static_cast<char>('0' + run);
                run = 1;
            }
        }
        if (out.size() % 2 == 0)  // bars and spaces alternate from a bar: a space ends it
            out.pop_back();
        return out;
    }

    // The same as narrow ("n") and wide ("w") elements.
    std::string narrow_wide() const
    {
        const std::string w = widths();
        // The narrowest element of the symbol is the measure, so the result does not depend on the
        // ratio at which zint draws wide elements.
        const char narrow = *std::min_element(w.begin(), w.end());
        std::string out;
        for (const char c : w)
            out += c > narrow ? 'w' : 'n';
        return out;
    }

    // Postal bars: "T" tall (reaching the top row), "S" short.
    std::string postal_bars() const
    {
        std::string out;
        // Tall and short bars both stand on the bottom row, so that row tells whether a column
        // holds a bar and the top row tells which kind. Columns between bars are skipped, which
        // leaves the same plain list that the glyph version of this function gives.
        for (int c = 0; c < width(); ++c)
            if (module(symbol_->rows - 1, c))
                out += module(0, c) ? 'T' : 'S';
        return out;
    }

private:
    zint_symbol* symbol_;
    int status_;
};

std::string random_text(std::mt19937& random, std::string_view alphabet, int minLength, int maxLength)
{
    // Both limits can occur: the remainder runs from 0 to maxLength - minLength.
    const int length = minLength + static_cast<int>(random() % static_cast<unsigned>(maxLength - minLength + 1));
    std::string out;
    for (int k = 0; k < length; ++k)
        out += alphabet[random() % alphabet.size()];
    return out;
}

// Postal bars of our glyphs.
std::string postal_bars(std::string_view glyphs)
{
    std::string out;
    for (const char g : glyphs) {
        // The letters j to m hold two bars each and n and o a single one, which lets them form a
        // digit of five bars and the frame bars. An unknown glyph is reported but the loop goes
        // on, so the rest of the symbol is still compared.
        switch (g) {
        case 'j': out += "SS"; break;
        case 'k': out += "ST"; break;
        case 'l': out += "TS"; break;
        case 'm': out += "TT"; break;
        case 'n': out += "T"; break;
        case 'o': out += "S"; break;
        default: ADD_FAILURE() << "not a postal glyph: " << g;
        }
    }
    return out;
}

// These are the ratios with glyphs of their own; the encoders draw others at 2, which would add
// nothing here.
constexpr double kRatios[] = {2.0, 2.5, 3.0};

}  // namespace

TEST(UniversalAgainstZint, Code39)
{
    std::mt19937 random(39);
    for (int round = 0; round < 300; ++round) {
        // The alphabet is the full set of 43 data characters. The asterisk is left out because it
        // marks start and stop and is dropped from data.
        const std::string data = random_text(random, "0123456789ABCDEFGHIJKLMNOPQRSTUVWXYZ-. $/+%", 1, 40);
        // Check alternates by 2 and ratio by 3, so the 300 rounds try each of the six combinations
        // 50 times.
        const long check = round % 2;
        const Zint zint(BARCODE_CODE39, data, static_cast<int>(check));
        ASSERT_TRUE(zint.ok()) << zint.error();
        const double ratio = kRatios[round % 3];
        const std::string ours =
            glyphs([&](char* r) { return Quenlix_Universal_C39(data.c_str(), ratio, check, r, 0); });
        // Both sides are reduced to narrow and wide before the comparison, because our ratio
        // changes from round to round while zint's does not.
        EXPECT_EQ(narrow_wide(draw(ours)), zint.narrow_wide()) << data << " check " << check << " ratio " << ratio;
    }
}

TEST(UniversalAgainstZint, Interleaved2of5)
{
    std::mt19937 random(25);
    for (int round = 0; round < 300; ++round) {
        // Odd and even lengths both occur, with and without the check digit, so the leading zero
        // must agree with zint's as well.
        const std::string data = random_text(random, "0123456789", 1, 40);
        const long check = round % 2;
        const Zint zint(BARCODE_C25INTER, data, static_cast<int>(check));
        ASSERT_TRUE(zint.ok()) << zint.error();
        const double ratio = kRatios[round % 3];
        const std::string ours =
            glyphs([&](char* r) { return Quenlix_Universal_I2of5(data.c_str(), ratio, check, r, 0); });
        EXPECT_EQ(narrow_wide(draw(ours)), zint.narrow_wide()) << data << " check " << check;
    }
}

TEST(UniversalAgainstZint, Msi)
{
    std::mt19937 random(47);
    for (int round = 0; round < 300; ++round) {
        // Sixty digits are far more than a 64-bit integer holds, so the check digit is compared
        // for numbers that cannot be computed in one piece.
        const std::string data = random_text(random, "0123456789", 1, 60);
        const long check = round % 2;
        const Zint zint(BARCODE_MSI_PLESSEY, data, static_cast<int>(check));  // 1: modulo 10
        ASSERT_TRUE(zint.ok()) << zint.error();
        const double ratio = kRatios[round % 3];
        const std::string ours =
            glyphs([&](char* r) { return Quenlix_Universal_MSI(data.c_str(), ratio, check, r, 0); });
        EXPECT_EQ(narrow_wide(draw(ours)), zint.narrow_wide()) << data << " check " << check;
    }
}

TEST(UniversalAgainstZint, Codabar)
{
    std::mt19937 random(18);
    for (int round = 0; round < 300; ++round) {
        const std::string data = random_text(random, "0123456789-$:/.+", 1, 40);
        const std::string start(1, "ABCD"[random() % 4]);
        const std::string stop(1, "ABCD"[random() % 4]);
        // zint takes the start and stop letters as part of its data, whereas our function gets
        // them as separate texts.
        const Zint zint(BARCODE_CODABAR, start + data + stop);
        ASSERT_TRUE(zint.ok()) << zint.error();
        const double ratio = kRatios[round % 3];
        const std::string ours = glyphs(
            [&](char* r) { return Quenlix_Universal_Codabar(data.c_str(), ratio, start.c_str(), stop.c_str(), r, 0); });
        EXPECT_EQ(narrow_wide(draw(ours)), zint.narrow_wide()) << start << data << stop;
    }
}

TEST(UniversalAgainstZint, PostnetAndPlanet)
{
    std::mt19937 random(40);
    for (int round = 0; round < 200; ++round) {
        const std::string data = random_text(random, "0123456789", 1, 30);
        // Our side therefore runs with the check flag at 1 in both comparisons; the drawing
        // without a check digit has no counterpart here.
        const Zint postnet(BARCODE_POSTNET, data);  // zint always adds the check digit
        const Zint planet(BARCODE_PLANET, data);
        ASSERT_TRUE(postnet.ok()) << postnet.error();
        ASSERT_TRUE(planet.ok()) << planet.error();
        EXPECT_EQ(postal_bars(glyphs([&](char* r) { return Quenlix_Universal_Postnet(data.c_str(), 1, r, 0); })),
                  postnet.postal_bars())
            << data;
        EXPECT_EQ(postal_bars(glyphs([&](char* r) { return Quenlix_Universal_Planet(data.c_str(), 1, r, 0); })),
                  planet.postal_bars())
            << data;
    }
}

// Code 128 in set B alone and in set C alone leave no choice to an encoder,
// so the bars must be zint's module for module.
TEST(UniversalAgainstZint, Code128FixedSets)
{
    std::mt19937 random(128);
    std::string printable;
    // The loop ends at 126, so c reaches 127 at most and stays within a signed char.
    for (char c = ' '; c <= '~'; ++c)
        printable += c;
    for (int round = 0; round < 200; ++round) {
        const std::string data = random_text(random, printable, 1, 40);
        const Zint zint(BARCODE_CODE128B, data);
        ASSERT_TRUE(zint.ok()) << zint.error();
        EXPECT_EQ(module_widths(draw(glyphs([&](char* r) { return Quenlix_Universal_C128B(data.c_str(), r, 0); }))),
                  zint.widths())
            << data;
    }
    for (int round = 0; round < 200; ++round) {
        const std::string data = random_text(random, "0123456789", 1, 20) + random_text(random, "0123456789", 1, 20);
        // Our encoder puts a zero in front of an odd count by itself; zint gets it in its data,
        // because with an odd count it would have to leave set C for one digit.
        const std::string even = data.size() % 2 == 0 ? data : "0" + data;
        const Zint zint(BARCODE_CODE128, even);
        ASSERT_TRUE(zint.ok()) << zint.error();
        EXPECT_EQ(module_widths(draw(glyphs([&](char* r) { return Quenlix_Universal_C128C(data.c_str(), r, 0); }))),
                  zint.widths())
            << data;
    }
}

TEST(UniversalAgainstZint, Gs1_128)
{
    std::mt19937 random(16);
    for (int round = 0; round < 200; ++round) {
        std::string digits = random_text(random, "0123456789", 2, 20);
        // With the identifier 10 in front, an even count keeps the whole text in pairs, so both
        // encoders can stay in set C and the bars have to agree exactly.
        if (digits.size() % 2 == 1)
            digits.pop_back();
        // zint expects the identifier in square brackets and adds FNC1 itself; our function gets
        // the bare digits and also adds FNC1.
        const Zint zint(BARCODE_GS1_128, "[10]" + digits);
        ASSERT_TRUE(zint.ok()) << zint.error();
        const std::string data = "10" + digits;
        EXPECT_EQ(module_widths(draw(glyphs([&](char* r) { return Quenlix_Universal_UCC128(data.c_str(), r, 0); }))),
                  zint.widths())
            << data;
    }
    // Identifier 01 takes a number of 14 digits that ends in its check digit, so this text is
    // fixed and not random: 1234567890123 has the check digit 1.
    const Zint zint(BARCODE_GS1_128, "[01]12345678901231");
    EXPECT_EQ(module_widths(draw(glyphs([](char* r) { return Quenlix_Universal_UCC128("0112345678901231", r, 0); }))),
              zint.widths());
}
