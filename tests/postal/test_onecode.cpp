/*
 * Checks the OneCode encoder from the outside in: the entry point Quenlix_Universal_OneCode first,
 * then OneCodeEncodeFields, then the character tables, the 104-bit arithmetic and the frame check.
 * Most tests loop over a local table of cases and stream a reason or the input, so that a failure
 * names its row. Calls through one_code get a fresh zero-filled buffer; tests about which bytes
 * are written fill their own buffer with '#' instead. The worked example returns at several
 * levels, which helps to tell a fault in the tables or the arithmetic from one in the reading of
 * the input.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <bit>
#include <random>
#include <string>

#include "postal/onecode_call.h"
#include "quenlix/onecode.h"

using quen::onecode::BigNumber;
using quen::test::one_code;

namespace {

// The dash takes no part in the result: the same 31 digits without it, or with a space in its
// place, must give kWorkedExampleBars too.
constexpr const char* kWorkedExample = "01234567094987654321-01234567891";
constexpr const char* kWorkedExampleBars = "qqrspprpsrqrsqqrqqsprsrrqqqrrsrssrqpqrqrrrsppprrsssqrpqqqrpsrqqrq";
constexpr const char* kTracking = "00040123456200800001";
constexpr const char* kTrackingBars = "sqrssrssqpprprpprpqqqpqqpqqqssqrqqrppqqqpqrssqrrprprqrpsqqpprsqqp";
// Compared letter for letter, spelling included. It comes with status 0, so callers can tell it
// from bars only by the text. WritesNoTerminatorOfItsOwn relies on its length of 13.
const std::string kIncorrct = "Incorrct data";
// The bars of kTracking with the routing codes 12345 and 123456789.
constexpr const char* kRouting5Bars = "rrrqpqpprqsqrqrqqqpssrqqrrrrppsqqrqprqrrqsprpsqprpspppqqpqsrqprss";
constexpr const char* kRouting9Bars = "qqrpqrqqqqqqsrrpppsrssrpprqqrpsrssrsrsqpsrppqqrpspsppqqqpssqqsspr";

}  // namespace

TEST(OneCode, EncodesTrackingAndRoutingCodes)
{
    struct Case {
        std::string input;
        std::string expected;
        const char* why;
    };
    const std::string tracking = kTracking;
    // The total of digits alone does not decide. 20 digits, a dash and 12 more are refused, and so
    // are 19, a dash and 5, while 21, a dash and 4 pass because the 25 digits are regrouped as 20
    // and 5.
    const Case cases[] = {
        {kWorkedExample, kWorkedExampleBars, "31 digits, dash between the fields"},
        {tracking, kTrackingBars, "20 digits, no routing code"},
        {tracking + "12345", kRouting5Bars, "5-digit routing code"},
        {tracking + "123456789", kRouting9Bars, "9-digit routing code"},
        {"0004 0123 4562 0080 0001", kTrackingBars, "spaces between the digits are dropped"},
        {"a0004-0123.4562/0080\xB2" "0001z", kTrackingBars, "letters, punctuation and codes above 127 are dropped"},
        {"01234567094987654321 01234567891\n", kWorkedExampleBars, "any separator, trailing newline"},
        // Around the separator, the digit count decides.
        {tracking + "-", kTrackingBars, "no routing digit after the separator"},
        {tracking + "1-2345", kRouting5Bars, "21 digits before the separator, 25 in all"},
        {tracking + "-012345678912", kIncorrct, "12 routing digits after the separator"},
        {tracking + "-1234", kIncorrct, "4 routing digits after the separator"},
        {tracking + "-1234567890", kIncorrct, "10 routing digits after the separator"},
        {tracking.substr(1) + "-12345", kIncorrct, "19 digits before the separator, 24 in all"},
    };
    for (const auto& c : cases) {
        // A refusal also has status 0, so the status check alone would let the message pass for
        // bars; the text comparison is what separates them.
        const auto call = one_code(c.input);
        EXPECT_EQ(call.status, 0) << c.why;
        EXPECT_EQ(call.text, c.expected) << c.why;
    }
}

TEST(OneCode, SameBarsHoweverTheDigitsAreWritten)
{
    // The encoder reads "<tracking><routing>" and "<tracking>?<routing>" (one
    // separator) where they stand and gathers the digits of anything else:
    // both must give the bars of the same digits.
    struct Fields {
        std::string tracking;
        std::string routing;
        std::string bars;
    };
    // One entry for each accepted routing length: 0, 5, 9 and 11 digits. The empty one matters
    // because the spellings below then end in bare separators, such as the tracking code followed
    // by two dashes.
    const Fields fields[] = {
        {kTracking, "", kTrackingBars},
        {kTracking, "12345", kRouting5Bars},
        {kTracking, "123456789", kRouting9Bars},
        {"01234567094987654321", "01234567891", kWorkedExampleBars},
    };
    for (const auto& f : fields) {
        const std::string& t = f.tracking;
        const std::string& r = f.routing;
        // Nine spellings of the same digits. The first three have the layout that is read in
        // place; the others break it by one character or more, so that the digits have to be
        // gathered first. A change to either way of reading shows up here as a difference between
        // spellings.
        const std::string written[] = {
            t + r,                                // read in place
            t + "-" + r,                          // read in place, one separator
            t + "\xB2" + r,                       // read in place, a separator above 127
            t + "--" + r,                         // two separators
            " " + t + r,                          // a character before the digits
            t + r + "\n",                         // a character after the digits
            t + "-" + r + "-",                    // a character after the routing digits
            t.substr(0, 19) + "-" + t.substr(19) + r,  // the tracking digits split
            t.substr(0, 4) + " " + t.substr(4) + "-" + r,  // a separator in each field
        };
        for (const std::string& input : written) {
            const auto call = one_code(input);
            EXPECT_EQ(call.status, 0) << input;
            EXPECT_EQ(call.text, f.bars) << input;
        }
    }
}

TEST(OneCode, WrongDigitCountGivesTheMessage)
{
    struct Case {
        std::string input;
        const char* why;
    };
    // The counts lie beside the accepted totals 20, 25, 29 and 31, on one side or both. The inputs
    // without digits are not empty strings, so they get the message and status 0 rather than the
    // status 1000 of an empty input.
    const Case cases[] = {
        {"0004012345620080000", "19 digits"},
        {"000401234562008000012", "21 digits"},
        {"00040123456200800001123456", "26 digits"},
        {"000401234562008000011234", "24 digits"},
        {"000401234562008000011234567890", "30 digits"},
        {"00040123456200800001123456789012", "32 digits"},
        {"ABC-xyz", "no digit at all"},
        {" ", "a single space"},
        {"\xB3\xB9\xB2", "superscript digits are not digits"},
        {"\xFF", "code 255"},
    };
    // The high codes are negative where char is signed; they must be dropped like any other
    // character that is not a digit.
    for (const auto& c : cases) {
        const auto call = one_code(c.input);
        EXPECT_EQ(call.status, 0) << c.why;
        EXPECT_EQ(call.text, kIncorrct) << c.why;
    }
}

TEST(OneCode, SecondTrackingDigitAboveFourIsEncodedArithmetically)
{
    // The second tracking digit counts in fives: (r * 10 + d1) * 5 + d2. A
    // value of 5 or more therefore spills into the digit before it.
    struct Case {
        std::string input;
        std::string sameAs;
        const char* why;
    };
    const std::string rest = "040123456200800001";  // tracking digits 3 to 20
    // With r as the routing number, 0 without a routing code, the first row gives (0 * 10 + 0) * 5
    // + 5 = 5 and (0 * 10 + 1) * 5 + 0 = 5. In the last row 9 * 5 + 5 = 50, which equals (1 * 10 +
    // 0) * 5 + 0 with r = 1, the number that routing 00000 stands for.
    const Case cases[] = {
        {"05" + rest, "10" + rest, "0 then 5 is 1 then 0"},
        {"49" + rest + "12345", "54" + rest + "12345", "4 then 9 is 5 then 4, routing untouched"},
        {"95" + rest, "00" + rest + "00000", "9 then 5 carries into the routing number: 1 is routing 00000"},
    };
    for (const auto& c : cases) {
        const auto call = one_code(c.input);
        EXPECT_EQ(call.status, 0) << c.why;
        // Needed beside the comparison below: if both inputs were refused, their equal messages
        // would pass for equal bars.
        EXPECT_EQ(call.text.size(), quen::onecode::kBars) << c.why;
        EXPECT_EQ(call.text, one_code(c.sameAs).text) << c.why;
    }
}

TEST(OneCode, StatusForMissingOrEmptyInputLeavesTheBufferAlone)
{
    std::array<char, 100> result{};
    // The fill makes a write visible, even that of a lone terminator, which a zero-filled buffer
    // would hide.
    result.fill('#');
    EXPECT_EQ(Quenlix_Universal_OneCode(nullptr, result.data(), 0), 1100);
    EXPECT_TRUE(std::all_of(result.begin(), result.end(), [](char c) { return c == '#'; }));
    // An empty input has its own status, 1000, apart from the 1100 for a null pointer. Neither
    // status comes with a message in the buffer.
    EXPECT_EQ(Quenlix_Universal_OneCode("", result.data(), 0), 1000);
    EXPECT_TRUE(std::all_of(result.begin(), result.end(), [](char c) { return c == '#'; }));
    // No result buffer: nothing to write into.
    EXPECT_EQ(Quenlix_Universal_OneCode(kTracking, nullptr, 0), 1100);
}

TEST(OneCode, WritesNoTerminatorOfItsOwn)
{
    std::array<char, 100> result{};
    result.fill('#');
    ASSERT_EQ(Quenlix_Universal_OneCode(kTracking, result.data(), 0), 0);
    // The length is given because no zero follows the bars; reading up to a terminator would run
    // on through the '#' characters.
    EXPECT_EQ(std::string(result.data(), 65), kTrackingBars);
    EXPECT_EQ(result[65], '#');  // the caller's zero-filled buffer ends the text

    // Filled again, since the first call left bars in the front of the buffer. Three digits are
    // refused, and the message must end without a terminator just as the bars do.
    result.fill('#');
    ASSERT_EQ(Quenlix_Universal_OneCode("123", result.data(), 0), 0);
    EXPECT_EQ(std::string(result.data(), 13), kIncorrct);
    EXPECT_EQ(result[13], '#');
}

TEST(OneCode, ReservedArgumentIsIgnored)
{
    // Zero-filled, because the text is read below up to the first zero and the encoder adds none.
    std::array<char, quen::onecode::kMaxResult> result{};
    EXPECT_EQ(Quenlix_Universal_OneCode(kWorkedExample, result.data(), 987654), 0);
    EXPECT_EQ(std::string(result.data()), kWorkedExampleBars);
}

TEST(OneCode, LooksAtTheFirst512CharactersOnly)
{
    struct Case {
        std::string input;
        std::string expected;
        const char* why;
    };
    const std::string tracking = kTracking;
    // Each digit takes 16 characters, so the text is 31 * 16 = 496 long and its last digit is
    // character 481, inside the window. Sixteen dashes then fill it up to 512.
    std::string spread;  // the worked example's 31 digits, 16 characters apart
    for (const char c : std::string("0123456709498765432101234567891"))
        spread += c + std::string(15, ' ');
    // The first two rows fix the edge from both sides: 492 + 20 = 512 keeps the last digit, 493 +
    // 20 = 513 loses it. The digits placed after the edge would change the count, and so the
    // result, if they were read.
    const Case cases[] = {
        {std::string(492, '-') + tracking + std::string(1536, '7'), kTrackingBars,
         "2048 characters: the 20 digits end at 512, the digits after are not seen"},
        {std::string(493, '-') + tracking + std::string(1535, '-'), kIncorrct,
         "the last digit is character 513: 19 digits seen"},
        {spread + std::string(512 - spread.size(), '-') + std::string(1536, '9'), kWorkedExampleBars,
         "31 digits spread over the first 496 characters, nines from 513 on"},
        {std::string(2048, '1'), kIncorrct, "512 digits seen"},
        {std::string(511, 'x') + "0" + std::string(1536, '1'), kIncorrct, "a single digit in the window"},
    };
    for (const auto& c : cases) {
        // Guards the sums in the table: an input of another length would no longer place its
        // digits where the reason says.
        ASSERT_EQ(c.input.size(), 2048u) << c.why;
        const auto call = one_code(c.input);
        EXPECT_EQ(call.status, 0) << c.why;
        EXPECT_EQ(call.text, c.expected) << c.why;
    }
}

TEST(OneCode, SecondCallGivesTheSameResult)
{
    const auto first = one_code(kWorkedExample);
    // A different input in between, so that anything left over from it would show in the next
    // call.
    one_code(kTracking);
    EXPECT_EQ(one_code(kWorkedExample).text, first.text);
    EXPECT_EQ(first.text, kWorkedExampleBars);
}

TEST(OneCodeEncodeFields, WritesTheBarsAndATerminator)
{
    std::array<char, quen::onecode::kMaxResult> out{};
    // With '#' in every place, the zero expected after the bars can only have been written by the
    // call. This is where OneCodeEncodeFields differs from Quenlix_Universal_OneCode.
    out.fill('#');
    ASSERT_TRUE(OneCodeEncodeFields("01234567094987654321", "01234567891", out));
    EXPECT_EQ(std::string(out.data(), 65), kWorkedExampleBars);
    EXPECT_EQ(out[65], '\0');

    out.fill('#');
    ASSERT_TRUE(OneCodeEncodeFields(kTracking, "", out));
    EXPECT_EQ(std::string(out.data()), kTrackingBars);
}

TEST(OneCodeEncodeFields, RefusesFieldsItCannotEncode)
{
    struct Case {
        const char* tracking;
        const char* routing;
        const char* why;
    };
    // The rows with a wrong character keep an accepted length, 20 for the tracking code and 5 for
    // the routing code, so that only the check of the characters can refuse them. Nothing is
    // dropped here, unlike in the entry point.
    const Case cases[] = {
        {"0004012345620080000", "", "19-digit tracking code"},
        {"000401234562008000012", "", "21-digit tracking code"},
        {"", "", "no tracking code"},
        {kTracking, "1234", "4-digit routing code"},
        {kTracking, "123456", "6-digit routing code"},
        {kTracking, "1234567890", "10-digit routing code"},
        {kTracking, "123456789012", "12-digit routing code"},
        {"0004012345620080000A", "", "letter in the tracking code"},
        {kTracking, "1234 ", "space in the routing code"},
        {"0004012345620080000/", "", "character just below 0"},
        {kTracking, "1234:", "character just above 9"},
    };
    for (const auto& c : cases) {
        std::array<char, quen::onecode::kMaxResult> out{};
        out.fill('#');
        EXPECT_FALSE(OneCodeEncodeFields(c.tracking, c.routing, out)) << c.why;
        // A refusal must be decided before the first write: no bar, message or terminator may
        // reach the buffer.
        EXPECT_TRUE(std::all_of(out.begin(), out.end(), [](char ch) { return ch == '#'; })) << c.why;
    }
}

// ------------------------------------------------------------------ tables

TEST(OneCodeCharacterTable, HoldsEveryValueWithNBitsOnce)
{
    struct Case {
        int n;
        std::size_t length;
        std::size_t symmetric;  // values that read the same reversed
    };
    // 13 choose 5 = 1287 with 15 symmetric (middle bit and 2 of 6 mirror pairs);
    // 13 choose 2 = 78 with 6 symmetric (1 of 6 mirror pairs).
    const Case cases[] = {{5, 1287, 15}, {2, 78, 6}};
    for (const auto& c : cases) {
        const auto table = GetOneCodeCharacterTable(c.n);
        ASSERT_EQ(table.size(), c.length) << c.n;
        // One flag for each 13-bit value, 2 to the power 13 = 8192. Together with the length
        // check, the right bit count and no duplicate prove that the table holds the whole set.
        std::array<bool, 8192> seen{};
        for (const std::uint16_t v : table) {
            // Stops the test before a larger value could index past the end of seen.
            ASSERT_LT(v, 8192) << c.n;
            EXPECT_EQ(std::popcount(v), c.n) << v;
            EXPECT_FALSE(seen[v]) << v;
            seen[v] = true;
        }
        // Bit b moves to bit 12 - b, so 0x001F (bits 0 to 4) becomes 0x1F00 (bits 8 to 12).
        const auto reversed = [](std::uint16_t v) {
            std::uint16_t r = 0;
            for (int bit = 0; bit < 13; ++bit)
                if ((v >> bit) & 1)
                    r = static_cast<std::uint16_t>(r | 1 << (12 - bit));
            return r;
        };
        // For 5 bits this is 1287 - 15 = 1272, so 636 pairs fill entries 0 to 1271 and the
        // symmetric values the rest. For 2 bits the border is 78 - 6 = 72.
        const std::size_t pairs = c.length - c.symmetric;
        for (std::size_t i = 0; i < pairs; i += 2) {
            // The strict order also keeps a symmetric value out of the pairs, since it would equal
            // its own reverse.
            EXPECT_LT(table[i], table[i + 1]) << i;
            EXPECT_EQ(reversed(table[i]), table[i + 1]) << i;
        }
        for (std::size_t i = pairs; i < c.length; ++i)
            EXPECT_EQ(reversed(table[i]), table[i]) << i;
    }
}

TEST(OneCodeCharacterTable, KnownEntries)
{
    const auto five = GetOneCodeCharacterTable(5);
    const auto two = GetOneCodeCharacterTable(2);
    // Asserted before the rows below use fixed indexes up to 1286: an empty or short table would
    // be read out of bounds.
    ASSERT_EQ(five.size(), 1287u);
    ASSERT_EQ(two.size(), 78u);
    struct Case {
        std::span<const std::uint16_t> table;
        std::size_t index;
        std::uint16_t value;
        const char* why;
    };
    // Symmetric values fill the table from its end, so the smallest has the highest index. For 2
    // bits they run from 0x00A0 at 77 down to 0x1001 at 72.
    const Case cases[] = {
        {five, 0, 0x001F, "smallest 5-bit value first"},
        {five, 1, 0x1F00, "then its reverse"},
        {five, 2, 0x002F, "next value in increasing order"},
        {five, 3, 0x1E80, "and its reverse"},
        {five, 1286, 0x01F0, "bits 4 to 8: smallest symmetric value, stored last"},
        {two, 0, 0x0003, "smallest 2-bit value first"},
        {two, 1, 0x1800, "then its reverse"},
        {two, 77, 0x00A0, "bits 5 and 7: smallest symmetric value, stored last"},
        {two, 72, 0x1001, "bits 0 and 12: largest symmetric value"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(c.table[c.index], c.value) << c.why;
}

TEST(OneCodeCharacterTable, WorkedExampleCharacters)
{
    // Codewords A to J and characters of the worked example; the characters
    // whose frame check bit (0x751: bits 0, 4, 6, 8 and 9) is set are the
    // complements of the table entries.
    const std::array<std::uint16_t, 10> codewords = {673, 787, 607, 1022, 861, 19, 816, 1294, 35, 602};
    const std::array<std::uint16_t, 10> characters = {0x0DCB, 0x085C, 0x08E4, 0x0B06, 0x06DD,
                                                      0x1740, 0x17C6, 0x1200, 0x123F, 0x1B2B};
    const std::uint16_t frame = 0x751;
    const auto five = GetOneCodeCharacterTable(5);
    const auto two = GetOneCodeCharacterTable(2);
    for (std::size_t i = 0; i < 10; ++i) {
        const std::uint16_t c = codewords[i];
        std::uint16_t entry = c < 1287 ? five[c] : two[c - 1287];
        // A complement has 8 or 11 bits set instead of 5 or 2, so it never equals a table entry.
        // The mask is needed because ~ works on an int and would set the bits above the 13 as
        // well.
        if ((frame >> i) & 1)
            entry = static_cast<std::uint16_t>(~entry & 0x1FFF);
        EXPECT_EQ(entry, characters[i]) << "character " << char('A' + i);
    }
}

TEST(OneCodeCharacterTable, BuiltOnceAndOnlyForFiveAndTwo)
{
    // Equal addresses show that the second call returns the same storage, not a new table with
    // equal content.
    EXPECT_EQ(GetOneCodeCharacterTable(5).data(), GetOneCodeCharacterTable(5).data());
    EXPECT_EQ(GetOneCodeCharacterTable(2).data(), GetOneCodeCharacterTable(2).data());
    for (const int n : {0, 1, 3, 4, 6, 13, -5})
        EXPECT_TRUE(GetOneCodeCharacterTable(n).empty()) << n;
}

// -------------------------------------------------------------- big numbers

namespace {

// A wider built-in integer as the reference for the 104-bit arithmetic.
using Wide = unsigned __int128;
// A BigNumber has 13 bytes, hence 104 bits. Results past that wrap, and the mask gives the wide
// reference the same wrap.
const Wide kMask104 = (Wide{1} << 104) - 1;

// Byte 0 is the most significant: a value ending in the bytes 0x01, 0x02 reads as 0x0102 when the
// others are zero.
Wide wide(const BigNumber& value)
{
    Wide x = 0;
    for (const std::uint8_t b : value)
        x = x << 8 | b;
    return x;
}

// The inverse of wide for values below 2 to the power 104. It fills from the last byte backwards,
// and higher bits are dropped without notice.
BigNumber big(Wide x)
{
    BigNumber value{};
    for (std::size_t i = value.size(); i-- > 0;) {
        value[i] = static_cast<std::uint8_t>(x & 0xFF);
        x >>= 8;
    }
    return value;
}

}  // namespace

TEST(OneCodeBigNumber, AgreesWithWideIntegers)
{
    std::mt19937_64 random(20240917);
    for (int round = 0; round < 2000; ++round) {
        // Random widths, so that small and large values both occur.
        const int bits = static_cast<int>(random() % 105);
        // The mask leaves 104 random bits and the shift keeps the top ones. A width of 0 shifts by
        // 104, which is still valid for a 128-bit type and gives 0.
        const Wide x = ((Wide{random()} << 64 | random()) & kMask104) >> (104 - bits);
        // Every seventh round takes the largest operand, which random draws would rarely hit.
        const auto operand = static_cast<std::uint16_t>(round % 7 == 0 ? 0xFFFF : random() % 0x10000);

        BigNumber product = big(x);
        BigMultiply(product, operand);
        // The reference cannot overflow: 104 bits times 16 bits need at most 120 of its 128.
        EXPECT_TRUE(wide(product) == ((x * operand) & kMask104)) << round;

        BigNumber sum = big(x);
        BigAdd(sum, operand);
        EXPECT_TRUE(wide(sum) == ((x + operand) & kMask104)) << round;

        // The wide division below is undefined for 0; DivisionByZeroChangesNothing covers that
        // operand.
        if (operand == 0)
            continue;
        BigNumber quotient = big(x);
        const std::uint16_t remainder = BigDivide(quotient, operand);
        EXPECT_TRUE(wide(quotient) == x / operand) << round;
        EXPECT_EQ(remainder, static_cast<std::uint16_t>(x % operand)) << round;
    }
}

TEST(OneCodeBigNumber, CarriesAndWraps)
{
    const Wide all = kMask104;
    struct Case {
        Wide start;
        std::uint16_t addend;
        Wide expected;
        const char* why;
    };
    // Long carries are rare in random data, so they are set up here. The first row turns twelve
    // 0xFF bytes to zero and byte 0 to 1; in the third, 0xFFFF + 0xFFFF = 0x1FFFE reaches the
    // third byte from the end.
    const Case cases[] = {
        {(Wide{1} << 96) - 1, 1, Wide{1} << 96, "carry through twelve bytes into byte 0"},
        {all, 1, 0, "carry out of the top byte is lost"},
        {0xFFFF, 0xFFFF, 0x1FFFE, "carry from the low word into the next byte"},
        {Wide{0xFF} << 16 | 0xFFFF, 1, Wide{1} << 24, "carry stops after the first byte that does not wrap"},
    };
    for (const auto& c : cases) {
        BigNumber value = big(c.start);
        BigAdd(value, c.addend);
        EXPECT_TRUE(wide(value) == c.expected) << c.why;
    }

    // The product modulo 2 to the power 104 is 2 to the power 104 minus 65535: eleven 0xFF bytes,
    // then 0x00 and 0x01.
    BigNumber value = big(all);
    BigMultiply(value, 0xFFFF);
    EXPECT_TRUE(wide(value) == ((all * 0xFFFF) & kMask104)) << "top byte keeps its low 8 bits";
}

TEST(OneCodeBigNumber, DivisionByZeroChangesNothing)
{
    BigNumber value = big(123456789);
    // Zero is an ordinary return value here, the same as for a division without remainder, so a
    // caller cannot detect the zero divisor from it.
    EXPECT_EQ(BigDivide(value, 0), 0);
    EXPECT_TRUE(wide(value) == 123456789);
}

TEST(OneCodeFrameCheck, WorkedExampleAndIgnoredTopBits)
{
    const BigNumber example = {0x01, 0x69, 0x07, 0xB2, 0xA2, 0x4A, 0xBC, 0x16, 0xA2, 0xE5, 0xC0, 0x04, 0xB1};
    EXPECT_EQ(OneCodeFrameCheck(example), 0x751);

    // Only the 102 low bits take part.
    BigNumber withTopBits = example;
    // Sets bits 102 and 103, turning the first byte from 0x01 into 0xC1.
    withTopBits[0] |= 0xC0;
    EXPECT_EQ(OneCodeFrameCheck(withTopBits), 0x751);

    // Any change to one of the 102 bits changes the sequence.
    for (std::size_t byte = 0; byte < example.size(); ++byte) {
        // Byte 0 gives its 6 low bits and the other twelve bytes 8 each: 6 + 12 * 8 = 102.
        for (int bit = 0; bit < (byte == 0 ? 6 : 8); ++bit) {
            BigNumber changed = example;
            changed[byte] = static_cast<std::uint8_t>(changed[byte] ^ 1 << bit);
            EXPECT_NE(OneCodeFrameCheck(changed), 0x751) << byte << ":" << bit;
        }
    }
}
