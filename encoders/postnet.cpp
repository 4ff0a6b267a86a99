// POSTNET for the dedicated POSTNET font.

#include "quenlix/postnet.h"

#include <cstddef>

#include "quenlix/check_digits.h"
#include "quenlix/text_helpers.h"

using namespace quen::postnet;

long Quenlix_Postnet(const char* input, char* result, long /*reserved*/)
{
    if (input == nullptr || result == nullptr || input[0] == '\0')
        return 1;
    // The digits go straight to their place in the result, after the frame,
    // and are added up on the way.
    char* p = result;
    *p++ = kStartFrame;
    std::size_t sum = 0;
    p += quen::copy_digits<kMaxInput>(input, p, [&sum](std::size_t c) { sum += c - '0'; });
    *p++ = quen::check::mod10_complement_char(static_cast<long>(sum));
    *p = kEndFrame;
    return 0;
}
