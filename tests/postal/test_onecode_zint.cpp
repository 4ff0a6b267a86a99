// Bar-for-bar comparison with zint's Intelligent Mail encoder
// (BARCODE_USPS_IMAIL). zint draws three rows, ascenders, trackers and
// descenders, with a bar in every other column.

#include <gtest/gtest.h>
#include <zint.h>

#include <memory>
#include <random>
#include <string>

#include "postal/onecode_call.h"

using quen::test::one_code;

namespace {

// Eight columns share a byte, the lowest bit first: column 10 is bit 2 of byte 1.
bool module_set(const zint_symbol& symbol, int row, int column)
{
    return (symbol.encoded_data[row][column / 8] >> (column % 8)) & 1;
}

// The bars zint draws for "tracking-routing", in the Universal font's letters;
// the zint error text when it refuses the data.
std::string zint_bars(const std::string& tracking, const std::string& routing)
{
    // The deleter frees the symbol on each way out, the early returns included. The error text is
    // copied into a string before that happens.
    const std::unique_ptr<zint_symbol, decltype(&ZBarcode_Delete)> symbol(ZBarcode_Create(), &ZBarcode_Delete);
    symbol->symbology = BARCODE_USPS_IMAIL;
    // The dash is left out with an empty routing code, as in the calls to one_code that use the
    // same rule.
    const std::string data = routing.empty() ? tracking : tracking + "-" + routing;
    const int error = ZBarcode_Encode(symbol.get(), reinterpret_cast<const unsigned char*>(data.c_str()),
                                      static_cast<int>(data.size()));
    // Codes below ZINT_ERROR are warnings, after which zint has still drawn the symbol.
    if (error >= ZINT_ERROR)
        return std::string("zint: ") + symbol->errtxt;
    // 65 bars and the 64 gaps between them make 129 columns. Checked first, because the loop below
    // reads fixed rows and would misread another shape.
    if (symbol->rows != 3 || symbol->width != 129)
        return "zint: unexpected shape";
    std::string bars;
    // Steps over the gaps: columns 0, 2 and so on to 128 give 65 letters. Row 1, the tracker, is
    // not read because it is part of every bar; only the rows above and below tell the four kinds
    // apart.
    for (int column = 0; column < symbol->width; column += 2) {
        const bool ascender = module_set(*symbol, 0, column);
        const bool descender = module_set(*symbol, 2, column);
        bars += ascender ? (descender ? 'p' : 'q') : (descender ? 'r' : 's');
    }
    return bars;
}

// The generator is taken by reference and moves on, so that successive calls give different
// digits. A count of 0 gives an empty string.
std::string random_digits(std::mt19937& random, std::size_t count)
{
    std::uniform_int_distribution<int> digit(0, 9);
    std::string out;
    for (std::size_t i = 0; i < count; ++i)
        out += static_cast<char>('0' + digit(random));
    return out;
}

}  // namespace

TEST(OneCodeZint, AgreesOnTheWorkedExample)
{
    // Also checks how the zint rows are read.
    EXPECT_EQ(zint_bars("01234567094987654321", "01234567891"),
              "qqrspprpsrqrsqqrqqsprsrrqqqrrsrssrqpqrqrrrsppprrsssqrpqqqrpsrqqrq");
}

TEST(OneCodeZint, AgreesOnExtremeValues)
{
    struct Case {
        const char* tracking;
        const char* routing;
        const char* why;
    };
    // The extremes of each routing length, where its numbers start and end. The largest routing
    // code gives 99999999999 + 1000000000 + 100000 + 1 = 101000100000, and the row ending in 98
    // gives one less, on the other side of the carry.
    const Case cases[] = {
        {"00000000000000000000", "", "value 0"},
        {"00000000000000000001", "", "value 1"},
        {"00000000000000000000", "00000", "smallest 5-digit routing"},
        {"00000000000000000000", "000000000", "smallest 9-digit routing"},
        {"00000000000000000000", "00000000000", "smallest 11-digit routing"},
        {"94999999999999999999", "", "largest tracking code alone"},
        {"94999999999999999999", "99999", "largest with 5-digit routing"},
        {"94999999999999999999", "999999999", "largest with 9-digit routing"},
        {"94999999999999999999", "99999999999", "largest value: the routing sum carries into the first cell"},
        {"00999999999999999999", "99999999999", "largest routing code with a small tracking code"},
        {"94000000000000000000", "99999999998", "routing sum 101000099999"},
    };
    for (const auto& c : cases) {
        const std::string tracking = c.tracking;
        const std::string routing = c.routing;
        const auto call = one_code(routing.empty() ? tracking : tracking + "-" + routing);
        EXPECT_EQ(call.status, 0) << c.why;
        EXPECT_EQ(call.text, zint_bars(tracking, routing)) << c.why;
    }
}

TEST(OneCodeZint, AgreesOnRandomData)
{
    // A fixed seed, so that a failing pair comes back on the next run.
    std::mt19937 random(4241);
    std::uniform_int_distribution<int> upToFour(0, 4);
    // 64 draws for each of the four lengths, 256 comparisons in all.
    for (const std::size_t routingLength : {0u, 5u, 9u, 11u}) {
        for (int i = 0; i < 64; ++i) {
            // zint, like USPS, takes a second tracking digit of 0 to 4 only.
            std::string tracking = random_digits(random, 20);
            // A larger digit would be refused by zint but encoded by one_code, so the two could
            // not be compared.
            tracking[1] = static_cast<char>('0' + upToFour(random));
            const std::string routing = random_digits(random, routingLength);
            const std::string expected = zint_bars(tracking, routing);
            // Error texts from zint_bars arrive as ordinary strings. The length check stops on
            // them and prints the text, before it could be taken for a difference in bars.
            ASSERT_EQ(expected.size(), 65u) << expected;
            // The fields are joined without a separator here, while zint gets a dash, so the
            // in-place reading of bare digits is compared too.
            EXPECT_EQ(one_code(tracking + routing).text, expected) << tracking << " " << routing;
        }
    }
}
