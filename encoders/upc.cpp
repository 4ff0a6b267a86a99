// UPC-A and UPC-E for the dedicated EAN/UPC font.

#include "quenlix/upc.h"

#include <algorithm>
#include <array>
#include <cstring>
#include <string_view>

#include "quenlix/ean_upc_charset.h"

using namespace quen::ean;
using namespace quen::upc;

namespace {

constexpr std::size_t kUpcaDigits = 11;  // without the check digit
constexpr std::size_t kUpcaLongestForm = 17;  // number, check digit, 5-digit add-on
constexpr std::size_t kUpceDigits = 6;

// How the 11-digit UPC-A number is laid out from N e1 .. e6 0 (the
// number-system digit, the six UPC-E digits and a zero), by the last UPC-E
// digit: each figure is a position in N e1 .. e6 0.
constexpr std::array<std::string_view, 10> kUpceExpansions = {
    "01267777345", "01267777345", "01267777345",  // e6 0 to 2: manufacturer ends in e6 00
    "01237777745",                                // e6 3: manufacturer ends in 00
    "01234777775",                                // e6 4: manufacturer ends in 0
    "01234577776", "01234577776", "01234577776", "01234577776", "01234577776",  // product 5 to 9
};

// The same layouts as positions.
constexpr auto kUpceLayouts = [] {
    std::array<std::array<unsigned char, kUpcaDigits>, 10> layouts{};
    for (std::size_t e = 0; e < layouts.size(); ++e)
        for (std::size_t i = 0; i < kUpcaDigits; ++i)
            layouts[e][i] = static_cast<unsigned char>(kUpceExpansions[e][i] - '0');
    return layouts;
}();

// The first character of the set of each UPC-E digit ("0" for set A, "A" for
// set B), by number system 1 or other, and by check digit.
constexpr auto kUpceSetStarts = [] {
    std::array<std::array<std::array<char, kUpceDigits>, 10>, 2> starts{};
    for (std::size_t check = 0; check < 10; ++check)
        for (std::size_t i = 0; i < kUpceDigits; ++i) {
            starts[0][check][i] = static_cast<char>(digit_code(kUpceParityOtherNumberSystems[check][i], 0));
            starts[1][check][i] = static_cast<char>(digit_code(kUpceParityNumberSystem1[check][i], 0));
        }
    return starts;
}();

bool is_empty(const char* input, const char* result)
{
    return input == nullptr || result == nullptr || input[0] == '\0';
}

// The 17-character UPC-A symbol of an 11-digit number and its check digit,
// written from p on; returns the end.
char* write_upca_symbol(char* p, std::string_view number, int check)
{
    const int first = value_of(number[0]);
    *p++ = static_cast<char>(text_digit_code(first));
    *p++ = kNormalGuard;
    *p++ = static_cast<char>(upca_first_code(first));
    for (std::size_t i = 1; i < 6; ++i)
        *p++ = static_cast<char>(set_a_code(value_of(number[i])));
    *p++ = kCentreGuard;
    for (std::size_t i = 6; i < kUpcaDigits; ++i)
        *p++ = static_cast<char>(set_c_code(value_of(number[i])));
    *p++ = static_cast<char>(upca_last_code(check));
    *p++ = kNormalGuard;
    *p++ = static_cast<char>(text_digit_code(check));
    return p;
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
// in the sets the check digit and number system choose, ")", check digit as
// text. Written from p on; returns the end.
char* write_upce_symbol(char* p, char numberSystem, const std::array<char, kUpceDigits>& upce, int check)
{
    const auto& setStarts = kUpceSetStarts[numberSystem == '1' ? 1 : 0][static_cast<std::size_t>(check)];
    *p++ = static_cast<char>(text_digit_code(numberSystem == '0' ? 0 : 1));
    *p++ = kNormalGuard;
    for (std::size_t i = 0; i < kUpceDigits; ++i)
        *p++ = static_cast<char>(setStarts[i] + value_of(upce[i]));
    *p++ = kUpceEndGuard;
    *p++ = static_cast<char>(text_digit_code(check));
    return p;
}

// The 11-digit UPC-A number (without check digit) of a UPC-E number of 6
// digits (number system 0 implied), 7 digits or 8 (the last, a check digit,
// ignored), all of them digits, written to number[0] to number[10].
void expand_upce(std::string_view digits, char* number)
{
    std::array<char, 8> upce;  // N e1 .. e6 0
    const bool implied = digits.size() == 6;
    upce[0] = '0';
    for (std::size_t i = 0; i < 7 - (implied ? 1 : 0); ++i)
        upce[i + (implied ? 1 : 0)] = digits[i];
    upce[7] = '0';
    for (const unsigned char position : kUpceLayouts[static_cast<std::size_t>(value_of(upce[6]))])
        *number++ = upce[position];
}

// The digits among the first kUpceMaxInput characters of a text, in order;
// their count.
std::size_t upce_input_digits(const char* text, std::array<char, kUpceMaxInput>& kept)
{
    std::size_t count = 0;
    for (std::size_t k = 0; k < kUpceMaxInput && text[k] != '\0'; ++k) {
        if (static_cast<unsigned char>(text[k] - '0') < 10)
            kept[count++] = text[k];
    }
    return count;
}

// The check digit of an 11-digit UPC-A number: weight 3 on the odd positions.
int upca_check_digit(std::string_view number)
{
    unsigned tripled = 0;
    unsigned single = 0;
    for (std::size_t i = 0; i + 1 < kUpcaDigits; i += 2) {
        tripled += static_cast<unsigned>(value_of(number[i]));
        single += static_cast<unsigned>(value_of(number[i + 1]));
    }
    tripled += static_cast<unsigned>(value_of(number[kUpcaDigits - 1]));
    const unsigned rest = (3 * tripled + single) % 10;
    return rest == 0 ? 0 : static_cast<int>(10 - rest);
}

}  // namespace

void UPCe7to11(char* number)
{
    if (number == nullptr)
        return;
    const std::size_t length = strnlen(number, 9);
    if (length < 6 || length > 8 || !std::all_of(number, number + length, quen::isdigit))
        return;
    std::array<char, 8> digits{};  // number is overwritten
    std::copy_n(number, length, digits.begin());
    expand_upce({digits.data(), length}, number);
    number[kUpcaDigits] = '\0';
}

long Quenlix_UPCa(const char* input, char* result, long /*reserved*/)
{
    if (is_empty(input, result))
        return 1;
    const FirstDigits<kUpcaLongestForm> digits(input);
    NumberParts parts;
    if (digits.more() || !split_number(digits.kept(), kUpcaDigits, parts))
        parts = {kUpcaDefaultNumber, {}};

    char* p = write_upca_symbol(result, parts.number, check_digit(parts.number));
    if (!parts.addOn.empty())
        write_add_on(p, parts.addOn);
    return 0;
}

long Quenlix_UPCe(const char* input, char* result, long /*reserved*/)
{
    if (is_empty(input, result))
        return 1;
    std::array<char, kUpceMaxInput> digits;
    const std::size_t count = upce_input_digits(input, digits);

    // A UPC-E number (6 to 8 digits) is first grown to its UPC-A number.
    std::string_view upca{digits.data(), count};
    std::array<char, kUpcaDigits> expanded;
    if (count >= 6 && count <= 8) {
        expand_upce(upca, expanded.data());
        upca = {expanded.data(), kUpcaDigits};
    }

    const std::size_t n = upca.size();
    if (n < kUpcaDigits || n == 15 || n > 18)
        return 0;
    NumberParts parts{upca.substr(0, kUpcaDigits), {}};  // 18 digits: the rest is ignored
    if (n != 18)
        split_number(upca, kUpcaDigits, parts);
    const int check = upca_check_digit(parts.number);

    std::array<char, kUpceDigits> upce{};
    char* p = compress_to_upce(parts.number, upce) ? write_upce_symbol(result, parts.number[0], upce, check)
                                                   : write_upca_symbol(result, parts.number, check);
    if (!parts.addOn.empty())
        write_add_on(p, parts.addOn);
    return 0;
}
