/*
 * Checks the POSTNET encoder, which puts the digits of the input between parentheses with a check
 * digit that brings the digit sum to a multiple of ten. Most tests go through the local encode,
 * which returns status and text together; the refusal test calls the encoder directly because it
 * must inspect the buffer and also pass a null one. The limit tests rely on the limit counting
 * input characters, not kept digits.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <string>

#include "codes.h"
#include "quenlix/postnet.h"

using quen::test::Encoded;

namespace {

// The encoder as the handler runs it.
Encoded encode(const char* input) { return quen::test::encode(Quenlix_Postnet, input); }

}  // namespace

TEST(Postnet, Symbols)
{
    struct Case {
        const char* input;
        const char* expected;
        const char* why;
    };
    const Case cases[] = {
        {"12345", "(123455)", "ZIP: sum 15, check 5"},
        {"12345-6789", "(1234567895)", "ZIP+4, dash dropped: sum 45, check 5"},
        {"12345-6789-01", "(123456789014)", "delivery point: sum 46, check 4"},
        {"55555", "(555555)", "sum 25, check 5"},
        {"00000", "(000000)", "sum 0, check 0"},
        {"1234", "(12340)", "digit count not checked: sum 10, check 0"},
        {"9", "(91)", "one digit: sum 9, check 1"},
        {"ABC", "(0)", "no digits"},
        {" ", "(0)", "a space is not empty"},
        {"1 2\t3a4", "(12340)", "spaces, tabs and letters dropped"},
    };
    for (const auto& c : cases) {
        const Encoded got = encode(c.input);
        EXPECT_EQ(got.status, 0) << c.why;
        EXPECT_EQ(got.text, c.expected) << c.why;
    }
}

TEST(Postnet, RefusesNullAndEmptyInputWithoutWriting)
{
    std::array<char, 1024> buffer;
    buffer.fill('x');
    EXPECT_EQ(Quenlix_Postnet(nullptr, buffer.data(), 0), 1);
    EXPECT_EQ(Quenlix_Postnet("", buffer.data(), 0), 1);
    // Compares the full 1024 characters by explicit length, as the fill leaves no zero byte; a
    // single character written by either refused call would show.
    EXPECT_EQ(std::string(buffer.data(), buffer.size()), std::string(buffer.size(), 'x'));
    EXPECT_EQ(Quenlix_Postnet("12345", nullptr, 0), 1);  // nowhere to write
}

TEST(Postnet, LongInputsAndEveryByte)
{
    // 512 digits (the handler's longest input): all kept, sum 512, check 8.
    const std::string longest(quen::postnet::kMaxInput, '1');
    const Encoded got = encode(longest.c_str());
    EXPECT_EQ(got.text, "(" + longest + "8)");
    EXPECT_EQ(got.text.size(), quen::postnet::kMaxResult);

    // 512 nines: the largest digit sum, 4608, check 2.
    const std::string nines(quen::postnet::kMaxInput, '9');
    EXPECT_EQ(encode(nines.c_str()).text, "(" + nines + "2)");

    // Beyond the first 512 characters nothing is looked at.
    const std::string overlong = longest + std::string(3000, '5');
    EXPECT_EQ(encode(overlong.c_str()).text, "(" + longest + "8)");

    // Starts at 1 because a zero byte would end the C string early. The only digits among these
    // bytes are 0 to 9, in ascending order.
    std::string everyByte;
    for (int c = 1; c < 256; ++c)
        everyByte += static_cast<char>(c);
    EXPECT_EQ(encode(everyByte.c_str()).text, "(01234567895)");  // sum 45, check 5
}

TEST(Postnet, OtherCharactersCountTowardsTheLimit)
{
    // "1-" 400 times: the first 512 characters hold 256 ones, sum 256, check 4.
    std::string pairs;
    // Makes 800 characters with a digit at each even index, so the cut at 512 leaves half of those
    // 512 as digits.
    for (int i = 0; i < 400; ++i)
        pairs += "1-";
    EXPECT_EQ(encode(pairs.c_str()).text, "(" + std::string(256, '1') + "4)");
}
