// What the timed benchmark and the instruction counts share, so that both
// measure the same calls: the data of every case and the plug-in.
#pragma once

#include <cstddef>
#include <string>

#include "fmx/host.h"

namespace quenbench {

// A mixed text of letters, digit runs and punctuation, n characters long.
std::string sample_text(std::size_t n);
// The same in capitals, as Code 39 and Code 128 set A take it.
std::string upper_text(std::size_t n);
// n digits.
std::string digit_text(std::size_t n);

// The plug-in's registered function, from a module loaded and started once.
const fmxhost::RegisteredFunction& plugin_function(const char* name);

}  // namespace quenbench
