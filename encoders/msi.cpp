// MSI with the modulo-10 check digit.

#include "quenlix/msi.h"

#include <array>
#include <cstring>
#include <string_view>

#include "quenlix/text_builder.h"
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
    quen::TextBuilder<kMaxInput> digits;
    for (const char c : std::string_view(input, strnlen(input, kMaxInput)))
        if (quen::isdigit(static_cast<unsigned char>(c)))
            digits.push(c);

    quen::TextBuilder<kMaxResult> out;
    out.push(kStart);
    out.append(digits.view());
    out.append(CalcMSICheckDigit(digits.data()));
    out.push(kStop);
    std::memcpy(result, out.view().data(), out.size());
    return 0;
}
