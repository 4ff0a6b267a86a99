// The plug-in's functions, declared once: one row per function, in function id
// order. Everything else follows from this table:
//   - the handlers (handlers.cpp): a row's pattern, limit and encoder;
//   - the string table: function id k's prototype is string 50 + k; the module
//     registers each function under its prototype, cut at "(" for the name;
//   - host/string_table.inc (the Windows resource script's copy of the string
//     table) and the README's function table, which quen_function_table prints
//     and the test FunctionTable checks.
// To add a function: add its row at the end, then regenerate those two texts
// with quen_function_table --string-table and --readme.
#pragma once

#include <array>
#include <cstddef>
#include <string_view>
#include <variant>

#include "handler_patterns.h"
#include "quenlix/codabar.h"
#include "quenlix/code128.h"
#include "quenlix/code128_fixed.h"
#include "quenlix/code39.h"
#include "quenlix/ean.h"
#include "quenlix/interleaved2of5.h"
#include "quenlix/msi.h"
#include "quenlix/onecode.h"
#include "quenlix/postnet.h"
#include "quenlix/universal.h"
#include "quenlix/upc.h"

namespace quen {

// How a handler reads its parameter and calls its encoder; the letters are
// those of handler_patterns.h, which describes each.
enum class Pattern {
    Version,  // no parameter read: the plug-in's version number
    A,        // dedicated font, encoder returns its own result area
    B,        // dedicated font, encoder fills our buffer and answers a status
    C,        // Universal font, the whole text is the data
    D,        // Universal font, data | option
    E,        // Universal font, data | ratio | option
    F,        // Universal font, data | ratio | start | stop
};

// Any of the encoder kinds the patterns call (none for the version).
using Encoder = std::variant<std::monostate, handlers::BufferEncoder, handlers::StatusEncoder,
                             handlers::LongOptionEncoder, handlers::RatioEncoder, handlers::StartStopEncoder>;

struct Function {
    std::string_view name;   // as registered; also the start of its prototype
    Pattern pattern;
    std::size_t limit;       // the longest parameter read, in UTF-16 units
    Encoder encoder;
    long optionDefault;      // patterns D and E: the option when the parameter gives none
    std::size_t glyphs;      // patterns C to F: the most glyphs the encoder writes a character of data
    std::string_view font;   // what the result is set in (the README's "font" column)
};

namespace table_columns {
using enum Pattern;
using handlers::kLimitDedicated;
using handlers::kLimitShort;
using handlers::kLimitUniversal;
inline constexpr std::size_t kNotRead = 0;       // the version reads no parameter
inline constexpr std::monostate kNoEncoder{};
inline constexpr long kNoOption = 0;             // the pattern has no option field
inline constexpr std::size_t kNotUniversal = 0;  // no Universal result to clear
inline constexpr std::size_t kFixedCount = 0;    // the 4-state code: a fixed count, whatever the data
}  // namespace table_columns

// option: for patterns D and E, what the option stands at when the parameter
// gives none (Quen_Uni_C128 and Quen_Uni_C128HR: the tilde escapes; the
// others: the check digit).
// glyphs: for the Universal patterns, the most glyphs the encoder writes a
// character of data (the handler clears the result buffer that far, see
// universal_reach): Code 128 six (a set switch and the character), Code 39
// five, MSI and Codabar four, Interleaved 2 of 5 (five glyphs a pair of
// digits), POSTNET and PLANET three.
inline constexpr auto kFunctions = [] {
    using namespace table_columns;
    return std::to_array<Function>({
        // name                  pattern  limit            encoder                    option     glyphs         font
        {"Quen_PluginVersion", Version, kNotRead,        kNoEncoder,                kNoOption, kNotUniversal, "(number 703)"},
        {"Quen_Code128",       A,       kLimitShort,     Code128,                   kNoOption, kNotUniversal, "Code 128"},
        {"Quen_Code128HR",     A,       kLimitShort,     Code128HR,                 kNoOption, kNotUniversal, "text"},
        {"Quen_Code128a",      A,       kLimitShort,     Code128a,                  kNoOption, kNotUniversal, "Code 128"},
        {"Quen_Code128b",      A,       kLimitShort,     Code128b,                  kNoOption, kNotUniversal, "Code 128"},
        {"Quen_Code128c",      A,       kLimitShort,     Code128c,                  kNoOption, kNotUniversal, "Code 128"},
        {"Quen_I2of5",         A,       kLimitShort,     Interleaved2of5,           kNoOption, kNotUniversal, "Interleaved 2 of 5"},
        {"Quen_I2of5Mod10",    A,       kLimitShort,     Interleaved2of5Mod10,      kNoOption, kNotUniversal, "Interleaved 2 of 5"},
        {"Quen_Codabar",       A,       kLimitDedicated, Codabar,                   kNoOption, kNotUniversal, "Codabar"},
        {"Quen_Code39",        B,       kLimitDedicated, Quenlix_Code39,            kNoOption, kNotUniversal, "Code 39"},
        {"Quen_Code39Mod43",   B,       kLimitDedicated, Quenlix_Code39Mod43,       kNoOption, kNotUniversal, "Code 39"},
        {"Quen_Postnet",       B,       kLimitDedicated, Quenlix_Postnet,           kNoOption, kNotUniversal, "POSTNET"},
        {"Quen_EAN8",          B,       kLimitDedicated, Quenlix_EAN8,              kNoOption, kNotUniversal, "EAN/UPC"},
        {"Quen_EAN13",         B,       kLimitDedicated, Quenlix_EAN13,             kNoOption, kNotUniversal, "EAN/UPC"},
        {"Quen_UPCa",          B,       kLimitDedicated, Quenlix_UPCa,              kNoOption, kNotUniversal, "EAN/UPC"},
        {"Quen_MSI",           B,       kLimitDedicated, Quenlix_MSI,               kNoOption, kNotUniversal, "MSI"},
        {"Quen_UPCe",          B,       kLimitDedicated, Quenlix_UPCe,              kNoOption, kNotUniversal, "EAN/UPC"},
        {"Quen_Uni_C128",      D,       kLimitUniversal, Quenlix_Universal_C128,    1,         6,             "Universal"},
        {"Quen_Uni_C128A",     C,       kLimitUniversal, Quenlix_Universal_C128A,   kNoOption, 6,             "Universal"},
        {"Quen_Uni_C128B",     C,       kLimitUniversal, Quenlix_Universal_C128B,   kNoOption, 6,             "Universal"},
        {"Quen_Uni_C128C",     C,       kLimitUniversal, Quenlix_Universal_C128C,   kNoOption, 6,             "Universal"},
        {"Quen_Uni_UCC128",    C,       kLimitUniversal, Quenlix_Universal_UCC128,  kNoOption, 6,             "Universal"},
        {"Quen_Uni_Postnet",   D,       kLimitUniversal, Quenlix_Universal_Postnet, 1,         3,             "Universal"},
        {"Quen_Uni_Planet",    D,       kLimitUniversal, Quenlix_Universal_Planet,  1,         3,             "Universal"},
        {"Quen_Uni_C128HR",    D,       kLimitUniversal, Quenlix_Universal_C128HR,  1,         6,             "text"},
        {"Quen_Uni_C39",       E,       kLimitUniversal, Quenlix_Universal_C39,     0,         5,             "Universal"},
        {"Quen_Uni_I2of5",     E,       kLimitUniversal, Quenlix_Universal_I2of5,   0,         3,             "Universal"},
        {"Quen_Uni_MSI",       E,       kLimitUniversal, Quenlix_Universal_MSI,     1,         4,             "Universal"},
        {"Quen_Uni_Codabar",   F,       kLimitUniversal, Quenlix_Universal_Codabar, kNoOption, 4,             "Universal"},
        {"Quen_Uni_OneCode",   C,       kLimitUniversal, Quenlix_Universal_OneCode, kNoOption, kFixedCount,   "Universal (4-state)"},
    });
}();

inline constexpr int kFunctionCount = static_cast<int>(kFunctions.size());

// ---- The string table ----------------------------------------------------

// String numbers. The host asks for the options string as string 131.
inline constexpr unsigned kOptionsString = 1;
inline constexpr unsigned kFirstPrototypeString = 50;  // function id k: string 50 + k
inline constexpr unsigned kPluginNameString = 128;
inline constexpr unsigned kPluginDescriptionString = 129;

// A prototype is the function's name and its one parameter.
inline constexpr std::string_view kParameterList = "( parameter )";

// Every prototype, spelled out (the string table needs each as one text).
inline constexpr std::size_t kPrototypeCapacity = 64;
inline constexpr auto kPrototypes = [] {
    std::array<std::array<char, kPrototypeCapacity>, kFunctions.size()> prototypes{};
    for (std::size_t id = 0; id < kFunctions.size(); ++id) {
        const std::string_view name = kFunctions[id].name;
        if (name.size() + kParameterList.size() >= kPrototypeCapacity)
            throw "a prototype is longer than kPrototypeCapacity";  // stops the compilation
        auto out = name.copy(prototypes[id].data(), name.size());
        kParameterList.copy(prototypes[id].data() + out, kParameterList.size());
    }
    return prototypes;
}();

constexpr std::string_view prototype(std::size_t id) { return kPrototypes[id].data(); }

struct StringResource {
    unsigned number;
    std::string_view text;
};

// The whole string table, in number order.
inline constexpr auto kStringTable = [] {
    std::array<StringResource, kFunctions.size() + 3> strings{};
    std::size_t n = 0;
    strings[n++] = {kOptionsString, "Quen1nYYnnn"};
    for (std::size_t id = 0; id < kFunctions.size(); ++id)
        strings[n++] = {kFirstPrototypeString + static_cast<unsigned>(id), prototype(id)};
    strings[n++] = {kPluginNameString, "Quenlix"};
    strings[n++] = {kPluginDescriptionString, "Quenlix Barcode Plug-in"};
    return strings;
}();

static_assert(kFirstPrototypeString + kFunctions.size() <= kPluginNameString,
              "the prototypes' string numbers run into the plug-in's name");

}  // namespace quen
