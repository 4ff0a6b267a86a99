// Throughput of the whole plug-in as a server uses it: threads that each call
// a fixed mix of all the functions through the entry point, with parameters
// of their own, for a fixed time. Calls per second at 1 and 2 threads and the
// scaling between them.
//
// Two rates for each: calls over the wall-clock time of the run (what a
// server gets, and what other work on the machine takes away), and each
// thread's calls over its own CPU time (what it gets on a core of its own, so
// the scaling by CPU time shows what the threads cost each other on idle
// cores). The cores the threads got (their CPU time over the wall-clock time)
// tell whether the machine was idle enough for the wall-clock scaling to
// mean anything. Runs at 1 and 2 threads alternate; the best of each counts.

#include <algorithm>
#include <array>
#include <atomic>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <stdexcept>
#include <string>
#include <string_view>
#include <thread>
#include <vector>

#include "bench_support.h"

namespace quenbench {
namespace {

// A call of the mix: the function and its parameter, of the lengths a
// database's fields usually hold; where a function takes options, some given.
struct MixCall {
    std::u16string_view function;
    std::u16string_view parameter;
};

constexpr std::array<MixCall, 30> kMix = {{
    {u"Quen_PluginVersion", u""},
    {u"Quen_Code128", u"Quenlix 4711-0815 ab12"},
    {u"Quen_Code128HR", u"Quenlix 4711-0815 ab12"},
    {u"Quen_Code128a", u"QUENLIX 4711-0815"},
    {u"Quen_Code128b", u"Quenlix 4711-0815 ab12"},
    {u"Quen_Code128c", u"01234567890123456789"},
    {u"Quen_I2of5", u"0123456789012"},
    {u"Quen_I2of5Mod10", u"012345678901"},
    {u"Quen_Codabar", u"12-34$56:78/90.+"},
    {u"Quen_Code39", u"QUENLIX-4711 CODE39"},
    {u"Quen_Code39Mod43", u"QUENLIX-4711 CODE39"},
    {u"Quen_Postnet", u"12345678901"},
    {u"Quen_EAN8", u"1234567"},
    {u"Quen_EAN13", u"123456789012+12"},
    {u"Quen_UPCa", u"01234567890"},
    {u"Quen_MSI", u"1234567890"},
    {u"Quen_UPCe", u"0123456"},
    {u"Quen_Uni_C128", u"Quenlix 4711-0815 ab12|1"},
    {u"Quen_Uni_C128A", u"QUENLIX 4711-0815"},
    {u"Quen_Uni_C128B", u"Quenlix 4711-0815 ab12"},
    {u"Quen_Uni_C128C", u"01234567890123456789"},
    {u"Quen_Uni_UCC128", u"(01)12345678901231(17)121231(10)ABC123"},
    {u"Quen_Uni_Postnet", u"12345678901|1"},
    {u"Quen_Uni_Planet", u"01234567890|1"},
    {u"Quen_Uni_C128HR", u"(01)12345678901231(10)ABC123|1"},
    {u"Quen_Uni_C39", u"QUENLIX-4711 CODE39|2.5|1"},
    {u"Quen_Uni_I2of5", u"0123456789012|3|1"},
    {u"Quen_Uni_MSI", u"1234567890|2|1"},
    {u"Quen_Uni_Codabar", u"12-34$56:78/90.+|2|A|B"},
    {u"Quen_Uni_OneCode", u"01234567094987654321-01234567891"},
}};

std::string narrow(std::u16string_view units)
{
    return {units.begin(), units.end()};
}

// The functions of the mix, looked up once; each must be registered and each
// registered function must be in the mix.
std::vector<fmxhost::RegisteredFunction> mix_functions()
{
    std::vector<fmxhost::RegisteredFunction> functions;
    for (const MixCall& call : kMix)
        functions.push_back(plugin_function(narrow(call.function).c_str()));
    for (const auto& registered : fmxhost::registered_functions()) {
        const auto found = std::find_if(kMix.begin(), kMix.end(),
                                        [&](const MixCall& call) { return call.function == registered.name; });
        if (found == kMix.end())
            throw std::runtime_error(narrow(registered.name) + " is missing from the throughput mix");
    }
    return functions;
}

// A thread's own copy of the mix: its own function entries and parameter texts.
struct OwnCall {
    fmxhost::RegisteredFunction function;
    std::u16string parameter;
};

double thread_cpu_seconds()
{
    timespec now{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &now);
    return static_cast<double>(now.tv_sec) + static_cast<double>(now.tv_nsec) * 1e-9;
}

using Clock = std::chrono::steady_clock;

// What one thread did; a cache line apart from the other threads' figures.
struct alignas(64) ThreadFigures {
    std::uint64_t calls = 0;
    double cpuSeconds = 0;
    Clock::time_point finished;
};

// The flags every thread reads; written only at the start and the end of a run.
struct RunFlags {
    std::atomic<unsigned> ready{0};
    std::atomic<bool> go{false};
    std::atomic<bool> stop{false};
};

void call_mix(const std::vector<fmxhost::RegisteredFunction>& functions, std::size_t offset, RunFlags& flags,
              ThreadFigures& figures)
{
    std::vector<OwnCall> mix;
    for (std::size_t i = 0; i < kMix.size(); ++i) {
        const std::size_t k = (i + offset) % kMix.size();
        mix.push_back({functions[k], std::u16string(kMix[k].parameter)});
    }
    // One round before the start shows every call of the mix answers (the
    // version with a number, the encoders with a text).
    for (const OwnCall& call : mix) {
        const auto& result = fmxhost::call_function(call.function, call.parameter);
        const bool answered = result.kind == fmxhost::CallResult::Kind::Number ||
                              (result.kind == fmxhost::CallResult::Kind::Text && !result.text.empty());
        if (result.error != 0 || result.threw || !answered)
            throw std::runtime_error(narrow(call.function.name) + " gives no result in the throughput mix");
    }
    flags.ready.fetch_add(1);
    while (!flags.go.load(std::memory_order_acquire))
        std::this_thread::yield();
    const double cpuStart = thread_cpu_seconds();
    std::uint64_t calls = 0;
    while (!flags.stop.load(std::memory_order_relaxed)) {
        for (const OwnCall& call : mix)
            benchmark::DoNotOptimize(fmxhost::call_function(call.function, call.parameter).text.data());
        calls += mix.size();
    }
    figures.finished = Clock::now();
    figures.cpuSeconds = thread_cpu_seconds() - cpuStart;
    figures.calls = calls;
}

struct Rates {
    double wall = 0;       // calls a second, all threads together
    double perThread = 0;  // calls a second of a thread's CPU time, the mean of the threads
    double cores = 0;      // the threads' CPU time over the wall-clock time: the cores they got
};

Rates run(const std::vector<fmxhost::RegisteredFunction>& functions, unsigned threads, double seconds)
{
    RunFlags flags;
    std::vector<ThreadFigures> figures(threads);
    std::vector<std::thread> workers;
    for (unsigned t = 0; t < threads; ++t)
        workers.emplace_back(call_mix, std::cref(functions), t * kMix.size() / threads, std::ref(flags),
                             std::ref(figures[t]));
    while (flags.ready.load() != threads)
        std::this_thread::yield();
    const auto started = Clock::now();
    flags.go.store(true, std::memory_order_release);
    std::this_thread::sleep_for(std::chrono::duration<double>(seconds));
    flags.stop.store(true);
    for (auto& w : workers)
        w.join();

    Rates rates;
    auto finished = started;
    std::uint64_t calls = 0;
    double cpuSeconds = 0;
    for (const ThreadFigures& f : figures) {
        finished = std::max(finished, f.finished);
        calls += f.calls;
        cpuSeconds += f.cpuSeconds;
        rates.perThread += static_cast<double>(f.calls) / f.cpuSeconds / threads;
    }
    const double wallSeconds = std::chrono::duration<double>(finished - started).count();
    rates.wall = static_cast<double>(calls) / wallSeconds;
    rates.cores = cpuSeconds / wallSeconds;
    return rates;
}

// The wall-clock figures of the faster run (with the cores it got), the
// better CPU-time rate.
Rates best(const Rates& a, const Rates& b)
{
    Rates out = a.wall >= b.wall ? a : b;
    out.perThread = std::max(a.perThread, b.perThread);
    return out;
}

double load_average()
{
    double load = 0;
    return getloadavg(&load, 1) == 1 ? load : -1;
}

}  // namespace

void print_throughput(double seconds, unsigned repetitions)
{
    const auto functions = mix_functions();
    const double loadBefore = load_average();
    Rates one;
    Rates two;
    for (unsigned r = 0; r < repetitions; ++r) {
        const Rates a = run(functions, 1, seconds);
        const Rates b = run(functions, 2, seconds);
        one = best(one, a);
        two = best(two, b);
    }
    std::printf("\nthroughput: a mix of a call of each of the %zu functions through the entry point, "
                "%.2f s a run, best of %u\n",
                functions.size(), seconds, repetitions);
    std::printf("%-8s %16s %12s %26s\n", "threads", "calls/s (wall)", "cores got", "calls/s a thread (CPU)");
    std::printf("%-8u %16.0f %12.2f %26.0f\n", 1U, one.wall, one.cores, one.perThread);
    std::printf("%-8u %16.0f %12.2f %26.0f\n", 2U, two.wall, two.cores, two.perThread);
    std::printf("scaling at 2 threads: %.2fx by the wall clock, %.2fx by CPU time (load average %.2f before, "
                "%.2f after, %u cores)\n",
                two.wall / one.wall, 2 * two.perThread / one.perThread, loadBefore, load_average(),
                std::thread::hardware_concurrency());
}

}  // namespace quenbench
