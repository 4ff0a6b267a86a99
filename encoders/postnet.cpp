// POSTNET for the dedicated POSTNET font.

#include "quenlix/postnet.h"

#include <cstddef>

#include "quenlix/text_helpers.h"

using namespace quen::postnet;

long Quenlix_Postnet(const char* input, char* result, long /*reserved*/)
{
    if (input == nullptr || result == nullptr || input[0] == '\0')
        return 1;
    result[0] = kStartFrame;
    char* const digits = result + 1;
    // The codes are added as they are read, which spares a subtraction a digit.
    unsigned codeSum = 0;
    const std::size_t count = quen::copy_digits<kMaxInput>(
        input, digits, [&codeSum](std::size_t c) { codeSum += static_cast<unsigned>(c); });
    const unsigned sum = codeSum - unsigned{'0'} * static_cast<unsigned>(count);
    digits[count] = quen::kCheckDigitByRest[sum % 10];
    digits[count + 1] = kEndFrame;
    return 0;
}
