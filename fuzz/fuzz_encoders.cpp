// Fuzzes the text helpers, every encoder and the output filter directly. The
// first byte picks the routine. Routines with options read them from the
// bytes after it; the rest, up to its first zero, is the text.
//
// Every input text and every result buffer is a heap block of exactly the
// size a caller would hand over, so that the address sanitizer sees a read or
// write one byte past it. Status-returning encoders get a zero-filled buffer
// of the size the handlers use.

#include <algorithm>
#include <array>
#include <cfloat>
#include <climits>
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <limits>
#include <memory>
#include <span>
#include <string>
#include <string_view>

#include "filter.h"
#include "quenlix/codabar.h"
#include "quenlix/code128.h"
#include "quenlix/code128_charset.h"
#include "quenlix/code128_fixed.h"
#include "quenlix/code39.h"
#include "quenlix/ean.h"
#include "quenlix/interleaved2of5.h"
#include "quenlix/msi.h"
#include "quenlix/postnet.h"
#include "quenlix/text_helpers.h"
#include "quenlix/upc.h"
#if HAVE_QUEN_UNIVERSAL
#include "quenlix/code128_patterns.h"
#include "quenlix/universal.h"
#include "quenlix/universal_font.h"
#endif
#if HAVE_QUEN_POSTAL
#include "quenlix/onecode.h"
#endif

namespace {

// Turns one fuzzer input into calls on one encoder or helper and aborts as soon as a result breaks
// a rule that must hold for whatever text came in. The entry point wraps the bytes in an Input,
// run() picks the routine, and that routine takes its options and then the text from the Input.
// Options must be read before the text, because text() returns whatever the option reads have
// left. Most status-returning encoders go through dedicated() or universal(), which test null and
// empty input before the real text. The routine then checks length, frame characters, alphabet
// and, where it can be recomputed, the check value. Nothing here keeps state of its own between
// inputs.
void check(bool condition)
{
    // Aborting makes libFuzzer report a crash and keep the input. Unlike assert, it also works in
    // builds that define NDEBUG.
    if (!condition)
        std::abort();
}

// ---------------------------------------------------------------------------
// Reading the input

// The bytes after the routine selector: options first, then the text.
class Input {
public:
    // Borrows the fuzzer's bytes without copying them, so an Input must not outlive the fuzzer
    // call that made it.
    Input(const std::uint8_t* data, std::size_t size) : data_(data), size_(size) {}

    // Gives 0 once the bytes run out, so a short input still yields a full set of options and no
    // routine has to check the length first.
    std::uint8_t byte()
    {
        if (size_ == 0)
            return 0;
        --size_;
        return *data_++;
    }

    template <typename T>
    T raw()
    {
        // Collecting through byte() fills missing bytes with zero: two bytes left for an
        // eight-byte value give those two and six zeros.
        std::array<std::uint8_t, sizeof(T)> bytes{};
        for (auto& b : bytes)
            b = byte();
        T value;
        // Copying avoids an unaligned read from the input. The bytes keep the machine's own order,
        // so T must be a type that can be filled by a plain byte copy.
        std::memcpy(&value, bytes.data(), sizeof(T));
        return value;
    }

    // What is left, up to its first zero.
    std::string text() const
    {
        // The fuzzer's data has no terminator, so the search for a zero is bounded by what is
        // left. The text is not consumed; a second call returns the same string.
        const char* chars = reinterpret_cast<const char*>(data_);
        return std::string(chars, strnlen(chars, size_));
    }

private:
    const std::uint8_t* data_;
    std::size_t size_;
};

// Wide-to-narrow ratios: the three the font draws, their near misses and
// whatever atof can give (NaN, infinities, huge, tiny and negative numbers).
double ratio_option(Input& in)
{
    static constexpr std::array<double, 15> kRatios = {
        2.0, 2.5, 3.0, 0.0, -0.0, -2.5, 1.0, 2.5000001, static_cast<float>(2.5000001), 3.0 - DBL_EPSILON,
        std::numeric_limits<double>::quiet_NaN(), std::numeric_limits<double>::infinity(),
        -std::numeric_limits<double>::infinity(), DBL_MAX, std::numeric_limits<double>::denorm_min(),
    };
    const std::uint8_t pick = in.byte();
    // The table has 15 entries and 240 is 16 times 15, so each ratio gets 16 of the byte values.
    // The top 16 values take eight more bytes as a double of any bit pattern. A pick of 17 gives
    // entry 2, the ratio 3.0.
    if (pick >= 240)
        return in.raw<double>();
    return kRatios[pick % kRatios.size()];
}

// Flags: off, on, and every other long a caller might pass.
long long_option(Input& in)
{
    // The extremes show up a flag that is narrowed on its way: where long has 64 bits and int 32,
    // LONG_MIN cut down to int becomes 0, so an "on" flag would turn off.
    static constexpr std::array<long, 8> kFlags = {0, 1, -1, 2, 1000, LONG_MAX, LONG_MIN, INT_MIN};
    const std::uint8_t pick = in.byte();
    // 248 is 31 times 8, so each listed flag gets 31 byte values, and the remaining 8 read a whole
    // long from the input.
    if (pick >= 248)
        return in.raw<long>();
    return kFlags[pick % kFlags.size()];
}

// A text in a heap block of exactly its length and terminator.
class ExactText {
public:
    // The view needs no terminator of its own, since one is added here: "abc" takes a block of
    // four bytes, and an empty text a block of one.
    explicit ExactText(std::string_view text) : chars_(new char[text.size() + 1])
    {
        std::memcpy(chars_.get(), text.data(), text.size());
        chars_[text.size()] = '\0';
    }
    const char* c_str() const { return chars_.get(); }

private:
    std::unique_ptr<char[]> chars_;
};

// The caller's zero-filled result buffer, as the handlers size it.
class ResultBuffer {
public:
    // The empty parentheses zero the block. untouched() and written() both rely on that to tell
    // written bytes from unwritten ones.
    explicit ResultBuffer(std::size_t size) : size_(size), bytes_(new char[size]()) {}

    char* data() { return bytes_.get(); }

    // Tells whether any nonzero byte was written; a zero written over a zero goes unnoticed.
    bool untouched() const { return std::all_of(bytes_.get(), bytes_.get() + size_, [](char c) { return c == 0; }); }

    // The written text; nothing at or past maxResult, the tail still zero.
    std::string_view written(std::size_t maxResult) const
    {
        // At least one byte must lie at or past maxResult; otherwise the tail check below would
        // cover nothing and no terminator would be certain.
        check(maxResult < size_);
        check(std::all_of(bytes_.get() + maxResult, bytes_.get() + size_, [](char c) { return c == 0; }));
        // The view points into this buffer, so it must be copied or used up before the buffer goes
        // away.
        return {bytes_.get(), strnlen(bytes_.get(), maxResult)};
    }

private:
    std::size_t size_;
    std::unique_ptr<char[]> bytes_;
};

// The handlers' buffer sizes: dedicated-font encoders, then Universal and OneCode.
constexpr std::size_t kDedicatedBuffer = 1024 + 1;
#if HAVE_QUEN_UNIVERSAL || HAVE_QUEN_POSTAL
// One size serves both encoder families: the larger of their limits plus a terminator, with 0
// standing in for a family that is not built.
constexpr std::size_t kUniversalBuffer = std::max(
#if HAVE_QUEN_UNIVERSAL
                                             quen::universal::kMaxResult,
#else
                                             std::size_t{0},
#endif
#if HAVE_QUEN_POSTAL
                                             quen::onecode::kMaxResult
#else
                                             std::size_t{0}
#endif
                                             ) +
                                         1;
#endif

// An empty text passes, so callers that need content check the length as well.
bool only(std::string_view text, std::string_view alphabet)
{
    return std::all_of(text.begin(), text.end(), [&](char c) { return alphabet.find(c) != std::string_view::npos; });
}

// Symbol codes go above 127, where a signed char is negative: stop code 145 would read as -111.
// The text must not be empty, so callers check the size first.
unsigned char front(std::string_view text) { return static_cast<unsigned char>(text.front()); }
unsigned char back(std::string_view text) { return static_cast<unsigned char>(text.back()); }

std::size_t digit_count(std::string_view text)
{
    // Compares with the ASCII digits directly, so the count does not depend on the locale.
    return static_cast<std::size_t>(std::count_if(text.begin(), text.end(), [](char c) { return c >= '0' && c <= '9'; }));
}

// Cuts the text to an encoder's input limit, so that expected lengths do not count digits past it.
std::string_view first(std::string_view text, std::size_t n) { return text.substr(0, std::min(n, text.size())); }

// ---------------------------------------------------------------------------
// Text helpers and the Code 128 encoders of the dedicated font

void helpers(const std::string& text)
{
    const char* s = text.c_str();
    const int n = static_cast<int>(text.size());
    // The start stays inside any text that is not empty, while the count runs through 0 to 256: 10
    // characters give start 4 and count 10, and 257 characters give count 0.
    check(std::strlen(quen::mid(s, 1 + n / 3, n % 257)) <= 256);
    check(std::strlen(quen::ltrim(s)) <= 256);
    check(std::strlen(quen::rtrim(quen::ltrim(s))) <= 256);
    // The C-style and the C++ form of the number test must agree on the same text.
    check(quen::IsNumber(s) == (quen::is_number(text) ? 1 : 0));
    // A byte above 127 must come back as a positive code, not as a negative char.
    check(quen::asc(s) >= 0 && quen::asc(s) <= 255);
    // Both work up to the first terminator and leave the rest alone.
    const std::size_t length = std::strlen(s);
    std::string reversed = text;
    std::reverse(reversed.begin(), reversed.begin() + static_cast<std::ptrdiff_t>(length));
    std::string copy = text;
    // The returned pointer must be the argument itself, which shows that the text was changed in
    // place and not in another buffer.
    check(quen::strrev(copy.data()) == copy.data() && copy == reversed);
    std::string upper = text;
    // The expected text is built with the library's own toupper, so this tests that strupr agrees
    // with it character by character.
    for (std::size_t i = 0; i < length; ++i)
        upper[i] = static_cast<char>(quen::toupper(static_cast<unsigned char>(upper[i])));
    copy = text;
    check(quen::strupr(copy.data()) == copy.data() && copy == upper);
}

// Start, data, check character that matches the data, stop, space.
void code128(const std::string& text)
{
    const ExactText input(text);
    const std::string out = Code128(input.c_str());
    // The least is start, check, stop and space with no data between them. The most allows two
    // codes per character, one of them a change of set or a shift.
    check(out.size() >= 4 && out.size() <= 2 * text.size() + 4);
    check(static_cast<unsigned char>(out[out.size() - 2]) == quen::code128::kStop && out.back() == ' ');
    // Codes lie 39 above their symbol values, so start codes 142 to 144 stand for the values 103
    // to 105. The start counts once in the sum.
    long sum = static_cast<unsigned char>(out[0]) - 39;
    // Stops before the check, stop and space. Adding 3 to j rather than subtracting it from the
    // size keeps the unsigned arithmetic from wrapping.
    for (std::size_t j = 1; j + 3 < out.size(); ++j) {
        const int value = quen::code128::value_of_code(static_cast<unsigned char>(out[j]));
        // Values above 102 are start and stop codes, which must not turn up among the data.
        check(value >= 0 && value <= 102);
        // The weight is the position after the start. Start value 104 with data values 33 and 34
        // gives 104 + 33 + 68 = 205, and 205 mod 103 makes the check value 102.
        sum += value * static_cast<long>(j);
    }
    check(static_cast<unsigned char>(out[out.size() - 3]) == quen::code128::code_of_value(static_cast<int>(sum % 103)));
}

void code128hr(const std::string& text)
{
    const ExactText input(text);
    const std::string out = Code128HR(input.c_str());
    // An FNC1 and its two-character group give four characters for three.
    check(out.size() <= text.size() * 4 / 3 + 2);
}

void filter(const std::string& text)
{
    std::string copy = text;
    Filter(copy.data());
    // The filter may replace characters but not add, drop or zero them. The text holds no zero
    // byte, so its size is also its C length.
    check(std::strlen(copy.c_str()) == text.size());
}

// Start code, the data, check code and stop code 145.
void code128_set(char* (*encode)(const char*), int start, std::size_t maxData, const std::string& text)
{
    const ExactText input(text);
    // The encoder's result is read through a view and is not freed here.
    const std::string_view out = encode(input.c_str());
    // Three is start, check and stop around no data. These encoders add no closing space, unlike
    // Code128.
    check(out.size() >= 3 && out.size() <= maxData + 3);
    check(front(out) == static_cast<unsigned>(start) && back(out) == quen::code128::kStop);
}

void code128_a(const std::string& text)
{
    code128_set(Code128a, quen::code128::kStartA, quen::code128::kTrimmedMaxInput, text);
}

void code128_b(const std::string& text)
{
    code128_set(Code128b, quen::code128::kStartB, quen::code128::kFixedSetMaxInput, text);
}

void code128_c(const std::string& text)
{
    // Set C packs two digits into one code, so the data takes at most half as many codes as the
    // input limit.
    code128_set(Code128c, quen::code128::kStartC, quen::code128::kTrimmedMaxInput / 2, text);
}

// ---------------------------------------------------------------------------
// The other buffer-returning encoders

void interleaved(char* (*encode)(const char*), const std::string& text)
{
    const ExactText input(text);
    const std::string_view out = encode(input.c_str());
    // The bound allows two digits beyond the input limit, which together make one more pair, and
    // then the start and the stop.
    check(out.size() >= 2 && out.size() <= (quen::i2of5::kMaxInput + 2) / 2 + 2);
    check(front(out) == quen::i2of5::kStart && back(out) == quen::i2of5::kStop);
}

void codabar(const std::string& text)
{
    const ExactText input(text);
    const std::string_view out = Codabar(input.c_str());
    check(out.size() >= 2 && out.size() <= quen::codabar::kMaxInput + 2);
    check(out.front() == quen::codabar::kStart && out.back() == quen::codabar::kStop);
    // Characters outside the Codabar data set must have been dropped. The size check above keeps
    // size - 2 from wrapping; a result of two characters leaves an empty middle, which passes.
    check(only(out.substr(1, out.size() - 2), quen::codabar::kDataCharacters));
}

// ---------------------------------------------------------------------------
// Status-returning encoders of the dedicated fonts

using DedicatedEncoder = long (*)(const char*, char*, long);

// Runs the encoder with a null and an empty text, then with text; returns
// what it wrote (at most maxResult characters).
std::string dedicated(DedicatedEncoder encode, std::size_t maxResult, const std::string& text)
{
    {
        // The refused calls get a buffer of their own, so anything they write cannot mix with the
        // result of the real call.
        ResultBuffer buffer(kDedicatedBuffer);
        check(encode(nullptr, buffer.data(), 0) == 1 && buffer.untouched());
        const ExactText empty("");
        check(encode(empty.c_str(), buffer.data(), 0) == 1 && buffer.untouched());
    }
    ResultBuffer buffer(kDedicatedBuffer);
    const ExactText input(text);
    const long status = encode(input.c_str(), buffer.data(), 0);
    // Any text that is not empty must succeed, even one without a single character the symbology
    // can encode.
    check(status == (text.empty() ? 1 : 0));
    if (status != 0) {
        check(buffer.untouched());
        return {};
    }
    // Copied, because the buffer is freed when this function returns.
    return std::string(buffer.written(maxResult));
}

void code39(const std::string& text)
{
    const std::string out = dedicated(Quenlix_Code39, quen::code39::kMaxResult, text);
    if (text.empty())
        return;
    // One character out for each one in, up to the limit, plus the two asterisks: 5 characters
    // give 7. A character is therefore not dropped, whatever it is.
    check(out.size() == std::min(text.size(), quen::code39::kMaxInput) + 2);
    check(out.front() == '*' && out.back() == '*');
}

void code39_mod43(const std::string& text)
{
    const std::string out = dedicated(Quenlix_Code39Mod43, quen::code39::kMaxResult, text);
    if (text.empty())
        return;
    // Three is the two asterisks and the check character. The length is not tied to the text
    // beyond that, since here characters may be left out.
    check(out.size() >= 3 && out.front() == '*' && out.back() == '*');
    check(only(out.substr(1, out.size() - 2), quen::code39::kCheckCharacters));
}

void msi(const std::string& text)
{
    const std::string out = dedicated(Quenlix_MSI, quen::msi::kMaxResult, text);
    if (text.empty())
        return;
    // Only digits within the input limit count, and start, check and stop are added: "12a3" gives
    // 3 + 3 = 6 characters, and a text without digits gives 3.
    check(out.size() == digit_count(first(text, quen::msi::kMaxInput)) + 3);
    check(out.front() == quen::msi::kStart && out.back() == quen::msi::kStop);
}

void postnet(const std::string& text)
{
    const std::string out = dedicated(Quenlix_Postnet, quen::postnet::kMaxResult, text);
    if (text.empty())
        return;
    check(out.size() == digit_count(first(text, quen::postnet::kMaxInput)) + 3);
    check(out.front() == quen::postnet::kStartFrame && out.back() == quen::postnet::kEndFrame);
    long sum = 0;
    // The sum takes in the check digit, which must round it up to a multiple of ten: 1 2 3 4 5
    // adds up to 15, the check digit is 5 and the total 20.
    for (const char c : std::string_view(out).substr(1, out.size() - 2))
        sum += c - '0';
    check(sum % 10 == 0);
}

void ean8(const std::string& text)
{
    const std::string out = dedicated(Quenlix_EAN8, quen::ean::kMaxResultEan8, text);
    // A text that is not empty gives a result of full length even when it is no valid number.
    check(text.empty() || out.size() == quen::ean::kMaxResultEan8);
}

void ean13(const std::string& text)
{
    const std::string out = dedicated(Quenlix_EAN13, quen::ean::kMaxResultEan13, text);
    // This is the lower bound; dedicated() has already held the result to its upper limit.
    check(text.empty() || out.size() >= 16);
}

void upca(const std::string& text)
{
    const std::string out = dedicated(Quenlix_UPCa, quen::upc::kMaxResultUpca, text);
    check(text.empty() || out.size() >= quen::upc::kUpcaSymbolLength);
}

void upce(const std::string& text)
{
    const std::string out = dedicated(Quenlix_UPCe, quen::upc::kMaxResultUpce, text);
    // The condition is on the result and not on the text: this encoder may succeed with status 0
    // and still write nothing.
    check(out.empty() || out.size() >= quen::upc::kUpceSymbolLength);
}

// Check-digit helpers and the UPC-E expansion.
void check_digits(const std::string& text)
{
    const ExactText input(text);
    const std::string_view msiDigit = CalcMSICheckDigit(input.c_str());
    // One digit must come back for any text, including an empty one or one without digits.
    check(msiDigit.size() == 1 && quen::is_digit_char(front(msiDigit)));
    check(std::strlen(CalcMSICheckDigit(nullptr)) == 1);
    // Room for eleven digits and a terminator. The expansion works in place, so the block needs
    // its full size even when the text is shorter.
    std::unique_ptr<char[]> number(new char[12]());
    // Copying at most 11 bytes leaves the last zero of the block as the terminator.
    std::memcpy(number.get(), text.data(), std::min<std::size_t>(text.size(), 11));
    UPCe7to11(number.get());
    check(std::strlen(number.get()) <= 11);
    // A null pointer must be accepted and do nothing harmful; there is no result to check.
    UPCe7to11(nullptr);
#if HAVE_QUEN_UNIVERSAL
    const std::string_view uniDigit = uCalcMSICheckDigit(input.c_str());
    check(uniDigit.size() == 1 && quen::is_digit_char(front(uniDigit)));
    check(quen::is_digit_char(static_cast<unsigned char>(FindMod10Digit(input.c_str()))));
    check(FindMod10Digit(nullptr) == '0');
#endif
}

// ---------------------------------------------------------------------------
// Universal font

#if HAVE_QUEN_UNIVERSAL
namespace uni = quen::universal;

// The status of a null and an empty text, then the glyphs for text (at most
// maxResult of them); empty when the status is not 0.
template <typename Call>
std::string universal(std::size_t maxResult, const std::string& text, Call&& call)
{
    {
        ResultBuffer buffer(kUniversalBuffer);
        // Null and empty input have separate status values here, whereas the dedicated encoders
        // answer 1 to both.
        check(call(nullptr, buffer.data()) == uni::kNullInput && buffer.untouched());
        const ExactText empty("");
        check(call(empty.c_str(), buffer.data()) == uni::kEmptyInput && buffer.untouched());
    }
    ResultBuffer buffer(kUniversalBuffer);
    const ExactText input(text);
    const long status = call(input.c_str(), buffer.data());
    // A text that is not empty may still be answered as empty, when nothing in it can be encoded.
    check(status == uni::kDone || status == uni::kEmptyInput);
    // The reverse does not hold: an empty text must not be reported as done.
    check(!text.empty() || status == uni::kEmptyInput);
    if (status != uni::kDone) {
        check(buffer.untouched());
        return {};
    }
    return std::string(buffer.written(maxResult));
}

// Reads the width glyphs back as symbol values: each value is three glyphs,
// the stop four; the check value must match the values before it.
void check_code128_glyphs(std::string_view glyphs)
{
    // The shortest symbol is a start and a check of three glyphs each and a stop of four. The Code
    // 128 stop has seven elements where other symbols have six, hence its extra glyph.
    check(glyphs.size() >= 10 && (glyphs.size() - 4) % 3 == 0 && only(glyphs, "ABCDEFGHIJKLMNOP"));
    check(glyphs.substr(glyphs.size() - 4) == "GIAH");
    const auto value_at = [&](std::size_t at) {
        char widths[7] = {};
        for (std::size_t k = 0; k < 3; ++k) {
            const int g = glyphs[at + k] - 'A';
            // A glyph stands for a bar and the space after it, each 1 to 4 wide, which makes the
            // 16 letters A to P. G is 6, so its bar is 1 + 6 / 4 = 2 and its space 1 + 6 % 4 = 3.
            widths[2 * k] = static_cast<char>('1' + g / 4);
            widths[2 * k + 1] = static_cast<char>('1' + g % 4);
        }
        const auto& patterns = quen::code128::kWidthPatterns;
        // A pattern's place in the table is its symbol value, so the search turns six widths back
        // into a number.
        const auto it = std::find(patterns.begin(), patterns.end(), std::string_view(widths, 6));
        check(it != patterns.end());
        return static_cast<long>(it - patterns.begin());
    };
    const std::size_t values = (glyphs.size() - 4) / 3;
    long sum = value_at(0);
    // The first symbol must be one of the three start characters.
    check(sum >= 103 && sum <= 105);
    // Runs over the data alone: symbol 0 is the start, already in the sum with weight 1, and the
    // last one is the check value.
    for (std::size_t v = 1; v + 1 < values; ++v) {
        const long value = value_at(3 * v);
        check(value <= 105);  // the fixed sets pass codes up to 137 as values up to 105
        sum += value * static_cast<long>(v);
    }
    check(value_at(3 * (values - 1)) == sum % 103);
}

void uni_c128(Input& in)
{
    // Read in a statement of its own before the text, so that the flag's bytes do not end up in
    // the text.
    const long tilde = long_option(in);
    const std::string out = universal(uni::kMaxCode128, in.text(), [&](const char* text, char* result) {
        return Quenlix_Universal_C128(text, tilde, result, 0);
    });
    if (!out.empty())
        check_code128_glyphs(out);
}

void uni_c128hr(Input& in)
{
    const long tilde = long_option(in);
    // The result is dropped, as it is not made of width glyphs that could be read back. The status
    // and buffer checks in universal() are the whole test.
    universal(uni::kMaxCode128HR, in.text(), [&](const char* text, char* result) {
        return Quenlix_Universal_C128HR(text, tilde, result, 0);
    });
}

void uni_fixed(long (*encode)(const char*, char*, long), const std::string& text)
{
    const std::string out = universal(uni::kMaxCode128, text, [&](const char* t, char* result) {
        return encode(t, result, 0);
    });
    if (!out.empty())
        check_code128_glyphs(out);
}

// Uses the library's own mapping from ratio to glyph set, so odd ratios such as NaN are judged by
// the set the mapping picks for them.
std::string_view pair_glyphs(double ratio) { return uni::kPairGlyphs[static_cast<std::size_t>(uni::ratio_of(ratio))]; }

void uni_c39(Input& in)
{
    const double ratio = ratio_option(in);
    const long withCheck = long_option(in);
    const std::string out = universal(uni::kMaxCode39, in.text(), [&](const char* text, char* result) {
        return Quenlix_Universal_C39(text, ratio, withCheck, result, 0);
    });
    // A Code 39 character has nine elements and a gap, ten widths in all, which makes five glyphs
    // of two widths. An empty result passes both tests.
    check(out.size() % 5 == 0 && only(out, pair_glyphs(ratio)));
}

void uni_i2of5(Input& in)
{
    const double ratio = ratio_option(in);
    const long withCheck = long_option(in);
    const std::string out = universal(uni::kMaxI2of5, in.text(), [&](const char* text, char* result) {
        return Quenlix_Universal_I2of5(text, ratio, withCheck, result, 0);
    });
    // Two digits share five bars and five spaces, so a pair takes five glyphs; the other four are
    // the start and stop.
    check(out.empty() || ((out.size() - 4) % 5 == 0 && only(out, pair_glyphs(ratio))));
}

void uni_msi(Input& in)
{
    const double ratio = ratio_option(in);
    const long withCheck = long_option(in);
    const std::string text = in.text();
    const std::string out = universal(uni::kMaxMsi, text, [&](const char* t, char* result) {
        return Quenlix_Universal_MSI(t, ratio, withCheck, result, 0);
    });
    const std::size_t digits = digit_count(first(text, uni::kMaxInput));
    // Four glyphs per digit and three for start and stop, but nothing at all without digits. "12"
    // with a check digit gives 3 + 4 * 3 = 15. Any flag other than 0 counts as on, negative ones
    // too.
    check(out.size() == (digits == 0 ? 0 : 3 + 4 * (digits + (withCheck != 0 ? 1 : 0))));
    check(only(out, pair_glyphs(ratio)));
}

// Options: the ratio, then the text as data|start|stop; a missing start or
// stop is passed as a null pointer.
void uni_codabar(Input& in)
{
    const double ratio = ratio_option(in);
    const std::string all = in.text();
    // In "123|A|B" the bars are at 3 and 5, so the data is "123", the start "A" and the stop "B".
    // "123" alone leaves both null, while "123||B" passes an empty start, which is a different
    // case.
    const std::size_t bar1 = all.find('|');
    const std::size_t bar2 = bar1 == std::string::npos ? std::string::npos : all.find('|', bar1 + 1);
    const std::string data = all.substr(0, bar1);
    const auto field = [&](std::size_t from, std::size_t to) -> std::unique_ptr<ExactText> {
        if (from == std::string::npos)
            return nullptr;
        // Steps over the bar at from and stops before the one at to: with bars at 3 and 5 the
        // length is 5 - 3 - 1 = 1.
        return std::make_unique<ExactText>(all.substr(from + 1, to == std::string::npos ? std::string::npos : to - from - 1));
    };
    // Both fields live here, outside the lambda, because universal() calls it three times with the
    // same pointers.
    const auto start = field(bar1, bar2);
    const auto stop = field(bar2, std::string::npos);
    const std::string out = universal(uni::kMaxCodabar, data, [&](const char* text, char* result) {
        return Quenlix_Universal_Codabar(text, ratio, start ? start->c_str() : nullptr, stop ? stop->c_str() : nullptr,
                                         result, 0);
    });
    // A Codabar character has seven elements and a gap, eight widths, hence four glyphs.
    check(out.size() % 4 == 0 && only(out, pair_glyphs(ratio)));
}

void uni_postal(long (*encode)(const char*, long, char*, long), Input& in)
{
    const long withCheck = long_option(in);
    const std::string text = in.text();
    const std::string out = universal(uni::kMaxPostal, text, [&](const char* t, char* result) {
        return encode(t, withCheck, result, 0);
    });
    if (out.empty())
        return;
    const std::size_t digits = digit_count(first(text, uni::kMaxInput));
    // Two frame bars and three glyphs per digit: "12" with a check digit gives 2 + 3 * 3 = 11.
    check(out.size() == 2 + 3 * (digits + (withCheck != 0 ? 1 : 0)));
    check(out.front() == uni::kTallBar && out.back() == uni::kTallBar && only(out, "jklmno"));
}
#endif

#if HAVE_QUEN_POSTAL
void onecode(const std::string& text)
{
    ResultBuffer nothing(kUniversalBuffer);
    check(Quenlix_Universal_OneCode(nullptr, nothing.data(), 0) == quen::onecode::kStatusNoInput);
    check(nothing.untouched());
    ResultBuffer buffer(kUniversalBuffer);
    const ExactText input(text);
    const long status = Quenlix_Universal_OneCode(input.c_str(), buffer.data(), 0);
    // Wrong data still gives the OK status; the encoder reports it through the text it writes.
    check(status == (text.empty() ? quen::onecode::kStatusEmptyInput : quen::onecode::kStatusOk));
    if (status != 0) {
        check(buffer.untouched());
        return;
    }
    const std::string_view out = buffer.written(quen::onecode::kBars);
    // Either the fixed text for incorrect data or a full set of bars, with nothing in between.
    check(out == quen::onecode::kIncorrectData || (out.size() == quen::onecode::kBars && only(out, "pqrs")));
}

// The arithmetic of the 102-bit value: a division undone by a multiplication
// and an addition gives the value back; the fields encoder takes only digits.
void onecode_parts(Input& in)
{
    using quen::onecode::BigNumber;
    BigNumber value{};
    for (auto& b : value)
        b = in.byte();
    const auto divisor = static_cast<std::uint16_t>(in.byte() << 8 | in.byte());
    BigNumber quotient = value;
    // Divides in place: quotient starts as the value and is overwritten, and the remainder is
    // returned.
    const std::uint16_t rest = BigDivide(quotient, divisor);
    if (divisor == 0) {
        // A zero divisor must leave the number as it was and give remainder 0.
        check(quotient == value && rest == 0);
    } else {
        check(rest < divisor);
        // Multiplying back cannot overflow, since the product is at most the original value: 1000
        // by 7 is 142 rest 6, then 142 * 7 = 994, and adding 6 gives 1000.
        BigMultiply(quotient, divisor);
        BigAdd(quotient, rest);
        check(quotient == value);
    }
    // The frame check has eleven bits, so nothing may be set above them.
    check(OneCodeFrameCheck(value) <= 0x7FF);

    const std::string text = in.text();
    const std::size_t bar = text.find('|');
    // Without a bar the whole text is the tracking field and the routing field stays empty.
    const std::string_view tracking = std::string_view(text).substr(0, bar);
    const std::string_view routing = bar == std::string::npos ? std::string_view() : std::string_view(text).substr(bar + 1);
    // Zeroed at the start, so the check after a refusal can tell that no text was written.
    std::array<char, quen::onecode::kMaxResult> out{};
    if (OneCodeEncodeFields(tracking, routing, out))
        check(std::strlen(out.data()) == quen::onecode::kBars && only(out.data(), "pqrs"));
    else
        check(out[0] == '\0');
}
#endif

// ---------------------------------------------------------------------------

enum Routine : std::uint8_t {
    // The numbers are part of the input format, so a routine put in the middle would change what
    // saved inputs run. All names exist in every build, whatever fonts are switched on, which
    // keeps the numbers the same across builds.
    kHelpers, kCode128, kCode128HR, kFilter,  // the first four keep their numbers for the old seeds
    kCode128a, kCode128b, kCode128c, kI2of5, kI2of5Mod10, kCodabar,
    kCode39, kCode39Mod43, kMsi, kPostnet, kEan8, kEan13, kUpca, kUpce, kCheckDigits,
    kUniC128, kUniC128HR, kUniC128A, kUniC128B, kUniC128C, kUniUcc128,
    kUniC39, kUniI2of5, kUniMsi, kUniCodabar, kUniPostnet, kUniPlanet,
    kOneCode, kOneCodeParts,
    kRoutines
};

void run(Routine routine, Input& in)
{
    // Routines without options get the text at once; the others get the Input and must take their
    // options from it first.
    switch (routine) {
    case kHelpers: helpers(in.text()); break;
    case kCode128: code128(in.text()); break;
    case kCode128HR: code128hr(in.text()); break;
    case kFilter: filter(in.text()); break;
    case kCode128a: code128_a(in.text()); break;
    case kCode128b: code128_b(in.text()); break;
    case kCode128c: code128_c(in.text()); break;
    case kI2of5: interleaved(Interleaved2of5, in.text()); break;
    case kI2of5Mod10: interleaved(Interleaved2of5Mod10, in.text()); break;
    case kCodabar: codabar(in.text()); break;
    case kCode39: code39(in.text()); break;
    case kCode39Mod43: code39_mod43(in.text()); break;
    case kMsi: msi(in.text()); break;
    case kPostnet: postnet(in.text()); break;
    case kEan8: ean8(in.text()); break;
    case kEan13: ean13(in.text()); break;
    case kUpca: upca(in.text()); break;
    case kUpce: upce(in.text()); break;
    case kCheckDigits: check_digits(in.text()); break;
#if HAVE_QUEN_UNIVERSAL
    case kUniC128: uni_c128(in); break;
    case kUniC128HR: uni_c128hr(in); break;
    case kUniC128A: uni_fixed(Quenlix_Universal_C128A, in.text()); break;
    case kUniC128B: uni_fixed(Quenlix_Universal_C128B, in.text()); break;
    case kUniC128C: uni_fixed(Quenlix_Universal_C128C, in.text()); break;
    case kUniUcc128: uni_fixed(Quenlix_Universal_UCC128, in.text()); break;
    case kUniC39: uni_c39(in); break;
    case kUniI2of5: uni_i2of5(in); break;
    case kUniMsi: uni_msi(in); break;
    case kUniCodabar: uni_codabar(in); break;
    case kUniPostnet: uni_postal(Quenlix_Universal_Postnet, in); break;
    case kUniPlanet: uni_postal(Quenlix_Universal_Planet, in); break;
#endif
#if HAVE_QUEN_POSTAL
    case kOneCode: onecode(in.text()); break;
    case kOneCodeParts: onecode_parts(in); break;
#endif
    // Numbers of routines that are not built end here, and the input is accepted without testing
    // anything.
    default: break;
    }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    if (size == 0)
        return 0;
    // Skips the selector byte. With a single byte of input the rest is empty, which gives zero
    // options and an empty text.
    Input in(data + 1, size - 1);
    // The remainder keeps the cast within the named routines: with 33 of them, a first byte of 40
    // picks number 7, kI2of5.
    run(static_cast<Routine>(data[0] % kRoutines), in);
    return 0;
}
