/*
 * Checks the two Code 39 encoders, which write into a buffer of the caller and return 0, or 1 when
 * they refuse the input or the buffer. Quenlix_Code39 turns the text to upper case and lets
 * unsupported characters through; Quenlix_Code39Mod43 drops them and adds a check character. run()
 * supplies a fresh buffer for each call, and mod43_check() works out the check character
 * separately. In both results a space is printed as =.
 */
#include <gtest/gtest.h>

#include <array>
#include <string>
#include <string_view>

#include "quenlix/code39.h"

namespace {

using Buffer = std::array<char, 1024>;  // what the handlers pass, zero-filled

struct Outcome {
    long status;
    std::string text;
};

template <typename Encoder>
Outcome run(Encoder encoder, const char* input)
{
    // The encoders write no terminator, so the zero fill is what ends the string built from the
    // buffer.
    Buffer buffer{};
    const long status = encoder(input, buffer.data(), 0);
    return {status, std::string(buffer.data())};
}

struct Case {
    std::string input;
    const char* expected;
    const char* why;
};

// Modulo-43 check character worked out from the Code 39 value table:
// 0-9, A-Z, then - . space $ / + % as 36 to 42.
char mod43_check(std::string_view kept)
{
    // The position of a character is its value. An = is looked up as the space it stands for, and
    // a space as check character is turned back into =. A character outside the table has no
    // value, so the caller must pass none.
    constexpr std::string_view order = "0123456789ABCDEFGHIJKLMNOPQRSTUVWXYZ-. $/+%";
    int sum = 0;
    for (const char c : kept)
        sum += static_cast<int>(order.find(c == '=' ? ' ' : c));
    const char check = order[static_cast<std::size_t>(sum % 43)];
    return check == ' ' ? '=' : check;
}

}  // namespace

TEST(Code39, Symbols)
{
    const Case cases[] = {
        {"Code 39", "*CODE=39*", "upper case, space printed as ="},
        {"a_b", "*A_B*", "unsupported characters pass through"},
        {"*x*", "**X**", "asterisks in the data pass through"},
        {" A ", "*=A=*", "outer spaces are data too"},
        {"\xE9z", "*\xE9Z*", "only a to z change case"},
    };
    for (const auto& c : cases) {
        const Outcome out = run(Quenlix_Code39, c.input.c_str());
        EXPECT_EQ(out.status, 0) << c.why;
        EXPECT_EQ(out.text, c.expected) << c.why;
    }
}

TEST(Code39Mod43, Symbols)
{
    // In the third case the letters give 63, the space 38 and the digits 12: 113 modulo 43 is 27,
    // which is R.
    const Case cases[] = {
        {"CODE39", "*CODE39W*", "sum 75, remainder 32"},
        {"code39", "*CODE39W*", "lower case counts as upper case"},
        {"code 39", "*CODE=39R*", "space kept as =, value 38; sum 113"},
        {"A_B", "*ABL*", "underscore dropped; sum 21"},
        {"_", "*0*", "nothing valid"},
        {"Z3", "*Z3=*", "check value 38 prints as ="},
        {"-. $/+%", "*-.=$/+%F*", "every symbol character; sum 273, remainder 15"},
        {"\xE9*", "*0*", "high codes and the asterisk are dropped"},
    };
    for (const auto& c : cases) {
        const Outcome out = run(Quenlix_Code39Mod43, c.input.c_str());
        EXPECT_EQ(out.status, 0) << c.why;
        EXPECT_EQ(out.text, c.expected) << c.why;
    }
}

TEST(Code39Mod43, CheckCharacterFollowsTheValueTable)
{
    // The last text reaches the end of the table: 10 x 35 + 36 = 386, remainder 42, which is %.
    for (const char* kept : {"HELLO=WORLD", "0123456789", "ABCDEFGHIJKLMNOPQRSTUVWXYZ", "$5.00/+%", "ZZZZZZZZZZ-"}) {
        const std::string expected = std::string("*") + kept + mod43_check(kept) + "*";
        std::string input(kept);
        for (char& c : input)
            c = c == '=' ? ' ' : c;
        EXPECT_EQ(run(Quenlix_Code39Mod43, input.c_str()).text, expected) << kept;
    }
}

TEST(Code39, EmptyAndNullInput)
{
    for (auto* encoder : {Quenlix_Code39, Quenlix_Code39Mod43}) {
        Buffer buffer{};
        // The fill makes a stray write visible, since a refused call must leave all 1024 bytes as
        // they were.
        buffer.fill('#');
        EXPECT_EQ(encoder("", buffer.data(), 0), 1);
        EXPECT_EQ(encoder(nullptr, buffer.data(), 0), 1);
        EXPECT_EQ(std::string_view(buffer.data(), buffer.size()), std::string(buffer.size(), '#')) << "untouched";
        EXPECT_EQ(encoder("A", nullptr, 0), 1) << "no buffer to write to";
    }
}

TEST(Code39, WritesNoTerminator)
{
    Buffer buffer{};
    buffer.fill('#');
    EXPECT_EQ(Quenlix_Code39("AB", buffer.data(), 0), 0);
    // The # right behind the closing asterisk shows that no zero was written, so a caller has to
    // clear the buffer first.
    EXPECT_EQ(std::string_view(buffer.data(), 5), "*AB*#");
}

TEST(Code39, LongestInput)
{
    using quen::code39::kMaxInput;
    using quen::code39::kMaxResult;
    static_assert(kMaxResult < sizeof(Buffer), "the handler's buffer holds every result and a terminator");

    const std::string longest(kMaxInput, 'q');
    EXPECT_EQ(run(Quenlix_Code39, longest.c_str()).text, "*" + std::string(kMaxInput, 'Q') + "*");
    const Outcome checked = run(Quenlix_Code39Mod43, longest.c_str());
    // Q is 26: 512 x 26 = 13312, remainder 25 (P).
    EXPECT_EQ(checked.text, "*" + std::string(kMaxInput, 'Q') + "P*");
    // Two asterisks and the check character join the 512 data characters, which makes 515.
    EXPECT_EQ(checked.text.size(), kMaxResult);

    // Longer input is taken up to kMaxInput characters and never overruns.
    const std::string tooLong(3000, ' ');
    // Uncut, 3000 characters would not fit the 1024-byte buffer.
    EXPECT_EQ(run(Quenlix_Code39, tooLong.c_str()).text, "*" + std::string(kMaxInput, '=') + "*");
    EXPECT_EQ(run(Quenlix_Code39Mod43, tooLong.c_str()).text.size(), kMaxResult);
}
