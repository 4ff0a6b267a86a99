// The Universal barcode font: generic glyphs that draw pieces of a barcode.
//
//   "A" to "P"  a bar of b modules then a space of s modules (1 to 4 each):
//               code 65 + 4 (b - 1) + (s - 1)
//   "W" to "Z"  a narrow/wide bar-space pair at the ratio 2.5
//   "j" to "m"  two postal bars (short/tall each), "n" and "o" one tall or
//               short postal bar
//   "p" to "s"  one 4-state bar: full, ascender, descender, tracker
//
// Two-width symbologies describe a symbol character as elements "n"
// (narrow) and "w" (wide), alternating bar and space and starting with a
// bar, and write each bar-space pair as one glyph chosen by the ratio.
#pragma once

#include <array>
#include <cstddef>
#include <string_view>

#include "quenlix/text_builder.h"

namespace quen::universal {

// Wide-to-narrow ratios the font has pair glyphs for.
enum class Ratio : std::size_t { Two, TwoAndAHalf, Three };

// Pair glyphs per ratio, in the order nn, nw, wn, ww. At 2 and 3 they are the
// width glyphs of a 1-module narrow and a 2- or 3-module wide element.
inline constexpr std::array<std::string_view, 3> kPairGlyphs = {"ABEF", "WXYZ", "ACIK"};

// 2.0, 2.5 and 3.0 are drawn as asked; any other ratio is drawn at 2.
constexpr Ratio ratio_of(double wideToNarrow)
{
    if (wideToNarrow == 2.5)
        return Ratio::TwoAndAHalf;
    if (wideToNarrow == 3.0)
        return Ratio::Three;
    return Ratio::Two;
}

constexpr char pair_glyph(Ratio ratio, char bar, char space)
{
    const std::size_t index = (bar == 'w' ? 2 : 0) + (space == 'w' ? 1 : 0);
    return kPairGlyphs[static_cast<std::size_t>(ratio)][index];
}

// A bar of `bar` modules followed by a space of `space` modules, 1 to 4 each.
constexpr char width_glyph(int bar, int space) { return static_cast<char>('A' + 4 * (bar - 1) + (space - 1)); }

// Writes an element string of "n" and "w", bar first, as pair glyphs to a
// TextBuilder or anything else with push().
template <typename Glyphs>
void put_elements(Glyphs& out, Ratio ratio, std::string_view elements)
{
    for (std::size_t i = 0; i + 1 < elements.size(); i += 2)
        out.push(pair_glyph(ratio, elements[i], elements[i + 1]));
}

// Postal bars.
inline constexpr char kTallBar = 'n';
inline constexpr char kShortBar = 'o';

}  // namespace quen::universal
