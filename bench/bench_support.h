// Shared pieces of the benchmark: test data, the plug-in (loaded once) and the
// registration of "<case>/ours/<n>" and "<case>/zint/<n>" pairs, where n is
// the length of the data.
#pragma once

#include <benchmark/benchmark.h>
#include <zint.h>

#include <array>
#include <cstddef>
#include <string>

#include "bench_data.h"
#include "fmx/host.h"

namespace quenbench {

// zint's encode of data as one symbology, reusing one symbol (its cheapest use).
struct ZintCase {
    int symbology;
    int option2 = 0;  // check digits and the like
};

void register_zint(const std::string& caseName, std::size_t n, ZintCase zint, std::string data);

// The name "<caseName>/<side>/<n>".
std::string case_name(const std::string& caseName, const char* side, std::size_t n);

// Our side of a pair: encode() is called once per iteration and returns what
// the optimiser must keep.
template <typename Encode>
void register_ours(const std::string& caseName, std::size_t n, Encode encode)
{
    benchmark::RegisterBenchmark(case_name(caseName, "ours", n).c_str(), [encode](benchmark::State& state) mutable {
        for (auto _ : state)
            benchmark::DoNotOptimize(encode());
    });
}

// A status-returning encoder's result buffer, zero-filled once: the encoder
// writes the same text into it on every call of a case.
template <std::size_t Size>
struct ZeroBuffer {
    std::array<char, Size> bytes{};
    char* data() { return bytes.data(); }
};

// Calls a second of a fixed mix of all the plug-in's functions at 1 and 2
// threads and the scaling between them, printed: runs of the given seconds,
// the best of the repetitions.
void print_throughput(double seconds, unsigned repetitions);

}  // namespace quenbench
