// The encoders that answer in a result area of their own, and the ring of
// working texts: each thread has its own, so a call on one thread never
// changes a result another thread still holds.

#include <gtest/gtest.h>

#include <string>
#include <thread>

#include "quenlix/codabar.h"
#include "quenlix/code128.h"
#include "quenlix/code128_fixed.h"
#include "quenlix/interleaved2of5.h"
#include "quenlix/msi.h"
#include "quenlix/text_helpers.h"

namespace {

using AreaEncoder = char* (*)(const char* input);

struct AreaCase {
    const char* name;
    AreaEncoder encode;
    const char* here;   // encoded on the test's thread
    const char* there;  // encoded on another thread meanwhile; a different result
};

const AreaCase kAreaCases[] = {
    {"Code128", Code128, "ABC", "123456"},               // start B against start C
    {"Code128HR", Code128HR, "\xCA" "0112345678901234", "plain"},
    {"Code128a", Code128a, "ABC", "XYZ"},
    {"Code128b", Code128b, "abc", "xyz"},
    {"Code128c", Code128c, "1234", "5678"},
    {"Interleaved2of5", Interleaved2of5, "1234", "98765"},
    {"Interleaved2of5Mod10", Interleaved2of5Mod10, "1234", "98765"},
    {"Codabar", Codabar, "123", "$$$$"},
    {"CalcMSICheckDigit", CalcMSICheckDigit, "1234", "1235"},  // check digits 4 and 2
};

}  // namespace

TEST(ResultAreas, EachThreadHasItsOwn)
{
    for (const auto& c : kAreaCases) {
        const char* mine = c.encode(c.here);
        const std::string kept = mine;
        const char* theirs = nullptr;
        std::string theirText;
        std::thread other([&] {
            theirs = c.encode(c.there);
            theirText = theirs;
        });
        other.join();
        ASSERT_NE(theirText, kept) << c.name << ": the two inputs must give different results";
        EXPECT_NE(theirs, mine) << c.name << ": both threads got the same area";
        EXPECT_EQ(std::string(mine), kept) << c.name << ": another thread's call changed this thread's result";
        // And the area still serves this thread's next call.
        EXPECT_EQ(std::string(c.encode(c.there)), theirText) << c.name;
    }
}

TEST(Ring, EachThreadHasItsOwn)
{
    char* mine = quen::mid("mine", 1, 4);
    std::thread other([] {
        // A whole ring's worth of slots, which on one ring would take this
        // thread's slot again.
        for (int i = 0; i < quen::kRingSlots; ++i)
            quen::mid("theirs", 1, 6);
    });
    other.join();
    EXPECT_STREQ(mine, "mine");
}
