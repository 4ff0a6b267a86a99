// UPC-A and UPC-E for the dedicated EAN/UPC font.

#include "quenlix/upc.h"

#include <array>
#include <string_view>

#include "quenlix/ean_upc_charset.h"

using namespace quen::ean;
using namespace quen::upc;

namespace {

constexpr std::size_t kUpcaDigits = 11;  // without the check digit
constexpr std::size_t kUpcaLongestForm = 17;  // number, check digit, 5-digit add-on
// Digits looked at by UPC-A: one more than the longest form, to tell when
// there are too many.
constexpr std::size_t kUpcaDigitsRead = kUpcaLongestForm + 1;
constexpr std::size_t kUpceDigits = 6;

constexpr std::string_view kDigitCharacters = "0123456789";

using UpcaNumber = std::array<int, kUpcaDigits>;
using UpceDigits = std::array<int, kUpceDigits>;

constexpr auto kUpcaDefault = values_of<kUpcaDigits>(kUpcaDefaultNumber);

// What a UPC-E symbol prints around its six digits, and the sets of those,
// by number system and check digit. Number system 1 has parity patterns of
// its own; every other number system shares the other table.
struct UpceFrame {
    std::array<char, kUpceDigits> setStarts;  // the character of digit 0 in each digit's set
    char numberSystem;                        // the number system as text: 0, or 1 for any other
    char check;                               // the check digit as text
};
constexpr auto kUpceFrames = [] {
    std::array<std::array<UpceFrame, 10>, 10> frames{};
    for (std::size_t numberSystem = 0; numberSystem < 10; ++numberSystem) {
        const auto& parity = numberSystem == 1 ? kUpceParityNumberSystem1 : kUpceParityOtherNumberSystems;
        for (std::size_t check = 0; check < 10; ++check) {
            UpceFrame& frame = frames[numberSystem][check];
            for (std::size_t i = 0; i < kUpceDigits; ++i)
                frame.setStarts[i] = static_cast<char>(digit_code(parity[check][i], 0));
            frame.numberSystem = static_cast<char>(text_digit_code(numberSystem == 0 ? 0 : 1));
            frame.check = static_cast<char>(text_digit_code(static_cast<int>(check)));
        }
    }
    return frames;
}();

// The digit values of a row of digit characters.
struct DigitChars {
    const char* chars;
    int operator[](std::size_t i) const { return chars[i] - '0'; }
    DigitChars operator+(std::size_t skipped) const { return {chars + skipped}; }
};

bool is_empty(const char* input, const char* result)
{
    return input == nullptr || result == nullptr || input[0] == '\0';
}

// The 17-character UPC-A symbol of an 11-digit number and its check digit,
// written from p on; returns the end.
char* write_upca_symbol(char* p, const int* number, int check)
{
    *p++ = kTextDigitCodes[static_cast<std::size_t>(number[0])];
    *p++ = kNormalGuard;
    *p++ = static_cast<char>(upca_first_code(number[0]));
    for (std::size_t i = 1; i < 6; ++i)
        *p++ = static_cast<char>(set_a_code(number[i]));
    *p++ = kCentreGuard;
    for (std::size_t i = 6; i < kUpcaDigits; ++i)
        *p++ = static_cast<char>(set_c_code(number[i]));
    *p++ = static_cast<char>(upca_last_code(check));
    *p++ = kNormalGuard;
    *p++ = kTextDigitCodes[static_cast<std::size_t>(check)];
    return p;
}

// Calls use with the UPC-A number of a UPC-E number of 6 digits (number
// system 0 implied), 7 digits or 8 (the last, a check digit, ignored). Each
// layout has a call of its own: with use inlined, the zeros of each layout
// are known where its check digit and UPC-E form are worked out.
template <typename Digits, typename Use>
void use_expanded_upce(Digits digits, std::size_t count, Use use)
{
    const bool implied = count == kUpceDigits;
    const int n = implied ? 0 : digits[0];
    const Digits upce = implied ? digits : digits + 1;
    const int e1 = upce[0], e2 = upce[1], e3 = upce[2], e4 = upce[3], e5 = upce[4], e6 = upce[5];
    switch (e6) {
    case 0:
    case 1:
    case 2:  // manufacturer N e1 e2 e6 0 0, product 0 0 e3 e4 e5
        use(UpcaNumber{n, e1, e2, e6, 0, 0, 0, 0, e3, e4, e5});
        break;
    case 3:  // manufacturer N e1 e2 e3 0 0, product 0 0 0 e4 e5
        use(UpcaNumber{n, e1, e2, e3, 0, 0, 0, 0, 0, e4, e5});
        break;
    case 4:  // manufacturer N e1 e2 e3 e4 0, product 0 0 0 0 e5
        use(UpcaNumber{n, e1, e2, e3, e4, 0, 0, 0, 0, 0, e5});
        break;
    default:  // manufacturer N e1 .. e5, product 0 0 0 0 e6
        use(UpcaNumber{n, e1, e2, e3, e4, e5, 0, 0, 0, 0, e6});
    }
}

// The six UPC-E digits of an 11-digit UPC-A number, if it has a UPC-E form.
bool compress_to_upce(const int* number, UpceDigits& upce)
{
    const auto d = [number](int position) { return number[position - 1]; };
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

// The 10-character UPC-E symbol: number system as text, "(", the six digits
// in the sets the check digit and number system choose, ")", check digit as
// text. Written from p on; returns the end.
char* write_upce_symbol(char* p, int numberSystem, const UpceDigits& upce, int check)
{
    const UpceFrame& frame = kUpceFrames[static_cast<std::size_t>(numberSystem)][static_cast<std::size_t>(check)];
    *p++ = frame.numberSystem;
    *p++ = kNormalGuard;
    for (std::size_t i = 0; i < kUpceDigits; ++i)
        *p++ = static_cast<char>(frame.setStarts[i] + upce[i]);
    *p++ = kUpceEndGuard;
    *p++ = frame.check;
    return p;
}

// The UPC-E symbol of an 11-digit UPC-A number that has a UPC-E form, else
// its UPC-A symbol; then the add-on, if any. Inline, as use_expanded_upce()
// wants it.
inline void write_upce_or_upca(char* result, const int* number, const int* addOn, std::size_t addOnLength)
{
    const int check = check_digit_of<kUpcaDigits>(number);
    UpceDigits upce;
    char* p = compress_to_upce(number, upce) ? write_upce_symbol(result, number[0], upce, check)
                                             : write_upca_symbol(result, number, check);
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
    while (length < 9 && digit_value(number[length]) <= 9)
        ++length;
    if (length < kUpceDigits || length > 8 || number[length] != '\0')
        return;
    // All digits are read before the first is written. The characters are
    // looked up rather than computed: computed ones would be gathered into a
    // vector by way of the stack, a store and reload that stalls.
    use_expanded_upce(DigitChars{number}, length, [number](const UpcaNumber& upca) {
        for (std::size_t i = 0; i < kUpcaDigits; ++i)
            number[i] = kDigitCharacters[static_cast<std::size_t>(upca[i])];
    });
    number[kUpcaDigits] = '\0';
}

long Quenlix_UPCa(const char* input, char* result, long /*reserved*/)
{
    if (is_empty(input, result))
        return 1;
    const DigitValues<kUpcaDigitsRead> digits(input);
    NumberValues parts;
    if (!split_number(digits.values(), digits.count(), kUpcaDigits, parts))
        parts = {kUpcaDefault.data(), nullptr, 0};

    char* p = write_upca_symbol(result, parts.number, check_digit_of<kUpcaDigits>(parts.number));
    if (parts.addOnLength > 0)
        write_add_on(p, parts.addOn, parts.addOnLength);
    return 0;
}

long Quenlix_UPCe(const char* input, char* result, long /*reserved*/)
{
    if (is_empty(input, result))
        return 1;
    const DigitValues<kUpceMaxInput, kUpceMaxInput> digits(input);
    const std::size_t count = digits.count();

    // A UPC-E number (6 to 8 digits) is first grown to its UPC-A number.
    if (count >= kUpceDigits && count <= 8) {
        use_expanded_upce(digits.values(), count, [result](const UpcaNumber& number) {
            write_upce_or_upca(result, number.data(), nullptr, 0);
        });
        return 0;
    }
    if (count < kUpcaDigits || count > 18)
        return 0;
    NumberValues parts{digits.values(), nullptr, 0};  // 18 digits: the first 11, the rest ignored
    if (count < 18 && !split_number(digits.values(), count, kUpcaDigits, parts))
        return 0;
    write_upce_or_upca(result, parts.number, parts.addOn, parts.addOnLength);
    return 0;
}
