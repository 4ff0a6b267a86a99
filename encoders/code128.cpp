// Code 128 with automatic code sets and its human-readable line.

#include "quenlix/code128.h"

#include <algorithm>
#include <array>
#include <cstring>
#include <string_view>

#include "quenlix/check_digits.h"
#include "quenlix/code128_charset.h"
#include "quenlix/code128_rules.h"
#include "quenlix/text_helpers.h"

using namespace quen::code128;

namespace {

constexpr Font kFont = Font::Dedicated;

// One font character per symbol value. Every input character adds at most
// two values (a set switch and itself); a digit pair adds at most two for two
// characters.
constexpr std::size_t kDataCapacity = 2 * kMaxInput;
constexpr std::size_t kResultCapacity = kDataCapacity + 4;  // start, check, stop, space

thread_local std::array<char, kResultCapacity + 1> g_code128Result{};

// The human-readable line shows at most one character per input character,
// plus the parentheses around an identifier, which takes the place of its
// FNC1 and at least two characters.
thread_local std::array<char, 2 * kMaxInput + 1> g_code128HRResult{};

std::string_view clipped(const char* input)
{
    if (input == nullptr)
        return {};
    return {input, strnlen(input, kMaxInput)};
}

// ---------------------------------------------------------------------------
// Symbol values
//
// The encoder writes each symbol value's font character as soon as the value
// is known and keeps the check sum as it goes, rather than collecting the
// values in an array first and reading them twice more: that takes about 40%
// fewer instructions per call on mixed text (callgrind, 50 characters: 993
// instead of 1753).

// The code sets as bits, so that one byte names every set that takes a
// character.
constexpr unsigned char bit_of(CodeSet set) { return static_cast<unsigned char>(1u << static_cast<unsigned>(set)); }
constexpr unsigned char kInA = bit_of(CodeSet::A);
constexpr unsigned char kInB = bit_of(CodeSet::B);
constexpr unsigned char kInC = bit_of(CodeSet::C);

// How a character that starts no digit pair is encoded: the sets that take it
// and its value there. An FNC1 fits every set; control codes below 31 need
// set A; 33 to 95 have the same value in sets A and B; the space and 96 to
// 126 need set B. The rest (31, 127 and up) no set takes: it is dropped.
// The rule also holds the value's font character and the set to switch to
// when the current set does not take the character: B where B takes it, else
// A.
struct CharRule {
    unsigned char sets = 0;
    unsigned char value = 0;
    char code = 0;
    CodeSet switchTo = CodeSet::A;
};

constexpr CharRule encoded_as(int value, unsigned char sets)
{
    return {sets, static_cast<unsigned char>(value), kCodeOfValue[static_cast<std::size_t>(value)],
            (sets & kInB) != 0 ? CodeSet::B : CodeSet::A};
}

constexpr CharRule rule_of(int c)
{
    if (is_fnc1_marker(static_cast<unsigned char>(c), kFont))
        return encoded_as(kValueFnc1, kInA | kInB | kInC);
    if (c < 31)
        return encoded_as(c + 64, kInA);
    if (c >= 33 && c <= 95)
        return encoded_as(c - ' ', kInA | kInB);
    if (c >= 32 && c <= 126)
        return encoded_as(c - ' ', kInB);
    return {};
}

constexpr auto kCharRules = [] {
    std::array<CharRule, 256> rules{};
    for (int c = 0; c < 256; ++c)
        rules[static_cast<std::size_t>(c)] = rule_of(c);
    return rules;
}();

// The value and the font character of every digit pair (value 10 x first +
// second), by quen::digit_pair_index; kNoPair as the value of two characters
// that are no digit pair, as far as they index the table. One look-up tells a
// pair and gives its character, which keeps digit-heavy texts within 5% of
// the instructions per call that the encoder took before (10% to 15% more
// when each digit is tested and the value computed).
struct DigitPair {
    unsigned char value = 0;
    char code = 0;
};
constexpr unsigned char kNoPair = 0xFF;
constexpr auto kDigitPairs = quen::digit_pair_table<DigitPair>(
    [](int first, int second) {
        const int value = 10 * first + second;
        return DigitPair{static_cast<unsigned char>(value), kCodeOfValue[static_cast<std::size_t>(value)]};
    },
    DigitPair{kNoPair, 0});

// Whether the two characters at i (which has one after it) are a digit pair.
bool is_digit_pair(std::string_view text, std::size_t i)
{
    const std::size_t index = quen::digit_pair_index(&text[i]);
    return index < kDigitPairs.size() && kDigitPairs[index].value != kNoPair;
}

// Whether a digit pair to encode in set C starts at i: two digits where set C
// is current; elsewhere two digits whose window of four characters reads as
// a number ("12  ", "123 " or "1234").
bool starts_digit_pair(std::string_view text, std::size_t i, CodeSet set)
{
    if (set == CodeSet::C)
        return i + 1 < text.size() && is_digit_pair(text, i);
    if (i + 4 > text.size() || !is_digit_pair(text, i))
        return false;
    const unsigned char third = static_cast<unsigned char>(text[i + 2]);
    const unsigned char fourth = static_cast<unsigned char>(text[i + 3]);
    return fourth == ' ' ? third == ' ' || is_digit(third) : is_digit_pair(text, i + 2);
}

constexpr std::array<int, 3> kSwitchValue = {kValueCodeA, kValueCodeB, kValueCodeC};  // by CodeSet

// Most characters of a text are the space or 33 to 126, taken as they are by
// the current set: their value is their code less 32. kPlainCodes gives, by
// code set, the font character of each such character (digits excepted: they
// may start a digit pair); 0 for the rest, which need a closer look. Runs of
// them are written by a loop of their own.
constexpr auto kPlainCodes = [] {
    std::array<std::array<char, 256>, 3> codes{};
    for (const CodeSet set : {CodeSet::A, CodeSet::B, CodeSet::C})
        for (std::size_t c = ' '; c < 256; ++c) {
            const CharRule rule = kCharRules[c];
            if ((rule.sets & bit_of(set)) != 0 && rule.value == c - ' ' && !is_digit(static_cast<unsigned char>(c)))
                codes[static_cast<std::size_t>(set)][c] = kCodeOfValue[rule.value];
        }
    return codes;
}();

// The data characters being written, with their check sum. The sum is a
// RunningCheckSum rather than a quen::check::Code128Sum: 9% to 15% fewer
// instructions per call (callgrind, 15 to 255 characters of mixed text). A
// plain character adds its code (its value + 32) rather than its value,
// which saves taking the 32 off per character; check_value takes
// 32 * (1 + 2 + ... + n) off again at the end.
class DataCharacters {
public:
    explicit DataCharacters(char* begin) : p_(begin) {}

    void put(int value) { put(value, kCodeOfValue[static_cast<std::size_t>(value)]); }
    void put(int value, char code) { put_biased(value + kBias, code); }

    // A character that the current set takes as it is.
    void put_plain(unsigned char c, char code) { put_biased(c, code); }

    // Puts the switch to the wanted set unless it is current.
    void switch_to(CodeSet& set, CodeSet wanted)
    {
        if (set != wanted) {
            put(kSwitchValue[static_cast<std::size_t>(wanted)]);
            set = wanted;
        }
    }

    // The check value of the characters written from begin on.
    int check_value(const char* begin, int startValue) const
    {
        const auto n = static_cast<std::size_t>(p_ - begin);
        const long bias = kBias * static_cast<long>(n * (n + 1) / 2);
        return static_cast<int>((sum_.sum(startValue, n) - bias) % quen::check::kCode128Modulus);
    }

    char* end() const { return p_; }

private:
    static constexpr int kBias = ' ';

    void put_biased(int biasedValue, char code)
    {
        sum_.add(biasedValue);
        *p_++ = code;
    }

    char* p_;
    RunningCheckSum sum_;
};

// Writes the start, the data and the check character of the text at out;
// returns where they end. Runs of characters that the current set takes as
// they are, and runs of digit pairs in set C, each have a loop of their own;
// the rest (set switches, dropped characters) is decided one character at a
// time.
char* write_symbol(std::string_view text, char* out)
{
    CodeSet set = start_set(text, kFont);
    const int startValue = start_value(set);
    out[0] = kCodeOfValue[static_cast<std::size_t>(startValue)];
    DataCharacters data(out + 1);

    std::size_t i = 0;
    while (i < text.size()) {
        const auto& plainCodes = kPlainCodes[static_cast<std::size_t>(set)];
        for (; i < text.size(); ++i) {
            const unsigned char c = static_cast<unsigned char>(text[i]);
            if (plainCodes[c] == 0)
                break;
            data.put_plain(c, plainCodes[c]);
        }
        if (i == text.size())
            break;
        if (starts_digit_pair(text, i, set)) {
            data.switch_to(set, CodeSet::C);
            for (const std::size_t last = text.size() - 1; i < last && is_digit_pair(text, i); i += 2) {
                const DigitPair& pair = kDigitPairs[quen::digit_pair_index(&text[i])];
                data.put(pair.value, pair.code);
            }
            if (i == text.size())
                break;
            // What ends the pairs starts none: an FNC1 stays in set C, the
            // rest is decided below.
        } else if (set != CodeSet::C && is_digit(static_cast<unsigned char>(text[i]))) {
            // Sets A and B take the digits as they are. If the first digit of
            // a run starts no pair, none of the others does either.
            do
                data.put_plain(static_cast<unsigned char>(text[i]), text[i]);
            while (++i < text.size() && is_digit(static_cast<unsigned char>(text[i])));
            continue;
        }
        const CharRule& rule = kCharRules[static_cast<unsigned char>(text[i])];
        ++i;
        if ((rule.sets & bit_of(set)) == 0) {
            if (rule.sets == 0)
                continue;  // dropped
            data.switch_to(set, rule.switchTo);
        }
        data.put(rule.value, rule.code);
    }
    char* p = data.end();
    *p++ = kCodeOfValue[static_cast<std::size_t>(data.check_value(out + 1, startValue))];
    return p;
}

}  // namespace

char* Code128(const char* input)
{
    char* const out = g_code128Result.data();
    char* p = write_symbol(clipped(input), out);
    *p++ = static_cast<char>(kStop);
    *p++ = ' ';
    *p = '\0';
    return out;
}

// ---------------------------------------------------------------------------
// Human-readable line

namespace {

// What the line shows for each character: a control code as a space, 32 to
// 127 as they are; 0 for the codes it leaves out.
constexpr auto kShownAs = [] {
    std::array<char, 256> shown{};
    for (int c = 0; c < 128; ++c)
        shown[static_cast<std::size_t>(c)] = static_cast<char>(c < ' ' ? ' ' : c);
    return shown;
}();

}  // namespace

char* Code128HR(const char* input)
{
    const std::string_view text = clipped(input);
    char* const out = g_code128HRResult.data();
    char* p = out;
    for (std::size_t off = 0; off < text.size(); ++off) {
        const unsigned char c = static_cast<unsigned char>(text[off]);
        if (opens_identifier(c, kFont)) {
            const std::size_t length = identifier_length(text, off, kFont);
            if (length > 0) {
                const std::string_view identifier = text.substr(off + 1, length);
                *p++ = '(';
                p = std::copy(identifier.begin(), identifier.end(), p);
                *p++ = ')';
                off += length;
            }
            continue;  // the marker itself is not shown
        }
        if (kShownAs[c] != '\0')
            *p++ = kShownAs[c];
    }
    *p = '\0';
    return out;
}
