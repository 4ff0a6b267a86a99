// The plug-in's functions: id k is registered under the prototype in string
// 50 + k, with one parameter, and answered by its handler.
#pragma once

#include <array>

#include "fmx/fmx.h"

namespace quen {

inline constexpr int kFunctionCount = 30;
inline constexpr int kFirstPrototypeString = 50;

// Handlers by function id; null where a function is not available yet.
extern const std::array<fmx::ExtPluginType, kFunctionCount> kFunctionHandlers;

}  // namespace quen
