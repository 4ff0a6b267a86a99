// MSI with the modulo-10 check digit.

#include "quenlix/msi.h"

#include <array>
#include <bit>
#include <cstddef>
#include <cstdint>
#include <string_view>

#include "quenlix/check_digits.h"
#include "quenlix/text_helpers.h"

using namespace quen::msi;

namespace {

// MSI doubles the digits at odd places counted from the right, but the
// encoder reads the digits from the left, before their places are known. So
// it keeps the check sum both ways, in the two halves of one word: the high
// half as if the digit just read were the last (place 1, doubled), the low
// half as if one more followed (place 2, added as it is). A new digit moves
// every earlier one a place further from the right, which swaps the halves
// (a rotation by half the word), and adds itself to each half. A half stays
// below kMaxInput * 9, so it never carries into the other. Kept because it
// pays: with the same copying loop, two separate sums swapped at each digit
// take 27% more instructions per call (30 digits), and copying all the
// digits first and summing them after 54% more.
using Totals = std::uint32_t;
constexpr int kHalfBits = 16;
static_assert(kMaxInput * 9 < (Totals{1} << kHalfBits));

// What a digit adds to the totals, by its character code ('0' to '9'; the
// codes below are not used): its doubled digit sum high, itself low.
constexpr std::array<Totals, '9' + 1> kTotalsByDigitChar = [] {
    std::array<Totals, '9' + 1> totals{};
    for (std::size_t d = 0; d < 10; ++d)
        totals['0' + d] = static_cast<Totals>(quen::check::kDoubledDigitSums[d]) << kHalfBits | static_cast<Totals>(d);
    return totals;
}();

Totals add_digit(Totals totals, std::size_t digitChar)
{
    return std::rotl(totals, kHalfBits) + kTotalsByDigitChar[digitChar];
}

}  // namespace

namespace quen::msi {

int check_digit(std::string_view digits, Numbering numbering)
{
    return quen::check::msi_mod10_of_text(digits, numbering, quen::check::MsiNonDigits::Dropped);
}

}  // namespace quen::msi

char* CalcMSICheckDigit(const char* digits)
{
    const std::string_view text = digits == nullptr ? std::string_view() : std::string_view(digits);
    // The caller's thread keeps its text until its next call.
    thread_local std::array<char, 2> checkDigitText{};
    checkDigitText = {quen::check::digit_char(check_digit(text)), '\0'};
    return checkDigitText.data();
}

long Quenlix_MSI(const char* input, char* result, long /*reserved*/)
{
    if (input == nullptr || input[0] == '\0' || result == nullptr)
        return 1;
    Totals totals = 0;
    char* p = result;
    *p++ = kStart;
    p += quen::copy_digits<kMaxInput>(input, p, [&totals](std::size_t c) { totals = add_digit(totals, c); });
    *p++ = quen::check::mod10_complement_char(totals >> kHalfBits);  // the last digit read is place 1
    *p = kStop;
    return 0;
}
