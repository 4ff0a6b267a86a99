/*
 * Checks the UPC-A and UPC-E encoders and the in-place expansion UPCe7to11, which turns a short
 * number into its eleven UPC-A digits. Expected symbols are written out as text or codes, with two
 * constants as the shared front part of cases that differ in separators, check digit or add-on.
 * One UPC-E test uses expand as a cross-check, reading printed digits back and comparing the
 * numbers they stand for. The encoders differ on digit counts that fit no form: UPC-A falls back
 * to a symbol of zeros, UPC-E gives an empty text, and both still return 0.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cstring>
#include <string>

#include "codes.h"
#include "quenlix/upc.h"

using quen::test::codes;
using quen::test::encode;
using quen::test::Encoded;
using quen::test::text;

namespace {

std::string expand(const std::string& upce)
{
    // UPCe7to11 writes eleven digits into the text it is given, so the buffer needs twelve
    // characters even for a six-digit input. At most eleven are copied in, which leaves the last
    // zero as terminator.
    std::array<char, 12> buffer{};
    std::memcpy(buffer.data(), upce.data(), std::min<std::size_t>(upce.size(), 11));
    UPCe7to11(buffer.data());
    return buffer.data();
}

// The first digit 0 shows as U and a, the next five stay digits, and 29145 becomes MTLOP, counted
// from K as 0. Check digit 2 appears twice: as m, counted from k, and as W, counted from U.
const std::string kUpca03600029145 = "U(a36000*MTLOPm(W";  // check digit 2
// Between the parentheses stand 4 2 5 2 6 1. A letter is a digit from the other set, with A as 0,
// so E is 4, F is 5 and C is 2. The closing Y is the check digit.
const std::string kUpce0425261 = "U(E2FC61)Y";           // 042100005264, check digit 4

}  // namespace

TEST(UPCa, Symbols)
{
    const std::string defaultSymbol = text({85, 40, 97, 48, 48, 48, 48, 48, 42, 75, 75, 75, 75, 75, 107, 40, 85});
    struct Case {
        const char* input;
        std::string expected;
        const char* why;
    };
    // The digit count selects the form: 11 is the bare number, 12 adds a check digit, 13 and 14
    // are those two with a 2-digit add-on, 16 and 17 with a 5-digit one. That is why 0360002914512
    // reads as add-on 12 and not as check digit 1 with a stray 2.
    const Case cases[] = {
        {"03600029145", text({85, 40, 97, 51, 54, 48, 48, 48, 42, 77, 84, 76, 79, 80, 109, 40, 87}), "11 digits"},
        {"036000291452", kUpca03600029145, "supplied check digit dropped"},
        {"036000291459", kUpca03600029145, "wrong supplied check digit replaced"},
        {"0-36000-29145", kUpca03600029145, "dashes dropped"},
        {"012345678905", "U(a12345*QRSTKp(u", "published example, check digit 5 printed as u"},
        {"92345678901", "y(j23456*RSTKLs(x", "first digit 9 as j; sum 122, check 8 as s and x"},
        {"0360002914512", kUpca03600029145 + text({43, 35, 33, 36}), "2-digit add-on, no gap"},
        {"03600029145212", kUpca03600029145 + "+#!$", "check digit and 2-digit add-on"},
        {"03600029145252495", kUpca03600029145 + text({43, 92, 33, 36, 33, 91, 33, 59, 33, 44}),
         "check digit and 5-digit add-on"},
        {"0360002914552495", kUpca03600029145 + "+\\!$![!;!,", "5-digit add-on"},
        {"0360002914503", kUpca03600029145 + "+z!@", "add-on 03 is 3 modulo 4: BB"},
        {"abc", defaultSymbol, "no digits: eleven zeros"},
        {"0360002914", defaultSymbol, "10 digits"},
        {"036000291452123", defaultSymbol, "15 digits fit no form"},
        {"036000291452123456", defaultSymbol, "18 digits"},
        {"0360002914599999999", defaultSymbol, "19 digits"},
    };
    for (const auto& c : cases) {
        const Encoded got = encode(Quenlix_UPCa, c.input);
        EXPECT_EQ(got.status, 0) << c.why;
        EXPECT_EQ(codes(got.text), codes(c.expected)) << c.why;
    }
}

TEST(UPCe7to11, Expansion)
{
    struct Case {
        const char* input;
        const char* expected;
        const char* why;
    };
    // The last digit tells where the zeros go. 0425261 ends in 1, so 42 is followed by that 1 and
    // four zeros, then 526; 0123454 ends in 4, so 1234 is followed by five zeros, then 5.
    const Case cases[] = {
        {"123456", "01234500006", "six digits: number system 0 in front"},
        {"0123456", "01234500006", "last digit 5 to 9: product code"},
        {"01234565", "01234500006", "eighth digit, the check digit, overwritten"},
        {"1123459", "11234500009", "number system 1"},
        {"0123450", "01200000345", "last digit 0: manufacturer ends in 000"},
        {"0123451", "01210000345", "last digit 1"},
        {"0123452", "01220000345", "last digit 2"},
        {"0123453", "01230000045", "last digit 3: manufacturer ends in 00"},
        {"0123454", "01234000005", "last digit 4: manufacturer ends in 0"},
        {"0425261", "04210000526", "published example 0425261(4)"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(expand(c.input), c.expected) << c.why;
}

TEST(UPCe7to11, LeavesOtherTextsAlone)
{
    for (const char* input : {"", "12345", "123456789", "01234567890", "12a456"}) {
        std::array<char, 12> buffer{};
        std::strcpy(buffer.data(), input);
        UPCe7to11(buffer.data());
        EXPECT_STREQ(buffer.data(), input);
    }
    UPCe7to11(nullptr);  // must not crash
}

TEST(UPCe, Symbols)
{
    struct Case {
        const char* input;
        std::string expected;
        const char* why;
    };
    // A number in UPC-A form is compressed to six digits where possible, so short and long
    // spellings share a symbol. Several short forms can mean one number: 100003 and 100000 both
    // expand to 01000000000, and the encoder prints the latter.
    const Case cases[] = {
        {"0123456", text({85, 40, 66, 50, 51, 69, 70, 54, 41, 117}), "rule 1, check 5: BAABBA"},
        {"123456", "U(B23EF6)u", "six digits"},
        {"01234565", "U(B23EF6)u", "eight digits with check digit"},
        {"012345000065", "U(B23EF6)u", "the UPC-A form"},
        {"0425261", text({85, 40, 69, 50, 70, 67, 54, 49, 41, 89}), "rule 3"},
        {"042100005264", kUpce0425261, "UPC-A form of the same number"},
        {"0654321", "U(G5E3C1)w", "rule 3 with d4 = 1, check 7: BABABA"},
        {"0123454", "U(BC345E)X", "rule 2, check 3: BBAAAB"},
        {"0123453", "U(BC3E53)V", "rule 4, check 1: BBABAA"},
        {"0100003", "U(B00A0A)y", "01000000000 compresses by rule 3 to 100000"},
        {"1123456", text({86, 40, 49, 50, 68, 69, 53, 71, 41, 87}), "number system 1, check 2: AABBAB"},
        {"2123456", "V(B23E5G)y", "number system 2 shown as V, right-hand table: check 9 BAABAB"},
        {"04210000526412", kUpce0425261 + text({43, 35, 33, 36}), "check digit and 2-digit add-on"},
        {"0421000052612", kUpce0425261 + "+#!$", "2-digit add-on"},
        {"04210000526452495", kUpce0425261 + text({43, 92, 33, 36, 33, 91, 33, 59, 33, 44}),
         "check digit and 5-digit add-on"},
        {"0421000052652495", kUpce0425261 + "+\\!$![!;!,", "5-digit add-on"},
        {"042100005264123456", kUpce0425261, "18 digits: the first 11, no add-on"},
        {"12345678901", text({86, 40, 98, 50, 51, 52, 53, 54, 42, 82, 83, 84, 75, 76, 109, 40, 87}),
         "no UPC-E form: the UPC-A symbol"},
        {"1234567890152495", "V(b23456*RSTKLm(W+\\!$![!;!,", "UPC-A symbol with add-on"},
        {"              0123456", "U(A1C3E5)w", "21 characters: only 012345 is looked at"},
        {"0-425-261", kUpce0425261, "dashes dropped"},
    };
    for (const auto& c : cases) {
        const Encoded got = encode(Quenlix_UPCe, c.input);
        EXPECT_EQ(got.status, 0) << c.why;
        EXPECT_EQ(codes(got.text), codes(c.expected)) << c.why;
    }
}

TEST(UPCe, ParityForEachCheckDigit)
{
    // Sets as zint draws these UPC-E numbers (its check digit in the comment).
    struct Case {
        const char* input;
        const char* expected;
    };
    // Each check digit is covered for both number systems, which use opposite patterns. With check
    // digit 0, CEC235 has three letters then three digits, while 139CII has three digits then
    // three letters. The inputs omit the check digit, so a wrong calculation shows in the pattern
    // as well as in the last character.
    const Case cases[] = {
        {"0242235", "U(CEC235)U"},  // 02422350
        {"0321425", "U(DC1E25)V"},  // 03214251
        {"0400615", "U(EA06B5)W"},  // 04006152
        {"0139288", "U(BD928I)X"},  // 01392883
        {"0202640", "U(C0CG40)Y"},  // 02026404
        {"0123450", "U(B23EF0)u"},  // 01234505
        {"0155126", "U(B551CG)v"},  // 01551266
        {"0131369", "U(B3B3G9)w"},  // 01313697
        {"0178883", "U(B7I88D)x"},  // 01788838
        {"0163045", "U(B63A4F)y"},  // 01630459
        {"1139288", "V(139CII)U"},  // 11392880
        {"1202640", "V(20C6EA)V"},  // 12026401
        {"1123450", "V(12DE5A)W"},  // 11234502
        {"1155126", "V(15FBC6)X"},  // 11551263
        {"1131369", "V(1D13GJ)Y"},  // 11313694
        {"1178883", "V(1HI88D)u"},  // 11788835
        {"1163045", "V(1GDA45)v"},  // 11630456
        {"1242235", "V(2E2C3F)w"},  // 12422357
        {"1321425", "V(3C1EC5)x"},  // 13214258
        {"1400615", "V(4AA6B5)y"},  // 14006159
    };
    for (const auto& c : cases)
        EXPECT_EQ(encode(Quenlix_UPCe, c.input).text, c.expected) << c.input;
}

TEST(UPCe, PrintedDigitsStandForTheSameNumber)
{
    // Whatever six digits are printed, they expand to the UPC-A number of the
    // input; a UPC-E number in its canonical form is printed as given.
    const auto digit_of = [](char c) { return static_cast<char>(c <= '9' ? c : c - 'A' + '0'); };
    for (int ns = 0; ns < 2; ++ns) {
        // The step of 37 shares no factor with 10, so the sample runs through all last digits and
        // thus all expansion rules; 27028 numbers are tried for each number system.
        for (int number = 0; number < 1000000; number += 37) {
            char input[8];
            std::snprintf(input, sizeof input, "%d%06d", ns, number);
            const std::string got = encode(Quenlix_UPCe, input).text;
            // Has to end the test on failure, since the loop below indexes the text up to position
            // 7.
            ASSERT_EQ(got.size(), quen::upc::kUpceSymbolLength) << input;
            std::string printed(1, static_cast<char>('0' + ns));
            // Positions 2 to 7 hold the six digits, after the opening letter and parenthesis;
            // digit_of maps letters back, E to 4 for instance.
            for (std::size_t at = 2; at < 8; ++at)
                printed += digit_of(got[at]);
            EXPECT_EQ(expand(printed), expand(input)) << input;
            const int e3 = input[3] - '0', e4 = input[4] - '0', e5 = input[5] - '0', e6 = input[6] - '0';
            // A form is canonical if no form with a lower last digit gives the same number. 120453
            // is not: its third digit is 0, so 120450 expands to the same 01200000045. Likewise
            // 123054 equals 123053, and 123406 equals 123464.
            const bool canonical = e6 <= 2 || (e6 == 3 && e3 >= 3) || (e6 == 4 && e4 != 0) || (e6 >= 5 && e5 != 0);
            if (canonical) {
                EXPECT_EQ(printed, input);
            }
        }
    }
}

TEST(UPCe, UnusableDigitCountsGiveNothing)
{
    // The last input has twelve digits, but its spaces push two of them beyond the twentieth
    // character; the ten that remain fit no form.
    for (const char* input : {"abc", "12345", "012345678", "0123456000", "036000291452123",
                              "0360002914521234567", "03600029145212345678", "0 4 2 1 0 0 0 0 5 2 6 4"}) {
        const Encoded got = encode(Quenlix_UPCe, input);
        EXPECT_EQ(got.status, 0) << input;
        EXPECT_EQ(got.text, "") << input;
    }
}

TEST(UPCe, OnlyTheFirstTwentyCharactersCount)
{
    // Each input encodes as the digits of its first 20 characters written alone.
    struct Case {
        std::string input;
        const char* same;
        const char* why;
    };
    const std::string spaces13(13, ' ');
    // A digit past the limit could change the reading if it counted: 036000291452 followed by 1
    // would be thirteen digits, the number 03600029145 with add-on 21.
    const Case cases[] = {
        {spaces13 + "0425261", "0425261", "the seventh digit is character 20"},
        {spaces13 + " 0425261", "042526", "the seventh digit is character 21"},
        {"0-4-2-5-2-6-1", "0425261", "separators between the digits"},
        {"a0425261bcdefghijklm9", "0425261", "digit 21 after letters"},
        {"036000291452" + std::string(8, '.') + "1", "036000291452", "UPC-A number and check digit, one beyond"},
        {"03600029145212" + std::string(6, '+') + "3", "03600029145212", "check digit and 2-digit add-on, one beyond"},
        {"0360002914521234" + std::string(4, ' ') + "5", "0360002914521234", "5-digit add-on, one beyond"},
        {"03600029145212345" + std::string(3, ' ') + "6", "03600029145212345", "check digit and 5-digit add-on, one beyond"},
        {"036000291452123456" + std::string(2, ' ') + "7", "036000291452123456", "18 digits (the last ignored), one beyond"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(encode(Quenlix_UPCe, c.input.c_str()).text, encode(Quenlix_UPCe, c.same).text) << c.why;
}

TEST(UPCEncoders, RefuseNullAndEmptyInputWithoutWriting)
{
    for (const quen::test::StatusEncoder encoder : {Quenlix_UPCa, Quenlix_UPCe}) {
        std::array<char, 1024> buffer;
        buffer.fill('x');
        EXPECT_EQ(encoder(nullptr, buffer.data(), 0), 1);
        EXPECT_EQ(encoder("", buffer.data(), 0), 1);
        EXPECT_EQ(std::string(buffer.data(), buffer.size()), std::string(buffer.size(), 'x'));
        EXPECT_EQ(encoder("0123456", nullptr, 0), 1);  // nowhere to write
    }
}

TEST(UPCEncoders, LongInputsAndEveryByte)
{
    std::string padded(5000, '-');
    padded += "03600029145";
    EXPECT_EQ(encode(Quenlix_UPCa, padded.c_str()).text, kUpca03600029145);
    EXPECT_EQ(encode(Quenlix_UPCe, padded.c_str()).text, "");  // no digit among the first 20
    const std::string manyDigits(5000, '7');
    EXPECT_EQ(encode(Quenlix_UPCa, manyDigits.c_str()).text, "U(a00000*KKKKKk(U");
    EXPECT_EQ(encode(Quenlix_UPCe, manyDigits.c_str()).text, "");  // 20 digits looked at

    std::string everyByte;
    for (int c = 1; c < 256; ++c)
        everyByte += static_cast<char>(c);
    // Ten digits: too few for UPC-A; the first 20 bytes hold no digit.
    EXPECT_EQ(encode(Quenlix_UPCa, everyByte.c_str()).text, "U(a00000*KKKKKk(U");
    EXPECT_EQ(encode(Quenlix_UPCe, everyByte.c_str()).text, "");
}

TEST(UPCEncoders, LongestResultFitsTheHandlerBuffer)
{
    EXPECT_EQ(encode(Quenlix_UPCa, "03600029145252495").text.size(), quen::upc::kMaxResultUpca);
    // No six-digit form exists for 12345678901, so the UPC-E encoder writes the longer UPC-A
    // symbol: 17 characters, plus 10 for the 5-digit add-on.
    EXPECT_EQ(encode(Quenlix_UPCe, "1234567890152495").text.size(), quen::upc::kMaxResultUpce);
}
