// Runs the benchmarks, then prints how much faster each of ours is than its
// peer: pairs are named "<case>/ours..." and "<case>/zint..." with the same size.
// With --benchmark_repetitions the best run of each counts. Then the plug-in's
// throughput at 1 and 2 threads: --throughput_seconds=S a run (0: none, default
// 0.5), the best of --throughput_repetitions=N (default 3).

#include <benchmark/benchmark.h>

#include <cstdio>
#include <map>
#include <memory>
#include <stdexcept>
#include <string>
#include <string_view>

#include "bench_support.h"
#include "plugin_module.h"

namespace quenbench {

std::string case_name(const std::string& caseName, const char* side, std::size_t n)
{
    return caseName + "/" + side + "/" + std::to_string(n);
}

void register_zint(const std::string& caseName, std::size_t n, ZintCase zint, std::string data)
{
    benchmark::RegisterBenchmark(case_name(caseName, "zint", n).c_str(), [zint, data](benchmark::State& state) {
        zint_symbol* symbol = ZBarcode_Create();
        for (auto _ : state) {
            ZBarcode_Clear(symbol);
            symbol->symbology = zint.symbology;
            symbol->option_2 = zint.option2;
            const int error = ZBarcode_Encode(symbol, reinterpret_cast<const unsigned char*>(data.data()),
                                              static_cast<int>(data.size()));
            if (error >= ZINT_ERROR) {
                state.SkipWithError(symbol->errtxt);
                break;
            }
            benchmark::DoNotOptimize(symbol->encoded_data);
        }
        ZBarcode_Delete(symbol);
    });
}

}  // namespace quenbench

namespace {

// Collects the CPU nanoseconds per iteration of every run, by name; of
// repeated runs the best. CPU time, because the cores are shared: a run that
// waits for a core must not count the wait.
class CollectingReporter : public benchmark::ConsoleReporter {
public:
    void ReportRuns(const std::vector<Run>& runs) override
    {
        for (const auto& run : runs) {
            if (run.run_type != Run::RT_Iteration || run.iterations == 0 || run.error_occurred)
                continue;
            const std::string name = run.run_name.str();
            const double ns = run.GetAdjustedCPUTime();
            const auto it = nanoseconds.find(name);
            if (it == nanoseconds.end() || ns < it->second)
                nanoseconds[name] = ns;
        }
        ConsoleReporter::ReportRuns(runs);
    }
    std::map<std::string, double> nanoseconds;
};

// "Code128/ours/150" and "Code128/zint/150" form a pair. A Universal case
// also has "<case>/call/<n>", the whole call of its plug-in function through
// the entry point, and "<case>/host/<n>", the host library stand-in's share of
// that call; the plug-in's share is the difference, set against zint too.
void print_ratios(const std::map<std::string, double>& times)
{
    const auto time_of = [&](std::string name, std::size_t at, const char* side) {
        name.replace(at, 5, side);
        const auto it = times.find(name);
        return it == times.end() ? -1.0 : it->second;
    };
    std::printf("\n%-30s %10s %10s %8s %10s %10s %10s %8s\n", "case", "ours (ns)", "zint (ns)", "ratio", "call (ns)",
                "host (ns)", "plug-in", "ratio");
    for (const auto& [name, ours] : times) {
        const auto at = name.find("/ours");
        if (at == std::string::npos)
            continue;
        const double zint = time_of(name, at, "/zint");
        if (zint < 0)
            continue;
        std::printf("%-30s %10.1f %10.1f %7.1fx", name.c_str(), ours, zint, zint / ours);
        const double call = time_of(name, at, "/call");
        const double host = time_of(name, at, "/host");
        if (call >= 0 && host >= 0)
            std::printf(" %10.1f %10.1f %10.1f %7.1fx", call, host, call - host, zint / (call - host));
        std::printf("\n");
    }
}

// "<case>/per-unit/<n>": the cost of a call per unit of its parameter.
void print_per_unit(const std::map<std::string, double>& times)
{
    std::printf("\n%-36s %12s %12s\n", "case", "call (ns)", "per unit");
    for (const auto& [name, ns] : times) {
        const auto at = name.find("/per-unit/");
        if (at == std::string::npos)
            continue;
        const double units = std::stod(name.substr(at + 10));
        std::printf("%-36s %12.1f %12.2f\n", name.c_str(), ns, ns / units);
    }
}

struct ThroughputOptions {
    double seconds = 0.5;
    unsigned repetitions = 3;
};

// Takes the throughput options out of the arguments, leaving the rest to the
// benchmark library.
ThroughputOptions throughput_options(int& argc, char** argv)
{
    ThroughputOptions options;
    int kept = 1;
    for (int i = 1; i < argc; ++i) {
        const std::string_view arg = argv[i];
        if (arg.starts_with("--throughput_seconds="))
            options.seconds = std::stod(std::string(arg.substr(21)));
        else if (arg.starts_with("--throughput_repetitions="))
            options.repetitions = static_cast<unsigned>(std::stoul(std::string(arg.substr(25))));
        else
            argv[kept++] = argv[i];
    }
    argc = kept;
    argv[argc] = nullptr;
    return options;
}

}  // namespace

int main(int argc, char** argv)
{
    const ThroughputOptions throughput = throughput_options(argc, argv);
    benchmark::Initialize(&argc, argv);
    CollectingReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    benchmark::Shutdown();
    print_ratios(reporter.nanoseconds);
    print_per_unit(reporter.nanoseconds);
    if (throughput.seconds > 0 && throughput.repetitions > 0)
        quenbench::print_throughput(throughput.seconds, throughput.repetitions);
    return 0;
}
