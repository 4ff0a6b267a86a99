// POSTNET and MSI: the digits framed by "(" and ")" with a modulo-10 check
// digit.

#include "classic_text.h"
#include "quenlix/msi.h"
#include "quenlix/postnet.h"
#include "quenlix/text_helpers.h"

using namespace quen::classic;

namespace {

ResultArea g_postnet;
ResultArea g_msi;

// The digits of text in order, at the end of out; answers their sum.
long append_digits(ResultArea& out, std::string_view text)
{
    long sum = 0;
    for (const char c : text) {
        if (quen::is_digit_char(static_cast<unsigned char>(c))) {
            out.push(c);
            sum += c - '0';
        }
    }
    return sum;
}

}  // namespace

char* ClassicPostnet(const char* input)
{
    using namespace quen::postnet;
    g_postnet.clear();
    g_postnet.push(kStartFrame);
    const long rest = quen::modulo(append_digits(g_postnet, trimmed(input)), 10);
    g_postnet.push('0' + static_cast<int>(rest == 0 ? 0 : 10 - rest));
    g_postnet.push(kEndFrame);
    return g_postnet.data();
}

char* ClassicMSI(const char* input)
{
    using namespace quen::msi;
    g_msi.clear();
    g_msi.push(kStart);
    append_digits(g_msi, trimmed(input));
    const std::string_view digits = g_msi.view().substr(1);
    g_msi.push('0' + check_digit(digits, Numbering::FromLeft));
    g_msi.push(kStop);
    return g_msi.data();
}
