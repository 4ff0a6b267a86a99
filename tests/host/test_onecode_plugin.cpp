// Quen_Uni_OneCode through the plug-in's entry point: the USPS reference
// cases, zint's Intelligent Mail encoder, and the parameter edges.

#include <gtest/gtest.h>
#include <zint.h>

#include <algorithm>
#include <chrono>
#include <iostream>
#include <memory>
#include <random>
#include <string>
#include <vector>

#include "plugin_fixture.h"
#include "postal/usps_cases.h"

using quen::hosttest::PluginFixture;
using quen::hosttest::random_digits;

namespace {

constexpr std::u16string_view kOneCode = u"Quen_Uni_OneCode";
constexpr std::string_view kMessage = "Incorrct data";

// ---- The USPS reference set ------------------------------------------------

using UspsRow = quen::test::UspsCase;

// USPS letters F, A, D, T are the Universal font's p, q, r, s.
std::string universal_bars(std::string_view usps)
{
    std::string out;
    for (const char c : usps)
        out += c == 'F' ? 'p' : c == 'A' ? 'q' : c == 'D' ? 'r' : c == 'T' ? 's' : '?';
    return out;
}

std::string digits_of(std::string_view text)
{
    std::string out;
    std::copy_if(text.begin(), text.end(), std::back_inserter(out), [](char c) { return c >= '0' && c <= '9'; });
    return out;
}

const std::vector<UspsRow>& read_usps_rows()
{
    static const std::vector<UspsRow> rows = quen::test::read_usps_cases();
    return rows;
}

bool accepted_count(std::size_t n) { return n == 20 || n == 25 || n == 29 || n == 31; }

bool all_digits(std::string_view s)
{
    return std::all_of(s.begin(), s.end(), [](char c) { return c >= '0' && c <= '9'; });
}

// ---- zint's encoder ----------------------------------------------------------

// The bars zint draws for tracking and routing digits, in the Universal
// font's letters; zint draws ascenders, trackers and descenders as three rows
// with a bar in every other column. Its error text when it refuses the data.
std::string zint_bars(const std::string& tracking, const std::string& routing)
{
    const std::unique_ptr<zint_symbol, decltype(&ZBarcode_Delete)> symbol(ZBarcode_Create(), &ZBarcode_Delete);
    symbol->symbology = BARCODE_USPS_IMAIL;
    const std::string data = routing.empty() ? tracking : tracking + "-" + routing;
    const int error = ZBarcode_Encode(symbol.get(), reinterpret_cast<const unsigned char*>(data.c_str()),
                                      static_cast<int>(data.size()));
    if (error >= ZINT_ERROR)
        return std::string("zint: ") + symbol->errtxt;
    if (symbol->rows != 3 || symbol->width != 129)
        return "zint: unexpected shape";
    const auto set = [&](int row, int column) {
        return ((symbol->encoded_data[row][column / 8] >> (column % 8)) & 1) != 0;
    };
    std::string bars;
    for (int column = 0; column < symbol->width; column += 2) {
        const bool ascender = set(0, column);
        const bool descender = set(2, column);
        bars += ascender ? (descender ? 'p' : 'q') : (descender ? 'r' : 's');
    }
    return bars;
}

// A second tracking digit d of 5 to 9 adds d = 5 + (d - 5) to five times the
// value so far, the same as one more in the digit before it and d - 5 here.
// Answers the equivalent fields with a second digit of 0 to 4 (false when the
// carry would leave the largest routing code).
bool fold_second_digit(std::string& tracking, std::string& routing)
{
    tracking[1] = static_cast<char>(tracking[1] - 5);
    if (tracking[0] < '9') {
        ++tracking[0];
        return true;
    }
    // 9 + 1 carries into the routing number, which is stored plus 0, 1,
    // 100001 or 1000100001 by its length: one more is the next routing code
    // of the same length, or for the largest one the smallest of the next.
    tracking[0] = '0';
    if (routing.empty()) {
        routing = "00000";
        return true;
    }
    for (auto digit = routing.rbegin(); digit != routing.rend(); ++digit) {
        if (*digit != '9') {
            ++*digit;
            return true;
        }
        *digit = '0';
    }
    if (routing.size() == 11)
        return false;
    routing.assign(routing.size() == 5 ? 9 : 11, '0');
    return true;
}

class OneCodePlugin : public PluginFixture {
protected:
    static std::string one_code(std::string_view parameter) { return call(kOneCode, parameter); }
};

}  // namespace

// Rows USPS encoded must give exactly its bars; the fields go in as one
// parameter, joined by a dash as on a mail piece.
TEST_F(OneCodePlugin, UspsEncodedRows)
{
    const auto rows = read_usps_rows();
    ASSERT_EQ(rows.size(), 10000u);
    int checked = 0;
    for (const auto& r : rows) {
        if (r.status != "00")
            continue;
        ASSERT_EQ(r.bars.size(), 65u) << "row " << r.row;
        const std::string parameter = r.routing.empty() ? r.tracking : r.tracking + "-" + r.routing;
        ASSERT_EQ(one_code(parameter), universal_bars(r.bars)) << "row " << r.row << ": " << parameter;
        ++checked;
    }
    EXPECT_EQ(checked, 8128);
}

// The same rows with the two fields written straight after each other.
TEST_F(OneCodePlugin, UspsEncodedRowsWithoutSeparator)
{
    int encoded = 0;
    int checked = 0;
    for (const auto& r : read_usps_rows()) {
        if (r.status == "00" && ++encoded % 16 == 0) {
            ASSERT_EQ(one_code(r.tracking + r.routing), universal_bars(r.bars)) << "row " << r.row;
            ++checked;
        }
    }
    EXPECT_EQ(checked, 8128 / 16);  // every 16th of the 8128 rows USPS encoded
}

// Rows USPS refused for their length: the message whenever the digits are
// not 20, 25, 29 or 31, and the empty text when both fields are empty.
TEST_F(OneCodePlugin, UspsWrongLengthRows)
{
    int message = 0;
    int empty = 0;
    for (const auto& r : read_usps_rows()) {
        if (r.status != "09" && r.status != "12")
            continue;
        const std::string parameter = r.tracking + "-" + r.routing;
        if (r.tracking.empty() && r.routing.empty()) {
            EXPECT_EQ(call(kOneCode, u""), "") << "row " << r.row;
            ++empty;
        } else if (!accepted_count(digits_of(parameter).size())) {
            EXPECT_EQ(one_code(parameter), kMessage) << "row " << r.row << ": " << parameter;
            ++message;
        }
    }
    // Counted in the file: 214 such rows, 7 with both fields empty and 21
    // whose digits (among other characters) make an accepted count.
    EXPECT_EQ(message, 186);
    EXPECT_EQ(empty, 7);
}

// Rows USPS refused for other characters than digits: ours drops them, so a
// row encodes like its digits alone, which zint encodes where it can.
TEST_F(OneCodePlugin, UspsNonNumericRowsEncodeTheirDigits)
{
    int compared = 0;
    int message = 0;
    for (const auto& r : read_usps_rows()) {
        if (r.status != "10" && r.status != "13")
            continue;
        const std::string parameter = r.tracking + "|" + r.routing;  // "|" is data here, and dropped
        const std::string digits = digits_of(parameter);
        const std::string ours = one_code(parameter);
        if (!accepted_count(digits.size())) {
            EXPECT_EQ(ours, kMessage) << "row " << r.row;
            ++message;
            continue;
        }
        std::string tracking = digits.substr(0, 20);
        std::string routing = digits.substr(20);
        if (tracking[1] > '4' && !fold_second_digit(tracking, routing))
            continue;
        EXPECT_EQ(ours, zint_bars(tracking, routing)) << "row " << r.row << ": " << parameter;
        ++compared;
    }
    // Counted in the file: 29 such rows, 6 of them with an accepted number of digits.
    EXPECT_EQ(compared, 6);
    EXPECT_EQ(message, 23);
}

// Rows USPS refused for a second tracking digit above 4: ours encodes the
// digit arithmetically, which equals a compliant code that zint encodes.
TEST_F(OneCodePlugin, UspsSecondDigitRowsEncodeArithmetically)
{
    int compared = 0;
    int message = 0;
    for (const auto& r : read_usps_rows()) {
        if (r.status != "11")
            continue;
        ASSERT_TRUE(r.tracking.size() == 20 && all_digits(r.tracking) && all_digits(r.routing)) << "row " << r.row;
        ASSERT_GT(r.tracking[1], '4') << "row " << r.row;
        if (!accepted_count(20 + r.routing.size())) {  // USPS tests this digit before the routing length
            EXPECT_EQ(one_code(r.tracking + r.routing), kMessage) << "row " << r.row;
            ++message;
            continue;
        }
        std::string tracking = r.tracking;
        std::string routing = r.routing;
        if (!fold_second_digit(tracking, routing))
            continue;
        EXPECT_EQ(one_code(r.tracking + r.routing), zint_bars(tracking, routing))
            << "row " << r.row << ": " << r.tracking << " " << r.routing << " as " << tracking << " " << routing;
        ++compared;
    }
    // Counted in the file: 1629 such rows, 13 of them with 21 routing digits.
    EXPECT_EQ(message, 13);
    EXPECT_EQ(compared, 1616);
}

// Every row of the file through the plug-in, timed: a few seconds at most,
// even in the sanitizer builds (the release build takes a fraction of one).
TEST_F(OneCodePlugin, AllRowsQuickly)
{
    constexpr double kMostSeconds = 10;
    const auto rows = read_usps_rows();
    ASSERT_EQ(rows.size(), 10000u);
    const auto start = std::chrono::steady_clock::now();
    std::size_t bars = 0;
    for (const auto& r : rows) {
        const std::string result = one_code(r.tracking + "-" + r.routing);
        if (result.size() == 65)
            ++bars;
        else
            EXPECT_TRUE(result == kMessage || result.empty()) << "row " << r.row;
    }
    const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    RecordProperty("seconds", std::to_string(seconds));
    std::cout << "[          ] 10,000 rows in " << seconds << " s\n";
    EXPECT_LT(seconds, kMostSeconds);
    EXPECT_GE(bars, 8128u);
}

// Seeded random codes of every layout, joined in the ways people write them,
// against zint.
TEST_F(OneCodePlugin, AgreesWithZintOnRandomCodes)
{
    std::mt19937 random(29085);
    std::uniform_int_distribution<int> upToFour(0, 4);
    const std::string separators[] = {"", "-", " ", "|", " - "};
    int round = 0;
    for (const int routingLength : {0, 5, 9, 11}) {
        for (int i = 0; i < 50; ++i, ++round) {
            std::string tracking = random_digits(random, 20);
            tracking[1] = static_cast<char>('0' + upToFour(random));  // zint takes 0 to 4 only
            const std::string routing = random_digits(random, routingLength);
            const std::string expected = zint_bars(tracking, routing);
            ASSERT_EQ(expected.size(), 65u) << expected;
            const std::string parameter = tracking + separators[round % 5] + routing;
            EXPECT_EQ(one_code(parameter), expected) << parameter;
        }
    }
}

// The worked examples and the handler's edges.
TEST_F(OneCodePlugin, Edges)
{
    const std::string tracking = "00040123456200800001";
    const std::string trackingBars = "sqrssrssqpprprpprpqqqpqqpqqqssqrqqrppqqqpqrssqrrprprqrpsqqpprsqqp";
    struct Case {
        std::string parameter;
        std::string expected;
        const char* why;
    };
    const Case cases[] = {
        {"01234567094987654321-01234567891", "qqrspprpsrqrsqqrqqsprsrrqqqrrsrssrqpqrqrrrsppprrsssqrpqqqrpsrqqrq",
         "the worked example, 31 digits"},
        {tracking, trackingBars, "20 digits"},
        {tracking + "|12345", "rrrqpqpprqsqrqrqqqpssrqqrrrrppsqqrqprqrrqsprpsqprpspppqqpqsrqprss",
         "\"|\" splits no options here: it is dropped like a dash"},
        {tracking + "-123456789", "qqrpqrqqqqqqsrrpppsrssrpprqqrpsrssrsrsqpsrppqqrpspsppqqqpssqqsspr", "29 digits"},
        {"0004 0123 4562 0080 0001", trackingBars, "spaces between the digits"},
        {std::string(tracking).insert(5, "\xC9\x7F" "abc"), trackingBars, "letters and high codes are dropped"},
        {tracking.substr(1), std::string(kMessage), "19 digits"},
        {tracking + "1", std::string(kMessage), "21 digits"},
        {tracking + "123456", std::string(kMessage), "26 digits"},
        {tracking + "123456789012", std::string(kMessage), "32 digits"},
        {"no digits", std::string(kMessage), "nothing to encode"},
        {"|", std::string(kMessage), "a lone bar is data too"},
        {"", "", "the empty parameter gives the empty result"},
        {tracking + std::string(492, ' ') + "12345", trackingBars, "digits after character 512 are not seen"},
        {tracking + std::string(491, ' ') + "12345", std::string(kMessage),
         "character 512 is still seen: 21 digits"},
        {tracking + std::string(2048 - 20, ' '), trackingBars, "2048 units are taken"},
        {tracking + std::string(2049 - 20, ' '), "", "2049 units give the empty text"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(one_code(c.parameter), c.expected) << c.why;

    // A second call gives what the first gave (the tables are built once).
    EXPECT_EQ(one_code(tracking), trackingBars);
}

// Units above U+00FF keep their low byte; one whose low byte is 0 ends the text.
TEST_F(OneCodePlugin, WideCharacters)
{
    std::u16string parameter = quen::hosttest::units("00040123456200800001");
    parameter[3] = u'\u0134';  // low byte 0x34, "4"
    EXPECT_EQ(call(kOneCode, parameter), "sqrssrssqpprprpprpqqqpqqpqqqssqrqqrppqqqpqrssqrrprprqrpsqqpprsqqp");
    EXPECT_EQ(call(kOneCode, parameter + u"\u0100" u"12345"),
              "sqrssrssqpprprpprpqqqpqqpqqqssqrqqrppqqqpqrssqrrprprqrpsqqpprsqqp");
}
