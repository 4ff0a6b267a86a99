// Codabar: the valid data characters between the start A and the stop B.

#include "quenlix/codabar.h"

#include <string_view>

#include "quenlix/text_builder.h"
#include "quenlix/text_helpers.h"

using namespace quen::codabar;

namespace {

quen::TextBuilder<kMaxInput + 2> g_codabarResult;

bool is_data_character(char c) { return kDataCharacters.find(c) != std::string_view::npos; }

}  // namespace

char* Codabar(const char* input)
{
    auto& out = g_codabarResult;
    out.clear();
    out.push(kStart);
    for (const char c : std::string_view(quen::rtrim(quen::ltrim(input))))
        if (is_data_character(c))
            out.push(c);
    out.push(kStop);
    return out.data();
}
