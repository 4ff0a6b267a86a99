/*
 * Checks three encoders that each stay in one Code 128 set: Code128a, Code128b and Code128c. Fixed
 * code lists pin down short inputs, while pass_through() and pairs() work out longer symbols with
 * their own modulo-103 sums. Both helpers print the check value through font_code(), which skips
 * the codes 127 to 132 and prints value 0 as 133, so it cannot come out as a space. The symbols
 * end in code 145 with nothing after it. Results live in areas that the next call to the same
 * encoder overwrites.
 */
#include <gtest/gtest.h>

#include <string>

#include "codes.h"
#include "quenlix/code128_fixed.h"

using quen::test::codes;
using quen::test::text;

namespace {

// Font code of a Code 128 value, as the dedicated font lays its glyphs out.
int font_code(int value) { return value == 0 ? 133 : value <= 94 ? value + 32 : value + 39; }

// The value a passed-through input character is counted with: its set B value
// (code - 32) for ASCII, and for codes above 128 the font position it stands for.
int counted_value(unsigned char c)
{
    // The listed codes break the rule in the default branch. By that rule 202 counts 102, while
    // control code 1 counts -31, so a sum can fall below zero.
    switch (c) {
    case 128: return 96;
    case 129: return 97;
    case 130: return 99;
    case 131: return 101;
    case 174: return 98;
    case 204: return 95;
    case 230: return 102;
    case 233: return 100;
    default: return c < 128 ? c - 32 : c - 100;
    }
}

// Set A or B symbol of a text passed through, with its check character
// worked out from the modulo-103 rule (remainder taken into 0 to 102).
std::string pass_through(int start, const std::string& data)
{
    // Start codes lie 39 above their values, so 142 opens the sum with 103 and 143 with 104.
    long sum = start - 39;
    std::string out = text({start});
    for (std::size_t i = 0; i < data.size(); ++i) {
        const unsigned char c = static_cast<unsigned char>(data[i]);
        sum += counted_value(c) * static_cast<long>(i + 1);
        // A space counts 0 but still takes up a position, so it raises the weight of what follows.
        out += c == ' ' ? static_cast<char>(133) : data[i];
    }
    // In C++ the remainder of a negative sum is negative or zero, hence the added 103. Three codes
    // 1 give 103 - 31 x 6 = -83, which becomes 20, font code 52.
    return out + text({font_code(static_cast<int>(((sum % 103) + 103) % 103)), 145});
}

// Set C symbol of an even digit string.
std::string pairs(const std::string& digits)
{
    // The digit count must be even, since a last single digit would be skipped. Weights count
    // pairs, not digits: 9495 gives 105 + 94 x 1 + 95 x 2 = 389, check 80, and the pairs print as
    // 126 and 134.
    long sum = 105;
    std::string out = text({144});
    for (std::size_t i = 0; i + 1 < digits.size(); i += 2) {
        const int v = std::stoi(digits.substr(i, 2));
        out += static_cast<char>(font_code(v));
        sum += v * static_cast<long>(i / 2 + 1);
    }
    return out + text({font_code(static_cast<int>(sum % 103)), 145});
}

struct Case {
    std::string input;
    std::string expected;
    const char* why;
};

}  // namespace

TEST(Code128a, Symbols)
{
    const Case cases[] = {
        {"ABC", text({142, "ABC", 133, 145}), "sum 309, remainder 0"},
        {"  AB C  ", text({142, "AB", 133, "C", 67, 145}), "ends trimmed, inner space 133; sum 344, check 35"},
        {"", text({142, 133, 145}), "nothing: sum 103, check 0"},
        {"   ", text({142, 133, 145}), "spaces only"},
        {"\tA\t", pass_through(142, "\tA\t"), "tabs are not trimmed; control codes pass through"},
        {"\x01\x01\x01", text({142, 1, 1, 1, 52, 145}), "negative sum -83 gives check value 20"},
        {"ab", pass_through(142, "ab"), "no translation in set A"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(codes(Code128a(c.input.c_str())), codes(c.expected)) << c.why;
}

TEST(Code128b, Symbols)
{
    // Set B keeps outer spaces, and they shift the weights: in the second case A stands at
    // position 3 and B at 4, giving 104 + 99 + 136 = 339.
    const Case cases[] = {
        {"ABC", text({143, "ABC", 33, 145}), "sum 310, remainder 1"},
        {"  AB ", text({143, 133, 133, "AB", 133, 62, 145}), "spaces kept, value 0; sum 339, check 30"},
        {"", text({143, 33, 145}), "nothing: sum 104, check 1"},
        {"a\xCA", text({143, "a", 202, 96, 145}), "202 passes through as FNC1, value 102; sum 373"},
        {"\x7F", text({143, 127, 135, 145}), "127 counts 95 like DEL; sum 199, check 96"},
        {"\xC3", text({143, 195, 135, 145}), "codes above 128 count c - 100"},
        {"\x01", text({143, 1, 105, 145}), "control code counts -31; sum 73, check 73"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(codes(Code128b(c.input.c_str())), codes(c.expected)) << c.why;
}

TEST(Code128b, FunctionCodeCharactersCountAsTheirValue)
{
    struct Special {
        int code;
        int value;
    };
    // A lone character has weight 1, so the check is worked out from 104 plus its value: code 128
    // gives 104 + 96 = 200, remainder 97, font code 136.
    const Special specials[] = {{128, 96},  {129, 97},  {130, 99},  {131, 101},
                                {174, 98},  {204, 95},  {230, 102}, {233, 100}};
    for (const auto& s : specials) {
        const std::string input = text({s.code});
        const int check = font_code((104 + s.value) % 103);
        EXPECT_EQ(codes(Code128b(input.c_str())), codes(text({143, s.code, check, 145}))) << s.code;
    }
}

TEST(Code128c, Symbols)
{
    // The first input is filled up to 123450: 105 + 12 x 1 + 34 x 2 + 50 x 3 = 335, remainder 26,
    // font code 58.
    const Case cases[] = {
        {"12345", text({144, 44, 66, 82, 58, 145}), "odd count: 0 at the end; sum 335, check 26"},
        {"12-34 56", text({144, 44, 66, 88, 76, 145}), "non-digits dropped; sum 353, check 44"},
        {"0", text({144, 133, 34, 145}), "a single 0 becomes pair 00"},
        {"abc", text({144, 34, 145}), "no digits: sum 105, check 2"},
        {"", text({144, 34, 145}), "empty"},
        {"  99 ", text({144, 138, 140, 145}), "pair 99 is code 138; sum 204, check 101"},
        {"9495", pairs("9495"), "pairs 94 and 95 straddle the gap in the font codes"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(codes(Code128c(c.input.c_str())), codes(c.expected)) << c.why;
}

TEST(Code128Fixed, LongInputsAreEncodedWhole)
{
    std::string digits40;
    for (int i = 0; i < 40; ++i)
        digits40 += static_cast<char>('0' + (i * 7) % 10);
    EXPECT_EQ(codes(Code128c(digits40.c_str())), codes(pairs(digits40))) << "all 20 pairs";

    std::string text100;
    for (int i = 0; i < 100; ++i)
        text100 += static_cast<char>('!' + (i * 13) % 90);
    EXPECT_EQ(codes(Code128a(text100.c_str())), codes(pass_through(142, text100))) << "all 100 characters";

    // The handlers' longest text: 255 characters, the largest sums.
    const std::string high(255, '\xFF');
    EXPECT_EQ(codes(Code128b(high.c_str())), codes(pass_through(143, high)));
    const std::string digits255(255, '9');
    EXPECT_EQ(codes(Code128c(digits255.c_str())), codes(pairs(digits255 + "0"))) << "256 digits with the added 0";
}

TEST(Code128Fixed, NoResultEndsInASpace)
{
    for (const char* input : {"A ", "1 ", " ", "ABC"}) {
        // The braced list holds raw pointers, and all three calls are done before the first result
        // is copied into a string. If the encoders shared one area, each pass would see the last
        // result.
        for (const std::string result : {Code128a(input), Code128b(input), Code128c(input)}) {
            ASSERT_FALSE(result.empty());
            EXPECT_EQ(static_cast<unsigned char>(result.back()), 145) << input;
        }
    }
}

TEST(Code128Fixed, ResultAreaIsReused)
{
    char* first = Code128b("A");
    char* second = Code128b("B");
    EXPECT_EQ(first, second);
    EXPECT_EQ(codes(first), codes(text({143, "B", 67, 145})));  // sum 104 + 34 = 138, check 35
    // Sets A and B write to different areas, so a result of one survives a call to the other.
    EXPECT_NE(static_cast<void*>(Code128a("A")), static_cast<void*>(Code128b("A")));
}

TEST(Code128Fixed, NullAndOverlongInput)
{
    EXPECT_EQ(codes(Code128a(nullptr)), codes(text({142, 133, 145})));
    EXPECT_EQ(codes(Code128b(nullptr)), codes(text({143, 33, 145})));
    EXPECT_EQ(codes(Code128c(nullptr)), codes(text({144, 34, 145})));

    using quen::code128::kFixedSetMaxInput;
    using quen::code128::kTrimmedMaxInput;
    const std::string tooLong(5000, 'x');
    EXPECT_EQ(codes(Code128b(tooLong.c_str())), codes(pass_through(143, std::string(kFixedSetMaxInput, 'x'))));
    // Sets A and C trim as ltrim does: the leading spaces, then the next 256 characters.
    const std::string padded = "  " + tooLong;
    EXPECT_EQ(codes(Code128a(padded.c_str())), codes(pass_through(142, std::string(kTrimmedMaxInput, 'x'))));
    const std::string manyDigits = "  " + std::string(1000, '1');
    // The limit of 256 is even, so the cut leaves 128 whole pairs and no 0 is added.
    EXPECT_EQ(codes(Code128c(manyDigits.c_str())), codes(pairs(std::string(kTrimmedMaxInput, '1'))));
}
