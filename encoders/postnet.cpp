// POSTNET for the dedicated POSTNET font.

#include "quenlix/postnet.h"

using namespace quen::postnet;

long Quenlix_Postnet(const char* input, char* result, long /*reserved*/)
{
    if (input == nullptr || result == nullptr || input[0] == '\0')
        return 1;
    char* p = result;
    *p++ = kStartFrame;
    unsigned sum = 0;
    for (std::size_t i = 0; i < kMaxInput && input[i] != '\0'; ++i) {
        const unsigned value = static_cast<unsigned char>(input[i] - '0');
        const bool isDigit = value < 10;
        *p = input[i];  // kept only when it is a digit
        p += isDigit ? 1 : 0;
        sum += isDigit ? value : 0;
    }
    const unsigned rest = sum % 10;
    *p++ = static_cast<char>('0' + (rest == 0 ? 0 : 10 - rest));
    *p = kEndFrame;
    return 0;
}
