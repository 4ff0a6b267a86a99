/*
 * Passes conversions to quen::utf and wraps zero-terminated text in views that stay valid only
 * while the caller's text does.
 */
#include "text.h"

#include "utf/utf.h"

namespace winstandin {

std::string to_utf8(std::u16string_view units) { return quen::utf::utf16_to_utf8(units); }

std::u16string to_utf16(std::string_view bytes) { return quen::utf::utf8_to_utf16(bytes); }

std::u16string_view terminated(const char16_t* text)
{
    return text == nullptr ? std::u16string_view() : std::u16string_view(text);
}

}  // namespace winstandin
