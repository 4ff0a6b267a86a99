// Code 39 for the Universal font, with the optional modulo-43 check character.

#include <array>
#include <string_view>

#include "encoding.h"
#include "quenlix/check_digits.h"
#include "quenlix/code39.h"
#include "quenlix/text_helpers.h"
#include "quenlix/universal.h"
#include "quenlix/universal_font.h"

using namespace quen::universal;

namespace {

// The entry of "*", after the 43 characters with a value.
constexpr std::size_t kStartStop = quen::code39::kCharactersByValue.size();

// Nine elements per character and the narrow space between characters, in the
// order of the characters' values (quen::code39::kCharactersByValue), then "*".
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

// Each character's value, -1 for one that Code 39 lacks; lower case counts
// as upper case.
constexpr auto kValueOf = folded_index_table(quen::code39::kCharactersByValue);

constexpr auto kGlyphs = pair_glyph_table<5>(kElements);

}  // namespace

long Quenlix_Universal_C39(const char* input, double ratio, long check, char* result, long /*reserved*/)
{
    static_assert(kMaxCode39 < kMaxResult);
    const Input in = take_input(input);
    if (in.status != kDone)
        return in.status;
    const auto& glyphsOf = kGlyphs[static_cast<std::size_t>(ratio_of(ratio))];
    GlyphWriter glyphs(result);
    glyphs.append(glyphsOf[kStartStop]);
    long sum = 0;
    for (const char c : in.text) {
        const int value = kValueOf[static_cast<unsigned char>(c)];
        if (value < 0)
            continue;
        glyphs.append(glyphsOf[static_cast<std::size_t>(value)]);
        sum += value;
    }
    if (check != 0)
        glyphs.append(glyphsOf[static_cast<std::size_t>(quen::check::mod43(sum))]);
    glyphs.append(glyphsOf[kStartStop]);
    return kDone;
}
