// Quen_Uni_Postnet, Quen_Uni_Planet and Quen_Uni_MSI through the plug-in,
// bar for bar against zint, a peer encoder, on seeded random data.

#include <gtest/gtest.h>
#include <zint.h>

#include <memory>
#include <random>
#include <string>
#include <vector>

#include "plugin_fixture.h"

using quen::hosttest::half_module_widths;
using quen::hosttest::PluginFixture;
using quen::hosttest::random_text;
using quen::hosttest::two_widths;

namespace {

// One zint symbol, encoded at creation.
class Zint {
public:
    Zint(int symbology, const std::string& data, int option2 = 0) : symbol_(ZBarcode_Create(), &ZBarcode_Delete)
    {
        symbol_->symbology = symbology;
        symbol_->option_2 = option2;
        status_ = ZBarcode_Encode(symbol_.get(), reinterpret_cast<const unsigned char*>(data.data()),
                                  static_cast<int>(data.size()));
    }

    bool ok() const { return status_ < ZINT_ERROR; }
    std::string error() const { return symbol_->errtxt; }

    // Widths of the first row's bars and spaces in modules, up to the last bar.
    std::vector<int> widths() const
    {
        std::vector<int> out;
        int run = 1;
        for (int c = 1; c <= symbol_->width; ++c) {
            if (c < symbol_->width && module(0, c) == module(0, c - 1)) {
                ++run;
            } else {
                out.push_back(run);
                run = 1;
            }
        }
        if (out.size() % 2 == 0)  // from a bar, bars and spaces alternate: this one ends in a space
            out.pop_back();
        return out;
    }

    // Postal bars left to right: "T" tall (reaching the top row), "S" short.
    std::string postal_bars() const
    {
        std::string out;
        for (int c = 0; c < symbol_->width; ++c)
            if (module(symbol_->rows - 1, c))
                out += module(0, c) ? 'T' : 'S';
        return out;
    }

private:
    bool module(int row, int column) const { return (symbol_->encoded_data[row][column >> 3] >> (column & 7)) & 1; }

    std::unique_ptr<zint_symbol, decltype(&ZBarcode_Delete)> symbol_;
    int status_ = 0;
};

// Postal bars of the Universal font's postal glyphs: "j" to "m" two bars
// (short or tall each), "n" one tall bar, "o" one short bar.
std::string postal_bars(std::string_view glyphs)
{
    std::string out;
    for (const char g : glyphs) {
        switch (g) {
        case 'j': out += "SS"; break;
        case 'k': out += "ST"; break;
        case 'l': out += "TS"; break;
        case 'm': out += "TT"; break;
        case 'n': out += "T"; break;
        case 'o': out += "S"; break;
        default: out += '?'; break;
        }
    }
    return out;
}

// Digits with separators people write between them, which are dropped.
std::string decorated(std::mt19937& random, const std::string& digits)
{
    std::string out;
    for (const char d : digits)
        out += d + random_text(random, "--  .", 0, 1);
    return out;
}

// Bar widths in modules at the ratio 2, without the space after the last bar.
std::vector<int> module_widths(const std::vector<int>& halfModules)
{
    std::vector<int> out;
    for (const int w : halfModules)
        out.push_back(w / 2);
    if (out.size() % 2 == 0)
        out.pop_back();
    return out;
}

class ZintPlugin : public PluginFixture {};

}  // namespace

// zint always adds the check digit; without it the five bars before the
// closing frame bar are not drawn.
TEST_F(ZintPlugin, PostnetAndPlanet)
{
    struct Code {
        std::u16string_view function;
        int symbology;
    };
    std::mt19937 random(4082);
    for (const Code code : {Code{u"Quen_Uni_Postnet", BARCODE_POSTNET}, Code{u"Quen_Uni_Planet", BARCODE_PLANET}}) {
        for (int round = 0; round < 60; ++round) {
            const std::string digits = random_text(random, "0123456789", 1, 30);
            const Zint zint(code.symbology, digits);
            ASSERT_TRUE(zint.ok()) << zint.error();
            std::string withCheck = zint.postal_bars();
            ASSERT_EQ(withCheck.size(), 5 * digits.size() + 7) << digits;
            std::string withoutCheck = withCheck;
            withoutCheck.erase(withoutCheck.size() - 6, 5);

            const std::string parameter = decorated(random, digits);
            const auto name = std::string(code.function.begin(), code.function.end());
            EXPECT_EQ(postal_bars(call(code.function, parameter)), withCheck) << name << " " << parameter;
            EXPECT_EQ(postal_bars(call(code.function, parameter + "|1")), withCheck) << name << " " << parameter;
            EXPECT_EQ(postal_bars(call(code.function, parameter + "|0")), withoutCheck) << name << " " << parameter;
        }
    }
}

// At the ratio 2 (the default) the widths are zint's module for module; at
// 2.5 and 3 the same narrow and wide elements, wide being that many narrows.
TEST_F(ZintPlugin, Msi)
{
    std::mt19937 random(4747);
    for (int round = 0; round < 120; ++round) {
        const std::string digits = random_text(random, "0123456789", 1, 40);
        const bool check = round % 4 != 0;
        const Zint zint(BARCODE_MSI_PLESSEY, digits, check ? 1 : 0);  // 1: modulo 10
        ASSERT_TRUE(zint.ok()) << zint.error();
        const std::string data = decorated(random, digits);

        const std::string parameters[] = {
            check ? data : data + "||0",                   // default ratio; check by default
            data + "|2|" + (check ? "1" : "0"),
            data + "|2.5|" + (check ? "" : "0"),
            data + "|3|" + (check ? "7" : "0"),             // any nonzero flag
        };
        const double ratios[] = {2, 2, 2.5, 3};
        for (int k = 0; k < 4; ++k) {
            const std::vector<int> ours = half_module_widths(call(u"Quen_Uni_MSI", parameters[k]));
            const auto pair = two_widths(ours);
            ASSERT_TRUE(pair) << parameters[k];
            EXPECT_DOUBLE_EQ(pair->ratio, ratios[k]) << parameters[k];
            if (ratios[k] == 2) {
                EXPECT_EQ(module_widths(ours), zint.widths()) << parameters[k];
            } else {
                std::vector<int> theirs = zint.widths();
                std::vector<int> shorter(ours.begin(), ours.end() - (ours.size() % 2 == 0 ? 1 : 0));
                ASSERT_EQ(shorter.size(), theirs.size()) << parameters[k];
                const auto mine = two_widths(shorter);
                const auto zints = two_widths(theirs);
                ASSERT_TRUE(mine && zints) << parameters[k];
                EXPECT_EQ(mine->elements, zints->elements) << parameters[k];
            }
        }
    }
}

// Nothing to draw: no digits give the empty text for MSI and PLANET; POSTNET
// draws its frame bars around the check digit 0.
TEST_F(ZintPlugin, NoDigits)
{
    EXPECT_EQ(call(u"Quen_Uni_MSI", "abc"), "");
    EXPECT_EQ(call(u"Quen_Uni_MSI", "|3|1"), "");
    EXPECT_EQ(call(u"Quen_Uni_Planet", "abc"), "");
    EXPECT_EQ(postal_bars(call(u"Quen_Uni_Postnet", "abc")), "TTTSSST");  // 0 is 11000
    EXPECT_EQ(postal_bars(call(u"Quen_Uni_Postnet", "abc|0")), "TT");
}
