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

// The most GS1-128 data that follows its FNC1.
constexpr std::size_t kMaxGs1Data = kMaxInput - 1;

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

// The value of the digit c, or 10 and more for any other character.
unsigned digit_of(char c) { return static_cast<unsigned>(static_cast<unsigned char>(c) - '0'); }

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
    Symbol(int start, char* result) : begin_(result), next_(result), totals_(0 - static_cast<std::size_t>(start))
    {
        draw(start);
    }

    void put(long value)
    {
        draw(value);
        total_ += static_cast<std::size_t>(value);
        totals_ += total_;
    }

    long finish()
    {
        static_assert(kMaxCode128 < kMaxResult);
        draw(check_value());
        std::memcpy(next_, kStopGlyphs.data(), kStopGlyphs.size());
        return kDone;
    }

    // Takes back every glyph written so far (and the padding byte after the
    // last one): the caller's buffer is as zero-filled as it was given.
    void clear() { std::memset(begin_, 0, static_cast<std::size_t>(next_ - begin_) + 1); }

private:
    void draw(long value)
    {
        std::memcpy(next_, kValueGlyphs[static_cast<std::size_t>(value)].data(), 4);
        next_ += kGlyphsPerValue;
    }

    // The check sum weighs the start once and each value after it by its
    // place (1, 2, ...). The sum of the running totals weighs the value at
    // place k count - k + 1 times, so the weighted sum is (count + 1) times
    // the total less that sum; that sum starts at minus the start value,
    // which so counts once. Every step is modulo 2^std::size_t's width, and
    // the sum it ends with is the true one. Two additions a value instead of
    // a place count, a multiplication and an addition: alone it takes
    // Uni_C128/50 from 1,037 to 988 instructions a call, as one of the
    // changes that together took it from 1,229 to 988.
    int check_value() const
    {
        const auto places = static_cast<std::size_t>(next_ - begin_) / kGlyphsPerValue;  // count + 1
        return static_cast<int>((places * total_ - totals_) % quen::check::kCode128Modulus);
    }

    char* begin_;
    char* next_;
    std::size_t total_ = 0;  // the values after the start
    std::size_t totals_;     // minus the start, then the running totals, one a value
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

// Whether the barcode's reader of the escapes resolves or drops c: a "~"
// may open an escape, and the codes above 126 other than the FNC1 marker 202
// go, so that the other markers come only from escapes.
constexpr bool changed_by_tildes(unsigned char c) { return c == '~' || (c > 126 && c != kFnc1Marker); }

// Resolves the "~" escapes of the input into out; the barcode reader drops
// what changed_by_tildes says, the human-readable one keeps it. The digit
// sums are worked out at the first "~m".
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

// The text of the human-readable line: the input itself when the escapes are
// off or it has no "~", else its resolved copy in resolved.
std::string_view prepare_line(std::string_view in, long tilde, Text& resolved)
{
    if (tilde == 0 || in.find('~') == std::string_view::npos)
        return in;
    resolve_tildes(in, Reader::HumanReadable, resolved);
    return resolved.view();
}

// ---------------------------------------------------------------------------
// Automatic code sets

// The value of each character that the automatic encoder puts as it is in
// each code set, with no switch. A digit, which stays in set A or B unless
// four or more digits start at it, has its value there less kDigitOffset
// (negative, so that the loop stops at it; with the value at hand the loop
// keeps no copy of the character, which took Uni_C128/50 from 1,050 to 996
// instructions a call, one of the changes named at Symbol's check sum), and
// kOther stands for the rest (markers, characters of another set, dropped
// codes, the "~" that may open an escape), which encode_sets decides one by
// one. Set A takes the control codes below 31 and the non-digits of 33 to 95
// (a space switches to set B); set B the non-digits of 32 to 125; set C
// nothing but digit pairs.
constexpr signed char kOther = -1;
constexpr int kDigitOffset = 128;
constexpr auto kValueInSet = [] {
    std::array<std::array<signed char, 256>, 3> table{};
    for (int c = 0; c < 256; ++c) {
        const bool digit = is_digit(static_cast<unsigned char>(c));
        const bool inA = c < 31 || (c >= 33 && c <= 95 && !digit);
        const bool inB = c >= 32 && c < '~' && !digit;
        const signed char other = digit ? static_cast<signed char>(c - 32 - kDigitOffset) : kOther;
        table[static_cast<std::size_t>(CodeSet::A)][static_cast<std::size_t>(c)] =
            !inA ? other : static_cast<signed char>(c < 32 ? c + 64 : c - 32);
        table[static_cast<std::size_t>(CodeSet::B)][static_cast<std::size_t>(c)] =
            inB ? static_cast<signed char>(c - 32) : other;
        table[static_cast<std::size_t>(CodeSet::C)][static_cast<std::size_t>(c)] = kOther;
    }
    return table;
}();

// What a character puts where no run of plain characters or digit pairs
// takes it: a set switch or none, its own value or none, and the code set
// after it (-1 for a value that is not put).
struct OtherValues {
    CodeSet set;
    signed char switchValue = -1;
    signed char value = -1;
    bool changedByTildes = false;  // see changed_by_tildes
};

// FNC2 (no value in set C), FNC1, and characters that the current set does
// not take as they are: set A for the control codes below 31 and, while in
// set A, for 33 to 95; set B for the rest of 32 to 126, a single digit in set
// C among them. Any other code puts nothing.
constexpr OtherValues other_values(unsigned char c, CodeSet set)
{
    OtherValues out{set};
    out.changedByTildes = changed_by_tildes(c);
    const auto enter = [&](CodeSet wanted, int switchValue) {
        if (set != wanted)
            out.switchValue = static_cast<signed char>(switchValue);
        out.set = wanted;
    };
    if (c == kFnc2Marker) {
        if (set == CodeSet::C)
            enter(CodeSet::B, quen::code128::kValueCodeB);
        out.value = static_cast<signed char>(quen::code128::kValueFnc2);
    } else if (quen::code128::is_fnc1_marker(c, kFont)) {
        out.value = static_cast<signed char>(quen::code128::kValueFnc1);
    } else if (c < 31 || (set == CodeSet::A && c >= 33 && c <= 95)) {
        enter(CodeSet::A, quen::code128::kValueCodeA);
        out.value = static_cast<signed char>(c < 32 ? c + 64 : c - 32);
    } else if (c >= 32 && c <= 126) {
        enter(CodeSet::B, quen::code128::kValueCodeB);
        out.value = static_cast<signed char>(c - 32);
    }
    return out;
}

// The same for every character in every set, looked up where it is needed.
constexpr auto kOtherValues = [] {
    std::array<std::array<OtherValues, 256>, 3> table{};
    for (std::size_t set = 0; set < table.size(); ++set)
        for (int c = 0; c < 256; ++c)
            table[set][static_cast<std::size_t>(c)] = other_values(static_cast<unsigned char>(c), CodeSet(set));
    return table;
}();

// The end of the digits from p on.
const char* digits_end(const char* p, const char* end)
{
    while (p != end && digit_of(*p) <= 9)
        ++p;
    return p;
}

// The shortest run of digits that set A or B leaves for set C.
constexpr std::ptrdiff_t kDigitRun = 4;

// Whether the digit at p opens a run of kDigitRun digits or more.
bool opens_digit_run(const char* p, const char* end)
{
    return end - p >= kDigitRun && digit_of(p[1]) <= 9 && digit_of(p[2]) <= 9 && digit_of(p[3]) <= 9;
}

// Whether the escapes are read: then the encoder gives up at the first
// character that they resolve or drop, and encodes the resolved text instead.
// Most texts have none, and are read in place in one pass.
enum class Escapes { Off, On };

// What comes between the start and the text: nothing, or the FNC1 of GS1-128.
enum class Lead { None, Fnc1 };

long encode_resolved(std::string_view text, Lead lead, char* result);

// Code 128 of the text in automatic code sets, from the start's set on:
// characters that the current set takes as they are, digit pairs in set C,
// and a run of four or more digits in set A or B enters set C, leaving an odd
// first digit in the set before; a shorter run stays in set A or B. Where the
// escapes change a character of the text, the glyphs written so far are
// cleared and the text is encoded again from its resolved copy.
//
// The whole loop is one function with its state in locals: the glyphs are
// stored through a char pointer, which may point at any object whose address
// a call has seen, so the members of an encoder object would be read and
// stored again for every value (measured: the same steps as member
// functions of an encoder object took 1,619 instructions per call for
// Uni_C128/50, the same steps in one function 1,331). Values are long, as
// wide as the index into the glyph table, so none is widened on the way
// (1,138 to 1,109 for Uni_C128/50). The lead and the escapes are template
// parameters: each use gets its own copy of the loop, which neither tests
// them nor keeps them in registers (Uni_C128/15 365 to 355 instructions a
// call, Uni_UCC128/16 228 to 204). A pair of digits is one look-up of the
// two bytes as a word (kPairValueOfWord), with one test for both digits
// (Uni_C128/15 365 to 355, Uni_UCC128/32 489 to 406).
template <Lead lead, Escapes escapes>
long encode_sets(std::string_view text, CodeSet start, char* result)
{
    CodeSet set = start;
    Symbol symbol(quen::code128::start_value(start), result);
    if (lead == Lead::Fnc1)
        symbol.put(quen::code128::kValueFnc1);
    const char* p = text.data();
    const char* const end = p + text.size();
    while (true) {
        if (set == CodeSet::C) {
            for (; end - p >= 2; p += 2) {
                const auto value = static_cast<long>(pair_value_of_word(p));
                if (value == kNotDigits)
                    break;
                symbol.put(value);
            }
        } else {
            const auto& values = kValueInSet[static_cast<std::size_t>(set)];
            for (; p != end; ++p) {
                long value = values[static_cast<unsigned char>(*p)];
                if (value < 0) {
                    if (value == kOther)
                        break;
                    value += kDigitOffset;  // a digit's value in set A and B
                    if (opens_digit_run(p, end)) {
                        const char* const run = digits_end(p + kDigitRun, end);
                        if ((run - p) % 2 != 0) {
                            symbol.put(value);
                            ++p;
                        }
                        symbol.put(quen::code128::kValueCodeC);
                        set = CodeSet::C;
                        for (; p != run; p += 2)
                            symbol.put(static_cast<long>(pair_value_of_word(p)));
                        break;
                    }
                }
                symbol.put(value);
            }
        }
        if (p == end)
            break;
        const OtherValues& other = kOtherValues[static_cast<std::size_t>(set)][static_cast<unsigned char>(*p)];
        if (other.changedByTildes && escapes == Escapes::On) {
            symbol.clear();
            return encode_resolved(text, lead, result);
        }
        if (other.switchValue >= 0)
            symbol.put(other.switchValue);
        if (other.value >= 0)
            symbol.put(other.value);
        set = other.set;
        ++p;
    }
    return symbol.finish();
}

// The start's code set by the text's first character, for a text of fewer
// than four characters and for a longer one: the Universal rule looks at
// nothing else (a digit starts set C only in a text of four characters or
// more). One load instead of the rule's tests (Uni_C128/15 370 to
// 365 instructions a call).
constexpr auto kStartSets = [] {
    std::array<std::array<CodeSet, 256>, 2> sets{};
    for (int c = 0; c < 256; ++c) {
        const char ch = static_cast<char>(c);
        const std::array<char, 4> text{ch, ch, ch, ch};
        sets[0][static_cast<std::size_t>(c)] = quen::code128::start_set({text.data(), 1}, kFont);
        sets[1][static_cast<std::size_t>(c)] = quen::code128::start_set({text.data(), 4}, kFont);
    }
    return sets;
}();

CodeSet start_set(std::string_view text)
{
    if (text.empty())
        return quen::code128::start_set(text, kFont);
    return kStartSets[text.size() >= 4 ? 1 : 0][static_cast<unsigned char>(text[0])];
}

template <Escapes escapes>
long encode_text(std::string_view text, char* result)
{
    return encode_sets<Lead::None, escapes>(text, start_set(text), result);
}

// The text with its escapes resolved, for the few texts that have any (or
// codes that their reader drops). GS1-128 data gets its FNC1 in front as the
// marker 202, whose place counts for the "~m" escapes.
long encode_resolved(std::string_view text, Lead lead, char* result)
{
    std::array<char, kMaxInput> led;  // only the marker's and the data's places are read
    if (lead == Lead::Fnc1) {  // the data has kMaxGs1Data characters at most
        led[0] = static_cast<char>(kFnc1Marker);
        std::copy_n(text.begin(), text.size(), led.begin() + 1);
        text = {led.data(), text.size() + 1};
    }
    Text resolved;
    resolve_tildes(text, Reader::Barcode, resolved);
    return encode_text<Escapes::Off>(resolved.view(), result);
}

long encode_auto(std::string_view in, long tilde, char* result)
{
    return tilde == 0 ? encode_text<Escapes::Off>(in, result) : encode_text<Escapes::On>(in, result);
}

// ---------------------------------------------------------------------------
// Human-readable line

long write_human_readable(std::string_view in, long tilde, char* result)
{
    Text resolved;
    const std::string_view t = prepare_line(in, tilde, resolved);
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
        const long value = static_cast<unsigned char>(ch) - 32;
        if (value >= 0 && value < quen::code128::kStopValue)
            symbol.put(value);
    }
    return symbol.finish();
}

// Set C values of a text of digits; false, with the glyphs written so far
// cleared, at the first character that is no digit.
bool encode_digit_pairs(std::string_view digits, char* result)
{
    std::size_t i = 0;
    Symbol symbol(quen::code128::kValueStartC, result);
    if (digits.size() % 2 == 1) {  // a leading 0 makes the count even
        if (digit_of(digits[0]) > 9) {
            symbol.clear();
            return false;
        }
        symbol.put(static_cast<int>(digit_of(digits[0])));
        i = 1;
    }
    for (; i < digits.size(); i += 2) {
        const unsigned high = digit_of(digits[i]);
        const unsigned low = digit_of(digits[i + 1]);
        if (high > 9 || low > 9) {
            symbol.clear();
            return false;
        }
        symbol.put(static_cast<int>(high * 10 + low));
    }
    symbol.finish();
    return true;
}

// Set C drops every character that is no digit: a text of nothing but digits
// is read as it is, any other one from a copy of its digits.
long encode_pairs(std::string_view in, char* result)
{
    if (encode_digit_pairs(in, result))
        return kDone;
    std::array<char, kMaxInput + 1> buffer;  // the digits, and a spare for the gathering
    encode_digit_pairs(quen::gather_digits(in, buffer.data()), result);
    return kDone;
}

// GS1-128 data begins with an FNC1 that survives the tilde escapes: the
// marker 202. The identifier markers 212 to 218 do not (escapes make them),
// so data led by one of them gets the FNC1 in front like any other data. The
// FNC1 takes one of the kMaxInput places: the data's last character goes
// when it has them all.
long encode_gs1(std::string_view in, char* result)
{
    if (static_cast<unsigned char>(in[0]) == kFnc1Marker)
        return encode_auto(in, 1, result);
    return encode_sets<Lead::Fnc1, Escapes::On>(in.substr(0, kMaxGs1Data), CodeSet::C, result);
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
