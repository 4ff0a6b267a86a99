// MSI with the modulo-10 check digit.

#include "quenlix/msi.h"

#include <array>
#include <bit>
#include <cstddef>
#include <cstdint>
#include <string_view>

#include "quenlix/text_helpers.h"

using namespace quen::msi;

namespace {

// Doubling a digit and adding the digits of the product gives 2d, or 2d - 9
// from 5 up; the digit sum of a doubled number is the sum of these over its
// digits, so the number itself is never formed.
constexpr std::array<int, 10> kDoubledDigitSums = {0, 2, 4, 6, 8, 1, 3, 5, 7, 9};

// The encoder reads the digits from the left, before it knows which of them
// sit at odd positions from the right, so it keeps the total both ways in
// one word: the high half as if the latest digit were position 1 (doubled),
// the low half as if it were position 2. The next digit moves every earlier
// one a position left, which swaps the halves, and adds itself to each half.
// A half stays below kMaxInput * 9, so never carries into the other.
using Totals = std::uint32_t;
constexpr int kHalfBits = 16;
static_assert(kMaxInput * 9 < (Totals{1} << kHalfBits));

// What a digit adds to the totals, by its character code ('0' to '9'; the
// codes below are not used): its doubled digit sum high, itself low.
constexpr std::array<Totals, '9' + 1> kTotalsByDigitChar = [] {
    std::array<Totals, '9' + 1> totals{};
    for (std::size_t d = 0; d < 10; ++d)
        totals['0' + d] = static_cast<Totals>(kDoubledDigitSums[d]) << kHalfBits | static_cast<Totals>(d);
    return totals;
}();

Totals add_digit(Totals totals, std::size_t c) { return std::rotl(totals, kHalfBits) + kTotalsByDigitChar[c]; }

}  // namespace

namespace quen::msi {

int check_digit(std::string_view digits, Numbering numbering)
{
    int total = 0;
    int position = 0;
    const auto add = [&](char c) {
        if (!quen::is_digit_char(static_cast<unsigned char>(c)))
            return;
        const int d = c - '0';
        total += (++position % 2 == 1) ? kDoubledDigitSums[static_cast<std::size_t>(d)] : d;
        total %= 10;
    };
    if (numbering == Numbering::FromRight)
        for (auto it = digits.rbegin(); it != digits.rend(); ++it)
            add(*it);
    else
        for (const char c : digits)
            add(c);
    return total == 0 ? 0 : 10 - total;
}

}  // namespace quen::msi

char* CalcMSICheckDigit(const char* digits)
{
    const std::string_view text = digits == nullptr ? std::string_view() : std::string_view(digits);
    // The caller's thread keeps its text until its next call.
    thread_local std::array<char, 2> checkDigitText{};
    checkDigitText = {static_cast<char>('0' + check_digit(text)), '\0'};
    return checkDigitText.data();
}

long Quenlix_MSI(const char* input, char* result, long /*reserved*/)
{
    if (input == nullptr || input[0] == '\0' || result == nullptr)
        return 1;
    result[0] = kStart;
    char* const digits = result + 1;
    Totals totals = 0;
    const std::size_t count =
        quen::copy_digits<kMaxInput>(input, digits, [&totals](std::size_t c) { totals = add_digit(totals, c); });
    // The last digit read is position 1.
    digits[count] = quen::kCheckDigitByRest[(totals >> kHalfBits) % 10];
    digits[count + 1] = kStop;
    return 0;
}
