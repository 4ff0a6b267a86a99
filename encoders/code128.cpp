// Code 128 with automatic code sets and its human-readable line.

#include "quenlix/code128.h"

#include <array>
#include <cstdlib>
#include <cstring>
#include <string_view>

#include "quenlix/code128_charset.h"
#include "quenlix/code128_patterns.h"
#include "quenlix/text_builder.h"
#include "quenlix/text_helpers.h"

using namespace quen::code128;

namespace {

enum class CodeSet { A, B, C };

// Every input character adds at most two font characters (a set switch and
// itself); a digit pair adds at most three for two characters.
constexpr std::size_t kDataCapacity = 2 * kMaxInput;
constexpr std::size_t kResultCapacity = kDataCapacity + 4;  // start, check, stop, space

std::array<char, kResultCapacity + 1> g_code128Result{};
quen::TextBuilder<2 * kMaxInput> g_code128HRResult;

std::string_view clipped(const char* input)
{
    if (input == nullptr)
        return {};
    return {input, strnlen(input, kMaxInput)};
}

bool is_fnc1(unsigned char c) { return c == kFnc1 || c == 202 || c == 230; }

// Font character of every symbol value, looked up rather than computed.
constexpr auto kCodeOfValue = [] {
    std::array<char, kStopValue + 1> codes{};
    for (int v = 0; v <= kStopValue; ++v)
        codes[static_cast<std::size_t>(v)] = static_cast<char>(code_of_value(v));
    return codes;
}();

struct Start {
    int code;
    CodeSet set;
};

Start choose_start(std::string_view text)
{
    int first = text.empty() ? 0 : static_cast<unsigned char>(text[0]);
    if (first == 202 || first == 230)
        first = kFnc1;
    Start start{kStartB, CodeSet::B};  // also for a first character from 127 up
    if (first < 32)
        start = {kStartA, CodeSet::A};
    if (text.size() >= 5 && quen::is_number(text.substr(0, 4)))
        start = {kStartC, CodeSet::C};
    if (first == kFnc1)
        start = {kStartC, CodeSet::C};
    return start;
}

// Two digits at i, and either set C is current or the four characters from i
// are digits once trailing spaces are trimmed ("12  ", "123 " and "1234").
bool starts_digit_pair(std::string_view text, std::size_t i, CodeSet set)
{
    if (i + 1 >= text.size() || !quen::is_digit_char(text[i]) || !quen::is_digit_char(text[i + 1]))
        return false;
    if (set == CodeSet::C)
        return true;
    if (i + 3 >= text.size())
        return false;
    const unsigned char third = text[i + 2];
    const unsigned char fourth = text[i + 3];
    if (third == ' ')
        return fourth == ' ';
    return quen::is_digit_char(third) && (fourth == ' ' || quen::is_digit_char(fourth));
}

constexpr int kValueCodeC = kCodeC - 39;
constexpr int kValueCodeB = kCodeB - 39;
constexpr int kValueCodeA = kCodeA - 39;
constexpr int kValueFnc1 = kFnc1 - 39;

}  // namespace

// The data characters and their running check sum go straight into the
// result area: its capacity covers the longest encoding, so no bound is
// checked per character. The state lives in locals, not behind a pointer
// that the character stores could alias.
char* Code128(const char* input)
{
    const std::string_view text = clipped(input);
    const Start start = choose_start(text);
    CodeSet set = start.set;
    char* const out = g_code128Result.data();
    char* p = out;
    *p++ = static_cast<char>(start.code);
    long sum = start.code - 39;  // never negative: every value is 0 or above
    long position = 1;

    const auto put = [&](int value) {
        *p++ = kCodeOfValue[static_cast<std::size_t>(value)];
        sum += value * position++;
    };
    const auto switch_to = [&](CodeSet wanted, int switchValue) {
        if (set != wanted) {
            put(switchValue);
            set = wanted;
        }
    };

    const std::size_t size = text.size();
    for (std::size_t i = 0; i < size; ++i) {
        const unsigned char c = static_cast<unsigned char>(text[i]);
        if (is_fnc1(c)) {
            put(kValueFnc1);
        } else if (starts_digit_pair(text, i, set)) {
            switch_to(CodeSet::C, kValueCodeC);
            put((c - '0') * 10 + (text[i + 1] - '0'));
            ++i;
        } else if (c < 31 || (set == CodeSet::A && c >= 33 && c <= 95)) {
            switch_to(CodeSet::A, kValueCodeA);
            put(c < 32 ? c + 64 : c - 32);
        } else if (c >= 32 && c <= 126) {
            switch_to(CodeSet::B, kValueCodeB);
            put(c - 32);
        }
    }
    *p++ = kCodeOfValue[static_cast<std::size_t>(sum % kModulus)];
    *p++ = static_cast<char>(kStop);
    *p++ = ' ';
    *p = '\0';
    return out;
}

namespace {

// How many characters after an FNC1 form its application identifier.
int identifier_length(std::string_view text, std::size_t fnc1)
{
    const std::size_t after = text.size() - 1 - fnc1;  // characters after the FNC1
    const char digits[3] = {text[fnc1 + 1], text[fnc1 + 2], '\0'};
    const int rc = std::atoi(digits);
    if ((after >= 5 && (rc == 80 || rc == 81)) || (rc >= 31 && rc <= 34))
        return 4;
    if ((after >= 4 && rc >= 40 && rc <= 49) || (rc >= 23 && rc <= 25))
        return 3;
    if ((rc >= 0 && rc <= 30) || (rc >= 90 && rc <= 99))
        return 2;
    return 0;
}

}  // namespace

char* Code128HR(const char* input)
{
    const std::string_view text = clipped(input);
    auto& out = g_code128HRResult;
    out.clear();
    for (std::size_t off = 0; off < text.size(); ++off) {
        int a = static_cast<unsigned char>(text[off]);
        if (a == 230)
            a = 202;
        if (a == 202 && off + 3 < text.size()) {
            const int length = identifier_length(text, off);
            if (length > 0) {
                out.push('(');
                out.append(text.substr(off + 1, static_cast<std::size_t>(length)));
                out.push(')');
                off += static_cast<std::size_t>(length);
            }
        }
        if (a < 32)
            out.push(' ');
        else if (a <= 127)
            out.push(a);
    }
    return out.data();
}
