// Code 39 for the Universal font, with the optional modulo-43 check character.

#include <array>
#include <string_view>

#include "encoding.h"
#include "quenlix/text_helpers.h"
#include "quenlix/universal.h"
#include "quenlix/universal_font.h"

using namespace quen::universal;

namespace {

// The characters in the order of their Code 39 values 0 to 42.
constexpr std::string_view kCharacters = "0123456789ABCDEFGHIJKLMNOPQRSTUVWXYZ-. $/+%";
constexpr std::size_t kStartStop = 43;  // "*"
constexpr long kModulus = 43;

// Nine elements per character and the narrow space between characters.
constexpr std::array<std::string_view, 44> kElements = {
    "nnnwwnwnnn", "wnnwnnnnwn", "nnwwnnnnwn", "wnwwnnnnnn", "nnnwwnnnwn",  // 0 to 4
    "wnnwwnnnnn", "nnwwwnnnnn", "nnnwnnwnwn", "wnnwnnwnnn", "nnwwnnwnnn",  // 5 to 9
    "wnnnnwnnwn", "nnwnnwnnwn", "wnwnnwnnnn", "nnnnwwnnwn", "wnnnwwnnnn",  // A to E
    "nnwnwwnnnn", "nnnnnwwnwn", "wnnnnwwnnn", "nnwnnwwnnn", "nnnnwwwnnn",  // F to J
    "wnnnnnnwwn", "nnwnnnnwwn", "wnwnnnnwnn", "nnnnwnnwwn", "wnnnwnnwnn",  // K to O
    "nnwnwnnwnn", "nnnnnnwwwn", "wnnnnnwwnn", "nnwnnnwwnn", "nnnnwnwwnn",  // P to T
    "wwnnnnnnwn", "nwwnnnnnwn", "wwwnnnnnnn", "nwnnwnnnwn", "wwnnwnnnnn",  // U to Y
    "nwwnwnnnnn", "nwnnnnwnwn", "wwnnnnwnnn", "nwwnnnwnnn", "nwnwnwnnnn",  // Z - . space $
    "nwnwnnnwnn", "nwnnnwnwnn", "nnnwnwnwnn", "nwnnwnwnnn",                // / + % *
};

}  // namespace

long Quenlix_Universal_C39(const char* input, double ratio, long check, char* result, long /*reserved*/)
{
    const Input in = take_input(input);
    if (in.status != kDone)
        return in.status;
    const Ratio r = ratio_of(ratio);
    quen::TextBuilder<kMaxCode39> glyphs;
    put_elements(glyphs, r, kElements[kStartStop]);
    long sum = 0;
    for (const char c : in.text) {
        const std::size_t value = kCharacters.find(static_cast<char>(quen::toupper(static_cast<unsigned char>(c))));
        if (value == std::string_view::npos)
            continue;
        put_elements(glyphs, r, kElements[value]);
        sum += static_cast<long>(value);
    }
    if (check != 0)
        put_elements(glyphs, r, kElements[static_cast<std::size_t>(quen::modulo(sum, kModulus))]);
    put_elements(glyphs, r, kElements[kStartStop]);
    return deliver(glyphs, result);
}
