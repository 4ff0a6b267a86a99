// POSTNET and MSI: the digits framed by "(" and ")" with a modulo-10 check
// digit.

#include "classic_text.h"
#include "quenlix/check_digits.h"
#include "quenlix/msi.h"
#include "quenlix/postnet.h"
#include "quenlix/text_helpers.h"

using namespace quen::classic;

namespace {

ResultArea g_postnet;
ResultArea g_msi;

// The digits of text in order, at the end of out; answers what was appended.
std::string_view append_digits(ResultArea& out, std::string_view text)
{
    const std::size_t first = out.view().size();
    for (const char c : text)
        if (quen::is_digit_char(static_cast<unsigned char>(c)))
            out.push(c);
    return out.view().substr(first);
}

}  // namespace

char* ClassicPostnet(const char* input)
{
    using namespace quen::postnet;
    g_postnet.clear();
    g_postnet.push(kStartFrame);
    const std::string_view digits = append_digits(g_postnet, trimmed(input));
    g_postnet.push(quen::check::digit_char(quen::check::mod10_plain(digits)));
    g_postnet.push(kEndFrame);
    return g_postnet.data();
}

char* ClassicMSI(const char* input)
{
    using namespace quen::msi;
    g_msi.clear();
    g_msi.push(kStart);
    const std::string_view digits = append_digits(g_msi, trimmed(input));
    // Counted from the left, as the classic plug-in always has (see MsiNumbering).
    g_msi.push(quen::check::digit_char(quen::check::msi_mod10(digits, Numbering::FromLeft)));
    g_msi.push(kStop);
    return g_msi.data();
}
