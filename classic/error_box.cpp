// The error box of the preferences: a caption and a text with a code.

#include <array>

#include "call_block.h"
#include "preferences.h"

using namespace quen::classic;

namespace {

constexpr int kTextCapacity = 64;
using Text = std::array<WCHAR, kTextCapacity>;

// Appends c when there is room for it and the terminator.
void put(Text& out, std::size_t& at, WCHAR c)
{
    if (at + 1 < out.size())
        out[at++] = c;
}

void put_number(Text& out, std::size_t& at, LONG code)
{
    std::array<WCHAR, 12> digits{};
    std::size_t n = 0;
    unsigned long magnitude = code < 0 ? 0ul - static_cast<unsigned long>(code) : static_cast<unsigned long>(code);
    do {
        digits[n++] = static_cast<WCHAR>('0' + magnitude % 10);
        magnitude /= 10;
    } while (magnitude != 0);
    if (code < 0)
        put(out, at, '-');
    while (n > 0)
        put(out, at, digits[--n]);
}

// The format with each "%li" replaced by the code as a signed decimal number
// and each "%%" by "%"; every other character as it is. Cut to 63 characters.
Text format_code(const Text& format, LONG code)
{
    Text out{};
    std::size_t at = 0;
    for (std::size_t i = 0; i < format.size() && format[i] != 0; ++i) {
        const bool directive =
            format[i] == '%' && i + 2 < format.size() && format[i + 1] == 'l' && format[i + 2] == 'i';
        if (directive) {
            put_number(out, at, code);
            i += 2;
        } else if (format[i] == '%' && i + 1 < format.size() && format[i + 1] == '%') {
            put(out, at, '%');
            ++i;
        } else {
            put(out, at, format[i]);
        }
    }
    out[at] = 0;
    return out;
}

}  // namespace

void ClassicErrorBox(UINT number, LONG code)
{
    const auto module = static_cast<HINSTANCE>(call_block().instance);
    Text caption{};
    Text format{};
    LoadStringW(module, number, caption.data(), kTextCapacity);
    LoadStringW(module, number + 1, format.data(), kTextCapacity);
    const Text text = format_code(format, code);
    MessageBoxW(nullptr, text.data(), caption.data(), MB_OK | MB_TASKMODAL);
}
