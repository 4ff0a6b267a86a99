/*
 * Checks the MSI encoder, which writes the digits and a check digit between parentheses and
 * returns a status, along with the functions that compute the check digit alone. Expected check
 * digits come from worked examples or from luhn_by_the_book, which works on decimal text and so
 * has no size limit. The local encode supplies a zeroed buffer and returns the text; tests about
 * untouched or unterminated output call the encoder directly on a buffer filled with a marker.
 */
#include <gtest/gtest.h>

#include <array>
#include <string>
#include <string_view>

#include "codes.h"
#include "quenlix/msi.h"

namespace {

using Buffer = std::array<char, 1024>;  // what the handlers pass, zero-filled

// The check digit exactly as the rule reads: string the odd-position digits
// (from the right) into a number, double it in decimal, add the digits of the
// product and the even-position digits. Done on decimal strings, so it holds
// for any length.
int luhn_by_the_book(const std::string& digits)
{
    std::string odd;
    int total = 0;
    // k is the distance from the right end, so even k marks positions 1, 3, 5 and so on. Inserting
    // at the front keeps the picked digits in reading order: 1234567 leaves 1357 in odd and adds 6
    // + 4 + 2 to total.
    for (std::size_t k = 0; k < digits.size(); ++k) {
        const char c = digits[digits.size() - 1 - k];
        if (k % 2 == 0)
            odd.insert(odd.begin(), c);
        else
            total += c - '0';
    }
    std::string doubled;
    int carry = 0;
    // Doubles from the last digit on, as on paper. 1357 gives 14, write 4 carry 1; 11, write 1
    // carry 1; 7; then 2, so 2714. The carry is at most 1, since 9 x 2 + 1 is 19.
    for (auto it = odd.rbegin(); it != odd.rend(); ++it) {
        const int d = (*it - '0') * 2 + carry;
        doubled.insert(doubled.begin(), static_cast<char>('0' + d % 10));
        carry = d / 10;
    }
    if (carry)
        doubled.insert(doubled.begin(), '1');
    for (const char c : doubled)
        total += c - '0';
    return total % 10 == 0 ? 0 : 10 - total % 10;
}

std::string encode(const char* input, long* status = nullptr)
{
    // The encoder writes no terminator, so the zero fill is what ends the text when the return
    // below builds a string from it.
    Buffer buffer{};
    const long s = Quenlix_MSI(input, buffer.data(), 0);
    if (status)
        *status = s;
    return buffer.data();
}

}  // namespace

TEST(MSI, Symbols)
{
    struct Case {
        const char* input;
        const char* expected;
        const char* why;
    };
    const Case cases[] = {
        {"1234567", "(12345674)", "1357 x 2 = 2714, digit sum 14; even digits 12; total 26"},
        {"12-34", "(12344)", "non-digits dropped; positions from the right"},
        {"1234", "(12344)", "even length: 4 and 2 doubled"},
        {"abc", "(0)", "no digits"},
        {"0", "(00)", "zero"},
        {"5", "(59)", "5 doubled is 10, digit sum 1"},
        {"80523", "(805234)", "doubled 3, 5, 8 give 6, 1, 7; 0 + 2 added; total 16"},
    };
    for (const auto& c : cases) {
        long status = -1;
        EXPECT_EQ(encode(c.input, &status), c.expected) << c.why;
        EXPECT_EQ(status, 0) << c.why;
    }
}

TEST(MSI, EmptyAndNullInput)
{
    Buffer buffer{};
    buffer.fill('#');
    EXPECT_EQ(Quenlix_MSI("", buffer.data(), 0), 1);
    EXPECT_EQ(Quenlix_MSI(nullptr, buffer.data(), 0), 1);
    EXPECT_EQ(std::string_view(buffer.data(), buffer.size()), std::string(buffer.size(), '#')) << "untouched";
    EXPECT_EQ(Quenlix_MSI("1", nullptr, 0), 1) << "no buffer to write to";
}

TEST(MSI, WritesNoTerminator)
{
    Buffer buffer{};
    buffer.fill('#');
    EXPECT_EQ(Quenlix_MSI("1", buffer.data(), 0), 0);
    EXPECT_EQ(std::string_view(buffer.data(), 5), "(18)#");
}

TEST(MSI, CheckDigitBeyondIntegerLimits)
{
    std::string forty;
    for (int i = 0; i < 40; ++i)
        forty += static_cast<char>('0' + (i * 7 + 3) % 10);
    // The 256 doubled nines make 1, then 255 nines, then 8, with digit sum 2304; the other 256
    // nines add 2304. The total 4608 gives check 2.
    std::string nines(512, '9');
    std::string mixed;
    for (int i = 0; i < 512; ++i)
        mixed += static_cast<char>('0' + (i * i + 5) % 10);
    for (const std::string& digits : {std::string("12345678901234567890"), forty, nines, mixed}) {
        EXPECT_EQ(CalcMSICheckDigit(digits.c_str()), std::to_string(luhn_by_the_book(digits))) << digits;
        EXPECT_EQ(encode(digits.c_str()), "(" + digits + std::to_string(luhn_by_the_book(digits)) + ")");
    }
}

TEST(MSI, CheckDigitText)
{
    EXPECT_STREQ(CalcMSICheckDigit(""), "0");
    EXPECT_STREQ(CalcMSICheckDigit(nullptr), "0");
    char* first = CalcMSICheckDigit("1234567");
    EXPECT_STREQ(first, "4");
    // The later call replaces the text behind first, which is why its 4 has to be checked before
    // and reads 8 after: 1 doubled is 2, and 10 - 2 is 8.
    EXPECT_EQ(first, CalcMSICheckDigit("1")) << "one static text";
    EXPECT_STREQ(first, "8");
}

TEST(MSI, NumberingFromTheLeft)
{
    using quen::msi::check_digit;
    using quen::msi::Numbering;
    // With an even count the two numberings pick different digits: from the right 1234 doubles 24
    // and gets 4, as in Symbols; from the left it doubles 13 and gets 6.
    EXPECT_EQ(check_digit("1234", Numbering::FromLeft), 6);     // 1, 3 doubled: 2 + 6; 2 + 4
    EXPECT_EQ(check_digit("123456", Numbering::FromLeft), 9);   // 135 x 2 = 270: 9; 2 + 4 + 6 = 12
    EXPECT_EQ(check_digit("1234567", Numbering::FromLeft), 4);  // odd length: same as from the right
    EXPECT_EQ(check_digit("", Numbering::FromLeft), 0);
}

TEST(MSI, LongestInput)
{
    using quen::msi::kMaxInput;
    using quen::msi::kMaxResult;
    static_assert(kMaxResult < sizeof(Buffer), "the handler's buffer holds every result and a terminator");
    const std::string digits(kMaxInput, '1');
    const std::string result = encode(digits.c_str());
    EXPECT_EQ(result.size(), kMaxResult);
    EXPECT_EQ(result, "(" + digits + std::to_string(luhn_by_the_book(digits)) + ")");
    const std::string tooLong(4000, '1');
    EXPECT_EQ(encode(tooLong.c_str()), result) << "taken up to kMaxInput characters";
}

TEST(MSI, OtherCharactersAnywhere)
{
    // The encoder reads eight characters at a time: other characters first,
    // in runs and on either side of a multiple of eight must all drop out.
    std::string longMixed;  // 700 characters, every third one a dash
    for (int i = 0; i < 700; ++i)
        longMixed += i % 3 == 0 ? '-' : static_cast<char>('0' + (i * 7) % 10);
    struct Case {
        std::string input;
        const char* why;
    };
    const Case cases[] = {
        {"-1", "first character dropped"},
        {"--12345678", "two dropped, then a full eight digits"},
        {"1234567-89", "dropped at the end of the first eight"},
        {"12345678-9", "dropped at the start of the second eight"},
        {"ab1cd2ef3gh4ij5", "every digit between others"},
        {"x", "one other character only"},
        {longMixed, "only the first kMaxInput characters, dashes counted"},
    };
    for (const auto& c : cases) {
        std::string digits;
        // Cut first, then filter, since dropped characters use up the limit too. Filtering first
        // would keep digits of longMixed from beyond the cut and expect too long a symbol.
        for (const char ch : c.input.substr(0, quen::msi::kMaxInput))
            if (ch >= '0' && ch <= '9')
                digits += ch;
        const auto got = quen::test::encode(Quenlix_MSI, c.input.c_str());
        EXPECT_EQ(got.status, 0) << c.why;
        EXPECT_EQ(got.text, "(" + digits + std::to_string(luhn_by_the_book(digits)) + ")") << c.why;
    }
}
