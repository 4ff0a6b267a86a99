#include "parameters.h"

#include <initializer_list>
#include <string>

#include "parameter_limits.h"

namespace quen::sameness {
namespace {

constexpr std::u16string_view kDigitChars = u"0123456789";
constexpr std::u16string_view kCode39Chars = u"0123456789ABCDEFGHIJKLMNOPQRSTUVWXYZ-. $/+%*abcxyz~";
constexpr std::u16string_view kCodabarChars = u"0123456789$+-/.:ABCDabcdTNE* ";
constexpr std::u16string_view kGs1Chars = u"0123456789()ABCXYZabc-/";
constexpr std::u16string_view kNumberChars = u"0123456789 -+/";

// Whole-number option fields: flags as they are meant, and what atoi makes of
// anything else.
constexpr std::array<std::u16string_view, 16> kFlags = {
    u"", u"0", u"1", u"2", u"-1", u"abc", u"99999999999", u" 1", u"1x", u"+1", u"0x1", u"-99999999999", u"3", u"00",
    u"1.9", u"\u00B9"};
constexpr std::array<std::u16string_view, 22> kRatios = {
    u"",    u"2",   u"2.5",  u"3",    u"1.5",   u"2.75",      u"x",    u"-1", u"1e40", u"0",    u"3.5",
    u"2.25", u"nan", u"inf", u"-inf", u"1e-40", u"2.0000001", u"1.99", u"4",  u"10",   u" 2.5", u"2,5"};
constexpr std::array<std::u16string_view, 18> kStartStops = {u"",  u"A", u"B", u"C", u"D", u"a", u"b", u"c", u"d",
                                                             u"x", u"cd", u"T", u"N", u"*", u"E", u"1", u"~", u"\u00C4"};
// Add-on separators of EAN and UPC numbers, and the other ways people write them.
constexpr std::array<std::u16string_view, 7> kAddOnSeparators = {u"", u"+", u" ", u"-", u"/", u"++", u"|"};
constexpr std::array<std::size_t, 8> kAddOnLengths = {2, 5, 2, 5, 1, 3, 4, 6};
// Between a tracking code and a routing code.
constexpr std::array<std::u16string_view, 7> kRoutingSeparators = {u"|", u"-", u" ", u"", u"/", u"||", u"a"};
// GS1 application identifiers and the length of their data (0: variable, up to 20).
struct Identifier {
    std::u16string_view ai;
    std::size_t digits;
};
constexpr std::array<Identifier, 9> kIdentifiers = {{
    {u"01", 13},  // GTIN: 13 digits and a check digit
    {u"02", 14},
    {u"00", 18},
    {u"17", 6},
    {u"11", 6},
    {u"3103", 6},
    {u"10", 0},
    {u"21", 0},
    {u"8018", 0},
}};
// What ends a variable-length field: nothing, the raw FNC1 markers, their escapes.
constexpr std::array<std::u16string_view, 6> kFieldEnds = {u"", u"\u00CA", u"\u00E6", u"~202", u"~230", u"~029"};

std::u16string_view alphabet_of(Data data)
{
    switch (data) {
    case Data::Digits: return kDigitChars;
    case Data::Code39: return kCode39Chars;
    case Data::Codabar: return kCodabarChars;
    case Data::Gs1: return kGs1Chars;
    case Data::Postal:
    case Data::Ean8:
    case Data::Ean13:
    case Data::UpcA:
    case Data::UpcE:
    case Data::OneCode: return kNumberChars;
    case Data::Any:
    case Data::Text: break;
    }
    return {};  // printable ASCII
}

std::uint64_t name_hash(std::string_view name)
{
    std::uint64_t h = 14695981039346656037ULL;
    for (const char c : name)
        h = (h ^ static_cast<unsigned char>(c)) * 1099511628211ULL;
    return h;
}

std::u16string number_text(unsigned value, int width)
{
    std::u16string out(static_cast<std::size_t>(width), u'0');
    for (int i = width - 1; i >= 0; --i, value /= 10)
        out[static_cast<std::size_t>(i)] = static_cast<char16_t>(u'0' + value % 10);
    return out;
}

}  // namespace

std::size_t limit_of(const Function& function)
{
    if (function.plugin == Plugin::Classic)
        return quensim::kLimitClassic;
    const std::u16string name(function.name.begin(), function.name.end());
    return quensim::parameter_limit(name).value_or(quensim::kLimitUniversal);
}

ParameterDraw::ParameterDraw(const Function& function, std::uint64_t seed) : function_(function)
{
    std::seed_seq sequence{static_cast<std::uint32_t>(seed), static_cast<std::uint32_t>(seed >> 32),
                           static_cast<std::uint32_t>(name_hash(function.name)),
                           static_cast<std::uint32_t>(name_hash(function.name) >> 32)};
    random_.seed(sequence);
}

std::u16string ParameterDraw::next()
{
    const bool hasOptions = function_.plugin == Plugin::Current && function_.options != Options::None;
    const std::u16string fields = hasOptions ? options() : std::u16string();
    const std::size_t limit = limit_of(function_);
    const std::size_t room = limit > fields.size() ? limit - fields.size() : 0;
    std::u16string text = data(room) + fields;
    return function_.plugin == Plugin::Classic ? to_classic(std::move(text)) : text;
}

std::size_t ParameterDraw::length_up_to(std::size_t room)
{
    return std::uniform_int_distribution<std::size_t>(0, room)(random_);
}

// The data: the function's usual data most often, then texts of every length
// from empty to past the parameter limit.
std::u16string ParameterDraw::data(std::size_t room)
{
    switch (pick(20)) {
    case 0: case 1: case 2: case 3: case 4: case 5: case 6:
        return usual_data();
    case 7: case 8: case 9: case 10:
        return mixed_text(pick(41));
    case 11: case 12: case 13: case 14:
        return mixed_text(length_up_to(room + 16));
    case 15: case 16:
        return mixed_text(pick(700));  // around the Universal encoders' 512-character window
    case 17:
        return mixed_text(room);
    case 18:
        return mixed_text(room + 1);  // one past the limit: refused
    default:
        return mixed_text(room >= 4 ? room - 1 - pick(3) : 0);
    }
}

std::u16string ParameterDraw::usual_data()
{
    switch (function_.data) {
    case Data::Gs1: return gs1();
    case Data::Postal: return postal();
    case Data::Ean8: return ean_like({7, 8});
    case Data::Ean13: return ean_like({12, 13});
    case Data::UpcA: return ean_like({11, 12});
    case Data::UpcE: return ean_like({6, 7, 8, 11, 12});
    case Data::OneCode: return one_code();
    case Data::Digits: {
        const std::size_t n = chance(0.8) ? pick(41) : pick(600);
        return chance(0.4) && n > 0 ? with_check_digit(digits(n - 1)) : digits(n);
    }
    case Data::Codabar: {
        std::u16string text = mixed_text(pick(60));
        if (chance(0.5))
            text = std::u16string(1, kCodabarChars[10 + pick(6)]) + text + kCodabarChars[10 + pick(6)];
        return text;
    }
    case Data::Any:
    case Data::Text:
    case Data::Code39: break;
    }
    return mixed_text(pick(60));
}

std::u16string ParameterDraw::mixed_text(std::size_t length)
{
    std::u16string text;
    while (text.size() < length)
        text += segment();
    text.resize(length);
    return text;
}

// A run of one kind of character: the function's own most often, then digits,
// all of printable ASCII, control codes, the high half of Latin-1, units
// above 255, tilde escapes, FNC1 markers, identifiers and field separators.
std::u16string ParameterDraw::segment()
{
    const std::size_t run = 1 + (chance(0.3) ? pick(64) : pick(8));
    std::u16string out;
    const auto fill = [&](auto unit) {
        for (std::size_t i = 0; i < run; ++i)
            out += static_cast<char16_t>(unit());
    };
    switch (pick(19)) {
    case 0: case 1: case 2: case 3: case 4: case 5: {
        const std::u16string_view own = alphabet_of(function_.data);
        if (!own.empty()) {
            fill([&] { return own[pick(own.size())]; });
            break;
        }
        [[fallthrough]];
    }
    case 6: case 7:
        fill([&] { return 32 + pick(95); });
        break;
    case 8: case 9: case 10:
        out = digits(run);
        break;
    case 11:
        fill([&] { return chance(0.9) ? 1 + pick(31) : 127; });
        break;
    case 12:
        fill([&] { return 128 + pick(128); });
        break;
    case 13:
        // Units above 255, their low bytes anything (0 among them).
        fill([&] { return chance(0.5) ? 256 + pick(0xFF00) : 0x100 * (1 + pick(255)) + pick(4) * 0x41; });
        break;
    case 14: case 15:
        out = tilde_escape();
        break;
    case 16:
        out = kFieldEnds[pick(kFieldEnds.size())];
        if (out.empty())
            out = u"\u00CA";
        break;
    case 17:
        out = gs1();
        break;
    default:
        out = std::u16string(1 + pick(2), chance(0.5) ? u'|' : kNumberChars[10 + pick(4)]);
        break;
    }
    return out;
}

std::u16string ParameterDraw::digits(std::size_t count)
{
    std::u16string out(count, u'0');
    for (char16_t& unit : out)
        unit = static_cast<char16_t>(u'0' + pick(10));
    return out;
}

// The number with its modulo-10 check digit (weights 3 and 1 from the right),
// or, one time in three, with a wrong one.
std::u16string ParameterDraw::with_check_digit(std::u16string number)
{
    unsigned sum = 0;
    unsigned weight = 3;
    for (auto it = number.rbegin(); it != number.rend(); ++it, weight = 4 - weight)
        sum += weight * static_cast<unsigned>(*it - u'0');
    unsigned check = (10 - sum % 10) % 10;
    if (chance(1.0 / 3))
        check = (check + 1 + static_cast<unsigned>(pick(9))) % 10;
    number += static_cast<char16_t>(u'0' + check);
    return number;
}

// An EAN or UPC number of one of the accepted digit counts or one off, its
// check digit right or wrong, an add-on of any length after any separator,
// now and then a stray character inside.
std::u16string ParameterDraw::ean_like(std::initializer_list<std::size_t> lengths)
{
    std::size_t length = *(lengths.begin() + static_cast<std::ptrdiff_t>(pick(lengths.size())));
    if (chance(0.25))
        length = chance(0.5) ? length + 1 : length - 1;
    std::u16string text = chance(0.5) ? with_check_digit(digits(length - 1)) : digits(length);
    if (chance(0.4)) {
        text += kAddOnSeparators[pick(kAddOnSeparators.size())];
        text += digits(kAddOnLengths[pick(kAddOnLengths.size())]);
    }
    if (chance(0.1))
        text.insert(pick(text.size() + 1), 1, static_cast<char16_t>(32 + pick(95)));
    if (chance(0.05))
        text = u" " + text + u" ";
    return text;
}

// POSTNET and PLANET: 5, 9, 11 or 13 digits or one off, perhaps with the
// check digit or a ZIP+4 hyphen.
std::u16string ParameterDraw::postal()
{
    constexpr std::array<std::size_t, 4> kLengths = {5, 9, 11, 13};
    std::size_t length = kLengths[pick(kLengths.size())];
    if (chance(0.2))
        length = chance(0.5) ? length + 1 : length - 1;
    std::u16string text = digits(length);
    if (chance(0.3)) {
        unsigned sum = 0;
        for (const char16_t unit : text)
            sum += static_cast<unsigned>(unit - u'0');
        text += static_cast<char16_t>(u'0' + (10 - sum % 10) % 10);
    }
    if (chance(0.3) && text.size() > 5)
        text.insert(5, 1, u'-');
    return text;
}

// A tracking code of 20 digits (second digit 0 to 4 mostly) and a routing
// code of 0, 5, 9 or 11 digits, each now and then one off.
std::u16string ParameterDraw::one_code()
{
    std::size_t tracking = 20;
    if (chance(0.15))
        tracking = chance(0.5) ? 19 : 21;
    std::u16string text = digits(tracking);
    if (tracking > 1 && chance(0.8))
        text[1] = static_cast<char16_t>(u'0' + pick(5));
    constexpr std::array<std::size_t, 4> kRoutingLengths = {0, 5, 9, 11};
    std::size_t routing = kRoutingLengths[pick(kRoutingLengths.size())];
    if (chance(0.15))
        routing = chance(0.5) ? routing + 1 : (routing == 0 ? 1 : routing - 1);
    if (routing > 0 || chance(0.3))
        text += kRoutingSeparators[pick(kRoutingSeparators.size())];
    text += digits(routing);
    if (chance(0.1))
        text.insert(pick(text.size() + 1), 1, static_cast<char16_t>(32 + pick(95)));
    return text;
}

// One to four GS1 element strings, identifiers in parentheses or not, check
// digits right or wrong, variable-length fields ended by a marker or not, and
// now and then a "~m" check-digit escape.
std::u16string ParameterDraw::gs1()
{
    std::u16string text;
    const bool parentheses = chance(0.6);
    for (std::size_t n = 1 + pick(4); n > 0; --n) {
        const Identifier& id = kIdentifiers[pick(kIdentifiers.size())];
        if (parentheses)
            text += u'(';
        text += id.ai;
        if (parentheses)
            text += u')';
        if (id.digits == 13)
            text += with_check_digit(digits(13));
        else if (id.digits != 0)
            text += digits(id.digits);
        else {
            for (std::size_t k = 1 + pick(20); k > 0; --k)
                text += kGs1Chars[chance(0.5) ? pick(10) : 12 + pick(kGs1Chars.size() - 12)];
            text += kFieldEnds[pick(kFieldEnds.size())];
        }
        if (chance(0.1))
            text += u"~m" + number_text(static_cast<unsigned>(pick(20)), 2);
    }
    return text;
}

// "~ddd" for any code (and past 255), "~mNN", and the broken forms: a "~" at
// the end, too few digits, letters.
std::u16string ParameterDraw::tilde_escape()
{
    switch (pick(10)) {
    case 0: case 1: return u"~" + number_text(static_cast<unsigned>(pick(256)), 3);
    case 2: return u"~" + number_text(static_cast<unsigned>(256 + pick(744)), 3);
    case 3: return chance(0.5) ? u"~202" : u"~230";
    case 4: case 5: return u"~m" + number_text(static_cast<unsigned>(pick(100)), 2);
    case 6: return u"~m" + number_text(static_cast<unsigned>(pick(10)), 1) + static_cast<char16_t>(u'a' + pick(26));
    case 7: return chance(0.5) ? u"~" : u"~~";
    case 8: return u"~" + number_text(static_cast<unsigned>(pick(100)), 1 + static_cast<int>(pick(2)));
    default: return u"~" + std::u16string(1, static_cast<char16_t>(u'A' + pick(58)));
    }
}

// The option fields, "|" first; none at all three times in ten (the defaults).
std::u16string ParameterDraw::options()
{
    if (chance(0.3))
        return {};
    std::u16string out;
    const auto add = [&](std::u16string_view field) {
        out += u'|';
        out += field;
    };
    const auto ratio = [&]() -> std::u16string {
        if (chance(0.6))
            return std::u16string(kRatios[pick(kRatios.size())]);
        const int decimals = static_cast<int>(pick(4));
        const unsigned scale = decimals == 0 ? 1 : decimals == 1 ? 10 : decimals == 2 ? 100 : 1000;
        const unsigned value = static_cast<unsigned>(pick(5 * scale + 1));
        std::u16string text = number_text(value / scale, 1);
        if (decimals > 0)
            text += u"." + number_text(value % scale, decimals);
        return text;
    };
    switch (function_.options) {
    case Options::Flag:
        add(kFlags[pick(kFlags.size())]);
        break;
    case Options::RatioFlag:
        add(ratio());
        if (chance(0.85))
            add(kFlags[pick(kFlags.size())]);
        break;
    case Options::RatioStartStop:
        add(ratio());
        if (chance(0.85))
            add(kStartStops[pick(kStartStops.size())]);
        if (chance(0.8))
            add(kStartStops[pick(kStartStops.size())]);
        break;
    case Options::None:
        break;
    }
    if (chance(0.05))
        add(kFlags[pick(kFlags.size())]);  // a field too many
    return out;
}

// The classic plug-in takes bytes: each unit keeps its low byte.
std::u16string ParameterDraw::to_classic(std::u16string units)
{
    for (char16_t& unit : units)
        unit = static_cast<char16_t>(unit & 0xFF);
    return units;
}

}  // namespace quen::sameness
