/*
 * Builds the hints and notes shown beside a result, as plain strings that print_notes sends to
 * standard error. Suggestions compare a mistyped name with the names read from the plug-in
 * modules, by edit distance without case. Parameter notes repeat the reading each plug-in does,
 * unit by unit for the current one and through the host's native bytes for the classic one, and
 * say what is replaced or cut off. Listing the current plug-in's functions also starts it and
 * shuts it down again.
 */
#include "explanations.h"

#include <algorithm>
#include <array>
#include <cctype>
#include <cstdio>
#include <iostream>

#include "classic_host.h"
#include "fmx/host.h"
#include "parameter_limits.h"
#include "plugin_module.h"
#include "plugin_output.h"
#include "quenlix/classic_call_block.h"
#include "unicode.h"

namespace quensim {
namespace {

constexpr std::int16_t kCurrentInterfaceVersion = 50;
// Both prefixes are five characters long and differ only in the last. distance and suggestion rely
// on this: they use the length of this one for either plug-in, to cut the prefix off and to find
// the separator at index 4.
constexpr std::string_view kCurrentPrefix = "Quen_";
constexpr std::string_view kClassicPrefix = "Quen-";
constexpr std::size_t kMostSuggestions = 4;
constexpr std::size_t kMostCharactersNamed = 4;

// A text the function gives as its result instead of a barcode, and what the
// function wanted.
struct ErrorText {
    std::string_view function;
    // Compared whole with the result, so it must match the function's text letter for letter or
    // the note does not appear.
    std::u16string_view text;
    std::string_view wanted;
};

constexpr std::array<ErrorText, 1> kErrorTexts = {{
    {"Quen_Uni_OneCode", u"Incorrct data",
     "a 20-digit tracking code and a 0-, 5-, 9- or 11-digit routing code, as 20, 25, 29 or 31 digits in all "
     "(a \"|\" may stand between them)"},
}};

std::string lower(std::string_view text)
{
    std::string out(text);
    // The unsigned char keeps bytes of 0x80 and above from reaching tolower as negative values,
    // which it does not accept.
    std::transform(out.begin(), out.end(), out.begin(), [](unsigned char c) { return std::tolower(c); });
    return out;
}

bool has_prefix(std::string_view name)
{
    return lower(name).starts_with(lower(kCurrentPrefix)) || lower(name).starts_with(lower(kClassicPrefix));
}

// Edits from a to b: insertions, deletions, substitutions and swaps of two
// neighbours, one each.
std::size_t edit_distance(std::string_view a, std::string_view b)
{
    // d[i][j] is the number of edits between the first i characters of a and the first j of b. Row
    // 0 and column 0 compare with the empty text, so they count pure insertions or deletions.
    std::vector<std::vector<std::size_t>> d(a.size() + 1, std::vector<std::size_t>(b.size() + 1));
    for (std::size_t i = 0; i <= a.size(); ++i)
        d[i][0] = i;
    for (std::size_t j = 0; j <= b.size(); ++j)
        d[0][j] = j;
    for (std::size_t i = 1; i <= a.size(); ++i) {
        for (std::size_t j = 1; j <= b.size(); ++j) {
            const std::size_t substitution = a[i - 1] == b[j - 1] ? 0 : 1;
            d[i][j] = std::min({d[i - 1][j] + 1, d[i][j - 1] + 1, d[i - 1][j - 1] + substitution});
            // A swap builds on the cell two rows and two columns back, so i and j must be at least
            // 2. For "cdoe" and "code" it gives 1, where two substitutions would cost 2.
            if (i > 1 && j > 1 && a[i - 1] == b[j - 2] && a[i - 2] == b[j - 1])
                d[i][j] = std::min(d[i][j], d[i - 2][j - 2] + 1);
        }
    }
    return d[a.size()][b.size()];
}

// How far typed is from name, without case; a typed name without a prefix is
// compared with the name's own part.
std::size_t distance(std::string_view typed, std::string_view name)
{
    const std::string t = lower(typed);
    const std::string n = lower(name);
    // "code128" against "Quen_Code128" gives 0 this way. Without the cut the missing prefix alone
    // would cost five edits, more than the two nearest_names allows for seven characters.
    if (!has_prefix(typed) && has_prefix(name))
        return edit_distance(t, std::string_view(n).substr(kCurrentPrefix.size()));
    return edit_distance(t, n);
}

// The character a unit stands for and its code: "€ (U+20AC)"; controls and
// halves of surrogate pairs by their code alone.
std::string describe(char16_t unit)
{
    std::array<char, 8> code{};
    std::snprintf(code.data(), code.size(), "%04X", static_cast<unsigned>(unit));
    const std::string number = "U+" + std::string(code.data());
    const bool shown = unit >= 0x20 && unit != 0x7F && !(unit >= 0x80 && unit < 0xA0) && !(unit >= 0xD800 && unit < 0xE000);
    return shown ? utf16_to_utf8(std::u16string(1, unit)) + " (" + number + ")" : number;
}

// A byte and the character the host shows for it in its native text.
std::string describe_byte(unsigned char byte)
{
    const std::u16string shown = fmxhost::decode_native(std::string(1, static_cast<char>(byte)));
    // A byte that decodes to nothing counts as unit 0, which is not printable, so its number
    // stands alone.
    const char16_t unit = shown.empty() ? u'\0' : shown[0];
    const bool printable = unit >= 0x20 && unit != 0x7F && !(unit >= 0x80 && unit < 0xA0);
    return std::to_string(byte) + (printable ? " (" + utf16_to_utf8(shown) + ")" : "");
}

std::string characters(std::size_t n) { return std::to_string(n) + (n == 1 ? " character" : " characters"); }

// A note listing the first few of many.
std::string listed(const std::vector<std::string>& items)
{
    // Six items give the first four and then "and 2 more".
    std::string out;
    for (std::size_t i = 0; i < items.size() && i < kMostCharactersNamed; ++i)
        out += (i == 0 ? "" : ", ") + items[i];
    if (items.size() > kMostCharactersNamed)
        out += " and " + std::to_string(items.size() - kMostCharactersNamed) + " more";
    return out;
}

std::size_t digits_in(std::u16string_view text)
{
    return static_cast<std::size_t>(std::count_if(text.begin(), text.end(), [](char16_t u) { return u >= u'0' && u <= u'9'; }));
}

}  // namespace

std::vector<std::string> nearest_names(std::string_view typed, const std::vector<std::string>& names)
{
    // Near: at most two edits, or a third of what was typed.
    const std::size_t near = std::max<std::size_t>(2, typed.size() / 3);
    // Starts one beyond the limit, so it stays there when no name is near and the second pass
    // picks nothing. "Quen_Cod128" has 11 characters, so near is 3 and best starts at 4;
    // "Quen_Code128" brings it down to 1.
    std::size_t best = near + 1;
    for (const auto& name : names)
        best = std::min(best, distance(typed, name));
    std::vector<std::string> nearest;
    // Only names that tie for the best distance are taken, in the order of names.
    for (const auto& name : names)
        if (best <= near && distance(typed, name) == best && nearest.size() < kMostSuggestions)
            nearest.push_back(name);
    return nearest;
}

std::string suggestion(std::string_view typed, const std::vector<std::string>& names)
{
    const auto nearest = nearest_names(typed, names);
    if (nearest.empty())
        return {};
    // The separators of the prefixes in play: "_" for the current plug-in,
    // "-" for the classic one.
    const std::size_t separator = kCurrentPrefix.size() - 1;
    // Collects each different separator of the typed name and the suggestions; more than one adds
    // the hint on the two plug-ins. "Quen-Code128" with the suggestion "Quen_Code128" gives "-_".
    // A typed name without a prefix adds none, so it gets the hint only when the suggestions
    // themselves are mixed.
    std::string separators = has_prefix(typed) ? std::string(1, typed[separator]) : std::string();
    std::string out = "did you mean ";
    for (std::size_t i = 0; i < nearest.size(); ++i) {
        out += (i == 0 ? "" : i + 1 == nearest.size() ? " or " : ", ") + nearest[i];
        if (separators.find(nearest[i][separator]) == std::string::npos)
            separators += nearest[i][separator];
    }
    out += "?";
    if (lower(typed) == lower(nearest.front()))
        out += " (a name is written with its capitals)";
    else if (separators.size() > 1)
        out += " (Quen_ names are the current plug-in's functions, Quen- names the classic plug-in's)";
    return out;
}

std::vector<std::string> current_function_names(const std::string& path)
{
    std::string error;
    auto module = PluginModule::load(path, error);
    if (!module)
        return {};
    std::vector<std::string> names;
    const PlugInOutput output;
    // The names are copied out between init and shutdown, while the plug-in is started. If init
    // does not return the version it was given, the list stays empty and shutdown is not called.
    if (module->init(kCurrentInterfaceVersion) == kCurrentInterfaceVersion) {
        for (const auto& f : fmxhost::registered_functions())
            names.push_back(utf16_to_utf8(f.name));
        module->shutdown();
    }
    return names;
}

std::vector<std::string> classic_function_names(const std::string& path)
{
    std::string error;
    const auto module = ClassicModule::load(path, error);
    if (!module)
        return {};
    std::vector<std::string> names;
    for (unsigned n = 0; n < quen::classic::kFunctionCount; ++n)
        if (auto name = module->string(quen::classic::kFirstFunctionNameString + n); !name.empty())
            names.push_back(utf16_to_utf8(name));
    return names;
}

std::vector<std::string> current_parameter_notes(std::string_view function, std::u16string_view parameter)
{
    const auto limit = parameter_limit(utf8_to_utf16(function));
    if (!limit)
        return {};
    // Beyond the limit nothing is read, so notes on single characters would not apply and this one
    // stands alone. A parameter of exactly the limit passes.
    if (parameter.size() > *limit)
        return {std::string(function) + " reads at most " + characters(*limit) + " (UTF-16 code units) and this " +
                "parameter has " + std::to_string(parameter.size()) + ", so the result is the empty text"};
    std::vector<std::string> notes;
    // U+0000 is not the only unit that ends the text: in "ABĀC" the third is U+0100, so read is 2
    // and two characters, the Ā included, go unread.
    const auto end = std::find_if(parameter.begin(), parameter.end(), [](char16_t u) { return (u & 0xFF) == 0; });
    const auto read = static_cast<std::size_t>(end - parameter.begin());
    std::vector<std::string> replaced;
    // Only units before the end matter here. Those up to 0xFF are their own byte; € (U+20AC) is
    // cut to 0xAC and named as byte 172.
    for (std::size_t i = 0; i < read; ++i)
        if (parameter[i] > 0xFF)
            replaced.push_back(describe(parameter[i]) + " at character " + std::to_string(i + 1) + " as byte " +
                               describe_byte(static_cast<unsigned char>(parameter[i] & 0xFF)));
    if (!replaced.empty())
        notes.push_back(characters(replaced.size()) + " of the parameter " + (replaced.size() == 1 ? "has" : "have") +
                        " no byte of " + (replaced.size() == 1 ? "its" : "their") + " own: the plug-in reads the " +
                        "low byte of the code, " + listed(replaced));
    if (end != parameter.end())
        notes.push_back("the plug-in reads the parameter only up to character " + std::to_string(read + 1) + ", " +
                        describe(*end) + ", whose low byte is 0 and ends its text: " +
                        characters(parameter.size() - read) + " from there on " +
                        (parameter.size() - read == 1 ? "is" : "are") + " not read");
    return notes;
}

std::vector<std::string> classic_parameter_notes(std::string_view function, std::u16string_view parameter)
{
    std::string bytes;
    // The whole parameter is encoded first because the limit and the zero byte below are judged on
    // bytes, not on UTF-16 units.
    fmxhost::encode_native(parameter, bytes);
    if (function == "Quen-PluginVersion")
        return {};
    if (bytes.size() > kLimitClassic)
        return {"the classic plug-in reads at most " + characters(kLimitClassic) + " and this parameter has " +
                std::to_string(bytes.size()) + ", so the result is the empty text"};
    std::vector<std::string> notes;
    std::vector<std::string> replaced;
    // Each UTF-16 unit is encoded alone, so that a failure can be given its place in the
    // parameter, counted from 1.
    for (std::size_t i = 0; i < parameter.size(); ++i) {
        std::string one;
        if (!fmxhost::encode_native(parameter.substr(i, 1), one))
            replaced.push_back(describe(parameter[i]) + " at character " + std::to_string(i + 1));
    }
    if (!replaced.empty())
        notes.push_back(characters(replaced.size()) + " of the parameter " + (replaced.size() == 1 ? "has" : "have") +
                        " no code in the host's native text (Windows-1252) and " +
                        (replaced.size() == 1 ? "is" : "are") + " passed as \"?\": " + listed(replaced));
    // For "AB", a zero and "CD" the zero is at index 2: the note names character 3 and counts 3
    // characters as not read, the zero included.
    if (const auto zero = bytes.find('\0'); zero != std::string::npos)
        notes.push_back("the plug-in reads the parameter only up to character " + std::to_string(zero + 1) +
                        ", U+0000, which ends its text: " + characters(bytes.size() - zero) + " from there on " +
                        (bytes.size() - zero == 1 ? "is" : "are") + " not read");
    return notes;
}

std::vector<std::string> result_notes(std::string_view function, std::u16string_view parameter,
                                      std::u16string_view result)
{
    std::vector<std::string> notes;
    // The digit count lets the user compare the parameter with the accepted lengths: 20 digits, a
    // "|" and 6 more count as 26, which is none of 20, 25, 29 or 31.
    for (const auto& e : kErrorTexts)
        if (e.function == function && e.text == result)
        {
            std::string note = "\"";
            note += utf16_to_utf8(e.text);
            note += "\" is the error text of " + std::string(function) + ", not a barcode: it takes ";
            note += std::string(e.wanted) + "; this parameter has " + std::to_string(digits_in(parameter)) + " digits";
            notes.push_back(note);
        }
    return notes;
}

void print_notes(const std::vector<std::string>& notes)
{
    for (const auto& note : notes)
        std::cerr << "note: " << note << "\n";
}

std::string other_interface_reason(const std::string& path, Interface found)
{
    // The text names the kind of module found, then where the functions of the other kind are. An
    // unknown module gives the empty text.
    if (found == Interface::Classic)
        return path + " is the classic plug-in's module, whose functions take the prefix Quen- (Quen-Code128, " +
               "for one): call a Quen- function with it; the Quen_ functions are the current plug-in's, in its " +
               "own module (QUEN_MODULE, see --help)";
    if (found == Interface::Current)
        return path + " is the current plug-in's module, whose functions take the prefix Quen_ (Quen_Code128, " +
               "for one): call a Quen_ function with it; the Quen- functions are the classic plug-in's, in its " +
               "own module (QUEN_CLASSIC_MODULE, see --help)";
    return {};
}

}  // namespace quensim
