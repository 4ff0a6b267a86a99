// Many threads calling the plug-in's functions at once, as a database server
// evaluates calculations for many users: every result must be the one the
// same call gives on one thread.
//
// A set of calls (function and parameter) is drawn from a seed, with
// parameters up to each function's length limit, and made once on the calling
// thread to know their results. Then every thread makes calls drawn from that
// set, in an order of its own, and compares each result with the known one.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "fmx/host.h"

namespace quensim {

struct StressOptions {
    unsigned threads = 8;
    unsigned callsPerThread = 1000;
    std::uint32_t seed = 13;
    unsigned casesPerFunction = 24;
    // Makes SDK call number failCall after the threads start fail with code
    // failCode (see fmxhost::fail_call); 0: none.
    unsigned failCall = 0;
    fmx::int32 failCode = 1;
};

// A call whose result was not the one-thread result.
struct StressDifference {
    std::string function;  // UTF-8
    std::u16string parameter;
    fmxhost::CallResult expected;
    fmxhost::CallResult got;
};

struct FunctionFigures {
    std::string name;          // UTF-8
    std::uint64_t calls = 0;   // made by the threads
    unsigned cases = 0;        // different parameters drawn
    unsigned distinct = 0;     // different results among them
    unsigned empty = 0;        // cases answered with an empty text
};

struct StressReport {
    unsigned threads = 0;
    std::uint64_t plannedCalls = 0;  // threads x calls a thread
    std::uint64_t calls = 0;         // made
    std::uint64_t differences = 0;
    std::vector<StressDifference> examples;  // the first few differences
    std::vector<FunctionFigures> functions;  // in registration order
    std::uint64_t hostCalls = 0;             // SDK calls the host counted while the threads ran
    std::uint64_t expectedHostCalls = 0;     // what the one-thread calls made, summed over the calls
    double seconds = 0;                      // the threads' run

    bool passed() const
    {
        return calls == plannedCalls && calls != 0 && differences == 0 && hostCalls == expectedHostCalls;
    }
};

// Runs the stress over functions (registered by a started plug-in).
StressReport run_stress(const std::vector<fmxhost::RegisteredFunction>& functions, const StressOptions& options);

// A few lines for a person: the figures, then any differences.
std::string describe(const StressReport& report);

}  // namespace quensim
