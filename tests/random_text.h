// Seeded random texts for tests.
#pragma once

#include <random>
#include <string>
#include <string_view>

namespace quen::test {

// Between minLength and maxLength characters picked from alphabet.
inline std::string random_text(std::mt19937& random, std::string_view alphabet, int minLength, int maxLength)
{
    std::uniform_int_distribution<int> length(minLength, maxLength);
    std::uniform_int_distribution<std::size_t> pick(0, alphabet.size() - 1);
    std::string text;
    for (int n = length(random); n > 0; --n)
        text += alphabet[pick(random)];
    return text;
}

}  // namespace quen::test
