// Code 128 with automatic code sets and its human-readable line.

#include "quenlix/code128.h"

#include <cstdlib>
#include <cstring>
#include <string_view>

#include "quenlix/code128_charset.h"
#include "quenlix/text_builder.h"
#include "quenlix/text_helpers.h"

using namespace quen::code128;

namespace {

enum class CodeSet { A, B, C };

// Every input character adds at most two font characters (a set switch and
// itself); a digit pair adds at most three for two characters.
constexpr std::size_t kDataCapacity = 2 * kMaxInput;
constexpr std::size_t kResultCapacity = kDataCapacity + 4;  // start, check, stop, space

quen::TextBuilder<kResultCapacity> g_code128Result;
quen::TextBuilder<2 * kMaxInput> g_code128HRResult;

std::string_view clipped(const char* input)
{
    if (input == nullptr)
        return {};
    return {input, strnlen(input, kMaxInput)};
}

bool is_fnc1(unsigned char c) { return c == kFnc1 || c == 202 || c == 230; }

// The data characters and their running check sum.
class Symbol {
public:
    Symbol(quen::TextBuilder<kResultCapacity>& out, int start) : out_(out), sum_(start - 39)
    {
        out_.clear();
        out_.push(start);
    }

    void put(int code)
    {
        out_.push(code);
        sum_ += static_cast<long>(value_of_code(code)) * position_++;
    }

    char* finish()
    {
        out_.push(code_of_value(static_cast<int>(sum_ % kModulus)));
        out_.push(kStop);
        out_.push(' ');
        return out_.data();
    }

private:
    quen::TextBuilder<kResultCapacity>& out_;
    long sum_;  // never negative: every value is 0 or above
    long position_ = 1;
};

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

bool starts_digit_pair(std::string_view text, std::size_t i, CodeSet set)
{
    if (i + 1 >= text.size())
        return false;
    if (!quen::is_digit_char(text[i]) || !quen::is_digit_char(text[i + 1]))
        return false;
    return set == CodeSet::C || (i + 3 < text.size() && quen::is_number(text.substr(i, 4)));
}

}  // namespace

char* Code128(const char* input)
{
    const std::string_view text = clipped(input);
    const Start start = choose_start(text);
    CodeSet set = start.set;
    Symbol symbol(g_code128Result, start.code);

    const auto switch_to = [&](CodeSet wanted, int switchCode) {
        if (set != wanted) {
            symbol.put(switchCode);
            set = wanted;
        }
    };

    for (std::size_t i = 0; i < text.size(); ++i) {
        const unsigned char c = static_cast<unsigned char>(text[i]);
        if (is_fnc1(c)) {
            symbol.put(kFnc1);
        } else if (starts_digit_pair(text, i, set)) {
            switch_to(CodeSet::C, kCodeC);
            symbol.put(code_of_value((c - '0') * 10 + (text[i + 1] - '0')));
            ++i;
        } else if (c < 31 || (set == CodeSet::A && c >= 33 && c <= 95)) {
            switch_to(CodeSet::A, kCodeA);
            symbol.put(c < 32 ? c + 96 : c);
        } else if (c >= 32 && c <= 126) {
            switch_to(CodeSet::B, kCodeB);
            symbol.put(c == ' ' ? 133 : c);
        }
    }
    return symbol.finish();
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
