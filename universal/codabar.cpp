// Codabar for the Universal font, between a chosen start and stop character.

#include <array>
#include <string_view>

#include "encoding.h"
#include "quenlix/text_helpers.h"
#include "quenlix/universal.h"
#include "quenlix/universal_font.h"

using namespace quen::universal;

namespace {

// The characters of the table entries; the letters "A" to "D" name the start
// and stop characters, in either case.
constexpr std::string_view kCharacters = "0123456789-$:/.+ABCD";

// Seven elements per character and the narrow gap between characters.
constexpr std::array<std::string_view, 20> kElements = {
    "nnnnnwwn", "nnnnwwnn", "nnnwnnwn", "wwnnnnnn", "nnwnnwnn",  // 0 to 4
    "wnnnnwnn", "nwnnnnwn", "nwnnwnnn", "nwwnnnnn", "wnnwnnnn",  // 5 to 9
    "nnnwwnnn", "nnwwnnnn", "wnnnwnwn", "wnwnnnwn", "wnwnwnnn",  // - $ : / .
    "nnwnwnwn", "nnwwnwnn", "nwnwnnwn", "nnnwnwwn", "nnnwwwnn",  // + A B C D
};

// A start or stop text of exactly "A", "B", "C" or "D"; "A" otherwise.
char start_stop(const char* text)
{
    if (text == nullptr || text[0] < 'A' || text[0] > 'D' || text[1] != '\0')
        return 'A';
    return text[0];
}

// Each character's entry, -1 for one that Codabar lacks; lower-case "a" to
// "d" count as the letters.
constexpr auto kEntryOf = folded_index_table(kCharacters);

constexpr auto kGlyphs = pair_glyph_table<4>(kElements);

}  // namespace

long Quenlix_Universal_Codabar(const char* input, double ratio, const char* start, const char* stop, char* result,
                               long /*reserved*/)
{
    static_assert(kMaxCodabar < kMaxResult);
    const Input in = take_input(input);
    if (in.status != kDone)
        return in.status;
    const auto& glyphsOf = kGlyphs[static_cast<std::size_t>(ratio_of(ratio))];
    GlyphWriter glyphs(result);
    const auto put_character = [&](char c) {
        const int entry = kEntryOf[static_cast<unsigned char>(c)];
        if (entry >= 0)
            glyphs.append(glyphsOf[static_cast<std::size_t>(entry)]);
    };
    put_character(start_stop(start));
    for (const char c : in.text)
        put_character(c);
    put_character(start_stop(stop));
    return kDone;
}
