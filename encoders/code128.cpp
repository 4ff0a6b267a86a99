// Code 128 with automatic code sets and its human-readable line.

#include "quenlix/code128.h"

#include <algorithm>
#include <array>
#include <cstdlib>
#include <cstring>
#include <string_view>

#include "quenlix/code128_charset.h"
#include "quenlix/code128_patterns.h"
#include "quenlix/text_helpers.h"

using namespace quen::code128;

namespace {

// Code sets as bits, so that a character can name every set that takes it.
enum CodeSet : unsigned char { kSetA = 1, kSetB = 2, kSetC = 4 };

// Every input character adds at most two font characters (a set switch and
// itself); a digit pair adds at most three for two characters.
constexpr std::size_t kDataCapacity = 2 * kMaxInput;
constexpr std::size_t kResultCapacity = kDataCapacity + 4;  // start, check, stop, space

thread_local std::array<char, kResultCapacity + 1> g_code128Result{};

// The human-readable line shows at most one character per input character,
// plus the parentheses around an identifier, which takes the place of its
// FNC1 and at least two characters.
thread_local std::array<char, 2 * kMaxInput + 1> g_code128HRResult{};

// What the human-readable line shows for each character: a control code as
// a space, 32 to 127 as they are; 0 for the codes it leaves out.
constexpr auto kShownAs = [] {
    std::array<char, 256> shown{};
    for (int c = 0; c < 128; ++c)
        shown[static_cast<std::size_t>(c)] = static_cast<char>(c < 32 ? ' ' : c);
    return shown;
}();

std::string_view clipped(const char* input)
{
    if (input == nullptr)
        return {};
    return {input, strnlen(input, kMaxInput)};
}

constexpr bool is_fnc1(int c) { return c == kFnc1 || c == 202 || c == 230; }

constexpr bool is_digit(unsigned char c) { return static_cast<unsigned char>(c - '0') < 10; }

constexpr int kValueCodeC = kCodeC - 39;
constexpr int kValueCodeB = kCodeB - 39;
constexpr int kValueCodeA = kCodeA - 39;
constexpr int kValueFnc1 = kFnc1 - 39;

// What a character adds to the check sum's running sums: its symbol value
// plus kBias, so that a character that a set takes as it is adds its own
// code (Symbol::check_sum takes the bias off again).
constexpr unsigned kBias = ' ';

// How a character that starts no digit pair is encoded: its symbol value, its
// font character and the sets that take it as it is. Control codes below 31
// need set A, codes 33 to 95 stay in A or B, the space and 96 to 126 need set
// B, an FNC1 fits every set; the rest (31, 127 and up) is dropped. A digit may
// start a pair instead: only for the other characters are the sets that take
// them also the sets in which nothing else needs looking at (plainSets). A
// character that the current set does not take switches to set B if B takes
// it, else to set A (switchTo, with that switch's value and font character).
// Values are biased.
struct CharRule {
    unsigned char plainSets;
    unsigned char sets;
    unsigned char value;
    char code;
    unsigned char switchTo;
    unsigned char switchValue;
    char switchCode;
    unsigned char unused = 0;  // eight bytes, for indexing
};

constexpr CharRule encoded_as(int value, unsigned char sets, bool digit = false)
{
    const bool inB = (sets & kSetB) != 0;
    const int switchValue = inB ? kValueCodeB : kValueCodeA;
    return {static_cast<unsigned char>(digit ? 0 : sets),
            sets,
            static_cast<unsigned char>(value + kBias),
            static_cast<char>(code_of_value(value)),
            static_cast<unsigned char>(inB ? kSetB : kSetA),
            static_cast<unsigned char>(switchValue + kBias),
            static_cast<char>(code_of_value(switchValue))};
}

constexpr CharRule rule_of(int c)
{
    if (is_fnc1(c))
        return encoded_as(kValueFnc1, kSetA | kSetB | kSetC);
    if (c < 31)
        return encoded_as(c + 64, kSetA);
    if (c >= 33 && c <= 95)
        return encoded_as(c - 32, kSetA | kSetB, is_digit(static_cast<unsigned char>(c)));
    if (c >= 32 && c <= 126)
        return encoded_as(c - 32, kSetB);
    return {};
}

constexpr auto kCharRules = [] {
    std::array<CharRule, 256> rules{};
    for (int c = 0; c < 256; ++c)
        rules[static_cast<std::size_t>(c)] = rule_of(c);
    return rules;
}();

// By set, the font character of each character that the set takes as it is
// and whose biased value is its own code, which is all of them but the FNC1
// and the control codes; 0 for the rest.
constexpr auto kPlainCodes = [] {
    std::array<std::array<char, 256>, kSetC + 1> codes{};
    for (const CodeSet set : {kSetA, kSetB, kSetC})
        for (std::size_t c = 0; c < 256; ++c)
            if ((kCharRules[c].plainSets & set) && kCharRules[c].value == c)
                codes[set][c] = kCharRules[c].code;
    return codes;
}();

// A text of at most four characters that reads as a number: spaces, at
// least one digit, spaces (quen::is_number for so short a text).
bool reads_as_number(std::string_view text)
{
    std::size_t k = 0;
    while (k < text.size() && text[k] == ' ')
        ++k;
    const std::size_t digitsFrom = k;
    while (k < text.size() && is_digit(text[k]))
        ++k;
    const bool anyDigit = k > digitsFrom;
    while (k < text.size() && text[k] == ' ')
        ++k;
    return anyDigit && k == text.size();
}

struct Start {
    int code;
    CodeSet set;
};

Start choose_start(std::string_view text)
{
    int first = text.empty() ? 0 : static_cast<unsigned char>(text[0]);
    if (first == 202 || first == 230)
        first = kFnc1;
    Start start{kStartB, kSetB};  // also for a first character from 127 up
    if (first < 32)
        start = {kStartA, kSetA};
    if (text.size() >= 5 && reads_as_number(text.substr(0, 4)))
        start = {kStartC, kSetC};
    if (first == kFnc1)
        start = {kStartC, kSetC};
    return start;
}

// The result area being filled. The check sum weighs each character's symbol
// value by its position (1 for the first after the start); it is kept as two
// running sums, so no character needs a multiplication: running adds up the
// biased values, weighted adds up running after each character, and the sum
// of biased value * position over n characters is (n + 1) * running -
// weighted, of which kBias * (1 + 2 + ... + n) is bias.
// The capacity covers the longest encoding, so no bound is checked per
// character; the state lives in locals, not behind a pointer that the
// character stores could alias.
struct Symbol {
    char* p;
    unsigned long running;
    unsigned long weighted;

    void put_coded(unsigned biasedValue, char code)
    {
        running += biasedValue;
        weighted += running;
        *p++ = code;
    }
    void put(unsigned value) { put_coded(value + kBias, kCodeOfValue[value]); }

    // Puts the switch to set wanted unless it is current.
    void switch_to(CodeSet& set, CodeSet wanted, unsigned switchValue)
    {
        if (set != wanted) {
            put(switchValue);
            set = wanted;
        }
    }

    // Start value plus the weighted data values. Unsigned arithmetic wraps
    // alike on both sides of the difference, so the true sum comes out.
    unsigned long check_sum(const char* start, unsigned startValue) const
    {
        const auto characters = static_cast<unsigned long>(p - start - 1);
        return startValue + (characters + 1) * running - weighted - kBias * characters * (characters + 1) / 2;
    }
};

// Biased symbol value of every digit pair, by quen::digit_pair_index (its
// font character is kCodeOfDigitPair); kNoPair as the value of two
// characters that are no digit pair, as far as they index the table.
constexpr unsigned char kNoPair = 0xFF;
constexpr auto kValueOfPair = quen::digit_pair_table<unsigned char>(
    [](int tens, int units) { return 10 * tens + units + kBias; }, kNoPair);

// The tables the encoder's loops read, as one object, so that one address
// reaches them all and the loops keep more of their state in registers.
// The plain-code table of a set is looked up rather than computed from it.
struct Tables {
    std::array<CharRule, 256> charRules;
    std::array<const char*, kSetC + 1> plainCodesOf;
    std::array<unsigned char, quen::kDigitPairIndexes> valueOfPair;
    std::array<char, quen::kDigitPairIndexes> codeOfPair;
};
constexpr Tables kTables{
    kCharRules,
    {nullptr, kPlainCodes[kSetA].data(), kPlainCodes[kSetB].data(), nullptr, kPlainCodes[kSetC].data()},
    kValueOfPair,
    kCodeOfDigitPair};

// Whether the two characters at at are a digit pair.
bool is_digit_pair(const char* at)
{
    const std::size_t pair = quen::digit_pair_index(at);
    return pair < kTables.valueOfPair.size() && kTables.valueOfPair[pair] != kNoPair;
}

// Two digits at i, and either set C is current or the four characters from i
// are digits once trailing spaces are trimmed ("12  ", "123 " and "1234").
bool starts_digit_pair(std::string_view text, std::size_t i, CodeSet set)
{
    if (set == kSetC)
        return i + 1 < text.size() && is_digit_pair(&text[i]);
    if (i + 3 >= text.size() || !is_digit_pair(&text[i]))
        return false;
    const unsigned char third = text[i + 2];
    const unsigned char fourth = text[i + 3];
    return fourth == ' ' ? third == ' ' || is_digit(third) : is_digit_pair(&text[i + 2]);
}

// Writes digit pairs from i on as long as there are any (set C is current,
// and text has at least two characters); returns where they end.
std::size_t put_digit_pairs(Symbol& symbol, std::string_view text, std::size_t i)
{
    const char* at = text.data() + i;
    for (const char* const last = text.data() + text.size() - 1; at < last; at += 2) {
        if (!is_digit_pair(at))
            break;
        const std::size_t pair = quen::digit_pair_index(at);
        symbol.put_coded(kTables.valueOfPair[pair], kTables.codeOfPair[pair]);
    }
    return static_cast<std::size_t>(at - text.data());
}

}  // namespace

// Runs of characters that the current set takes as they are, and runs of digit
// pairs in set C, are each written by a tight loop of their own; the rest (set
// switches, dropped characters) is decided one character at a time.
char* Code128(const char* input)
{
    const std::string_view text = clipped(input);
    const std::size_t size = text.size();
    const Start start = choose_start(text);
    CodeSet set = start.set;
    char* const out = g_code128Result.data();
    out[0] = static_cast<char>(start.code);
    Symbol symbol{out + 1, 0, 0};

    std::size_t i = 0;
    while (i < size) {
        const char* const plainCodes = kTables.plainCodesOf[set];
        for (; i < size; ++i) {
            const unsigned char c = text[i];
            const char code = plainCodes[c];
            if (code == 0)
                break;
            symbol.put_coded(c, code);
        }
        if (i == size)
            break;
        if (starts_digit_pair(text, i, set)) {
            symbol.switch_to(set, kSetC, kValueCodeC);
            i = put_digit_pairs(symbol, text, i);
            if (i == size)
                break;
            // What ends the pairs starts none: an FNC1 stays in set C, the
            // rest is decided below.
        } else if (set != kSetC && is_digit(text[i])) {
            // Sets A and B take the digits as they are. If the first digit of
            // a run starts no pair, none of the others does either.
            do
                symbol.put_coded(static_cast<unsigned char>(text[i]), text[i]);  // biased value and code alike
            while (++i < size && is_digit(text[i]));
            continue;
        }
        const CharRule& rule = kTables.charRules[static_cast<unsigned char>(text[i])];
        ++i;
        if ((rule.sets & set) == 0) {
            if (rule.sets == 0)
                continue;  // dropped
            set = static_cast<CodeSet>(rule.switchTo);
            symbol.put_coded(rule.switchValue, rule.switchCode);
        }
        symbol.put_coded(rule.value, rule.code);
    }
    char* p = symbol.p;
    // The start is read back rather than kept, which leaves the loops above
    // one more register.
    const unsigned startValue = static_cast<unsigned char>(out[0]) - 39u;
    *p++ = kCodeOfValue[symbol.check_sum(out, startValue) % kModulus];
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
    char* const out = g_code128HRResult.data();
    char* p = out;
    for (std::size_t off = 0; off < text.size(); ++off) {
        const unsigned char c = static_cast<unsigned char>(text[off]);
        if ((c == 202 || c == 230) && off + 3 < text.size()) {
            const int length = identifier_length(text, off);
            if (length > 0) {
                const std::string_view identifier = text.substr(off + 1, static_cast<std::size_t>(length));
                *p++ = '(';
                p = std::copy(identifier.begin(), identifier.end(), p);
                *p++ = ')';
                off += static_cast<std::size_t>(length);
            }
            continue;  // the marker itself is not shown
        }
        *p = kShownAs[c];
        p += *p != '\0' ? 1 : 0;
    }
    *p = '\0';
    return out;
}
