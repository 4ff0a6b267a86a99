// Runs the benchmarks, then prints how much faster each of ours is than its
// peer: pairs are named "<case>/ours..." and "<case>/zint..." with the same size.

#include <benchmark/benchmark.h>

#include <cstdio>
#include <map>
#include <memory>
#include <stdexcept>
#include <string>

#include "bench_support.h"
#include "plugin_module.h"

namespace quenbench {

std::string sample_text(std::size_t n)
{
    static const std::string pattern = "Quenlix 4711-0815 Code128 ab12cd 90210 #x; ";
    std::string s;
    while (s.size() < n)
        s += pattern;
    s.resize(n);
    return s;
}

std::string digit_text(std::size_t n)
{
    std::string s;
    for (std::size_t i = 0; i < n; ++i)
        s += static_cast<char>('0' + (i * 7 + 3) % 10);
    return s;
}

const fmxhost::RegisteredFunction& plugin_function(const char* name)
{
    static std::unique_ptr<quensim::PluginModule> module = [] {
        std::string error;
        auto m = quensim::PluginModule::load(QUEN_BENCH_MODULE, error);
        if (!m || m->init(50) != 50)
            throw std::runtime_error("cannot start the plug-in: " + error);
        return m;
    }();
    const std::string n = name;
    const auto* f = fmxhost::find_function(std::u16string(n.begin(), n.end()));
    if (f == nullptr)
        throw std::runtime_error(n + " is not registered");
    return *f;
}

}  // namespace quenbench

namespace {

// Collects nanoseconds per iteration of every run, by name.
class CollectingReporter : public benchmark::ConsoleReporter {
public:
    void ReportRuns(const std::vector<Run>& runs) override
    {
        for (const auto& run : runs)
            if (run.run_type == Run::RT_Iteration && run.iterations > 0 && !run.error_occurred)
                nanoseconds[run.benchmark_name()] = run.GetAdjustedRealTime();
        ConsoleReporter::ReportRuns(runs);
    }
    std::map<std::string, double> nanoseconds;
};

// "Code128/ours/150" and "Code128/zint/150" form a pair.
void print_ratios(const std::map<std::string, double>& times)
{
    std::printf("\n%-36s %12s %12s %8s\n", "case", "ours (ns)", "zint (ns)", "ratio");
    for (const auto& [name, ours] : times) {
        const auto at = name.find("/ours");
        if (at == std::string::npos)
            continue;
        std::string peer = name;
        peer.replace(at, 5, "/zint");
        const auto it = times.find(peer);
        if (it == times.end())
            continue;
        std::printf("%-36s %12.1f %12.1f %7.1fx\n", name.c_str(), ours, it->second, it->second / ours);
    }
}

}  // namespace

int main(int argc, char** argv)
{
    benchmark::Initialize(&argc, argv);
    CollectingReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    benchmark::Shutdown();
    print_ratios(reporter.nanoseconds);
    return 0;
}
