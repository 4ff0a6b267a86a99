// UTF-8 <-> UTF-16 for the command line.
#pragma once

#include "utf/utf.h"

namespace quensim {

using quen::utf::utf16_to_utf8;
using quen::utf::utf8_to_utf16;

}  // namespace quensim
