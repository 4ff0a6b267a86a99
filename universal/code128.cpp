// Code 128 for the Universal font: automatic code sets with the tilde
// escapes, the human-readable line, the fixed-set encoders and GS1-128.

#include <array>
#include <cstdlib>
#include <optional>
#include <string_view>

#include "encoding.h"
#include "quenlix/code128_patterns.h"
#include "quenlix/text_builder.h"
#include "quenlix/text_helpers.h"
#include "quenlix/universal.h"
#include "quenlix/universal_font.h"

using namespace quen::universal;

namespace {

enum class CodeSet { A, B, C };

// Symbol values with a meaning of their own.
constexpr int kFnc2 = 97;
constexpr int kCodeC = 99;
constexpr int kCodeB = 100;  // in sets A and C
constexpr int kCodeA = 101;  // in sets B and C
constexpr int kFnc1 = 102;
constexpr int kStartA = 103;
constexpr int kStartB = 104;
constexpr int kStartC = 105;
constexpr long kModulus = 103;
constexpr std::string_view kStopGlyphs = "GIAH";  // 2331112, the last bar followed by a 4-module space

// Marker characters of the input.
constexpr unsigned char kFnc1Marker = 202;
constexpr unsigned char kFnc2Marker = 197;
constexpr unsigned char kFirstAiMarker = 212;  // FNC1 and a 2-digit identifier
constexpr unsigned char kLastAiMarker = 218;   // FNC1 and an 8-digit identifier

using Text = quen::TextBuilder<kMaxInput>;

bool is_digit(unsigned char c) { return quen::is_digit_char(c); }

// A marker that the barcode encodes as FNC1.
bool is_fnc1_marker(unsigned char c) { return c == kFnc1Marker || c >= kFirstAiMarker; }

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
        sum_ += static_cast<long>(value) * position_++;
    }

    long finish()
    {
        static_assert(kMaxCode128 < kMaxResult);
        draw(static_cast<int>(sum_ % kModulus));  // as quen::modulo gives it: the sum is never negative
        glyphs_.append(kStopGlyphs);
        return kDone;
    }

private:
    void draw(int value) { glyphs_.append(kValueGlyphs[static_cast<std::size_t>(value)]); }

    GlyphWriter glyphs_;
    long sum_;
    long position_ = 1;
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
        return static_cast<char>('0' + mod10_check_digit(weighted));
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

struct Start {
    int value;
    CodeSet set;
};

Start choose_start(std::string_view text)
{
    const unsigned char first = text.empty() ? 0 : static_cast<unsigned char>(text[0]);
    Start start{kStartB, CodeSet::B};  // also where no rule applies
    if (first < 32)
        start = {kStartA, CodeSet::A};
    if ((first >= 32 && first <= 126) || first == kFnc2Marker)
        start = {kStartB, CodeSet::B};
    if (text.size() >= 4 && is_digit(first))
        start = {kStartC, CodeSet::C};
    if (is_fnc1_marker(first))
        start = {kStartC, CodeSet::C};
    return start;
}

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
        : text_(text), start_(choose_start(text)), set_(start_.set), symbol_(start_.value, result)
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
            symbol_.put(kFnc2);
        } else if (is_fnc1_marker(c)) {
            symbol_.put(kFnc1);
        } else if (digits_at(text_, i, 4) || (set_ == CodeSet::C && digits_at(text_, i, 2))) {
            return digit_pair(i);
        } else if (c < 31 || (set_ == CodeSet::A && c >= 33 && c <= 95)) {
            switch_to(CodeSet::A, kCodeA);
            symbol_.put(c < 32 ? c + 64 : c - 32);
        } else if (c >= 32 && c <= 126) {
            switch_to(CodeSet::B, kCodeB);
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
            switch_to(CodeSet::C, kCodeC);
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
            switch_to(CodeSet::B, kCodeB);
    }

    std::string_view text_;
    Start start_;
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

// Length of the application identifier after the FNC1 marker at i (0 for
// none); the marker has at least two characters after it.
std::size_t identifier_length(std::string_view text, std::size_t i)
{
    const unsigned char marker = static_cast<unsigned char>(text[i]);
    const std::size_t after = text.size() - 1 - i;  // characters after the marker
    if (marker == kFirstAiMarker)
        return 2;
    if (marker > kFirstAiMarker && marker <= kLastAiMarker && after > std::size_t{marker} - 210u)
        return marker - 210u;
    const int v = number_at(text, i + 1, 2);
    if (after > 4 && (v == 80 || v == 81 || (v >= 31 && v <= 34)))
        return 4;
    if (after > 3 && ((v >= 40 && v <= 49) || (v >= 23 && v <= 25)))
        return 3;
    if (after > 2 && ((v >= 90 && v <= 99) || (v >= 0 && v <= 30)))
        return 2;
    if (after > 4)
        return 4;
    return 0;
}

bool opens_identifier(unsigned char c) { return c == kFnc1Marker || (c >= kFirstAiMarker && c <= kLastAiMarker); }

long write_human_readable(std::string_view in, long tilde, char* result)
{
    const Text text = prepare(in, tilde, Reader::HumanReadable);
    const std::string_view t = text.view();
    static_assert(kMaxCode128HR < kMaxResult);
    GlyphWriter line(result);
    for (std::size_t i = 0; i < t.size(); ++i) {
        const unsigned char c = static_cast<unsigned char>(t[i]);
        if (opens_identifier(c) && i + 2 < t.size()) {
            const std::size_t length = identifier_length(t, i);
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
    Symbol symbol(kStartC, result);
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
    return in.status != kDone ? in.status : encode_fixed(in.text, kStartA, result);
}

long Quenlix_Universal_C128B(const char* input, char* result, long /*reserved*/)
{
    const Input in = take_input(input);
    return in.status != kDone ? in.status : encode_fixed(in.text, kStartB, result);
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
    const std::string_view text{digits};
    long sum = 0;
    int weight = 3;
    for (auto c = text.rbegin(); c != text.rend(); ++c) {
        if (is_digit(static_cast<unsigned char>(*c)))
            sum += weight * (*c - '0');
        weight = 4 - weight;
    }
    return static_cast<char>('0' + mod10_check_digit(sum));
}
