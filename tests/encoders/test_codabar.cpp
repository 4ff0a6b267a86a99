/*
 * Checks that Codabar() returns the kept data characters between a start letter A and a stop
 * letter B. A table of inputs covers filtering and trimming, and the later tests cover length,
 * null and the shared result area. Results are copied into std::string or compared at once, since
 * the next call overwrites them.
 */
#include <gtest/gtest.h>

#include <string>

#include "quenlix/codabar.h"

namespace {

struct Case {
    std::string input;
    std::string expected;
    const char* why;
};

}  // namespace

TEST(Codabar, Symbols)
{
    const Case cases[] = {
        {"12-34.5", "A12-34.5B", "digits and punctuation kept"},
        {"a1b2", "A12B", "lower-case letters dropped"},
        {"A1B2", "A12B", "start and stop letters in the data dropped"},
        {"C1D2", "A12B", "so are C and D"},
        {"   123  ", "A123B", "outer spaces trimmed"},
        {"1 2", "A12B", "inner space dropped"},
        {"$+-/.:0123456789", "A$+-/.:0123456789B", "every data character"},
        {"*#%,=\t\xE9", "AB", "other punctuation, controls and high codes dropped"},
        {"", "AB", "empty"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(std::string(Codabar(c.input.c_str())), c.expected) << c.why;
}

TEST(Codabar, LongInput)
{
    std::string data;
    // 7 and 16 share no factor, so each run of 16 steps visits the indexes 0 to 15 once.
    for (int i = 0; i < 200; ++i)
        data += quen::codabar::kDataCharacters[static_cast<std::size_t>(i * 7) % 16];
    EXPECT_EQ(std::string(Codabar(data.c_str())), "A" + data + "B") << "200 characters, 202 in the result";

    // The text after its leading spaces is taken as ltrim keeps it: 256 characters.
    const std::string longest = "  " + std::string(512, '7');
    EXPECT_EQ(std::string(Codabar(longest.c_str())), "A" + std::string(quen::codabar::kMaxInput, '7') + "B");
}

TEST(Codabar, NullInputAndReuse)
{
    EXPECT_EQ(std::string(Codabar(nullptr)), "AB");
    char* first = Codabar("1");
    // Both calls return one address, so first now reads the second result.
    EXPECT_EQ(first, Codabar("2"));
    EXPECT_STREQ(first, "A2B");
}
