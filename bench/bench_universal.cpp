// The Universal-font encoders and OneCode, each against zint's encode of the
// same symbology and data, with the whole call of the plug-in function
// through the entry point and the host library stand-in's share of it; and
// the cost per parameter unit of a Universal Code 128 call through the
// plug-in (it must not grow with the length).

#include <string>

#include "bench_support.h"
#include "quenlix/onecode.h"
#include "quenlix/universal.h"

using namespace quenbench;

namespace {

using ResultBuffer = ZeroBuffer<quen::universal::kMaxResult + 1>;

// The plug-in function that calls an encoder, and the option fields that
// give the encoder's options.
struct Function {
    const char* name;
    std::string options = "";
};

// "<case>/call/<n>": the whole call through the entry point; "<case>/host/<n>":
// the host library stand-in's share of it (see HostShare).
void register_whole_call(const std::string& caseName, std::size_t n, const Function& function,
                         const std::string& data)
{
    const std::string text = data + function.options;
    const std::u16string parameter(text.begin(), text.end());
    const std::string name = function.name;
    benchmark::RegisterBenchmark(case_name(caseName, "call", n).c_str(), [name, parameter](benchmark::State& state) {
        const auto& registered = plugin_function(name.c_str());
        for (auto _ : state)
            benchmark::DoNotOptimize(fmxhost::call_function(registered, parameter).text.data());
    });
    benchmark::RegisterBenchmark(case_name(caseName, "host", n).c_str(), [name, parameter](benchmark::State& state) {
        const HostShare share(name.c_str(), parameter);
        for (auto _ : state)
            benchmark::DoNotOptimize(share.call().text.data());
    });
}

template <typename Call>
void pair(const std::string& name, const std::string& data, Call call, ZintCase zint, const std::string& zintData,
          const Function& function)
{
    register_ours(name, data.size(), [call, data, buffer = ResultBuffer()]() mutable {
        call(data.c_str(), buffer.data());
        return buffer.bytes[0];
    });
    register_zint(name, data.size(), zint, zintData);
    register_whole_call(name, data.size(), function, data);
}

template <typename Call>
void pair(const std::string& name, const std::string& data, Call call, ZintCase zint, const Function& function)
{
    pair(name, data, call, zint, data, function);
}

// Plain encoders: the data and the result buffer.
void plain_pair(const std::string& name, long (*encode)(const char*, char*, long), const std::string& data, ZintCase zint,
                const std::string& zintData, const Function& function)
{
    pair(name, data, [encode](const char* text, char* result) { return encode(text, result, 0); }, zint, zintData,
         function);
}

// Options as the handlers default them: ratio 2, the check digit or the tilde
// escapes on where the function turns them on.
void code128_family(std::size_t n)
{
    pair("Uni_C128", sample_text(n), [](const char* t, char* r) { return Quenlix_Universal_C128(t, 1, r, 0); },
         {BARCODE_CODE128}, {"Quen_Uni_C128"});
    pair("Uni_C128HR", sample_text(n), [](const char* t, char* r) { return Quenlix_Universal_C128HR(t, 1, r, 0); },
         {BARCODE_CODE128}, {"Quen_Uni_C128HR"});
    plain_pair("Uni_C128A", Quenlix_Universal_C128A, upper_text(n), {BARCODE_CODE128}, upper_text(n), {"Quen_Uni_C128A"});
    plain_pair("Uni_C128B", Quenlix_Universal_C128B, sample_text(n), {BARCODE_CODE128B}, sample_text(n), {"Quen_Uni_C128B"});
    plain_pair("Uni_C128C", Quenlix_Universal_C128C, digit_text(n + 1), {BARCODE_CODE128}, digit_text(n + 1), {"Quen_Uni_C128C"});
}

void two_width_family(std::size_t n)
{
    pair("Uni_C39", upper_text(n), [](const char* t, char* r) { return Quenlix_Universal_C39(t, 2.0, 0, r, 0); },
         {BARCODE_CODE39}, {"Quen_Uni_C39"});
    pair("Uni_C39Mod43", upper_text(n), [](const char* t, char* r) { return Quenlix_Universal_C39(t, 2.0, 1, r, 0); },
         {BARCODE_CODE39, 1}, {"Quen_Uni_C39", "|2|1"});
    pair("Uni_I2of5", digit_text(n + 1), [](const char* t, char* r) { return Quenlix_Universal_I2of5(t, 2.0, 0, r, 0); },
         {BARCODE_C25INTER}, {"Quen_Uni_I2of5"});
    pair("Uni_I2of5Mod10", digit_text(n), [](const char* t, char* r) { return Quenlix_Universal_I2of5(t, 2.0, 1, r, 0); },
         {BARCODE_C25INTER, 1}, {"Quen_Uni_I2of5", "|2|1"});
}

// A Quen_Uni_C128 call of n units through the plug-in.
void plugin_per_unit(std::size_t n)
{
    const std::string data = sample_text(n);
    benchmark::RegisterBenchmark(case_name("Quen_Uni_C128", "per-unit", n).c_str(), [data](benchmark::State& state) {
        const std::u16string parameter(data.begin(), data.end());
        const auto& function = plugin_function("Quen_Uni_C128");
        for (auto _ : state)
            benchmark::DoNotOptimize(fmxhost::call_function(function, parameter).text.data());
    });
}

[[maybe_unused]] const bool registered = [] {
    for (const std::size_t n : {15, 50}) {
        code128_family(n);
        two_width_family(n);
    }
    pair("Uni_UCC128", "0112345678901231", [](const char* t, char* r) { return Quenlix_Universal_UCC128(t, r, 0); },
         {BARCODE_GS1_128}, "[01]12345678901231", {"Quen_Uni_UCC128"});
    pair("Uni_UCC128", "01123456789012311712123110ABC123",
         [](const char* t, char* r) { return Quenlix_Universal_UCC128(t, r, 0); }, {BARCODE_GS1_128},
         "[01]12345678901231[17]121231[10]ABC123", {"Quen_Uni_UCC128"});
    for (const std::size_t n : {10, 30})
        pair("Uni_MSI", digit_text(n), [](const char* t, char* r) { return Quenlix_Universal_MSI(t, 2.0, 1, r, 0); },
             {BARCODE_MSI_PLESSEY, 1}, {"Quen_Uni_MSI"});
    for (const std::string& data : {codabar_text(kCodabarDataSize), codabar_text(3 * kCodabarDataSize)})
        pair("Uni_Codabar", data,
             [](const char* t, char* r) { return Quenlix_Universal_Codabar(t, 2.0, "A", "B", r, 0); },
             {BARCODE_CODABAR}, "A" + data + "B", {"Quen_Uni_Codabar"});
    pair("Uni_Postnet", "12345678901", [](const char* t, char* r) { return Quenlix_Universal_Postnet(t, 1, r, 0); },
         {BARCODE_POSTNET}, {"Quen_Uni_Postnet"});
    pair("Uni_Planet", "01234567890", [](const char* t, char* r) { return Quenlix_Universal_Planet(t, 1, r, 0); },
         {BARCODE_PLANET}, {"Quen_Uni_Planet"});
    for (const std::string data : {"01234567094987654321", "01234567094987654321-01234567891"})
        plain_pair("Uni_OneCode", Quenlix_Universal_OneCode, data, {BARCODE_USPS_IMAIL}, data, {"Quen_Uni_OneCode"});
    for (const std::size_t n : {64, 512, 2048})
        plugin_per_unit(n);
    return true;
}();

}  // namespace
