// The output filter: rewrites the codes 128 to 255 of a dedicated-font result
// into the bytes the host receives as native (Windows-1252) text.
#pragma once

#include <cstddef>

#include "quenlix/output_filter.h"

// Rewrites text in place, up to its terminator; codes below 128 stay.
void Filter(char* text);

namespace quen {
// The same, and answers the length of the text (0 for none).
std::size_t filter_measured(char* text);
}  // namespace quen
