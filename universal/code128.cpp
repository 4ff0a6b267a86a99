// Code 128 for the Universal font: automatic code sets with the tilde
// escapes, the human-readable line, the fixed-set encoders and GS1-128.

#include <algorithm>
#include <array>
#include <cstdlib>
#include <cstring>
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

// The three width glyphs of every symbol value but the stop, each entry padded
// to four bytes so that a value is drawn with one four-byte copy (see Symbol).
constexpr std::size_t kGlyphsPerValue = 3;
constexpr auto kValueGlyphs = [] {
    std::array<std::array<char, 4>, quen::code128::kStopValue> table{};
    for (std::size_t v = 0; v < table.size(); ++v) {
        const std::string_view widths = quen::code128::kWidthPatterns[v];
        for (std::size_t k = 0; k < 3; ++k)
            table[v][k] = width_glyph(widths[2 * k] - '0', widths[2 * k + 1] - '0');
    }
    return table;
}();

// The glyphs of symbol values with their running check sum, written straight
// into the caller's buffer.
//
// Each value copies its padded four-byte table entry and moves on by three:
// the padding byte lands where the next value's glyphs (or the stop's, after
// the check value) then go, so nothing of it is left in the result. One
// four-byte copy instead of a three-byte one (a two- and a one-byte move)
// takes a fifth off a fixed-set call (measured per call: Uni_C128B/50 1,046
// to 837, Uni_C128C/51 819 to 706, Uni_C128/50 1,892 to 1,694).
class Symbol {
public:
    Symbol(int start, char* result) : next_(result), sum_(start) { draw(start); }

    void put(int value)
    {
        draw(value);
        sum_.add(value);
    }

    long finish()
    {
        static_assert(kMaxCode128 < kMaxResult);
        draw(sum_.check_value());
        std::memcpy(next_, kStopGlyphs.data(), kStopGlyphs.size());
        return kDone;
    }

private:
    void draw(int value)
    {
        std::memcpy(next_, kValueGlyphs[static_cast<std::size_t>(value)].data(), 4);
        next_ += kGlyphsPerValue;
    }

    char* next_;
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

// Whether the reader keeps every character of the input: no byte of it
// resolves or goes. The barcode reader drops the codes above 126 other than
// the FNC1 marker 202, so that the other markers come only from escapes.
bool kept_as_is(std::string_view in, Reader reader)
{
    if (reader == Reader::HumanReadable)
        return in.find('~') == std::string_view::npos;
    return std::none_of(in.begin(), in.end(), [](char ch) {
        const unsigned char c = static_cast<unsigned char>(ch);
        return c == '~' || (c > 126 && c != kFnc1Marker);
    });
}

// Resolves the "~" escapes of the input into out, dropping what the reader
// drops (see kept_as_is). The digit sums are worked out at the first "~m".
void resolve_tildes(std::string_view in, Reader reader, Text& out)
{
    std::optional<DigitSums> digits;
    std::size_t i = 0;
    while (i < in.size()) {
        const unsigned char c = static_cast<unsigned char>(in[i]);
        const bool escape = c == '~' && i + 3 < in.size();
        if (escape && in[i + 1] == 'm') {
            if (!digits)
                digits.emplace(in);
            if (const auto check = check_escape(in, i, reader, *digits)) {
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
}

// The text the encoders read: the input itself where the reader keeps it as
// it is (always without the escapes), else its resolved copy in resolved.
std::string_view prepare(std::string_view in, long tilde, Reader reader, Text& resolved)
{
    if (tilde == 0 || kept_as_is(in, reader))
        return in;
    resolve_tildes(in, reader, resolved);
    return resolved.view();
}

// ---------------------------------------------------------------------------
// Automatic code sets

// The value of each character that the automatic encoder puts as it is in
// each code set, with no switch and no look at the characters after it; -1
// for the rest (digits, markers, characters of another set, dropped codes),
// which AutoEncoder decides by the characters after them or one by one. Set A takes the control codes
// below 31 and the non-digits of 33 to 95 (a space switches to set B); set B
// the non-digits of 32 to 126; set C nothing but digit pairs.
constexpr auto kValueInSet = [] {
    std::array<std::array<signed char, 256>, 3> table{};
    for (int c = 0; c < 256; ++c) {
        const bool digit = is_digit(static_cast<unsigned char>(c));
        const bool inA = c < 31 || (c >= 33 && c <= 95 && !digit);
        const bool inB = c >= 32 && c <= 126 && !digit;
        table[static_cast<std::size_t>(CodeSet::A)][static_cast<std::size_t>(c)] =
            static_cast<signed char>(!inA ? -1 : c < 32 ? c + 64 : c - 32);
        table[static_cast<std::size_t>(CodeSet::B)][static_cast<std::size_t>(c)] =
            static_cast<signed char>(inB ? c - 32 : -1);
        table[static_cast<std::size_t>(CodeSet::C)][static_cast<std::size_t>(c)] = -1;
    }
    return table;
}();

class AutoEncoder {
public:
    AutoEncoder(std::string_view text, char* result)
        : text_(text), set_(quen::code128::start_set(text, kFont)), symbol_(quen::code128::start_value(set_), result)
    {
    }

    long encode()
    {
        std::size_t i = 0;
        while (i < text_.size()) {
            i = plain_run(i);
            if (i < text_.size())
                i = step(i);
        }
        return symbol_.finish();
    }

private:
    // Puts the characters from i on that the current set takes as they are
    // (digits of runs too short for set C among them), or the digit pairs
    // from i on in set C; returns the position of the first character that
    // step must decide.
    std::size_t plain_run(std::size_t i)
    {
        if (set_ == CodeSet::C) {
            for (; pair_at(i); i += 2)
                symbol_.put(pair_value(i));
            return i;
        }
        const auto& values = kValueInSet[static_cast<std::size_t>(set_)];
        for (; i < text_.size(); ++i) {
            const unsigned char c = static_cast<unsigned char>(text_[i]);
            int value = values[c];
            if (value < 0) {
                if (!is_digit(c) || digits_from(i) >= 4)
                    break;
                value = c - 32;  // a digit of a run too short for set C: the same value in A and B
            }
            symbol_.put(value);
        }
        return i;
    }

    // Encodes the character(s) at i; returns the next position.
    std::size_t step(std::size_t i)
    {
        const unsigned char c = static_cast<unsigned char>(text_[i]);
        if (c == kFnc2Marker) {
            switch_from_c();
            symbol_.put(quen::code128::kValueFnc2);
        } else if (quen::code128::is_fnc1_marker(c, kFont)) {
            symbol_.put(quen::code128::kValueFnc1);
        } else if (const std::size_t run = digits_from(i); run >= 4 || (set_ == CodeSet::C && run >= 2)) {
            return digit_pair(i, run);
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
    std::size_t digit_pair(std::size_t i, std::size_t run)
    {
        if (set_ != CodeSet::C) {
            if (run % 2 == 1) {
                symbol_.put(text_[i] - 32);
                ++i;
            }
            switch_to(CodeSet::C, quen::code128::kValueCodeC);
        }
        symbol_.put(pair_value(i));
        return i + 2;
    }

    // Whether a pair of digits starts at i.
    bool pair_at(std::size_t i) const
    {
        return i + 1 < text_.size() && is_digit(static_cast<unsigned char>(text_[i])) &&
               is_digit(static_cast<unsigned char>(text_[i + 1]));
    }

    int pair_value(std::size_t i) const { return (text_[i] - '0') * 10 + (text_[i + 1] - '0'); }

    // The number of digits from i on. The end of the last run found is kept,
    // so that every character is looked at about once however long the run.
    std::size_t digits_from(std::size_t i)
    {
        if (i >= runEnd_) {
            runEnd_ = i;
            while (runEnd_ < text_.size() && is_digit(static_cast<unsigned char>(text_[runEnd_])))
                ++runEnd_;
        }
        return runEnd_ - i;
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
    std::size_t runEnd_ = 0;  // the digits from i on end here while i is before it
};

long encode_auto(std::string_view in, long tilde, char* result)
{
    Text resolved;
    return AutoEncoder(prepare(in, tilde, Reader::Barcode, resolved), result).encode();
}

// ---------------------------------------------------------------------------
// Human-readable line

long write_human_readable(std::string_view in, long tilde, char* result)
{
    Text resolved;
    const std::string_view t = prepare(in, tilde, Reader::HumanReadable, resolved);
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

// Set C values of a text of digits.
long encode_digit_pairs(std::string_view digits, char* result)
{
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

// Set C drops every character that is no digit: a text of nothing but digits
// is read as it is, any other one from a copy of its digits.
long encode_pairs(std::string_view in, char* result)
{
    const auto digit = [](char c) { return is_digit(static_cast<unsigned char>(c)); };
    if (std::all_of(in.begin(), in.end(), digit))
        return encode_digit_pairs(in, result);

    // Every character is stored and only a digit moves the end on: the copy
    // of the digits needs no branch per character. Only the first count
    // places are read, so the area is not cleared first.
    std::array<char, kMaxInput> digits;
    std::size_t count = 0;
    for (const char c : in) {
        digits[count] = c;
        count += is_digit(static_cast<unsigned char>(c)) ? 1 : 0;
    }
    return encode_digit_pairs({digits.data(), count}, result);
}

// GS1-128 data begins with an FNC1 that survives the tilde escapes: the
// marker 202. The identifier markers 212 to 218 do not (escapes make them),
// so data led by one of them gets the 202 in front like any other data.
long encode_gs1(std::string_view in, char* result)
{
    if (static_cast<unsigned char>(in[0]) == kFnc1Marker)
        return encode_auto(in, 1, result);
    std::array<char, kMaxInput> text;  // only the first length places are read
    text[0] = static_cast<char>(kFnc1Marker);
    const std::size_t length = std::min(in.size() + 1, text.size());  // the FNC1 takes one of the kMaxInput places
    std::copy_n(in.begin(), length - 1, text.begin() + 1);
    return encode_auto({text.data(), length}, 1, result);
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
