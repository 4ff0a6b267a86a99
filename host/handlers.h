// The calculation functions' handlers, one per row of the function table.
#pragma once

#include <array>

#include "fmx/fmx.h"
#include "function_table.h"

namespace quen {

// Handlers by function id.
extern const std::array<fmx::ExtPluginType, kFunctions.size()> kFunctionHandlers;

}  // namespace quen
