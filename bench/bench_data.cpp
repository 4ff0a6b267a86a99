#include "bench_data.h"

namespace quenbench {

std::string sample_text(std::size_t n)
{
    static const std::string pattern = "Quenlix 4711-0815 Code128 ab12cd 90210 #x; ";
    std::string s;
    while (s.size() < n)
        s += pattern;
    s.resize(n);
    return s;
}

std::string upper_text(std::size_t n)
{
    std::string s = sample_text(n);
    for (char& c : s) {
        if (c >= 'a' && c <= 'z')
            c = static_cast<char>(c - 32);
        if (c == '#' || c == ';')
            c = '.';
    }
    return s;
}

std::string digit_text(std::size_t n)
{
    std::string s;
    for (std::size_t i = 0; i < n; ++i)
        s += static_cast<char>('0' + (i * 7 + 3) % 10);
    return s;
}

}  // namespace quenbench
