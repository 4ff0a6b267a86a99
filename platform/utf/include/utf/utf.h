// UTF-8 <-> UTF-16 for the tools around the plug-ins: the command line, the
// stand-ins' reports and files. Invalid sequences become U+FFFD.
#pragma once

#include <string>
#include <string_view>

namespace quen::utf {

std::u16string utf8_to_utf16(std::string_view utf8);
std::string utf16_to_utf8(std::u16string_view utf16);

}  // namespace quen::utf
