// UPC-A and UPC-E for the dedicated EAN/UPC font.

#include "quenlix/upc.h"

#include <algorithm>
#include <array>
#include <cstring>
#include <string_view>

#include "quenlix/ean_upc_charset.h"
#include "quenlix/text_builder.h"

using namespace quen::ean;
using namespace quen::upc;

namespace {

constexpr std::size_t kUpcaDigits = 11;  // without the check digit
constexpr std::size_t kUpcaLongestForm = 17;
constexpr std::size_t kUpceDigits = 6;

// How the 11-digit UPC-A number is laid out from N e1 .. e6 (the number-system
// digit and the six UPC-E digits), by the last UPC-E digit: a figure is a
// position in N e1 .. e6, "-" a zero.
constexpr std::array<std::string_view, 10> kUpceExpansions = {
    "0126----345", "0126----345", "0126----345",  // e6 0 to 2: manufacturer ends in e6 00
    "0123-----45",                                // e6 3: manufacturer ends in 00
    "01234-----5",                                // e6 4: manufacturer ends in 0
    "012345----6", "012345----6", "012345----6", "012345----6", "012345----6",  // product 5 to 9
};

long write_result(std::string_view text, char* result)
{
    std::copy(text.begin(), text.end(), result);
    return 0;
}

bool is_empty(const char* input, const char* result)
{
    return input == nullptr || result == nullptr || input[0] == '\0';
}

// The 17-character UPC-A symbol of an 11-digit number and its check digit.
template <std::size_t Capacity>
void append_upca_symbol(quen::TextBuilder<Capacity>& out, std::string_view number, int check)
{
    const int first = value_of(number[0]);
    out.push(text_digit_code(first));
    out.push(kNormalGuard);
    out.push(upca_first_code(first));
    for (std::size_t i = 1; i < 6; ++i)
        out.push(set_a_code(value_of(number[i])));
    out.push(kCentreGuard);
    for (std::size_t i = 6; i < kUpcaDigits; ++i)
        out.push(set_c_code(value_of(number[i])));
    out.push(upca_last_code(check));
    out.push(kNormalGuard);
    out.push(text_digit_code(check));
}

// The six UPC-E digits of an 11-digit UPC-A number, if it has a UPC-E form.
bool compress_to_upce(std::string_view number, std::array<char, kUpceDigits>& upce)
{
    const auto d = [number](int position) { return number[static_cast<std::size_t>(position - 1)]; };
    const auto zeros = [&d](int from, int to) {
        for (int i = from; i <= to; ++i)
            if (d(i) != '0')
                return false;
        return true;
    };
    if (d(11) >= '5' && d(6) != '0' && zeros(7, 10))
        upce = {d(2), d(3), d(4), d(5), d(6), d(11)};
    else if (zeros(6, 10) && d(5) != '0')
        upce = {d(2), d(3), d(4), d(5), d(11), '4'};
    else if (zeros(5, 8) && d(4) <= '2')
        upce = {d(2), d(3), d(9), d(10), d(11), d(4)};
    else if (zeros(5, 9) && d(4) >= '3')
        upce = {d(2), d(3), d(4), d(10), d(11), '3'};
    else
        return false;
    return true;
}

// The 10-character UPC-E symbol: number system as text, "(", the six digits
// in the sets the check digit and number system choose, ")", check digit as text.
template <std::size_t Capacity>
void append_upce_symbol(quen::TextBuilder<Capacity>& out, char numberSystem,
                        const std::array<char, kUpceDigits>& upce, int check)
{
    const auto& parities = numberSystem == '1' ? kUpceParityNumberSystem1 : kUpceParityOtherNumberSystems;
    const std::string_view parity = parities[static_cast<std::size_t>(check)];
    out.push(text_digit_code(numberSystem == '0' ? 0 : 1));
    out.push(kNormalGuard);
    for (std::size_t i = 0; i < kUpceDigits; ++i)
        out.push(digit_code(parity[i], value_of(upce[i])));
    out.push(kUpceEndGuard);
    out.push(text_digit_code(check));
}

}  // namespace

void UPCe7to11(char* number)
{
    if (number == nullptr)
        return;
    const std::size_t length = strnlen(number, 9);
    if (length < 6 || length > 8 || !std::all_of(number, number + length, quen::isdigit))
        return;
    std::array<char, 7> upce{'0'};  // N e1 .. e6
    std::copy_n(number, length == 6 ? 6 : 7, length == 6 ? upce.begin() + 1 : upce.begin());

    const std::string_view layout = kUpceExpansions[static_cast<std::size_t>(value_of(upce[6]))];
    for (std::size_t i = 0; i < layout.size(); ++i)
        number[i] = layout[i] == '-' ? '0' : upce[static_cast<std::size_t>(layout[i] - '0')];
    number[layout.size()] = '\0';
}

long Quenlix_UPCa(const char* input, char* result, long /*reserved*/)
{
    if (is_empty(input, result))
        return 1;
    // One digit more than the longest form, so that a longer run is told apart.
    const DigitRun<kUpcaLongestForm + 1> digits(input);
    NumberParts parts;
    if (digits.count() > kUpcaLongestForm || !split_number(digits.kept(), kUpcaDigits, parts))
        parts = {kUpcaDefaultNumber, {}};

    quen::TextBuilder<kMaxResultUpca> out;
    out.clear();
    append_upca_symbol(out, parts.number, check_digit(parts.number));
    if (!parts.addOn.empty())
        append_add_on(out, parts.addOn);
    return write_result(out.view(), result);
}

long Quenlix_UPCe(const char* input, char* result, long /*reserved*/)
{
    if (is_empty(input, result))
        return 1;
    const DigitRun<kUpceMaxInput> digits(std::string_view(input, strnlen(input, kUpceMaxInput)));

    // A UPC-E number (6 to 8 digits) is first grown to its UPC-A number.
    std::string_view upca = digits.kept();
    std::array<char, 12> expanded{};
    if (upca.size() >= 6 && upca.size() <= 8) {
        std::copy(upca.begin(), upca.end(), expanded.begin());
        UPCe7to11(expanded.data());
        upca = {expanded.data(), kUpcaDigits};
    }

    const std::size_t n = upca.size();
    if (n < kUpcaDigits || n == 15 || n > 18)
        return 0;
    NumberParts parts{upca.substr(0, kUpcaDigits), {}};  // 18 digits: the rest is ignored
    if (n != 18)
        split_number(upca, kUpcaDigits, parts);
    const int check = check_digit(parts.number);

    quen::TextBuilder<kMaxResultUpce> out;
    out.clear();
    std::array<char, kUpceDigits> upce{};
    if (compress_to_upce(parts.number, upce))
        append_upce_symbol(out, parts.number[0], upce, check);
    else
        append_upca_symbol(out, parts.number, check);
    if (!parts.addOn.empty())
        append_add_on(out, parts.addOn);
    return write_result(out.view(), result);
}
