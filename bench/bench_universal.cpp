// The Universal-font encoders and OneCode, each against zint's encode of the
// same symbology and data, and the cost per parameter unit of a Universal
// Code 128 call through the plug-in (it must not grow with the length).

#include <string>

#include "bench_support.h"
#include "quenlix/onecode.h"
#include "quenlix/universal.h"

using namespace quenbench;

namespace {

using ResultBuffer = ZeroBuffer<quen::universal::kMaxResult + 1>;

template <typename Call>
void pair(const std::string& name, const std::string& data, Call call, ZintCase zint, const std::string& zintData)
{
    register_ours(name, data.size(), [call, data, buffer = ResultBuffer()]() mutable {
        call(data.c_str(), buffer.data());
        return buffer.bytes[0];
    });
    register_zint(name, data.size(), zint, zintData);
}

template <typename Call>
void pair(const std::string& name, const std::string& data, Call call, ZintCase zint)
{
    pair(name, data, call, zint, data);
}

// Plain encoders: the data and the result buffer.
void plain_pair(const std::string& name, long (*encode)(const char*, char*, long), const std::string& data, ZintCase zint,
                const std::string& zintData)
{
    pair(name, data, [encode](const char* text, char* result) { return encode(text, result, 0); }, zint, zintData);
}

// Options as the handlers default them: ratio 2, the check digit or the tilde
// escapes on where the function turns them on.
void code128_family(std::size_t n)
{
    pair("Uni_C128", sample_text(n), [](const char* t, char* r) { return Quenlix_Universal_C128(t, 1, r, 0); },
         {BARCODE_CODE128});
    pair("Uni_C128HR", sample_text(n), [](const char* t, char* r) { return Quenlix_Universal_C128HR(t, 1, r, 0); },
         {BARCODE_CODE128});
    plain_pair("Uni_C128A", Quenlix_Universal_C128A, upper_text(n), {BARCODE_CODE128}, upper_text(n));
    plain_pair("Uni_C128B", Quenlix_Universal_C128B, sample_text(n), {BARCODE_CODE128B}, sample_text(n));
    plain_pair("Uni_C128C", Quenlix_Universal_C128C, digit_text(n + 1), {BARCODE_CODE128}, digit_text(n + 1));
}

void two_width_family(std::size_t n)
{
    pair("Uni_C39", upper_text(n), [](const char* t, char* r) { return Quenlix_Universal_C39(t, 2.0, 0, r, 0); },
         {BARCODE_CODE39});
    pair("Uni_C39Mod43", upper_text(n), [](const char* t, char* r) { return Quenlix_Universal_C39(t, 2.0, 1, r, 0); },
         {BARCODE_CODE39, 1});
    pair("Uni_I2of5", digit_text(n + 1), [](const char* t, char* r) { return Quenlix_Universal_I2of5(t, 2.0, 0, r, 0); },
         {BARCODE_C25INTER});
    pair("Uni_I2of5Mod10", digit_text(n), [](const char* t, char* r) { return Quenlix_Universal_I2of5(t, 2.0, 1, r, 0); },
         {BARCODE_C25INTER, 1});
}

const std::string kCodabarData = "12-34$56:78/90.+";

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
         {BARCODE_GS1_128}, "[01]12345678901231");
    pair("Uni_UCC128", "01123456789012311712123110ABC123",
         [](const char* t, char* r) { return Quenlix_Universal_UCC128(t, r, 0); }, {BARCODE_GS1_128},
         "[01]12345678901231[17]121231[10]ABC123");
    for (const std::size_t n : {10, 30})
        pair("Uni_MSI", digit_text(n), [](const char* t, char* r) { return Quenlix_Universal_MSI(t, 2.0, 1, r, 0); },
             {BARCODE_MSI_PLESSEY, 1});
    for (const std::string& data : {kCodabarData, kCodabarData + kCodabarData + kCodabarData})
        pair("Uni_Codabar", data,
             [](const char* t, char* r) { return Quenlix_Universal_Codabar(t, 2.0, "A", "B", r, 0); },
             {BARCODE_CODABAR}, "A" + data + "B");
    pair("Uni_Postnet", "12345678901", [](const char* t, char* r) { return Quenlix_Universal_Postnet(t, 1, r, 0); },
         {BARCODE_POSTNET});
    pair("Uni_Planet", "01234567890", [](const char* t, char* r) { return Quenlix_Universal_Planet(t, 1, r, 0); },
         {BARCODE_PLANET});
    for (const std::string data : {"01234567094987654321", "01234567094987654321-01234567891"})
        plain_pair("Uni_OneCode", Quenlix_Universal_OneCode, data, {BARCODE_USPS_IMAIL}, data);
    for (const std::size_t n : {64, 512, 2048})
        plugin_per_unit(n);
    return true;
}();

}  // namespace
