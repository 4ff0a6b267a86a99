// POSTNET for the dedicated POSTNET font.

#include "quenlix/postnet.h"

#include <array>
#include <cstddef>

using namespace quen::postnet;

namespace {

// The check digit as a character, by the digit sum modulo 10: what brings
// the sum up to a multiple of 10.
constexpr std::array<char, 10> kCheckDigitBySumRest = {'0', '9', '8', '7', '6', '5', '4', '3', '2', '1'};

constexpr bool is_digit(unsigned char c) { return c - unsigned{'0'} < 10; }

// The input is read in blocks of this many characters, with one bound check
// a block; the compiler unrolls the loop over a block.
constexpr std::size_t kBlock = 8;
static_assert(kMaxInput % kBlock == 0);

// Copies the digits among the first kMaxInput characters of input to digits
// and returns how many there are, with the sum of their character codes: the
// loop adds the codes as they are read, which spares a subtraction a digit.
std::size_t copy_digits(const char* input, char* digits, unsigned& codeSum)
{
    // input[i + k] goes to digits[out + k]: out is i less the characters
    // dropped so far. Within a block it may wrap below zero, which out + k
    // undoes, unsigned arithmetic being modular.
    std::size_t out = 0;
    for (std::size_t i = 0; i < kMaxInput; i += kBlock, out += kBlock) {
        for (std::size_t k = 0; k < kBlock; ++k) {
            const unsigned char c = static_cast<unsigned char>(input[i + k]);
            if (is_digit(c)) [[likely]] {
                digits[out + k] = static_cast<char>(c);
                codeSum += c;
            } else if (c == '\0') {
                return out + k;
            } else {
                --out;
            }
        }
    }
    return out;
}

}  // namespace

long Quenlix_Postnet(const char* input, char* result, long /*reserved*/)
{
    if (input == nullptr || result == nullptr || input[0] == '\0')
        return 1;
    result[0] = kStartFrame;
    char* const digits = result + 1;
    unsigned codeSum = 0;
    const std::size_t count = copy_digits(input, digits, codeSum);
    const unsigned sum = codeSum - unsigned{'0'} * static_cast<unsigned>(count);
    digits[count] = kCheckDigitBySumRest[sum % 10];
    digits[count + 1] = kEndFrame;
    return 0;
}
