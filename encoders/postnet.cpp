// POSTNET for the dedicated POSTNET font.

#include "quenlix/postnet.h"

#include <cstring>
#include <string_view>

#include "quenlix/text_helpers.h"

using namespace quen::postnet;

long Quenlix_Postnet(const char* input, char* result, long /*reserved*/)
{
    if (input == nullptr || result == nullptr || input[0] == '\0')
        return 1;
    char* p = result;
    *p++ = kStartFrame;
    long sum = 0;
    for (const char c : std::string_view(input, strnlen(input, kMaxInput))) {
        if (quen::is_digit_char(static_cast<unsigned char>(c))) {
            *p++ = c;
            sum += c - '0';
        }
    }
    const long rest = sum % 10;
    *p++ = static_cast<char>('0' + (rest == 0 ? 0 : 10 - rest));
    *p = kEndFrame;
    return 0;
}
