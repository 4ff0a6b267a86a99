// Code 39, with and without the modulo-43 check character.

#include "quenlix/code39.h"

#include <cstring>
#include <string_view>

#include "quenlix/text_builder.h"
#include "quenlix/text_helpers.h"

using namespace quen::code39;

namespace {

using Result = quen::TextBuilder<kMaxResult>;

bool is_empty(const char* input) { return input == nullptr || input[0] == '\0'; }

std::string_view clipped(const char* input) { return {input, strnlen(input, kMaxInput)}; }

int printed(int upper) { return upper == ' ' ? kSpaceSymbol : upper; }

long deliver(const Result& out, char* result)
{
    std::memcpy(result, out.view().data(), out.size());
    return 0;
}

}  // namespace

long Quenlix_Code39(const char* input, char* result, long /*reserved*/)
{
    if (is_empty(input) || result == nullptr)
        return 1;
    Result out;
    out.push(kStartStop);
    for (const char c : clipped(input))
        out.push(printed(quen::toupper(static_cast<unsigned char>(c))));
    out.push(kStartStop);
    return deliver(out, result);
}

long Quenlix_Code39Mod43(const char* input, char* result, long /*reserved*/)
{
    if (is_empty(input) || result == nullptr)
        return 1;
    Result out;
    out.push(kStartStop);
    long sum = 0;
    for (const char c : clipped(input)) {
        const int upper = quen::toupper(static_cast<unsigned char>(c));
        const int value = value_of(upper);
        if (value < 0)
            continue;
        sum += value;
        out.push(printed(upper));
    }
    out.push(kCheckCharacters[static_cast<std::size_t>(quen::modulo(sum, kModulus))]);
    out.push(kStartStop);
    return deliver(out, result);
}
