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

template <std::size_t Capacity>
void put_character(quen::TextBuilder<Capacity>& glyphs, Ratio ratio, char c)
{
    const std::size_t entry = kCharacters.find(static_cast<char>(quen::toupper(static_cast<unsigned char>(c))));
    if (entry != std::string_view::npos)
        put_elements(glyphs, ratio, kElements[entry]);
}

}  // namespace

long Quenlix_Universal_Codabar(const char* input, double ratio, const char* start, const char* stop, char* result,
                               long /*reserved*/)
{
    const Input in = take_input(input);
    if (in.status != kDone)
        return in.status;
    const Ratio r = ratio_of(ratio);
    quen::TextBuilder<kMaxCodabar> glyphs;
    put_character(glyphs, r, start_stop(start));
    for (const char c : in.text)
        put_character(glyphs, r, c);
    put_character(glyphs, r, start_stop(stop));
    return deliver(glyphs, result);
}
