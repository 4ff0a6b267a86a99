// Fuzzes the text helpers, the encoders and the output filter directly. The
// first byte picks the routine; the rest, up to its first zero, is the text.

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <string>

#include "filter.h"
#include "quenlix/code128.h"
#include "quenlix/code128_charset.h"
#include "quenlix/text_helpers.h"

namespace {

void check(bool condition)
{
    if (!condition)
        std::abort();
}

void helpers(const std::string& text)
{
    const char* s = text.c_str();
    const int n = static_cast<int>(text.size());
    check(std::strlen(quen::mid(s, 1 + n / 3, n % 257)) <= 256);
    check(std::strlen(quen::ltrim(s)) <= 256);
    check(std::strlen(quen::rtrim(quen::ltrim(s))) <= 256);
    check(quen::IsNumber(s) == (quen::is_number(text) ? 1 : 0));
    check(quen::asc(s) >= 0 && quen::asc(s) <= 255);
    std::string copy = text;
    quen::strrev(copy.data());
    quen::strrev(copy.data());
    check(copy == text);
    quen::strupr(copy.data());
    check(copy.size() == text.size());
}

// Start, data, check character that matches the data, stop, space.
void code128(const std::string& text)
{
    const std::string out = Code128(text.c_str());
    check(out.size() >= 4 && out.size() <= 2 * text.size() + 4);
    check(static_cast<unsigned char>(out[out.size() - 2]) == quen::code128::kStop && out.back() == ' ');
    long sum = static_cast<unsigned char>(out[0]) - 39;
    for (std::size_t j = 1; j + 3 < out.size(); ++j) {
        const int value = quen::code128::value_of_code(static_cast<unsigned char>(out[j]));
        check(value >= 0 && value <= 102);
        sum += value * static_cast<long>(j);
    }
    check(static_cast<unsigned char>(out[out.size() - 3]) == quen::code128::code_of_value(static_cast<int>(sum % 103)));
}

void code128hr(const std::string& text)
{
    const std::string out = Code128HR(text.c_str());
    // An FNC1 and its two-character group give four characters for three.
    check(out.size() <= text.size() * 4 / 3 + 2);
}

void filter(const std::string& text)
{
    std::string copy = text;
    Filter(copy.data());
    check(std::strlen(copy.c_str()) == text.size());
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    if (size == 0)
        return 0;
    const std::string text(reinterpret_cast<const char*>(data + 1), strnlen(reinterpret_cast<const char*>(data + 1), size - 1));
    switch (data[0] % 4) {
    case 0: helpers(text); break;
    case 1: code128(text); break;
    case 2: code128hr(text); break;
    case 3: filter(text); break;
    }
    return 0;
}
