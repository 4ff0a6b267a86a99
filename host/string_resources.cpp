// The string table as the module's string resources, for builds outside
// Windows (on Windows the resource script carries it): every text of the
// function table's kStringTable, widened to UTF-16 at compile time.

#include <array>
#include <cstddef>

#include "function_table.h"
#include "windows_standin.h"

namespace {

constexpr std::size_t kTextCapacity = 64;  // units, with the terminator

constexpr auto kTexts = [] {
    std::array<std::array<WCHAR, kTextCapacity>, quen::kStringTable.size()> texts{};
    for (std::size_t n = 0; n < quen::kStringTable.size(); ++n) {
        const std::string_view text = quen::kStringTable[n].text;
        if (text.size() >= kTextCapacity)
            throw "a string is longer than kTextCapacity";  // stops the compilation
        for (std::size_t i = 0; i < text.size(); ++i)
            texts[n][i] = static_cast<unsigned char>(text[i]);
    }
    return texts;
}();

using StringResources = std::array<StandInStringResource, quen::kStringTable.size() + 1>;

// The table ends with a null text, as LoadStringW's stand-in reads it.
constexpr StringResources string_resources()
{
    StringResources resources{};
    for (std::size_t n = 0; n < quen::kStringTable.size(); ++n)
        resources[n] = {quen::kStringTable[n].number, kTexts[n].data()};
    resources.back() = {0, nullptr};
    return resources;
}

}  // namespace

extern "C" __attribute__((visibility("default"))) constinit const StringResources QuenStringResources =
    string_resources();
