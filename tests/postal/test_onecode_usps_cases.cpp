// The USPS encoder test case reference set (2009): 10,000 rows of tracking
// code, routing code, the 65 bars and the USPS encoder's status.

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "postal/onecode_call.h"
#include "postal/usps_cases.h"

using quen::test::one_code;
using quen::test::universal_bars;

using quen::test::read_usps_cases;
using quen::test::UspsCase;

namespace {

// Compares with '0' and '9' directly, so that the count follows the encoder's rule: codes above
// 127 are not digits in any locale.
std::size_t digit_count(const std::string& text)
{
    return static_cast<std::size_t>(std::count_if(text.begin(), text.end(), [](char ch) { return ch >= '0' && ch <= '9'; }));
}

// 20 tracking digits plus 0, 5, 9 or 11 routing digits.
bool accepted_count(std::size_t n) { return n == 20 || n == 25 || n == 29 || n == 31; }

}  // namespace

TEST(OneCodeUspsCases, FileIsComplete)
{
    const auto cases = read_usps_cases();
    // Has to stop the test here: a file that cannot be read gives an empty vector, on which front
    // and back are undefined.
    ASSERT_EQ(cases.size(), 10000u) << quen::test::usps_cases_file();
    EXPECT_EQ(cases.front().row, "1");
    EXPECT_EQ(cases.back().row, "10000");
}

TEST(OneCodeUspsCases, SuccessfulRowsGiveTheirBars)
{
    int checked = 0;
    for (const auto& c : read_usps_cases()) {
        if (!c.encodes())
            continue;
        // Checks the reference row itself, so that a damaged row is not reported as an encoder
        // fault.
        ASSERT_EQ(c.bars.size(), 65u) << "row " << c.row;
        const auto call = one_code(c.parameter());
        EXPECT_EQ(call.status, 0) << "row " << c.row;
        EXPECT_EQ(call.text, universal_bars(c.bars)) << "row " << c.row << ": " << c.parameter();
        ++checked;
    }
    // A fixed total, because a loop that skipped its rows or found no file would otherwise pass
    // without comparing anything.
    EXPECT_EQ(checked, 8128);
}

TEST(OneCodeUspsCases, WrongLengthRowsGiveTheMessage)
{
    int message = 0;
    int empty = 0;
    for (const auto& c : read_usps_cases()) {
        if (c.status != "09" && c.status != "12")
            continue;
        const auto call = one_code(c.parameter());
        // Without a routing code parameter() adds no dash, so these rows pass an empty string and
        // get status 1000, with the buffer left as it was.
        if (c.tracking.empty() && c.routing.empty()) {
            EXPECT_EQ(call.status, 1000) << "row " << c.row;
            EXPECT_EQ(call.text, "") << "row " << c.row;
            ++empty;
        } else if (!accepted_count(digit_count(c.tracking + c.routing))) {
            // Rows with an accepted count fall through unchecked: the encoder drops the other
            // characters and encodes the digits, so no message is due. The totals add up as 186 +
            // 7 + 21 = 214.
            EXPECT_EQ(call.status, 0) << "row " << c.row;
            EXPECT_EQ(call.text, "Incorrct data") << "row " << c.row << ": " << c.parameter();
            ++message;
        }
    }
    // Of the 214 rows with status 09 or 12, 7 have both fields empty and 21
    // hold an accepted number of digits among other characters.
    EXPECT_EQ(message, 186);
    EXPECT_EQ(empty, 7);
}
