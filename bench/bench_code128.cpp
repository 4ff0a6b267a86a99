// Code 128: our encoder and the whole plug-in call against zint's encode of
// the same data. zint takes at most 60 Code 128 symbol characters, so the
// long cases are a run of digits (set C, two to a symbol character); our
// encoder alone also runs on the mixed text up to the handler's 255.

#include <benchmark/benchmark.h>
#include <zint.h>

#include <cstring>
#include <string>

#include "bench_support.h"
#include "quenlix/code128.h"

namespace {

// Mixed text up to 50 characters; digits beyond (zint's limit allows ~110).
std::string bench_data(std::int64_t n)
{
    const auto size = static_cast<std::size_t>(n);
    return size <= 50 ? quenbench::sample_text(size) : quenbench::digit_text(size);
}

void Code128_ours(benchmark::State& state)
{
    const std::string data = bench_data(state.range(0));
    for (auto _ : state)
        benchmark::DoNotOptimize(Code128(data.c_str()));
}

void Code128_plugin_ours(benchmark::State& state)
{
    const std::string data = bench_data(state.range(0));
    const std::u16string parameter(data.begin(), data.end());
    const auto& function = quenbench::plugin_function("Quen_Code128");
    for (auto _ : state)
        benchmark::DoNotOptimize(fmxhost::call_function(function, parameter).text.data());
}

// zint's encode of the same data, reusing one symbol (its cheapest use).
void Code128_zint(benchmark::State& state)
{
    const std::string data = bench_data(state.range(0));
    zint_symbol* symbol = ZBarcode_Create();
    for (auto _ : state) {
        ZBarcode_Clear(symbol);
        symbol->symbology = BARCODE_CODE128;
        const int error = ZBarcode_Encode(symbol, reinterpret_cast<const unsigned char*>(data.data()),
                                          static_cast<int>(data.size()));
        if (error >= ZINT_ERROR) {
            state.SkipWithError(symbol->errtxt);
            break;
        }
        benchmark::DoNotOptimize(symbol->encoded_data);
    }
    ZBarcode_Delete(symbol);
}

}  // namespace

BENCHMARK(Code128_ours)->Name("Code128/ours")->Arg(15)->Arg(50)->Arg(110)->Arg(150)->Arg(255);
BENCHMARK(Code128_zint)->Name("Code128/zint")->Arg(15)->Arg(50)->Arg(110);
BENCHMARK(Code128_plugin_ours)->Name("Quen_Code128/ours")->Arg(15)->Arg(50)->Arg(110)->Arg(150)->Arg(255);
BENCHMARK(Code128_zint)->Name("Quen_Code128/zint")->Arg(15)->Arg(50)->Arg(110);
