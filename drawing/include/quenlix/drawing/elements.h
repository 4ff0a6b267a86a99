// What a barcode font draws: a row of bars and spaces, each some units wide,
// the bars reaching as high as their kind of symbol asks.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace quen::draw {

enum class Kind : std::uint8_t { Bar, Space };

// How far a bar reaches. Linear symbols use Full; EAN and UPC also Guard,
// for the guard bars (and UPC-A's outer digits), which reach below the other
// bars into the line of printed digits, and AddOn, for an add-on's bars,
// which leave room above for its digits and reach as low as the guards.
// Postal bars stand on the base line, Tall or Short. 4-state bars are Tall
// (ascender and descender), Ascender, Descender or Tracker around the middle
// line.
enum class Height : std::uint8_t { Full, Tall, Short, Ascender, Descender, Tracker, Guard, AddOn };

struct Element {
    Kind kind = Kind::Space;
    std::uint8_t width = 0;  // units
    Height height = Height::Full;

    friend constexpr bool operator==(const Element&, const Element&) = default;
};

struct Drawing {
    std::vector<Element> elements;
    // A unit is a module, or half a module when a width needs halves (the
    // 2.5 ratio: narrow 2 units, wide 5).
    int unitsPerModule = 1;
    // The human-readable text the font prints under the bars; empty if none.
    std::string text;
};

// The part of the bar height a bar covers, in sixths from the top; guards
// and add-ons reach a sixth below it.
struct Reach {
    int top = 0;
    int bottom = 6;
};

constexpr Reach reach_of(Height height)
{
    switch (height) {
    case Height::Full:
    case Height::Tall: return {0, 6};
    case Height::Short: return {4, 6};
    case Height::Ascender: return {0, 4};
    case Height::Descender: return {2, 6};
    case Height::Tracker: return {2, 4};
    case Height::Guard: return {0, 7};
    case Height::AddOn: return {1, 7};
    }
    return {0, 6};
}

// Light margin on every side of a picture, in modules.
inline constexpr int kQuietZoneModules = 10;
// Bar height of linear symbols, and of symbols with postal or 4-state bars.
inline constexpr int kLinearBarModules = 50;
inline constexpr int kPostalBarModules = 12;

// Sum of all widths, in units.
int width_in_units(const Drawing& drawing);

// Whether a bar belongs to a linear symbol (Full, Guard, AddOn) rather than
// a postal or 4-state one.
constexpr bool linear(Height height)
{
    return height == Height::Full || height == Height::Guard || height == Height::AddOn;
}

// 50 modules when every bar is linear, else 12 (postal and 4-state symbols).
int bar_height_modules(const Drawing& drawing);

// One character per unit, '1' for bar and '0' for space (heights ignored).
std::string unit_pattern(const Drawing& drawing);

}  // namespace quen::draw
