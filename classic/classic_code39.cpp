// Code 39 with "!" as start and stop character, with and without the
// modulo-43 check character.

#include "classic_text.h"
#include "quenlix/check_digits.h"
#include "quenlix/code39.h"
#include "quenlix/text_helpers.h"

using namespace quen::classic;

namespace {

// Each function fills its own area and returns that area's data(), so a second call to the same
// function overwrites the text of the first.
ResultArea g_code39;
ResultArea g_code39Mod43;

}  // namespace

char* ClassicCode39(const char* input)
{
    g_code39.clear();
    g_code39.push(kCode39StartStop);
    // The cast keeps bytes above 127 from reaching toupper as negative values where char is
    // signed.
    for (const char c : trimmed(input))
        g_code39.push(quen::code39::printed(quen::toupper(static_cast<unsigned char>(c))));
    g_code39.push(kCode39StartStop);
    return g_code39.data();
}

char* ClassicCode39Mod43(const char* input)
{
    using namespace quen::code39;
    g_code39Mod43.clear();
    g_code39Mod43.push(kCode39StartStop);
    long sum = 0;
    for (const char c : trimmed(input)) {
        const int upper = quen::toupper(static_cast<unsigned char>(c));
        const int value = value_of(upper);
        // A character without a value is left out of both the sum and the text, so the check
        // character covers exactly what is printed.
        if (value < 0)
            continue;
        sum += value;
        g_code39Mod43.push(printed(upper));
    }
    // "ZZ" sums to 35 + 35 = 70, and 70 mod 43 = 27 selects "R".
    g_code39Mod43.push(kCheckCharacters[static_cast<std::size_t>(quen::check::mod43(sum))]);
    g_code39Mod43.push(kCode39StartStop);
    return g_code39Mod43.data();
}
