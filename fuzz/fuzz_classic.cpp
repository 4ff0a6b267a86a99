// Fuzzes the classic plug-in module through its entry point, as the host
// drives it: start-up with any interface version, messages it ignores, and
// every function number with parameters of any bytes and length, sometimes
// with a host memory error at the nth memoryError call.
//
// Input: byte 0 picks the function (bit 7 off: number byte mod 16; on: an
// out-of-range number), byte 1 the extras (bits 0-2: memoryError fails at
// that call, 0 for never; bit 3: start-up first; bit 4: an ignored message
// first), bytes 2 and 3 the interface version or the ignored message, byte 4
// the length of what the result handle holds before the call, the rest the
// parameter (at most kMaxParameter bytes).
#include <unistd.h>

#include <algorithm>
#include <array>
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>
#include <string_view>

#include "classic_host.h"
#include "quenlix/classic_encoders.h"
#include "quenlix/codabar.h"
#include "quenlix/code128.h"
#include "quenlix/code128_fixed.h"
#include "quenlix/interleaved2of5.h"

namespace {

using quen::classic::ClassicCallBlock;

constexpr std::string_view kVersionText = "Quenlixcorp Barcode Plug-in 2.0v1";
constexpr std::size_t kMaxParameter = 600;
// The longest parameter the handler encodes; a longer one gives the empty
// result.
constexpr std::size_t kLongestEncoded = 255;
// The handler's working size of the result handle before the encoder runs.
constexpr std::size_t kWorkingResultSize = 255;
// Longest result: start, check, stop and a space around at most two codes
// per parameter byte (a character with its shift or set change, or a GS1
// identifier's parentheses in the human-readable line).
constexpr std::size_t kLongestResult = 2 * kLongestEncoded + 4;

using Encoder = char* (*)(const char*);

// The encoder of each function number, as the classic plug-in names them.
constexpr std::array<Encoder, 16> kEncoders = {
    nullptr,               // 0  Quen-PluginVersion
    Code128,               // 1  Quen-Code128
    Code128a,              // 2  Quen-Code128a
    Code128b,              // 3  Quen-Code128b
    Code128c,              // 4  Quen-Code128c
    ClassicPostnet,        // 5  Quen-Postnet
    Interleaved2of5,       // 6  Quen-I2of5
    Interleaved2of5Mod10,  // 7  Quen-I2of5Mod10
    ClassicCode39,         // 8  Quen-Code39
    ClassicCode39Mod43,    // 9  Quen-Code39Mod43
    Codabar,               // 10 Quen-Codabar
    ClassicEAN8,           // 11 Quen-EAN8
    ClassicEAN13,          // 12 Quen-EAN13
    ClassicUPCa,           // 13 Quen-UPCa
    ClassicMSI,            // 14 Quen-MSI
    Code128HR,             // 15 Quen-Code128HR
};

// Numbers beside the sixteen functions, negative ones as signed values among
// them.
constexpr std::array<std::uint32_t, 8> kOutOfRange = {
    16, 17, 255, 256, 0x7FFFFFFF, 0x80000000, 0xFFFFFFF0, 0xFFFFFFFF,
};

// The memoryError calls of a barcode handler in order: after locking the
// parameter, after the working resize, after copying the parameter, after
// the resize to the result's length.
enum MemoryCheck : unsigned { kAfterLock = 1, kAfterWorkingResize, kAfterCopy, kAfterFinalResize };

void check(bool condition)
{
    if (!condition)
        std::abort();
}

std::filesystem::path g_directory;

quensim::ClassicModule& module()
{
    static std::unique_ptr<quensim::ClassicModule> loaded = [] {
        std::string error;
        auto m = quensim::ClassicModule::load(QUEN_FUZZ_CLASSIC_MODULE, error);
        if (!m) {
            std::fprintf(stderr, "%s\n", error.c_str());
            std::abort();
        }
        check(m->startup(4) == 4);
        return m;
    }();
    return *loaded;
}

void remove_directory()
{
    std::error_code ignored;
    std::filesystem::remove_all(g_directory, ignored);
}

// What an encoder gives for the parameter as the handler hands it over: up to
// its first zero byte.
std::string encoded(std::uint32_t function, const std::string& parameter)
{
    const char* text = kEncoders[function](parameter.c_str());
    return text == nullptr ? std::string() : std::string(text);
}

std::string_view trimmed(std::string_view text)
{
    const auto first = text.find_first_not_of(' ');
    if (first == std::string_view::npos)
        return {};
    return text.substr(first, text.find_last_not_of(' ') - first + 1);
}

std::size_t digit_count(std::string_view text)
{
    std::size_t n = 0;
    for (const char c : text)
        n += c >= '0' && c <= '9';
    return n;
}

// Rules of each result's shape that hold whatever the encoder's tables say.
void check_shape(std::uint32_t function, std::string_view parameter, const std::string& result)
{
    const std::string_view text = parameter.substr(0, parameter.find('\0'));
    switch (function) {
    case 5:   // POSTNET: "(", the digits, the check digit, ")"
    case 14:  // MSI
        check(result.size() == digit_count(text) + 3 && result.front() == '(' && result.back() == ')');
        break;
    case 8:  // Code 39: every character of the trimmed text between "!" and "!"
        check(result.size() == trimmed(text).size() + 2 && result.front() == '!' && result.back() == '!');
        break;
    case 9:  // Code 39 with check: "!", the valid characters, the check, "!"
        check(result.size() >= 3 && result.size() <= trimmed(text).size() + 3 && result.front() == '!' &&
              result.back() == '!');
        break;
    case 11:  // EAN-8: twelve characters for exactly seven digits, else nothing
        check(result.size() == (digit_count(text) == 7 ? 12u : 0u));
        check(result.empty() || result.back() == ' ');
        break;
    case 12:  // EAN-13 and UPC-A end in a space
    case 13:
        check(!result.empty() && result.back() == ' ');
        break;
    default: break;
    }
}

// Messages the plug-in ignores leave the call block as they found it.
void send_ignored_message(std::uint8_t message)
{
    if (message == quen::classic::kMsgStartup || message == quen::classic::kMsgCalculation ||
        message == quen::classic::kMsgPreferences)
        message = 1;
    const ClassicCallBlock before = module().block(message);
    const ClassicCallBlock after = module().send(before);
    check(after.version == before.version && after.message == before.message && after.function == before.function &&
          after.parameter == before.parameter && after.result == before.result);
}

void start_up(std::int16_t version)
{
    const std::int32_t answer = module().startup(version);
    check(answer == (version >= 4 && version <= 255 ? 4 : -1));
}

// The result of a call that no memory error cut short.
void check_whole_call(std::uint32_t function, const std::string& parameter, const std::string& initial,
                      const std::string& result)
{
    if (function >= kEncoders.size()) {
        check(result == initial);
    } else if (function == 0) {
        check(result == kVersionText);
    } else if (parameter.empty()) {
        check(result == initial);
    } else if (parameter.size() > kLongestEncoded) {
        check(result.empty());
    } else {
        check(result.size() <= kLongestResult);
        check(result == encoded(function, parameter));
        check_shape(function, parameter, result);
    }
}

// The result of a call whose memoryError call number failAt failed.
void check_failed_call(std::uint32_t function, const std::string& initial, const std::string& result,
                       const std::string& parameter, unsigned failAt)
{
    if (function == 0) {
        check(result.size() == kVersionText.size());
        return;
    }
    switch (failAt) {
    case kAfterLock: check(result == initial); break;
    case kAfterWorkingResize:
    case kAfterCopy: check(result.size() == kWorkingResultSize); break;
    default: check(result.size() == encoded(function, parameter).size()); break;
    }
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***)
{
    std::string pattern = (std::filesystem::temp_directory_path() / "quen-fuzz-classic-XXXXXX").string();
    check(mkdtemp(pattern.data()) != nullptr);
    g_directory = pattern;
    std::atexit(remove_directory);
    setenv("QUEN_REGISTRY", (g_directory / "registry").c_str(), 1);
    // The EAN-8 variant writes its refusal to standard output.
    check(std::freopen("/dev/null", "w", stdout) != nullptr);
    module();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    if (size < 5)
        return 0;
    const std::uint32_t function = (data[0] & 0x80) ? kOutOfRange[data[0] & 7] : data[0] % 16u;
    const unsigned failAt = data[1] & 7;
    const auto word = static_cast<std::uint16_t>(data[2] | (data[3] << 8));
    if (data[1] & 0x08)
        start_up(static_cast<std::int16_t>(word));
    if (data[1] & 0x10)
        send_ignored_message(data[2]);
    const std::string initial(data[4] % 8, 'r');
    const std::string parameter(reinterpret_cast<const char*>(data) + 5, std::min(size - 5, kMaxParameter));

    const auto before = quensim::memory_error_calls();
    quensim::fail_memory_at(failAt);
    const std::string result = module().call(function, parameter, initial);
    quensim::fail_memory_at(0);
    const bool failed = failAt != 0 && quensim::memory_error_calls() - before >= failAt;

    check(result.size() <= kLongestResult);
    if (failed)
        check_failed_call(function, initial, result, parameter, failAt);
    else
        check_whole_call(function, parameter, initial, result);
    return 0;
}
