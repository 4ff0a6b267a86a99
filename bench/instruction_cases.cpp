// quen_instruction_cases: makes one side of one benchmark case a given number
// of times, for bench/count_instructions.py to count its instructions under
// callgrind. Two runs of different lengths differ by exactly the instructions
// of the extra calls, whatever the start-up costs.
//
// usage: quen_instruction_cases --list
//        quen_instruction_cases CASE SIDE ITERATIONS
//   SIDE: ours (our encoder, or the whole call through the plug-in's entry
//   point for the "Quen_" cases), zint (zint's encode of the same data,
//   reusing one symbol), and for the "Quen_" cases the same call to a handler
//   of the benchmark's own: host (one that does nothing) and hostcalls (one
//   that makes only the host library calls every handler makes, reading the
//   parameter and handing back the same result: the host library stand-in's
//   share, which a real host replaces).
// --list prints each case and the sides it has, and for an entry-point case
// "encoder=" the case of its encoder alone; "zint=" names what zint encodes;
// "harness=" the case whose cost the script takes off our side. The case
// "harness" is the loop itself calling a function that does nothing, taken
// off every other side; "harness/buffer", "harness/status" and
// "harness/universal" are the loop and the wrapper an encoder case calls its
// encoder through, around a stand-in that does nothing, so that an encoder's
// figure is the encoder's own.
//
// The data are quen_bench's (bench_main.cpp): the same texts, the options as
// the handlers default them.

#include <zint.h>

#include <algorithm>
#include <array>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <functional>
#include <memory>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

#include "bench_data.h"
#include "fmx/host.h"
#include "plugin_module.h"
#include "quenlix/classic_encoders.h"
#include "quenlix/codabar.h"
#include "quenlix/code128.h"
#include "quenlix/code128_fixed.h"
#include "quenlix/code39.h"
#include "quenlix/ean.h"
#include "quenlix/interleaved2of5.h"
#include "quenlix/msi.h"
#include "quenlix/onecode.h"
#include "quenlix/postnet.h"
#include "quenlix/universal.h"
#include "quenlix/upc.h"

namespace {

using quenbench::codabar_text;
using quenbench::digit_text;
using quenbench::kCodabarDataSize;
using quenbench::kDedicatedBuffer;
using quenbench::plugin_function;
using quenbench::sample_text;
using quenbench::upper_text;

// Keeps a value the optimiser would otherwise drop.
template <typename T>
void keep(const T& value)
{
    asm volatile("" : : "r"(&value) : "memory");
}

// ---- the sides of a case ---------------------------------------------------------

using Call = std::function<void()>;

struct ZintSide {
    int symbology = 0;
    int option2 = 0;
    std::string data;
};

// Our side of a case: the call, and the harness case whose cost is taken off
// it (the same wrapper around a stand-in that does nothing).
struct Measured {
    Call call;
    std::string harness = "harness";
};

struct Case {
    std::string name;
    Measured ours;
    ZintSide zint;  // symbology 0: none
    Call host;      // entry-point cases only: a handler that does nothing
    Call hostCalls = {};  // entry-point cases only: a handler making only the host library calls
    std::string encoderCase = {};  // entry-point cases: the case of the encoder alone on the same data
    std::string function = {};     // entry-point cases: the plug-in function called
    std::string parameter = {};    // and its parameter
};

Call zint_call(const ZintSide& side)
{
    auto symbol = std::shared_ptr<zint_symbol>(ZBarcode_Create(), ZBarcode_Delete);
    return [symbol, side] {
        ZBarcode_Clear(symbol.get());
        symbol->symbology = side.symbology;
        symbol->option_2 = side.option2;
        const int error = ZBarcode_Encode(symbol.get(), reinterpret_cast<const unsigned char*>(side.data.data()),
                                          static_cast<int>(side.data.size()));
        if (error >= ZINT_ERROR) {
            std::fprintf(stderr, "zint: %s\n", symbol->errtxt);
            std::exit(1);
        }
        keep(symbol->encoded_data);
    };
}

// A result buffer zero-filled once, as quen_bench gives the encoders: each
// call of a case writes the same text into it.
using Buffer = std::shared_ptr<std::vector<char>>;
Buffer zero_buffer(std::size_t size) { return std::make_shared<std::vector<char>>(size, '\0'); }

using BufferEncoder = char* (*)(const char*);
using StatusEncoder = long (*)(const char*, char*, long);

constexpr std::size_t kUniversalBuffer = quen::universal::kMaxResult + 1;

Measured buffer_encoder(BufferEncoder encode, std::string data)
{
    return {[encode, data] { keep(encode(data.c_str())); }, "harness/buffer"};
}

Measured status_encoder(StatusEncoder encode, std::string data, std::size_t bufferSize = kDedicatedBuffer)
{
    return {[encode, data, buffer = zero_buffer(bufferSize)] { keep(encode(data.c_str(), buffer->data(), 0)); },
            "harness/status"};
}

template <typename Encode>
Measured universal(std::string data, Encode encode)
{
    return {[data, encode, buffer = zero_buffer(kUniversalBuffer)] { keep(encode(data.c_str(), buffer->data())); },
            "harness/universal"};
}

// Stand-ins with the encoders' signatures that do nothing (but cannot be
// left out), for the harness cases: each wrapper above around its stand-in
// costs what the wrapper adds to an encoder's own instructions, which the
// script takes off every case of that wrapper.
[[gnu::noinline]] char* no_buffer_encoder(const char* input)
{
    asm volatile("" : : "r"(input) : "memory");
    return nullptr;
}

[[gnu::noinline]] long no_status_encoder(const char* input, char* result, long)
{
    asm volatile("" : : "r"(input), "r"(result) : "memory");
    return 0;
}

// ---- calls through the plug-in's entry point ------------------------------------

fmx::errcode do_nothing(fmx::int16, const fmx::ExprEnv&, const fmx::DataVect&, fmx::Data&) { return 0; }

const fmxhost::RegisteredFunction& nothing_function()
{
    static const fmxhost::RegisteredFunction nothing = quenbench::own_function(u"nothing", do_nothing);
    return nothing;
}

struct EntryPointSides {
    Call whole;
    Call nothing;    // the same call to a handler that does nothing
    Call hostCalls;  // the host library stand-in's share (quenbench::HostShare)
};

// The whole call of the function with the parameter (the module is loaded at
// the first call), and the same call to the two host-side handlers.
EntryPointSides entry_point(const std::string& function, const std::string& parameter)
{
    const std::u16string units(parameter.begin(), parameter.end());
    auto found = std::make_shared<const fmxhost::RegisteredFunction*>(nullptr);
    const Call whole = [function, units, found] {
        if (*found == nullptr)
            *found = &plugin_function(function.c_str());
        keep(fmxhost::call_function(**found, units).text.data());
    };
    const Call nothing = [units] { keep(fmxhost::call_function(nothing_function(), units).kind); };
    // Made at its first call: the plug-in is loaded only for the cases run.
    const Call hostCalls = [function, units, share = std::make_shared<std::unique_ptr<quenbench::HostShare>>()] {
        if (!*share)
            *share = std::make_unique<quenbench::HostShare>(function.c_str(), units);
        keep((*share)->call().text.data());
    };
    return {whole, nothing, hostCalls};
}

// ---- the cases ----------------------------------------------------------------

std::string sized(const std::string& name, std::size_t n) { return name + "/" + std::to_string(n); }

void add_dedicated(std::vector<Case>& cases)
{
    for (const std::size_t n : {15, 50}) {
        cases.push_back({sized("Code128", n), buffer_encoder(Code128, sample_text(n)), {BARCODE_CODE128, 0, sample_text(n)}, {}});
        cases.push_back({sized("Code128HR", n), buffer_encoder(Code128HR, sample_text(n)), {BARCODE_CODE128, 0, sample_text(n)}, {}});
        cases.push_back({sized("Code128a", n), buffer_encoder(Code128a, upper_text(n)), {BARCODE_CODE128, 0, upper_text(n)}, {}});
        cases.push_back({sized("Code128b", n), buffer_encoder(Code128b, sample_text(n)), {BARCODE_CODE128B, 0, sample_text(n)}, {}});
        cases.push_back({sized("Code128c", n + 1), buffer_encoder(Code128c, digit_text(n + 1)), {BARCODE_CODE128, 0, digit_text(n + 1)}, {}});
        cases.push_back({sized("I2of5", n + 1), buffer_encoder(Interleaved2of5, digit_text(n + 1)), {BARCODE_C25INTER, 0, digit_text(n + 1)}, {}});
        cases.push_back({sized("I2of5Mod10", n), buffer_encoder(Interleaved2of5Mod10, digit_text(n)), {BARCODE_C25INTER, 1, digit_text(n)}, {}});
        cases.push_back({sized("Code39", n), status_encoder(Quenlix_Code39, upper_text(n)), {BARCODE_CODE39, 0, upper_text(n)}, {}});
        cases.push_back({sized("Code39Mod43", n), status_encoder(Quenlix_Code39Mod43, upper_text(n)), {BARCODE_CODE39, 1, upper_text(n)}, {}});
    }
    for (const std::string& data : {codabar_text(kCodabarDataSize), codabar_text(3 * kCodabarDataSize)})
        cases.push_back({sized("Codabar", data.size()), buffer_encoder(Codabar, data), {BARCODE_CODABAR, 0, "A" + data + "B"}, {}});
    for (const std::size_t n : {10, 30})
        cases.push_back({sized("MSI", n), status_encoder(Quenlix_MSI, digit_text(n)), {BARCODE_MSI_PLESSEY, 1, digit_text(n)}, {}});
    for (const std::string& data : {std::string("12345678901"), digit_text(38)})
        cases.push_back({sized("Postnet", data.size()), status_encoder(Quenlix_Postnet, data), {BARCODE_POSTNET, 0, data}, {}});
    cases.push_back({"EAN8/7", status_encoder(Quenlix_EAN8, "1234567"), {BARCODE_EANX, 0, "1234567"}, {}});
    for (const std::string data : {"123456789012", "123456789012+12", "123456789012+12345"})
        cases.push_back({sized("EAN13", data.size()), status_encoder(Quenlix_EAN13, data), {BARCODE_EANX, 0, data}, {}});
    for (const std::string data : {"01234567890", "01234567890+12345"})
        cases.push_back({sized("UPCa", data.size()), status_encoder(Quenlix_UPCa, data), {BARCODE_UPCA, 0, data}, {}});
    cases.push_back({"UPCe/7", status_encoder(Quenlix_UPCe, "0123456"), {BARCODE_UPCE, 0, "0123456"}, {}});
}

// The classic plug-in's own variants (its Code 128, Interleaved 2 of 5 and
// Codabar are the dedicated encoders above).
void add_classic(std::vector<Case>& cases)
{
    for (const std::size_t n : {15, 50}) {
        cases.push_back({sized("Classic_Code39", n), buffer_encoder(ClassicCode39, upper_text(n)), {BARCODE_CODE39, 0, upper_text(n)}, {}});
        cases.push_back({sized("Classic_Code39Mod43", n), buffer_encoder(ClassicCode39Mod43, upper_text(n)), {BARCODE_CODE39, 1, upper_text(n)}, {}});
    }
    cases.push_back({"Classic_Postnet/11", buffer_encoder(ClassicPostnet, "12345678901"), {BARCODE_POSTNET, 0, "12345678901"}, {}});
    for (const std::size_t n : {10, 30})
        cases.push_back({sized("Classic_MSI", n), buffer_encoder(ClassicMSI, digit_text(n)), {BARCODE_MSI_PLESSEY, 1, digit_text(n)}, {}});
    cases.push_back({"Classic_EAN8/7", buffer_encoder(ClassicEAN8, "1234567"), {BARCODE_EANX, 0, "1234567"}, {}});
    for (const std::string data : {"123456789012", "123456789012+12345"})
        cases.push_back({sized("Classic_EAN13", data.size()), buffer_encoder(ClassicEAN13, data), {BARCODE_EANX, 0, data}, {}});
    for (const std::string data : {"01234567890", "01234567890+12345"})
        cases.push_back({sized("Classic_UPCa", data.size()), buffer_encoder(ClassicUPCa, data), {BARCODE_UPCA, 0, data}, {}});
}

// A Universal encoder case and the whole call of its plug-in function on the
// same data: the parameter's option fields give the encoder's options.
void add_universal_pair(std::vector<Case>& cases, const std::string& name, const std::string& data, Measured ours,
                        const ZintSide& zint, const std::string& function, const std::string& options = "")
{
    const std::string encoderCase = sized(name, data.size());
    cases.push_back({encoderCase, std::move(ours), zint, {}});
    auto [whole, nothing, hostCalls] = entry_point(function, data + options);
    cases.push_back({sized(function, data.size()) + (options.empty() ? "" : options), {whole}, zint, nothing, hostCalls,
                     encoderCase, function, data + options});
}

// The longest texts of each kind zint 2.11 encodes: at most 60 Code 128
// symbol characters (60 mixed characters, 120 digits), 85 Code 39
// characters, 90 Interleaved 2 of 5 digits, 65 MSI digits, 60 Codabar
// characters with the start and stop, 38 POSTNET or PLANET digits. The
// 4-state code's longest (31 digits) is one of its usual cases.
constexpr std::size_t kLongestCode128 = 60;
constexpr std::size_t kLongestCode128Digits = 117;  // the longest odd count, as the other Code 128 C cases
constexpr std::size_t kLongestCode39 = 85;
constexpr std::size_t kLongestI2of5 = 90;
constexpr std::size_t kLongestMsi = 65;
constexpr std::size_t kLongestCodabar = 58;
constexpr std::size_t kLongestPostal = 38;

// GS1 data for the Universal font and the same for zint: GTIN, date, a
// 20-character batch (variable length, so ended by an FNC1, here the marker
// byte 202) and a serial number filling the symbol to zint's limit.
const std::string kLongestGs1 = "01123456789012311712123110ABCDEFGHIJKLMNOPQRST\xCA" "21ABCDEFGHIJKLMNOPQR";
const std::string kLongestGs1Zint = "[01]12345678901231[17]121231[10]ABCDEFGHIJKLMNOPQRST[21]ABCDEFGHIJKLMNOPQR";

void add_universal_code128(std::vector<Case>& cases)
{
    for (const std::size_t n : {std::size_t{15}, std::size_t{50}, kLongestCode128}) {
        const std::string text = sample_text(n);
        const std::string upper = upper_text(n);
        add_universal_pair(cases, "Uni_C128", text,
                           universal(text, [](const char* t, char* r) { return Quenlix_Universal_C128(t, 1, r, 0); }),
                           {BARCODE_CODE128, 0, text}, "Quen_Uni_C128");
        add_universal_pair(cases, "Uni_C128HR", text,
                           universal(text, [](const char* t, char* r) { return Quenlix_Universal_C128HR(t, 1, r, 0); }),
                           {BARCODE_CODE128, 0, text}, "Quen_Uni_C128HR");
        add_universal_pair(cases, "Uni_C128A", upper,
                           universal(upper, [](const char* t, char* r) { return Quenlix_Universal_C128A(t, r, 0); }),
                           {BARCODE_CODE128, 0, upper}, "Quen_Uni_C128A");
        add_universal_pair(cases, "Uni_C128B", text,
                           universal(text, [](const char* t, char* r) { return Quenlix_Universal_C128B(t, r, 0); }),
                           {BARCODE_CODE128B, 0, text}, "Quen_Uni_C128B");
    }
    for (const std::size_t n : {std::size_t{16}, std::size_t{51}, kLongestCode128Digits}) {
        const std::string digits = digit_text(n);
        add_universal_pair(cases, "Uni_C128C", digits,
                           universal(digits, [](const char* t, char* r) { return Quenlix_Universal_C128C(t, r, 0); }),
                           {BARCODE_CODE128, 0, digits}, "Quen_Uni_C128C");
    }
    const std::array<std::pair<std::string, std::string>, 3> gs1 = {{
        {"0112345678901231", "[01]12345678901231"},
        {"01123456789012311712123110ABC123", "[01]12345678901231[17]121231[10]ABC123"},
        {kLongestGs1, kLongestGs1Zint},
    }};
    for (const auto& [data, zintData] : gs1)
        add_universal_pair(cases, "Uni_UCC128", data,
                           universal(data, [](const char* t, char* r) { return Quenlix_Universal_UCC128(t, r, 0); }),
                           {BARCODE_GS1_128, 0, zintData}, "Quen_Uni_UCC128");
}

void add_universal_linear(std::vector<Case>& cases)
{
    for (const std::size_t n : {std::size_t{15}, std::size_t{50}, kLongestCode39}) {
        const std::string upper = upper_text(n);
        add_universal_pair(cases, "Uni_C39", upper,
                           universal(upper, [](const char* t, char* r) { return Quenlix_Universal_C39(t, 2.0, 0, r, 0); }),
                           {BARCODE_CODE39, 0, upper}, "Quen_Uni_C39");
        add_universal_pair(cases, "Uni_C39Mod43", upper,
                           universal(upper, [](const char* t, char* r) { return Quenlix_Universal_C39(t, 2.0, 1, r, 0); }),
                           {BARCODE_CODE39, 1, upper}, "Quen_Uni_C39", "|2|1");
    }
    // Without the check digit an odd count of digits (a leading zero is
    // drawn), with it an even count.
    const std::array<std::pair<std::size_t, std::size_t>, 3> i2of5Counts = {{{16, 15}, {51, 50}, {kLongestI2of5 - 1, kLongestI2of5}}};
    for (const auto& [odd, even] : i2of5Counts) {
        const std::string digitsOdd = digit_text(odd);
        const std::string digits = digit_text(even);
        add_universal_pair(cases, "Uni_I2of5", digitsOdd,
                           universal(digitsOdd, [](const char* t, char* r) { return Quenlix_Universal_I2of5(t, 2.0, 0, r, 0); }),
                           {BARCODE_C25INTER, 0, digitsOdd}, "Quen_Uni_I2of5");
        add_universal_pair(cases, "Uni_I2of5Mod10", digits,
                           universal(digits, [](const char* t, char* r) { return Quenlix_Universal_I2of5(t, 2.0, 1, r, 0); }),
                           {BARCODE_C25INTER, 1, digits}, "Quen_Uni_I2of5", "|2|1");
    }
    for (const std::size_t n : {std::size_t{10}, std::size_t{30}, kLongestMsi})
        add_universal_pair(cases, "Uni_MSI", digit_text(n),
                           universal(digit_text(n), [](const char* t, char* r) { return Quenlix_Universal_MSI(t, 2.0, 1, r, 0); }),
                           {BARCODE_MSI_PLESSEY, 1, digit_text(n)}, "Quen_Uni_MSI");
    for (const std::size_t n : {kCodabarDataSize, 3 * kCodabarDataSize, kLongestCodabar}) {
        const std::string data = codabar_text(n);
        add_universal_pair(cases, "Uni_Codabar", data,
                           universal(data, [](const char* t, char* r) { return Quenlix_Universal_Codabar(t, 2.0, "A", "B", r, 0); }),
                           {BARCODE_CODABAR, 0, "A" + data + "B"}, "Quen_Uni_Codabar");
    }
}

void add_universal_postal(std::vector<Case>& cases)
{
    using namespace std::string_literals;
    for (const std::string& data : {"12345678901"s, digit_text(kLongestPostal)})
        add_universal_pair(cases, "Uni_Postnet", data,
                           universal(data, [](const char* t, char* r) { return Quenlix_Universal_Postnet(t, 1, r, 0); }),
                           {BARCODE_POSTNET, 0, data}, "Quen_Uni_Postnet");
    for (const std::string& data : {"01234567890"s, digit_text(kLongestPostal)})
        add_universal_pair(cases, "Uni_Planet", data,
                           universal(data, [](const char* t, char* r) { return Quenlix_Universal_Planet(t, 1, r, 0); }),
                           {BARCODE_PLANET, 0, data}, "Quen_Uni_Planet");
    for (const std::string& data : {"01234567094987654321"s, "01234567094987654321-01234567891"s})
        add_universal_pair(cases, "Uni_OneCode", data,
                           universal(data, [](const char* t, char* r) { return Quenlix_Universal_OneCode(t, r, 0); }),
                           {BARCODE_USPS_IMAIL, 0, data}, "Quen_Uni_OneCode");
}

void add_universal(std::vector<Case>& cases)
{
    add_universal_code128(cases);
    add_universal_linear(cases);
    add_universal_postal(cases);
}

std::vector<Case> all_cases()
{
    std::vector<Case> cases;
    cases.push_back({"harness", {[] {}}, {}, {}});
    cases.push_back({"harness/buffer", buffer_encoder(no_buffer_encoder, "1"), {}, {}});
    cases.push_back({"harness/status", status_encoder(no_status_encoder, "1"), {}, {}});
    cases.push_back({"harness/universal", universal("1", [](const char* t, char* r) { return no_status_encoder(t, r, 0); }),
                     {}, {}});
    add_dedicated(cases);
    add_classic(cases);
    add_universal(cases);
    return cases;
}

// Names zint's side by what it encodes, so that cases on the same data share
// one count.
std::string zint_key(const ZintSide& side)
{
    std::uint64_t h = 14695981039346656037ULL;
    for (const char c : side.data)
        h = (h ^ static_cast<unsigned char>(c)) * 1099511628211ULL;
    char key[64];
    std::snprintf(key, sizeof key, "%d:%d:%016llx", side.symbology, side.option2, static_cast<unsigned long long>(h));
    return key;
}

int usage()
{
    std::fputs("usage: quen_instruction_cases --list | --check | CASE (ours|zint|host|hostcalls) ITERATIONS\n", stderr);
    return 2;
}

// Runs every side of every case once (zint's side ends the run when zint
// refuses its data), and checks that every call through the entry point
// answers a barcode: an empty text would mean data the function does not take.
int check_every_side(const std::vector<Case>& cases)
{
    int failures = 0;
    for (const Case& c : cases) {
        try {
            c.ours.call();
            if (c.zint.symbology != 0)
                zint_call(c.zint)();
            if (c.host) {
                c.host();
                c.hostCalls();
            }
            if (!c.function.empty()) {
                const std::u16string units(c.parameter.begin(), c.parameter.end());
                if (fmxhost::call_function(plugin_function(c.function.c_str()), units).text.empty())
                    throw std::runtime_error("the empty text for " + c.parameter);
            }
        } catch (const std::exception& e) {
            std::fprintf(stderr, "%s: %s\n", c.name.c_str(), e.what());
            ++failures;
        }
    }
    std::printf("%zu cases, %d failed\n", cases.size(), failures);
    return failures == 0 ? 0 : 1;
}

}  // namespace

int main(int argc, char** argv)
{
    const std::vector<Case> cases = all_cases();
    if (argc == 2 && std::string_view(argv[1]) == "--list") {
        for (const Case& c : cases)
            std::printf("%s ours%s%s%s%s%s\n", c.name.c_str(), c.zint.symbology != 0 ? " zint" : "",
                        c.host ? " host hostcalls" : "", c.encoderCase.empty() ? "" : (" encoder=" + c.encoderCase).c_str(),
                        c.zint.symbology == 0 ? "" : (" zint=" + zint_key(c.zint)).c_str(),
                        c.name.starts_with("harness") ? "" : (" harness=" + c.ours.harness).c_str());
        return 0;
    }
    if (argc == 2 && std::string_view(argv[1]) == "--check")
        return check_every_side(cases);
    if (argc != 4)
        return usage();
    const std::string_view name = argv[1];
    const std::string_view side = argv[2];
    const long iterations = std::atol(argv[3]);
    for (const Case& c : cases) {
        if (c.name != name)
            continue;
        Call call;
        if (side == "ours")
            call = c.ours.call;
        else if (side == "zint" && c.zint.symbology != 0)
            call = zint_call(c.zint);
        else if (side == "host" && c.host)
            call = c.host;
        else if (side == "hostcalls" && c.hostCalls)
            call = c.hostCalls;
        else
            return usage();
        try {
            for (long i = 0; i < iterations; ++i)
                call();
        } catch (const std::exception& e) {
            std::fprintf(stderr, "quen_instruction_cases: %s\n", e.what());
            return 1;
        }
        return 0;
    }
    std::fprintf(stderr, "quen_instruction_cases: no case %.*s\n", static_cast<int>(name.size()), name.data());
    return 2;
}
