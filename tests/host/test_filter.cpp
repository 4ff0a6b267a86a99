/*
 * Checks the in-place rewriting of result bytes from 0x80 up, which goes through a table of 128
 * codes. Known pairs are tried first, then the table as a whole, and last the variant that also
 * returns the length. Texts are compared as lists of codes, so that unprintable bytes show in a
 * failure.
 */
#include <gtest/gtest.h>

#include <set>
#include <string>

#include "encoders/codes.h"
#include "filter.h"

using quen::test::codes;
using quen::test::text;

namespace {
std::string filtered(std::string s)
{
    // Rewrites the by-value copy, so the caller's text stays as it was.
    Filter(s.data());
    return s;
}
}  // namespace

TEST(Filter, RemapsTheHighHalf)
{
    struct Case {
        std::string in, out;
        const char* why;
    };
    const Case cases[] = {
        {text({133}), text({0xD6}), "Code 128 value 0"},
        {text({134, 135, 136, 137, 138, 139, 140, 141, 142, 143, 144, 145}),
         text({0xDC, 0xE1, 0xE0, 0xE2, 0xE4, 0xE3, 0xE5, 0xE7, 0xE9, 0xE8, 0xEA, 0xEB}), "Code 128 values 95 to 106"},
        {text({0x80}), text({0xC4}), "Mac OS Roman A umlaut"},
        {text({0xC6}), text({0xAD}), "placed, not itself"},
        {text({0xA9, 0xB1}), text({0xA9, 0xB1}), "the two fixed points"},
        {text({0xDB}), text({0x80}), "euro sign"},
        {text({0xFF, 0xFE, 0xFD}), text({0xFE, 0xFD, 0xDE}), "last row"},
        {"Plain ASCII ~\x7F", "Plain ASCII ~\x7F", "below 128 unchanged"},
        {"", "", "empty stays empty"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(codes(filtered(c.in)), codes(c.out)) << c.why;
}

// With 128 different images, none below 0x80, no two codes merge and no byte turns into a
// terminator that would cut the result short.
TEST(Filter, IsAOneToOneRearrangementThatNeverMakesZero)
{
    std::set<int> images;
    for (const auto image : quen::kFilterTable) {
        EXPECT_GE(image, 0x80);
        images.insert(image);
    }
    EXPECT_EQ(images.size(), 128u);
}

// A result must therefore pass the filter just once: 0xFF becomes 0xFE, and a second pass would
// make that 0xFD.
TEST(Filter, IsNotItsOwnInverse)
{
    std::string all;
    for (int c = 0x80; c <= 0xFF; ++c)
        all += static_cast<char>(c);
    EXPECT_NE(filtered(filtered(all)), all);
}

// The handlers take the length of a result from the filter: the bytes up to
// the terminator, each rewritten, and nothing after it touched.
TEST(Filter, MeasuresWhatItRewrites)
{
    struct Case {
        std::string in;
        std::size_t length;
        std::string out;
        const char* why;
    };
    const Case cases[] = {
        {"", 0, "", "the empty text"},
        {"ABC", 3, "ABC", "below 128 only"},
        {text({133, 'A', 145}), 3, text({0xD6, 'A', 0xEB}), "high codes among low ones"},
        {text({'A', 0, 133}), 1, text({'A', 0, 133}), "stops at the terminator"},
        {text({0, 0x80}), 0, text({0, 0x80}), "a terminator first"},
    };
    for (const auto& c : cases) {
        std::string s = c.in;
        EXPECT_EQ(quen::filter_measured(s.data()), c.length) << c.why;
        // Compares the whole string, past the zero too: 133 after a terminator must not become
        // 0xD6.
        EXPECT_EQ(codes(s), codes(c.out)) << c.why;
    }
    EXPECT_EQ(quen::filter_measured(nullptr), 0u);
}
