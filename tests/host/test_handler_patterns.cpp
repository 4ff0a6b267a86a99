// The handler patterns, driven through the host library with fake encoders
// that record what reaches them.

#include <gtest/gtest.h>

#include <algorithm>
#include <climits>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <string>

#include "fmx/host.h"
#include "handler_patterns.h"

using namespace quen::handlers;
using Kind = fmxhost::CallResult::Kind;

namespace {

// Holds what the encoder received during the current call. call() resets it first, so calls == 0
// afterwards means the handler answered without reaching its encoder.
struct Seen {
    int calls = 0;
    std::string input;
    long option = 0;
    double ratio = 0;
    std::string start, stop;
};
Seen g_seen;
// The status and the text that the fakes hand back. They are globals and outlive a test, so the
// fixture's SetUp puts them back.
long g_status = 0;
const char* g_output = "out";

void record(const char* input)
{
    ++g_seen.calls;
    g_seen.input = input;
}

// Static, so the pointer buffer_encoder returns stays valid after it returns; the next call
// overwrites the text. g_output may have at most 15 characters here, as the terminator takes the
// sixteenth byte.
char g_area[16];
char* buffer_encoder(const char* input)
{
    record(input);
    std::strcpy(g_area, g_output);
    return g_area;
}
// Writes its text whatever the status is. An empty result for a nonzero status therefore shows
// that the handler dropped the buffer, not that the buffer was empty.
long status_encoder(const char* input, char* result, long)
{
    record(input);
    std::strcpy(result, g_output);
    return g_status;
}
// The fakes with longer signatures store their extra arguments and pass the rest on, down to
// status_encoder. record() thus runs once per call, whichever of them the handler was given.
long long_encoder(const char* input, long option, char* result, long reserved)
{
    g_seen.option = option;
    return status_encoder(input, result, reserved);
}
long ratio_encoder(const char* input, double ratio, long option, char* result, long reserved)
{
    g_seen.ratio = ratio;
    return long_encoder(input, option, result, reserved);
}
long start_stop_encoder(const char* input, double ratio, const char* start, const char* stop, char* result,
                        long reserved)
{
    // Copied into strings, since the tests compare them after the handler has returned and its own
    // storage may be gone.
    g_seen.start = start;
    g_seen.stop = stop;
    g_seen.ratio = ratio;
    return status_encoder(input, result, reserved);
}

// Writes, without a terminator, the most a Universal encoder of Glyphs glyphs
// a character may write for its data into a 128-byte buffer; counts the zero
// bytes it found there first.
constexpr std::size_t kSmallCapacity = 128;
std::size_t g_zeroed = 0;
template <std::size_t Glyphs>
long unterminated_encoder(const char* input, char* result, long)
{
    record(input);
    const std::size_t reach = std::min(universal_reach(std::strlen(input), Glyphs), kSmallCapacity);
    g_zeroed = 0;
    // Counts up to and including result[reach], the place where a terminator would go, so a buffer
    // that is zero far enough gives reach + 1. With reach at 128 this reads result[128], so the
    // handler's buffer needs one byte beyond its capacity.
    while (g_zeroed <= reach && result[g_zeroed] == '\0')
        ++g_zeroed;
    // Fills exactly reach bytes and adds no terminator. The text ends in the right place only if
    // the byte after them was already zero when the handler passed the buffer in.
    std::memset(result, 'x', reach);
    return 0;
}
// This and the next two templates fit the same writer to the longer signatures. They ignore the
// options, because the reach depends on the data alone.
template <std::size_t Glyphs>
long unterminated_option_encoder(const char* input, long, char* result, long reserved)
{
    return unterminated_encoder<Glyphs>(input, result, reserved);
}
template <std::size_t Glyphs>
long unterminated_ratio_encoder(const char* input, double, long, char* result, long reserved)
{
    return unterminated_encoder<Glyphs>(input, result, reserved);
}
template <std::size_t Glyphs>
long unterminated_start_stop_encoder(const char* input, double, const char*, const char*, char* result, long reserved)
{
    return unterminated_encoder<Glyphs>(input, result, reserved);
}

// The expression sees the names parms and result from the generated function. A comma between
// template arguments would split the macro's arguments, so such a call needs parentheses of its
// own, as handler_b has; commas inside a call's parentheses do no harm. The version handler reads
// no parameters, hence maybe_unused.
#define HANDLER(name, call) \
    fmx::errcode name(short, const fmx::ExprEnv&, [[maybe_unused]] const fmx::DataVect& parms, fmx::Data& result) { return call; }

// handler_e0 and handler_e1 differ only in the number after the encoder: the option used when the
// parameter has no such field. The 1 given to handler_d plays the same part.
HANDLER(handler_a, PatternA<kLimitShort>(parms, result, buffer_encoder))
HANDLER(handler_b, (PatternB<kLimitDedicated, 64>(parms, result, status_encoder)))
HANDLER(handler_c, PatternC<64>(parms, result, status_encoder, kMostGlyphsPerCharacter))
HANDLER(handler_d, PatternD<64>(parms, result, long_encoder, 1, kMostGlyphsPerCharacter))
HANDLER(handler_e0, PatternE<64>(parms, result, ratio_encoder, 0, kMostGlyphsPerCharacter))
HANDLER(handler_e1, PatternE<64>(parms, result, ratio_encoder, 1, kMostGlyphsPerCharacter))
HANDLER(handler_f, PatternF<64>(parms, result, start_stop_encoder, kMostGlyphsPerCharacter))
HANDLER(handler_version, Version(result))
HANDLER(handler_c_unterminated, PatternC<kSmallCapacity>(parms, result, unterminated_encoder<6>, 6))
HANDLER(handler_d_unterminated, PatternD<kSmallCapacity>(parms, result, unterminated_option_encoder<6>, 1, 6))
HANDLER(handler_e_unterminated, PatternE<kSmallCapacity>(parms, result, unterminated_ratio_encoder<3>, 0, 3))
HANDLER(handler_f_unterminated, PatternF<kSmallCapacity>(parms, result, unterminated_start_stop_encoder<4>, 4))

fmxhost::CallResult call(fmx::ExtPluginType handler, std::u16string_view parameter)
{
    // Without this reset a call that never reaches the encoder would show the values of the call
    // before it.
    g_seen = {};
    // Only the handler is filled in, so the pattern runs without any function being registered
    // with the host.
    fmxhost::RegisteredFunction f;
    f.handler = handler;
    return fmxhost::call_function(f, parameter);
}

// Widens char by char, so it suits ASCII only: where char is signed, a byte above 0x7F would turn
// into a unit such as U+FFE9.
std::u16string units(std::string_view ascii) { return {ascii.begin(), ascii.end()}; }

class HandlerPatterns : public ::testing::Test {
protected:
    void SetUp() override
    {
        g_status = 0;
        g_output = "out";
    }
};

}  // namespace

TEST_F(HandlerPatterns, LengthLimits)
{
    struct Case {
        fmx::ExtPluginType handler;
        std::size_t limit;
    };
    // Each handler is tried at its limit and one unit beyond it, which pins the limit from both
    // sides. The limits count UTF-16 units of the whole parameter.
    for (const Case c : {Case{handler_a, 255}, Case{handler_b, 512}, Case{handler_c, 2048}, Case{handler_d, 2048},
                         Case{handler_e0, 2048}, Case{handler_f, 2048}}) {
        auto r = call(c.handler, std::u16string(c.limit, u'7'));
        EXPECT_EQ(r.text, u"out") << c.limit;
        EXPECT_EQ(g_seen.calls, 1);
        r = call(c.handler, std::u16string(c.limit + 1, u'7'));
        EXPECT_EQ(r.kind, Kind::Text) << "an overlong parameter still gives a text result";
        EXPECT_EQ(r.text, u"") << c.limit + 1;
        EXPECT_EQ(r.error, 0);
        EXPECT_EQ(g_seen.calls, 0) << "the encoder is not called";
    }
}

TEST_F(HandlerPatterns, NarrowingKeepsTheLowByte)
{
    struct Case {
        std::u16string parameter;
        std::string expected;
        const char* why;
    };
    const Case cases[] = {
        {u"ABC", "ABC", "ASCII"},
        {u"\u00E9\u00FF", "\xE9\xFF", "Latin-1 keeps its code"},
        {u"\u0141x", "Ax", "U+0141 becomes 0x41"},
        {u"AB\u0100CD", "AB", "U+0100 ends the text"},
        {std::u16string(u"A\0B", 3), "A", "U+0000 ends the text"},
        {u"\u20AC", "\xAC", "the euro sign becomes its low byte"},
        {u"", "", "empty"},
    };
    for (const auto& c : cases) {
        call(handler_a, c.parameter);
        EXPECT_EQ(g_seen.input, c.expected) << c.why;
    }
}

TEST_F(HandlerPatterns, DedicatedResultsAreFilteredUniversalOnesAreNot)
{
    // The literal is split before A because A is a hex digit and would otherwise be read as part
    // of \x8F. The filter turns 0x85 into 0xD6 and 0x8F into 0xE8 and leaves A alone.
    g_output = "\x85\x8F" "A";  // Code 128 value 0, Start B, A
    EXPECT_EQ(call(handler_a, u"x").text, fmxhost::decode_native("\xD6\xE8" "A"));
    EXPECT_EQ(call(handler_b, u"x").text, fmxhost::decode_native("\xD6\xE8" "A"));
    EXPECT_EQ(call(handler_c, u"x").text, fmxhost::decode_native("\x85\x8F" "A"));
    EXPECT_EQ(call(handler_d, u"x").text, fmxhost::decode_native("\x85\x8F" "A"));
}

TEST_F(HandlerPatterns, UniversalEncodersFindTheBufferZeroAsFarAsTheyMayWrite)
{
    struct Case {
        fmx::ExtPluginType handler;
        const char* parameter;
        std::size_t written;  // the encoder's most for its data, within the buffer
    };
    // Must outlive cases, which keeps a bare pointer to its characters.
    const std::string longData(100, 'A');
    // The expected reach is glyphs times data characters plus 16, at least 66 and at most 128.
    // Twelve characters of six glyphs give 88; counting the "|1" as well would give 100. The 22
    // digits at three glyphs give 82, and the 21 characters at four give 100.
    const Case cases[] = {
        {handler_c_unterminated, "A", 66},                    // the 4-state code's fixed length
        {handler_c_unterminated, "ABCDEFGHIJ", 76},           // six glyphs a character, sixteen besides
        {handler_c_unterminated, "ABCDEFGHIJKLMNOPQRS", kSmallCapacity},  // 130, cut to the buffer
        {handler_c_unterminated, longData.c_str(), kSmallCapacity},
        {handler_d_unterminated, "ABCDEFGHIJKL|1", 88},       // only the data field counts
        {handler_d_unterminated, "|1", 66},                   // no data
        {handler_e_unterminated, "0123456789012345678901|2|1", 82},  // three glyphs a character
        {handler_e_unterminated, "0123456789|2|1", 66},       // 46, below the 4-state code's
        {handler_f_unterminated, "A0123456789012345678B|2|A|B", 100},  // four glyphs a character
    };
    // A long result first, so that a short one after it would show what is
    // left over if the buffer were not cleared far enough.
    for (const auto& c : cases) {
        call(handler_c_unterminated, units(longData));
        const auto r = call(c.handler, units(c.parameter));
        // The extra one is the terminator's place, so rows cut to 128 expect 129 zero bytes.
        EXPECT_EQ(g_zeroed, c.written + 1) << c.parameter;
        EXPECT_EQ(r.text, units(std::string(c.written, 'x'))) << c.parameter;
    }
}

TEST_F(HandlerPatterns, NonzeroStatusGivesTheEmptyText)
{
    for (const long status : {1L, 1000L, 1100L, -1L}) {
        g_status = status;
        // handler_a is left out because its encoder returns a pointer and has no status to report.
        for (const auto handler : {handler_b, handler_c, handler_d, handler_e0, handler_f}) {
            const auto r = call(handler, u"data");
            EXPECT_EQ(r.error, 0);
            EXPECT_EQ(r.kind, Kind::Text);
            EXPECT_EQ(r.text, u"") << status;
        }
    }
}

TEST_F(HandlerPatterns, TextResultsAreTextsAndTheVersionIsANumber)
{
    auto r = call(handler_a, u"x");
    EXPECT_EQ(r.kind, Kind::Text);
    EXPECT_EQ(r.dataType, fmx::kDTText);
    // The version handler takes no notice of its parameter, so any text must give the same number.
    r = call(handler_version, u"anything at all");
    EXPECT_EQ(r.kind, Kind::Number);
    EXPECT_EQ(r.number, 703);
    EXPECT_EQ(r.dataType, fmx::kDTNumber);
    EXPECT_EQ(r.error, 0);
}

TEST_F(HandlerPatterns, WholeTextPatternKeepsBars)
{
    // PatternC passes the parameter on whole, so a bar is data here, while PatternD, E and F split
    // at it.
    call(handler_c, u"A|B");
    EXPECT_EQ(g_seen.input, "A|B");
}

TEST_F(HandlerPatterns, LongOption)
{
    struct Case {
        const char* parameter;
        const char* data;
        long option;
    };
    // A missing or empty field gives the default 1, but a field that is not a number gives 0.
    // Leading blanks are skipped, reading stops at the first character that does not fit ("3x" is
    // 3), and fields after the option are ignored.
    const Case cases[] = {
        {"ABC|0", "ABC", 0},   {"ABC", "ABC", 1},  {"ABC|x", "ABC", 0},    {"ABC|", "ABC", 1},
        {"ABC| -7", "ABC", -7}, {"ABC|3x|9", "ABC", 3}, {"|5", "", 5},
    };
    for (const auto& c : cases) {
        call(handler_d, units(c.parameter));
        EXPECT_EQ(g_seen.input, c.data) << c.parameter;
        EXPECT_EQ(g_seen.option, c.option) << c.parameter;
    }
}

TEST_F(HandlerPatterns, RatioAndOption)
{
    struct Case {
        fmx::ExtPluginType handler;
        const char* parameter;
        double ratio;
        long option;
    };
    // An empty ratio field keeps the default 2.0, while "abc" reads as 0. The ratio passes through
    // float, so 0.1 arrives as the double nearest to 0.1f and 1e300 as infinity. The option is
    // clamped to the int range even where long is wider: 99999999999 becomes 2147483647.
    const Case cases[] = {
        {handler_e0, "12345", 2.0, 0},
        {handler_e0, "12345|3", 3.0, 0},
        {handler_e0, "12345|3|1", 3.0, 1},
        {handler_e0, "12345||1", 2.0, 1},
        {handler_e0, "12345|2.5|10", 2.5, 10},
        {handler_e0, "12345|0.1", static_cast<double>(0.1f), 0},  // single precision on the way
        {handler_e0, "12345|abc", 0.0, 0},
        {handler_e0, "12345|-4|-2", -4.0, -2},
        {handler_e0, "12345|1e300", HUGE_VAL, 0},                  // beyond single precision
        {handler_e0, "12345|-1e300|99999999999", -HUGE_VAL, INT_MAX},  // saturated
        {handler_e0, "12345|3|-99999999999", 3.0, INT_MIN},
        {handler_e1, "12345", 2.0, 1},
        {handler_e1, "12345|3|0", 3.0, 0},
    };
    for (const auto& c : cases) {
        call(c.handler, units(c.parameter));
        EXPECT_EQ(g_seen.input, "12345") << c.parameter;
        EXPECT_EQ(g_seen.ratio, c.ratio) << c.parameter;
        EXPECT_EQ(g_seen.option, c.option) << c.parameter;
    }
}

// Plain digit fields are read without the C library; every field must still
// read exactly as atof and strtoll read it, around the edges of that shortcut.
TEST_F(HandlerPatterns, OptionFieldsReadAsTheCLibraryReadsThem)
{
    const char* const fields[] = {
        "0", "2", "02", "3",       // the usual ratios and flags, a leading zero
        "16777217",                // an odd number beyond single precision's steps: rounds to 16777216
        "999999999",               // the longest field read without the C library
        "1000000000",              // one digit more: the C library again
        "99999999999",             // beyond the int range: saturated
        "2.5", "2,5", " 2", "+2", "-1", "2x", "x2", "0x10", "1e3",
    };
    // Each field is used as ratio and as option in one call, and the two may differ: "1e3" is 1000
    // as a ratio but 1 as an option, and "0x10" is 16 and 0.
    for (const char* field : fields) {
        const double expectedRatio = static_cast<double>(static_cast<float>(std::atof(field)));
        // long long holds 99999999999 on every platform, so the clamp below, not the parser, does
        // the saturating.
        const long long whole = std::strtoll(field, nullptr, 10);
        const long expectedOption = static_cast<long>(std::clamp<long long>(whole, INT_MIN, INT_MAX));
        call(handler_e0, units(std::string("12345|") + field + "|" + field));
        EXPECT_EQ(g_seen.ratio, expectedRatio) << field;
        EXPECT_EQ(g_seen.option, expectedOption) << field;
    }
}

TEST_F(HandlerPatterns, StartAndStop)
{
    struct Case {
        const char* parameter;
        const char* start;
        const char* stop;
        double ratio;
    };
    // Only the first character of a start or stop field counts, so "CX" gives C. Empty or missing
    // fields keep A, B and the ratio 2.0, each on its own: "123|||D" changes the stop alone.
    const Case cases[] = {
        {"123", "A", "B", 2.0},
        {"123|3|C|D", "C", "D", 3.0},
        {"123|3|CX|DY", "C", "D", 3.0},
        {"123|||D", "A", "D", 2.0},
        {"123|2.5|c|d|ignored", "c", "d", 2.5},
    };
    for (const auto& c : cases) {
        call(handler_f, units(c.parameter));
        EXPECT_EQ(g_seen.input, "123") << c.parameter;
        EXPECT_EQ(g_seen.start, c.start) << c.parameter;
        EXPECT_EQ(g_seen.stop, c.stop) << c.parameter;
        EXPECT_EQ(g_seen.ratio, c.ratio) << c.parameter;
    }
}

TEST_F(HandlerPatterns, HostErrorsBecomeErrorCodesNeverExceptions)
{
    for (const auto& [code, expected] : {std::pair{1, kErrorMemory}, std::pair{2, kErrorUnknown}}) {
        for (const auto handler : {handler_a, handler_b, handler_e0, handler_f, handler_version}) {
            // Fail each SDK call of the handler in turn, until one runs through untouched.
            for (unsigned n = 1;; ++n) {
                // Arms the failure of the nth SDK call from here on. The counter is read
                // afterwards, so the difference covers this one handler call.
                fmxhost::fail_call(n, code);
                const auto before = fmxhost::calls_made();
                const auto r = call(handler, u"12345");
                // Fewer than n calls means that the armed failure was never reached, and every
                // earlier call has then had its turn.
                const bool failed = fmxhost::calls_made() - before >= n;
                // Disarmed before the checks, as in the last round the failure is still pending
                // and would hit the next handler.
                fmxhost::fail_call(0, 0);
                EXPECT_FALSE(r.threw);
                if (!failed) {
                    EXPECT_EQ(r.error, 0);
                    EXPECT_GT(n, 3u) << "a handler makes several SDK calls";
                    break;
                }
                EXPECT_EQ(r.error, expected) << "call " << n << " failing with code " << code;
            }
        }
    }
}
