// The POSTNET and MSI fonts, which neither scanner reads, drawn bar for bar
// against zint, a peer encoder.
#include <gtest/gtest.h>
#include <zint.h>

#include <memory>
#include <random>
#include <string>

#include "quenlix/drawing/fonts.h"
#include "quenlix/msi.h"
#include "quenlix/postnet.h"
#include "scanners.h"

using quen::draw::Font;
using quen::draw::Height;
using quen::draw::Kind;
using quen::test::host_bytes;

namespace {

// The modules of zint's symbol for the data: one string per row, '1' ink.
std::vector<std::string> zint_rows(int symbology, const std::string& data, int option2 = 0)
{
    const std::unique_ptr<zint_symbol, decltype(&ZBarcode_Delete)> symbol(ZBarcode_Create(), &ZBarcode_Delete);
    symbol->symbology = symbology;
    symbol->option_2 = option2;
    const int error = ZBarcode_Encode(symbol.get(), reinterpret_cast<const unsigned char*>(data.c_str()),
                                      static_cast<int>(data.size()));
    if (error >= ZINT_ERROR)
        return {std::string("zint: ") + symbol->errtxt};
    std::vector<std::string> rows(static_cast<std::size_t>(symbol->rows));
    for (int row = 0; row < symbol->rows; ++row)
        for (int column = 0; column < symbol->width; ++column)
            rows[row] += (symbol->encoded_data[row][column / 8] >> (column % 8)) & 1 ? '1' : '0';
    return rows;
}

std::string without_trailing_space(std::string pattern)
{
    return pattern.substr(0, pattern.find_last_of('1') + 1);
}

// Our POSTNET bars as zint's two rows: tall bars in the top row, all bars
// in the bottom one.
std::vector<std::string> postnet_rows(const std::string& digits)
{
    const auto drawing = quen::draw::draw(host_bytes(Quenlix_Postnet, digits), Font::Postnet);
    if (!drawing)
        return {drawing.error()};
    std::string top;
    std::string bottom;
    for (const quen::draw::Element& e : drawing->elements) {
        const bool bar = e.kind == Kind::Bar;
        top.append(e.width, bar && e.height == Height::Tall ? '1' : '0');
        bottom.append(e.width, bar ? '1' : '0');
    }
    return {without_trailing_space(top), without_trailing_space(bottom)};
}

std::string msi_pattern(const std::string& digits)
{
    const auto drawing = quen::draw::draw(host_bytes(Quenlix_MSI, digits), Font::Msi);
    return drawing ? quen::draw::unit_pattern(*drawing) : drawing.error();
}

}  // namespace

// zint's POSTNET: row 0 the tall bars, the last row every bar.
TEST(PostnetFont, MatchesZint)
{
    std::mt19937 random(20240708);
    std::uniform_int_distribution<int> digit('0', '9');
    for (const int length : {5, 9, 11}) {
        for (int round = 0; round < 40; ++round) {
            std::string digits;
            for (int n = 0; n < length; ++n)
                digits += static_cast<char>(digit(random));
            const std::vector<std::string> zint = zint_rows(BARCODE_POSTNET, digits);
            ASSERT_EQ(zint.size(), 2u) << digits << ": " << zint.front();
            ASSERT_EQ(postnet_rows(digits), (std::vector<std::string>{without_trailing_space(zint.front()), zint.back()}))
                << digits;
        }
    }
}

// The digits 0 to 9 by their tall bars, as the weights 7 4 2 1 0 make them.
TEST(PostnetFont, DigitsByWeights)
{
    const std::string tall[] = {"11000", "00011", "00101", "00110", "01001",
                                "01010", "01100", "10001", "10010", "10100"};
    for (int d = 0; d <= 9; ++d) {
        const auto drawing = quen::draw::draw(std::string(1, static_cast<char>('0' + d)), Font::Postnet);
        ASSERT_TRUE(drawing) << drawing.error();
        std::string bars;
        for (const quen::draw::Element& e : drawing->elements)
            if (e.kind == Kind::Bar)
                bars += e.height == Height::Tall ? '1' : '0';
        EXPECT_EQ(bars, tall[d]) << d;
    }
}

// zint's MSI Plessey with one modulo-10 check digit (option 2 = 1).
TEST(MsiFont, MatchesZint)
{
    std::mt19937 random(20240709);
    std::uniform_int_distribution<int> length(1, 20);
    std::uniform_int_distribution<int> digit('0', '9');
    for (int round = 0; round < 100; ++round) {
        std::string digits;
        for (int n = length(random); n > 0; --n)
            digits += static_cast<char>(digit(random));
        const std::vector<std::string> zint = zint_rows(BARCODE_MSI_PLESSEY, digits, 1);
        ASSERT_EQ(zint.size(), 1u) << digits << ": " << zint.front();
        ASSERT_EQ(msi_pattern(digits), zint.front()) << digits;
    }
}
