// The data every benchmark case is measured on, shared by the timed
// benchmark and the instruction counts so that both measure the same calls.
#pragma once

#include <cstddef>
#include <string>

namespace quenbench {

// A mixed text of letters, digit runs and punctuation, n characters long.
std::string sample_text(std::size_t n);
// The same in capitals, as Code 39 and Code 128 set A take it.
std::string upper_text(std::size_t n);
// n digits.
std::string digit_text(std::size_t n);

}  // namespace quenbench
