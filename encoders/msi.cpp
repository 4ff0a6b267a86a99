// MSI with the modulo-10 check digit.

#include "quenlix/msi.h"

#include <array>
#include <cstring>
#include <string_view>

#include "quenlix/text_helpers.h"

namespace quen::msi {

int check_digit(std::string_view digits, Numbering numbering)
{
    // Doubling a digit and adding the digits of the product gives 2d, or
    // 2d - 9 from 5 up; the digit sum of a doubled number is the sum of these
    // over its digits, so the number itself is never formed.
    int total = 0;
    int position = 0;
    const auto add = [&](char c) {
        if (!quen::is_digit_char(static_cast<unsigned char>(c)))
            return;
        const int d = c - '0';
        total += (++position % 2 == 1) ? (d < 5 ? 2 * d : 2 * d - 9) : d;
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

using namespace quen::msi;

namespace {

std::array<char, 2> g_checkDigitText{};

// Sum of the decimal digits of 2 * digit.
constexpr std::array<int, 10> kDoubledDigitSums = {0, 2, 4, 6, 8, 1, 3, 5, 7, 9};

// check_digit for a run of digits only, with one remainder at the end.
int digits_check_digit(const char* digits, std::size_t count)
{
    int total = 0;
    bool doubled = true;  // the rightmost digit is position 1
    for (std::size_t i = count; i-- > 0;) {
        const int d = digits[i] - '0';
        total += doubled ? kDoubledDigitSums[static_cast<std::size_t>(d)] : d;
        doubled = !doubled;
    }
    total %= 10;
    return total == 0 ? 0 : 10 - total;
}

}  // namespace

char* CalcMSICheckDigit(const char* digits)
{
    const std::string_view text = digits == nullptr ? std::string_view() : std::string_view(digits);
    g_checkDigitText = {static_cast<char>('0' + check_digit(text)), '\0'};
    return g_checkDigitText.data();
}

long Quenlix_MSI(const char* input, char* result, long /*reserved*/)
{
    if (input == nullptr || input[0] == '\0' || result == nullptr)
        return 1;
    // The digits go straight to their place after the start character.
    char* digits = result + 1;
    std::size_t count = 0;
    for (const char c : std::string_view(input, strnlen(input, kMaxInput))) {
        if (quen::is_digit_char(static_cast<unsigned char>(c)))
            digits[count++] = c;
    }
    result[0] = kStart;
    g_checkDigitText = {static_cast<char>('0' + digits_check_digit(digits, count)), '\0'};
    digits[count] = g_checkDigitText[0];
    digits[count + 1] = kStop;
    return 0;
}
