// UPC-A and UPC-E for the dedicated EAN/UPC font.

#include "quenlix/upc.h"

#include <array>
#include <string_view>

#include "quenlix/ean_upc_charset.h"

using namespace quen::ean;
using namespace quen::upc;

namespace {

constexpr std::size_t kUpcaDigits = 11;  // without the check digit
constexpr std::size_t kUpceDigits = 6;   // without number system and check digit
// A UPC-E number is its six digits, with or without the number system in
// front, and with or without a check digit after those.
constexpr std::size_t kUpceShortestNumber = kUpceDigits;
constexpr std::size_t kUpceLongestNumber = kUpceDigits + 2;

using UpcaNumber = std::array<int, kUpcaDigits>;
using UpceDigits = std::array<int, kUpceDigits>;

constexpr auto kUpcaDefault = values_of<kUpcaDigits>(kUpcaDefaultNumber);

// Status 1 is for a null pointer or an empty text. An empty text is read
// like any other (it has no digits) and tested for only where the digit
// count fits no form, so that a usable number costs no test for it (2
// instructions a call).
bool is_missing(const char* input, const char* result) { return input == nullptr || result == nullptr; }
bool is_empty(const char* input) { return input[0] == '\0'; }

// The digit values of a row of digit characters.
struct DigitChars {
    const char* chars;
    int operator[](std::size_t i) const { return chars[i] - '0'; }
    DigitChars operator+(std::size_t skipped) const { return {chars + skipped}; }
};

// Calls use with the UPC-A number of a UPC-E number of 6 digits (number
// system 0 implied), 7 digits or 8 (the last, a check digit, ignored). The
// last of the six UPC-E digits tells where the zeros go. Each layout has a
// call of use of its own rather than one call after a switch: with use
// inlined into each, the zeros of the layout are known where the check digit
// and the UPC-E form are worked out. Expanding into one number first takes
// UPC-E 38% and UPCe7to11 27% more instructions per call.
template <typename Digits, typename Use>
void use_expanded_upce(Digits digits, std::size_t count, Use use)
{
    const bool implied = count == kUpceDigits;
    const int n = implied ? 0 : digits[0];
    const Digits e = implied ? digits : digits + 1;
    switch (e[5]) {
    case 0:
    case 1:
    case 2:  // manufacturer N e1 e2 e6 0 0, product 0 0 e3 e4 e5
        use(UpcaNumber{n, e[0], e[1], e[5], 0, 0, 0, 0, e[2], e[3], e[4]});
        break;
    case 3:  // manufacturer N e1 e2 e3 0 0, product 0 0 0 e4 e5
        use(UpcaNumber{n, e[0], e[1], e[2], 0, 0, 0, 0, 0, e[3], e[4]});
        break;
    case 4:  // manufacturer N e1 e2 e3 e4 0, product 0 0 0 0 e5
        use(UpcaNumber{n, e[0], e[1], e[2], e[3], 0, 0, 0, 0, 0, e[4]});
        break;
    default:  // manufacturer N e1 .. e5, product 0 0 0 0 e6
        use(UpcaNumber{n, e[0], e[1], e[2], e[3], e[4], 0, 0, 0, 0, e[5]});
    }
}

// The six UPC-E digits of an 11-digit UPC-A number, if it has a UPC-E form:
// the reverse of use_expanded_upce().
bool compress_to_upce(const int* number, UpceDigits& upce)
{
    const auto d = [number](int position) { return number[position - 1]; };  // 1-based, as in the rules
    const auto zeros = [&d](int from, int to) {
        for (int i = from; i <= to; ++i) {
            if (d(i) != 0)
                return false;
        }
        return true;
    };
    if (d(11) >= 5 && d(6) != 0 && zeros(7, 10))
        upce = {d(2), d(3), d(4), d(5), d(6), d(11)};
    else if (zeros(6, 10) && d(5) != 0)
        upce = {d(2), d(3), d(4), d(5), d(11), 4};
    else if (zeros(5, 8) && d(4) <= 2)
        upce = {d(2), d(3), d(9), d(10), d(11), d(4)};
    else if (zeros(5, 9) && d(4) >= 3)
        upce = {d(2), d(3), d(4), d(10), d(11), 3};
    else
        return false;
    return true;
}

// What the number system chooses in a UPC-E symbol: the digit printed in
// front (0, or 1 for any other number system) and the sets of the six
// digits by check digit. Number system 1 has parity patterns of its own;
// every other number system shares the other table. Looked up rather than
// decided: 5 instructions fewer a call for UPC-E.
using UpceSetStarts = std::array<std::array<char, kUpceDigits>, 10>;
constexpr auto kUpceNumberSystemTexts = [] {
    std::array<char, 10> texts{};
    for (std::size_t digit = 0; digit < texts.size(); ++digit)
        texts[digit] = static_cast<char>(text_digit_code(digit == 0 ? 0 : 1));
    return texts;
}();
constexpr auto kUpceSetStartsOfNumberSystem = [] {
    std::array<const UpceSetStarts*, 10> sets{};
    for (std::size_t digit = 0; digit < sets.size(); ++digit)
        sets[digit] = digit == 1 ? &kUpceSetStartsNumberSystem1 : &kUpceSetStartsOtherNumberSystems;
    return sets;
}();

// The number system as text, "(", the six digits in the sets the check
// digit and number system choose, ")", the check digit as text. Written
// from p on; returns the end.
char* write_upce_symbol(char* p, int numberSystem, const UpceDigits& upce, int check)
{
    const auto system = static_cast<std::size_t>(numberSystem);
    const auto& sets = (*kUpceSetStartsOfNumberSystem[system])[static_cast<std::size_t>(check)];
    *p++ = kUpceNumberSystemTexts[system];
    *p++ = kNormalGuard;
    for (std::size_t i = 0; i < kUpceDigits; ++i)
        *p++ = static_cast<char>(sets[i] + upce[i]);
    *p++ = kUpceEndGuard;
    *p++ = static_cast<char>(text_digit_code(check));
    return p;
}

// The UPC-E symbol of an 11-digit UPC-A number that has a UPC-E form, else
// its UPC-A symbol; then the add-on, if any. Inline, as use_expanded_upce()
// wants it.
inline void write_upce_or_upca(char* result, const int* number, const int* addOn, std::size_t addOnLength)
{
    const int check = check_digit(number, kUpcaDigits);
    UpceDigits upce;
    char* p = compress_to_upce(number, upce) ? write_upce_symbol(result, number[0], upce, check)
                                             : write_upca_symbol(result, number, kUpcaDigits, check);
    if (addOnLength > 0)
        write_add_on(p, addOn, addOnLength);
}

}  // namespace

void UPCe7to11(char* number)
{
    if (number == nullptr)
        return;
    // Only a text of 6 to 8 characters, all digits, is rewritten.
    std::size_t length = 0;
    while (length <= kUpceLongestNumber && digit_value(number[length]) <= 9)
        ++length;
    if (length < kUpceShortestNumber || length > kUpceLongestNumber || number[length] != '\0')
        return;
    // All digits are read before the first is written.
    use_expanded_upce(DigitChars{number}, length, [number](const UpcaNumber& upca) {
        for (std::size_t i = 0; i < kUpcaDigits; ++i)
            number[i] = static_cast<char>('0' + upca[i]);
    });
    number[kUpcaDigits] = '\0';
}

long Quenlix_UPCa(const char* input, char* result, long /*reserved*/)
{
    if (is_missing(input, result))
        return 1;
    // One digit more than the longest form, to tell a text with too many.
    const DigitValues<longest_form(kUpcaDigits) + 1> digits(input);
    NumberValues parts;
    if (!split_number(digits.values(), digits.count(), kUpcaDigits, parts)) {
        if (is_empty(input))
            return 1;
        parts = {kUpcaDefault.data(), nullptr, 0};
    }

    char* p = write_upca_symbol(result, parts.number, kUpcaDigits, check_digit(parts.number, kUpcaDigits));
    if (parts.addOnLength > 0)
        write_add_on(p, parts.addOn, parts.addOnLength);
    return 0;
}

long Quenlix_UPCe(const char* input, char* result, long /*reserved*/)
{
    if (is_missing(input, result))
        return 1;
    const DigitValues<kUpceMaxInput, kUpceMaxInput> digits(input);
    const std::size_t count = digits.count();

    // A UPC-E number is first grown to its UPC-A number.
    if (count >= kUpceShortestNumber && count <= kUpceLongestNumber) {
        use_expanded_upce(digits.values(), count, [result](const UpcaNumber& number) {
            write_upce_or_upca(result, number.data(), nullptr, 0);
        });
        return 0;
    }
    // Otherwise a UPC-A number, with or without a check digit and an add-on;
    // of 18 digits, the first 11 and no add-on. Any other count gives nothing.
    constexpr std::size_t kFirstElevenOnly = longest_form(kUpcaDigits) + 1;
    NumberValues parts{digits.values(), nullptr, 0};
    if (count != kFirstElevenOnly && !split_number(digits.values(), count, kUpcaDigits, parts))
        return is_empty(input) ? 1 : 0;
    write_upce_or_upca(result, parts.number, parts.addOn, parts.addOnLength);
    return 0;
}
