// Code 128 for the Universal font: automatic code sets with the tilde
// escapes, the human-readable line, the fixed-set encoders and GS1-128.

#include <array>
#include <cstdlib>
#include <optional>
#include <string_view>

#include "encoding.h"
#include "quenlix/check_digits.h"
#include "quenlix/code128_patterns.h"
#include "quenlix/code128_rules.h"
#include "quenlix/text_builder.h"
#include "quenlix/text_helpers.h"
#include "quenlix/universal.h"
#include "quenlix/universal_font.h"

using namespace quen::universal;
using quen::code128::CodeSet;
using quen::code128::is_digit;
using quen::code128::kFnc1Marker;

namespace {

constexpr auto kFont = quen::code128::Font::Universal;

constexpr std::string_view kStopGlyphs = "GIAH";  // 2331112, the last bar followed by a 4-module space

// The input character that asks for an FNC2; the FNC1 markers are those of
// quen::code128 (202, and 212 and up).
constexpr unsigned char kFnc2Marker = 197;

using Text = quen::TextBuilder<kMaxInput>;

// The number the standard library's decimal conversion reads at the start of
// a few characters (spaces and a sign allowed; 0 without digits).
int number_at(std::string_view text, std::size_t from, std::size_t count)
{
    std::array<char, 4> digits{};
    for (std::size_t k = 0; k < count && from + k < text.size() && k + 1 < digits.size(); ++k)
        digits[k] = text[from + k];
    return std::atoi(digits.data());
}

// The three width glyphs of every symbol value but the stop.
constexpr auto kValueGlyphs = [] {
    std::array<std::array<char, 3>, quen::code128::kStopValue> table{};
    for (std::size_t v = 0; v < table.size(); ++v) {
        const std::string_view widths = quen::code128::kWidthPatterns[v];
        for (std::size_t k = 0; k < 3; ++k)
            table[v][k] = width_glyph(widths[2 * k] - '0', widths[2 * k + 1] - '0');
    }
    return table;
}();

// The glyphs of symbol values with their running check sum, written straight
// into the caller's buffer.
class Symbol {
public:
    Symbol(int start, char* result) : glyphs_(result), sum_(start) { draw(start); }

    void put(int value)
    {
        draw(value);
        sum_.add(value);
    }

    long finish()
    {
        static_assert(kMaxCode128 < kMaxResult);
        draw(sum_.check_value());
        glyphs_.append(kStopGlyphs);
        return kDone;
    }

private:
    void draw(int value) { glyphs_.append(kValueGlyphs[static_cast<std::size_t>(value)]); }

    GlyphWriter glyphs_;
    quen::check::Code128Sum sum_;
};

// ---------------------------------------------------------------------------
// Tilde escapes

enum class Reader { Barcode, HumanReadable };

// The digits of the input with prefix sums split by the parity of their
// place, so that the weighted sum of any trailing run of them takes constant
// time: "~m" escapes then cost the same however many digits precede them.
class DigitSums {
public:
    explicit DigitSums(std::string_view text)
    {
        // Only the entries up to the text's length and its digit count are
        // ever written or read, so the arrays are not cleared first.
        sums_[0][0] = 0;
        sums_[1][0] = 0;
        int count = 0;
        for (std::size_t i = 0; i < text.size(); ++i) {
            before_[i] = count;
            if (is_digit(static_cast<unsigned char>(text[i]))) {
                ++count;
                sums_[0][count] = sums_[0][count - 1];
                sums_[1][count] = sums_[1][count - 1];
                sums_[count % 2][count] += text[i] - '0';
            }
        }
        before_[text.size()] = count;
    }

    // Digits before position i (0-based).
    int before(std::size_t i) const { return before_[i]; }

    // Check digit of the digits last - count + 1 to last (1-based), weighted
    // 3 for the last one, 1 for the one before it, and so on.
    char check_digit(int last, int count) const
    {
        const int first = last - count;  // the digits after this one count
        const auto run = [&](int parity) { return sums_[parity][last] - sums_[parity][first]; };
        const long weighted = 3L * run(last % 2) + run((last + 1) % 2);
        return quen::check::mod10_complement_char(weighted);
    }

private:
    std::array<int, kMaxInput + 1> before_;
    std::array<std::array<int, kMaxInput + 1>, 2> sums_;
};

// "~mNN" at i: the check digit of the NN digits before it (all of them for
// 00), or nothing when no digit precedes it.
std::optional<char> check_escape(std::string_view in, std::size_t i, Reader reader, const DigitSums& digits)
{
    if (reader == Reader::Barcode && !(is_digit(static_cast<unsigned char>(in[i + 2])) &&
                                       is_digit(static_cast<unsigned char>(in[i + 3]))))
        return std::nullopt;
    int wanted = number_at(in, i + 2, 2);
    if (wanted > static_cast<int>(i))  // no more than the characters before it
        wanted = static_cast<int>(i);
    const int available = digits.before(i);
    const int count = (wanted <= 0 || wanted > available) ? available : wanted;
    if (count == 0)
        return std::nullopt;
    return digits.check_digit(available, count);
}

// Resolves the "~" escapes of the input. The barcode reader also drops the
// codes above 126 other than the FNC1 marker 202, so that the other markers
// come only from escapes.
Text resolve_tildes(std::string_view in, Reader reader)
{
    const DigitSums digits(in);
    Text out;
    std::size_t i = 0;
    while (i < in.size()) {
        const unsigned char c = static_cast<unsigned char>(in[i]);
        const bool escape = c == '~' && i + 3 < in.size();
        if (escape && in[i + 1] == 'm') {
            if (const auto check = check_escape(in, i, reader, digits)) {
                out.push(*check);
                i += 4;
            } else {
                out.push(c);
                ++i;
            }
        } else if (escape) {
            out.push(number_at(in, i + 1, 3) & 0xFF);  // "~000" is the control code NUL
            i += 4;
        } else {
            if (reader == Reader::HumanReadable || c <= 126 || c == kFnc1Marker)
                out.push(c);
            ++i;
        }
    }
    return out;
}

Text prepare(std::string_view in, long tilde, Reader reader)
{
    if (tilde != 0)
        return resolve_tildes(in, reader);
    Text out;
    out.append(in);
    return out;
}

// ---------------------------------------------------------------------------
// Automatic code sets

bool digits_at(std::string_view text, std::size_t i, std::size_t count)
{
    if (i + count > text.size())
        return false;
    for (std::size_t k = i; k < i + count; ++k)
        if (!is_digit(static_cast<unsigned char>(text[k])))
            return false;
    return true;
}

std::size_t digit_run(std::string_view text, std::size_t i)
{
    std::size_t end = i;
    while (end < text.size() && is_digit(static_cast<unsigned char>(text[end])))
        ++end;
    return end - i;
}

class AutoEncoder {
public:
    AutoEncoder(std::string_view text, char* result)
        : text_(text), set_(quen::code128::start_set(text, kFont)), symbol_(quen::code128::start_value(set_), result)
    {
    }

    long encode()
    {
        std::size_t i = 0;
        while (i < text_.size())
            i = step(i);
        return symbol_.finish();
    }

private:
    // Encodes the character(s) at i; returns the next position.
    std::size_t step(std::size_t i)
    {
        const unsigned char c = static_cast<unsigned char>(text_[i]);
        if (c == kFnc2Marker) {
            switch_from_c();
            symbol_.put(quen::code128::kValueFnc2);
        } else if (quen::code128::is_fnc1_marker(c, kFont)) {
            symbol_.put(quen::code128::kValueFnc1);
        } else if (digits_at(text_, i, 4) || (set_ == CodeSet::C && digits_at(text_, i, 2))) {
            return digit_pair(i);
        } else if (c < 31 || (set_ == CodeSet::A && c >= 33 && c <= 95)) {
            switch_to(CodeSet::A, quen::code128::kValueCodeA);
            symbol_.put(c < 32 ? c + 64 : c - 32);
        } else if (c >= 32 && c <= 126) {
            switch_to(CodeSet::B, quen::code128::kValueCodeB);
            symbol_.put(c - 32);
        }
        return i + 1;
    }

    // Enters set C before a run of four or more digits, leaving an odd first
    // digit in the current set; in set C every pair is one value.
    std::size_t digit_pair(std::size_t i)
    {
        if (set_ != CodeSet::C) {
            if (digit_run(text_, i) % 2 == 1) {
                symbol_.put(text_[i] - 32);
                ++i;
            }
            switch_to(CodeSet::C, quen::code128::kValueCodeC);
        }
        symbol_.put((text_[i] - '0') * 10 + (text_[i + 1] - '0'));
        return i + 2;
    }

    void switch_to(CodeSet wanted, int switchValue)
    {
        if (set_ != wanted) {
            symbol_.put(switchValue);
            set_ = wanted;
        }
    }

    // FNC2 has no value in set C.
    void switch_from_c()
    {
        if (set_ == CodeSet::C)
            switch_to(CodeSet::B, quen::code128::kValueCodeB);
    }

    std::string_view text_;
    CodeSet set_;
    Symbol symbol_;
};

long encode_auto(std::string_view in, long tilde, char* result)
{
    const Text text = prepare(in, tilde, Reader::Barcode);
    return AutoEncoder(text.view(), result).encode();
}

// ---------------------------------------------------------------------------
// Human-readable line

long write_human_readable(std::string_view in, long tilde, char* result)
{
    const Text text = prepare(in, tilde, Reader::HumanReadable);
    const std::string_view t = text.view();
    static_assert(kMaxCode128HR < kMaxResult);
    GlyphWriter line(result);
    for (std::size_t i = 0; i < t.size(); ++i) {
        const unsigned char c = static_cast<unsigned char>(t[i]);
        if (quen::code128::opens_identifier(c, kFont) && i + 2 < t.size()) {
            const std::size_t length = quen::code128::identifier_length(t, i, kFont);
            if (length > 0) {
                line.append(" (");
                for (const char ch : t.substr(i + 1, length))
                    line.push(ch == '\0' ? ' ' : ch);  // "~000" made a NUL; the line shows a space
                line.append(") ");
                i += length;
            }
        } else if (c == kFnc2Marker || c < 32) {
            line.push(' ');
        } else {
            line.push(c);
        }
    }
    return kDone;
}

// ---------------------------------------------------------------------------
// Fixed code sets

// Each character of code 32 to 137 is the value code - 32, in the one set of
// the start. Code 138 would be value 106, the stop, which has no place among
// the data: it is dropped like every other character out of range.
long encode_fixed(std::string_view in, int start, char* result)
{
    Symbol symbol(start, result);
    for (const char ch : in) {
        const unsigned char c = static_cast<unsigned char>(ch);
        if (c >= 32 && c <= 137)
            symbol.put(c - 32);
    }
    return symbol.finish();
}

long encode_pairs(std::string_view in, char* result)
{
    Text digits;
    for (const char c : in)
        if (is_digit(static_cast<unsigned char>(c)))
            digits.push(c);
    std::size_t i = 0;
    Symbol symbol(quen::code128::kValueStartC, result);
    if (digits.size() % 2 == 1) {  // a leading 0 makes the count even
        symbol.put(digits[0] - '0');
        i = 1;
    }
    for (; i < digits.size(); i += 2)
        symbol.put((digits[i] - '0') * 10 + (digits[i + 1] - '0'));
    return symbol.finish();
}

// GS1-128 data begins with an FNC1 that survives the tilde escapes: the
// marker 202. The identifier markers 212 to 218 do not (escapes make them),
// so data led by one of them gets the 202 in front like any other data.
long encode_gs1(std::string_view in, char* result)
{
    if (static_cast<unsigned char>(in[0]) == kFnc1Marker)
        return encode_auto(in, 1, result);
    Text text;
    text.push(kFnc1Marker);
    text.append(in);  // the FNC1 takes one of the kMaxInput places
    return encode_auto(text.view(), 1, result);
}

}  // namespace

long Quenlix_Universal_C128(const char* input, long tilde, char* result, long /*reserved*/)
{
    const Input in = take_input(input);
    return in.status != kDone ? in.status : encode_auto(in.text, tilde, result);
}

long Quenlix_Universal_C128HR(const char* input, long tilde, char* result, long /*reserved*/)
{
    const Input in = take_input(input);
    return in.status != kDone ? in.status : write_human_readable(in.text, tilde, result);
}

long Quenlix_Universal_C128A(const char* input, char* result, long /*reserved*/)
{
    const Input in = take_input(input);
    return in.status != kDone ? in.status : encode_fixed(in.text, quen::code128::kValueStartA, result);
}

long Quenlix_Universal_C128B(const char* input, char* result, long /*reserved*/)
{
    const Input in = take_input(input);
    return in.status != kDone ? in.status : encode_fixed(in.text, quen::code128::kValueStartB, result);
}

long Quenlix_Universal_C128C(const char* input, char* result, long /*reserved*/)
{
    const Input in = take_input(input);
    return in.status != kDone ? in.status : encode_pairs(in.text, result);
}

long Quenlix_Universal_UCC128(const char* input, char* result, long /*reserved*/)
{
    const Input in = take_input(input);
    return in.status != kDone ? in.status : encode_gs1(in.text, result);
}

char FindMod10Digit(const char* digits)
{
    if (digits == nullptr)
        return '0';
    // Weights 3 and 1 from the last character on; a character that is no
    // digit takes its weight but counts 0.
    const std::string_view text{digits};
    long sum = 0;
    int weight = 3;
    for (auto c = text.rbegin(); c != text.rend(); ++c) {
        if (is_digit(static_cast<unsigned char>(*c)))
            sum += weight * quen::check::digit_value(*c);
        weight = 4 - weight;
    }
    return quen::check::mod10_complement_char(sum);
}
