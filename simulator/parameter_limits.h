// The longest parameter each function of the current plug-in reads, in UTF-16
// code units, as its handler sets it; a longer parameter gives the empty text.
// The classic plug-in refuses a parameter of more than 255 bytes the same way.
// The simulator sees the plug-in only through its entry point, so it keeps
// this copy; the test FunctionTable.SimulatorKnowsEveryLimit holds it to the
// plug-in's own function table.
#pragma once

#include <algorithm>
#include <array>
#include <cstddef>
#include <optional>
#include <string_view>

namespace quensim {

inline constexpr std::size_t kLimitShort = 255;       // Code 128, Interleaved 2 of 5
inline constexpr std::size_t kLimitDedicated = 512;   // the other dedicated-font functions
inline constexpr std::size_t kLimitUniversal = 2048;  // the Universal font functions
inline constexpr std::size_t kLimitClassic = 255;     // every classic function but the version

struct ParameterLimit {
    std::u16string_view function;
    std::size_t units;
};

// Quen_PluginVersion reads no parameter and has no limit.
inline constexpr std::array<ParameterLimit, 29> kParameterLimits = {{
    {u"Quen_Code128", kLimitShort},
    {u"Quen_Code128HR", kLimitShort},
    {u"Quen_Code128a", kLimitShort},
    {u"Quen_Code128b", kLimitShort},
    {u"Quen_Code128c", kLimitShort},
    {u"Quen_I2of5", kLimitShort},
    {u"Quen_I2of5Mod10", kLimitShort},
    {u"Quen_Codabar", kLimitDedicated},
    {u"Quen_Code39", kLimitDedicated},
    {u"Quen_Code39Mod43", kLimitDedicated},
    {u"Quen_Postnet", kLimitDedicated},
    {u"Quen_EAN8", kLimitDedicated},
    {u"Quen_EAN13", kLimitDedicated},
    {u"Quen_UPCa", kLimitDedicated},
    {u"Quen_MSI", kLimitDedicated},
    {u"Quen_UPCe", kLimitDedicated},
    {u"Quen_Uni_C128", kLimitUniversal},
    {u"Quen_Uni_C128A", kLimitUniversal},
    {u"Quen_Uni_C128B", kLimitUniversal},
    {u"Quen_Uni_C128C", kLimitUniversal},
    {u"Quen_Uni_UCC128", kLimitUniversal},
    {u"Quen_Uni_Postnet", kLimitUniversal},
    {u"Quen_Uni_Planet", kLimitUniversal},
    {u"Quen_Uni_C128HR", kLimitUniversal},
    {u"Quen_Uni_C39", kLimitUniversal},
    {u"Quen_Uni_I2of5", kLimitUniversal},
    {u"Quen_Uni_MSI", kLimitUniversal},
    {u"Quen_Uni_Codabar", kLimitUniversal},
    {u"Quen_Uni_OneCode", kLimitUniversal},
}};

// The limit of a function of the current plug-in; none for the version and
// for a name the table does not know.
constexpr std::optional<std::size_t> parameter_limit(std::u16string_view function)
{
    const auto found = std::find_if(kParameterLimits.begin(), kParameterLimits.end(),
                                    [&](const ParameterLimit& l) { return l.function == function; });
    if (found == kParameterLimits.end())
        return std::nullopt;
    return found->units;
}

}  // namespace quensim
