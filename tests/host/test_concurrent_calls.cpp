// The plug-in called from many threads at once, as a database server calls
// it: every function through the entry point's registrations, each result
// compared with the result of the same call made on one thread beforehand.

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "fmx/host.h"
#include "plugin_fixture.h"
#include "plugin_module.h"
#include "stress.h"

namespace {

constexpr std::size_t kFunctions = 30;

// Error codes the handlers answer when the host fails them.
constexpr fmx::errcode kErrorMemory = 2;
constexpr fmx::errcode kErrorUnknown = -1;

// The plug-in started as the host starts it, with its registered functions
// at hand; no failure left pending for the next test.
class ConcurrentCalls : public quen::hosttest::PluginFixture {
protected:
    void SetUp() override
    {
        PluginFixture::SetUp();
        functions_ = fmxhost::registered_functions();
        ASSERT_EQ(functions_.size(), kFunctions);
    }
    void TearDown() override
    {
        fmxhost::fail_call(0, 0);
        PluginFixture::TearDown();
    }

    std::vector<fmxhost::RegisteredFunction> functions_;
};

}  // namespace

TEST_F(ConcurrentCalls, EveryFunctionGivesItsOneThreadResults)
{
    quensim::StressOptions options;
    options.threads = 8;
    options.callsPerThread = 40000;
    const auto report = quensim::run_stress(functions_, options);
    SCOPED_TRACE(quensim::describe(report));

    EXPECT_EQ(report.calls, 8u * 40000u);
    EXPECT_EQ(report.differences, 0u);
    EXPECT_TRUE(report.examples.empty());
    // The host's counter misses no call of any thread.
    EXPECT_EQ(report.hostCalls, report.expectedHostCalls);
    EXPECT_TRUE(report.passed());
    ASSERT_EQ(report.functions.size(), kFunctions);
    for (const auto& f : report.functions) {
        EXPECT_GT(f.calls, 0u) << f.name;
        EXPECT_EQ(f.cases, options.casesPerFunction) << f.name;
        if (f.name == "Quen_PluginVersion") {
            EXPECT_EQ(f.distinct, 1u);  // always the number 703
            continue;
        }
        // The parameters make symbols of many kinds, not just refusals.
        EXPECT_GE(f.distinct, options.casesPerFunction / 3) << f.name;
        EXPECT_LE(f.empty, options.casesPerFunction * 2 / 3) << f.name;
    }
}

TEST_F(ConcurrentCalls, AFailureInjectedAmongTheThreadsHitsExactlyOneCall)
{
    struct Case {
        fmx::int32 code;
        fmx::errcode answer;
        const char* why;
    };
    const Case cases[] = {
        {1, kErrorMemory, "the host is out of memory"},
        {2, kErrorUnknown, "any other host error"},
    };
    for (const auto& c : cases) {
        quensim::StressOptions options;
        options.threads = 8;
        options.callsPerThread = 200;
        options.seed = 29;
        options.failCall = 5000;  // some way into the run, with every thread calling
        options.failCode = c.code;
        const auto report = quensim::run_stress(functions_, options);
        SCOPED_TRACE(quensim::describe(report));
        ASSERT_GT(report.expectedHostCalls, options.failCall) << "the run must reach the failing call";
        ASSERT_EQ(report.differences, 1u) << c.why;
        ASSERT_EQ(report.examples.size(), 1u) << c.why;
        const auto& failed = report.examples[0];
        EXPECT_EQ(failed.expected.error, 0) << c.why;
        EXPECT_EQ(failed.got.error, c.answer) << c.why;
        EXPECT_FALSE(failed.got.threw) << c.why;
        // The failed call stopped at its failing SDK call (counted too); every other call made all of its own.
        EXPECT_LE(report.hostCalls, report.expectedHostCalls) << c.why;
        EXPECT_GT(report.hostCalls + 16, report.expectedHostCalls) << c.why;
    }
}
