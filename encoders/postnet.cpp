// POSTNET for the dedicated POSTNET font.

#include "quenlix/postnet.h"

#include <algorithm>
#include <cstring>
#include <string_view>

#include "quenlix/text_builder.h"
#include "quenlix/text_helpers.h"

using namespace quen::postnet;

long Quenlix_Postnet(const char* input, char* result, long /*reserved*/)
{
    if (input == nullptr || result == nullptr || input[0] == '\0')
        return 1;
    const std::string_view text(input, strnlen(input, kMaxInput));

    quen::TextBuilder<kMaxResult> out;
    out.clear();
    out.push(kStartFrame);
    long sum = 0;
    for (const char c : text) {
        if (quen::is_digit_char(static_cast<unsigned char>(c))) {
            out.push(c);
            sum += c - '0';
        }
    }
    const long rest = quen::modulo(sum, 10);
    out.push('0' + static_cast<int>(rest == 0 ? 0 : 10 - rest));
    out.push(kEndFrame);
    std::copy(out.view().begin(), out.view().end(), result);
    return 0;
}
