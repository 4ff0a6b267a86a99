// UTF-16 <-> UTF-8 for the stand-ins' file and reports. Invalid sequences
// become U+FFFD.
#pragma once

#include <string>
#include <string_view>

namespace winstandin {

std::string to_utf8(std::u16string_view units);
std::u16string to_utf16(std::string_view bytes);
// A zero-terminated text; a null pointer gives the empty text.
std::u16string_view terminated(const char16_t* text);

}  // namespace winstandin
