// Shared pieces of the benchmark: test data and the plug-in, loaded once.
#pragma once

#include <string>

#include "fmx/host.h"

namespace quenbench {

// A mixed text of letters, digit runs and punctuation, n characters long.
std::string sample_text(std::size_t n);
// n digits.
std::string digit_text(std::size_t n);

// The plug-in's registered function, from a module loaded and started once.
const fmxhost::RegisteredFunction& plugin_function(const char* name);

}  // namespace quenbench
