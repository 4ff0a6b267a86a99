// The plug-in module driven through its one entry point, as the host does.

#include <gtest/gtest.h>

#include <iostream>
#include <memory>
#include <set>
#include <string>

#include "encoders/codes.h"
#include "fmx/host.h"
#include "plugin_module.h"
#include "quenlix/code128.h"

using quen::test::codes;

namespace {

// Function names by id, and the ids the plug-in offers in this build.
const char* const kFunctionNames[30] = {
    "Quen_PluginVersion", "Quen_Code128",    "Quen_Code128HR",  "Quen_Code128a",    "Quen_Code128b",
    "Quen_Code128c",      "Quen_I2of5",      "Quen_I2of5Mod10", "Quen_Codabar",     "Quen_Code39",
    "Quen_Code39Mod43",   "Quen_Postnet",    "Quen_EAN8",       "Quen_EAN13",       "Quen_UPCa",
    "Quen_MSI",           "Quen_UPCe",       "Quen_Uni_C128",   "Quen_Uni_C128A",   "Quen_Uni_C128B",
    "Quen_Uni_C128C",     "Quen_Uni_UCC128", "Quen_Uni_Postnet", "Quen_Uni_Planet", "Quen_Uni_C128HR",
    "Quen_Uni_C39",       "Quen_Uni_I2of5",  "Quen_Uni_MSI",    "Quen_Uni_Codabar", "Quen_Uni_OneCode",
};
// Every id from 0 to 29. As a set it compares equal whatever order the plug-in registers or
// unregisters in.
const std::set<int> kOffered = [] {
    std::set<int> all;
    for (int id = 0; id < 30; ++id)
        all.insert(id);
    return all;
}();

std::u16string u16(std::string_view s) { return {s.begin(), s.end()}; }

class PluginModule : public ::testing::Test {
protected:
    void SetUp() override
    {
        // The host keeps its registrations outside the fixture, so what an earlier test left must
        // go before the module is loaded.
        fmxhost::forget_functions();
        std::string error;
        module_ = quensim::PluginModule::load(QUEN_TEST_MODULE, error);
        ASSERT_TRUE(module_) << error;
    }
    void TearDown() override
    {
        // A test that stops at a failed ASSERT can leave a failure armed; clearing it here keeps
        // it out of the next test. This also runs when SetUp itself has failed, so it does not
        // touch module_.
        fmxhost::fail_call(0, 0);
        fmxhost::forget_functions();
    }

    // Calls a function by name and answers the bytes it handed over.
    std::string call(const char* name, std::u16string_view parameter)
    {
        const auto* f = fmxhost::find_function(u16(name));
        EXPECT_NE(f, nullptr) << name;
        // ASSERT macros work only in functions returning void, so after the EXPECT the null
        // pointer has to be caught by hand.
        if (f == nullptr)
            return {};
        const auto r = fmxhost::call_function(*f, parameter);
        EXPECT_EQ(r.error, 0);
        EXPECT_FALSE(r.threw);
        std::string bytes;
        // Turns the host's text back into native bytes, so that tests can compare character codes
        // above 127 directly.
        EXPECT_TRUE(fmxhost::encode_native(r.text, bytes));
        return bytes;
    }

    std::unique_ptr<quensim::PluginModule> module_;
};

}  // namespace

TEST_F(PluginModule, InterfaceVersions)
{
    struct Case {
        std::int16_t version;
        std::int32_t answer;
    };
    // Versions 50 to 255 are accepted, and the answer is 50 whichever of them the host names. For
    // any other version here the answer is -1 and nothing may be registered.
    for (const Case c : {Case{49, -1}, Case{256, -1}, Case{-1, -1}, Case{0, -1}, Case{50, 50}, Case{255, 50}, Case{120, 50}}) {
        // Clears what an accepted version registered, or the next refused one would seem to have
        // registered functions.
        fmxhost::forget_functions();
        EXPECT_EQ(module_->init(c.version), c.answer) << c.version;
        EXPECT_EQ(fmxhost::registered_functions().empty(), c.answer == -1) << c.version;
    }
}

TEST_F(PluginModule, Strings)
{
    struct Case {
        std::uint8_t number;
        std::int32_t capacity;
        std::u16string text;
    };
    // The prototype of function id is string 50 + id, so 50 belongs to id 0 and 79 to id 29. A
    // capacity of 8 leaves room for seven units and the terminator, which cuts the description to
    // "Quenlix".
    const Case cases[] = {
        {131, 1024, u"Quen1nYYnnn"},  // the options string
        {1, 1024, u"Quen1nYYnnn"},
        {128, 1024, u"Quenlix"},
        {129, 1024, u"Quenlix Barcode Plug-in"},
        {50, 1024, u"Quen_PluginVersion( parameter )"},
        {79, 1024, u"Quen_Uni_OneCode( parameter )"},
        {2, 1024, u""},  // not in the table
        {200, 1024, u""},
        {129, 8, u"Quenlix"},  // the host's capacity holds the terminator too
        {129, 0, u""},
    };
    // The number is cast to int because a uint8_t would be printed as a character.
    for (const auto& c : cases)
        EXPECT_EQ(module_->get_string(c.number, c.capacity), c.text) << int(c.number) << " " << c.capacity;
}

TEST_F(PluginModule, RegistersItsFunctionsAndUnregistersAll)
{
    ASSERT_EQ(module_->init(50), 50);
    const auto functions = fmxhost::registered_functions();
    std::set<int> ids;
    for (const auto& f : functions) {
        ASSERT_GE(f.functionId, 0);
        ASSERT_LT(f.functionId, 30);
        ids.insert(f.functionId);
        const std::string name = kFunctionNames[f.functionId];
        EXPECT_EQ(f.pluginId, "Quen");
        EXPECT_EQ(f.name, u16(name));
        EXPECT_EQ(f.prototype, u16(name + "( parameter )"));
        EXPECT_EQ(f.minArgs, 1);
        EXPECT_EQ(f.maxArgs, 1);
        EXPECT_EQ(f.flags, 0xFF01u);
        EXPECT_NE(f.handler, nullptr);
    }
    EXPECT_EQ(ids, kOffered);

    module_->shutdown();
    EXPECT_TRUE(fmxhost::registered_functions().empty());
    std::set<int> unregistered;
    for (const auto& [plugin, id] : fmxhost::unregistrations()) {
        EXPECT_EQ(plugin, "Quen");
        unregistered.insert(id);
    }
    // Thirty different ids with 0 as the smallest and 29 as the largest can only be every id in
    // between.
    EXPECT_EQ(unregistered.size(), 30u);
    EXPECT_EQ(*unregistered.begin(), 0);
    EXPECT_EQ(*unregistered.rbegin(), 29);
}

TEST_F(PluginModule, OtherMessagesHaveNoEffect)
{
    ASSERT_EQ(module_->init(50), 50);
    const auto before = fmxhost::registered_functions().size();
    // Each message must answer 0 and leave the functions registered by init in place, with no
    // unregistration recorded.
    for (int message : {1, 2, 3, 5, 6, 8, 9, 100, 255}) {
        EXPECT_EQ(module_->send(static_cast<std::uint8_t>(message), 7), 0) << message;
        EXPECT_EQ(fmxhost::registered_functions().size(), before) << message;
        EXPECT_TRUE(fmxhost::unregistrations().empty()) << message;
    }
}

TEST_F(PluginModule, CalculationFunctions)
{
    ASSERT_EQ(module_->init(50), 50);
    struct Case {
        const char* function;
        std::u16string parameter;
        std::vector<int> codes;
    };
    // The check for "ABC" is (104 + 1*33 + 2*34 + 3*35) mod 103 = 310 mod 103 = 1, written as
    // character 33. "123456" goes in pairs after Start C: (105 + 1*12 + 2*34 + 3*56) mod 103 = 353
    // mod 103 = 44, written as 76. Each symbol ends with 235 and a space. In the last row U+00CA
    // does not appear in the readable text, and the 01 after it is put in parentheses.
    const Case cases[] = {
        {"Quen_Code128", u"ABC", {232, 65, 66, 67, 33, 235, 32}},  // Start B, check 33, stop, after the filter
        {"Quen_Code128", u"123456", {234, 44, 66, 88, 76, 235, 32}},
        {"Quen_Code128", u"", {233, 214, 235, 32}},  // Start A, check 0 (133 filtered to 214), stop
        {"Quen_Code128HR", u"\u00CA" "0112345678901234", quen::test::codes("(01)12345678901234")},
    };
    for (const auto& c : cases)
        EXPECT_EQ(codes(call(c.function, c.parameter)), c.codes) << c.function;

    // Called directly, since the fixture's call() expects text and this function answers a number.
    const auto* version = fmxhost::find_function(u"Quen_PluginVersion");
    ASSERT_NE(version, nullptr);
    const auto r = fmxhost::call_function(*version, u"whatever");
    EXPECT_EQ(r.kind, fmxhost::CallResult::Kind::Number);
    EXPECT_EQ(r.number, 703);
}

TEST_F(PluginModule, Code128TakesUpTo255Units)
{
    ASSERT_EQ(module_->init(50), 50);
    EXPECT_EQ(call("Quen_Code128", std::u16string(256, u'A')), "");
    EXPECT_EQ(call("Quen_Code128HR", std::u16string(256, u'A')), "");
    const std::string encoded = call("Quen_Code128", std::u16string(255, u'A'));
    // One character for each A, plus start, check, stop and the closing space.
    EXPECT_EQ(encoded.size(), 255u + 4u);
    EXPECT_EQ(call("Quen_Code128HR", std::u16string(255, u'A')), std::string(255, 'A'));
}

// Each SDK call of a start-up fails in turn, the first to the last: every
// failure reaches the plug-in, which then refuses to start and unregisters
// whatever it had registered. One call more than a start-up makes never comes,
// and the start-up succeeds.
TEST_F(PluginModule, AFailingHostDuringStartUpLeavesNoFunctions)
{
    const auto before = fmxhost::calls_made();
    ASSERT_EQ(module_->init(50), 50);
    // Measured on a start-up that succeeds, so the loop below follows the plug-in when its number
    // of SDK calls changes.
    const auto startUpCalls = fmxhost::calls_made() - before;
    ASSERT_GT(startUpCalls, kOffered.size()) << "a registration is an SDK call of its own";
    std::cout << "[          ] each of the " << startUpCalls << " SDK calls of a start-up fails in turn\n";

    for (std::uint64_t n = 1; n <= startUpCalls + 1; ++n) {
        fmxhost::forget_functions();
        const auto failuresBefore = fmxhost::failures_made();
        // The error code alternates between 2 for odd n and 1 for even n, so both kinds of failure
        // occur along the way.
        fmxhost::fail_call(static_cast<unsigned>(n), static_cast<fmx::int32>(1 + n % 2));
        const auto answer = module_->init(50);
        fmxhost::fail_call(0, 0);
        // The running count rises by exactly one if the armed call was reached; the unregistering
        // that follows must not fail again.
        const bool failed = fmxhost::failures_made() == failuresBefore + 1;
        if (n > startUpCalls) {
            EXPECT_FALSE(failed) << "a start-up makes " << startUpCalls << " SDK calls";
            EXPECT_EQ(answer, 50);
            EXPECT_EQ(fmxhost::registered_functions().size(), kOffered.size());
            EXPECT_TRUE(fmxhost::unregistrations().empty());
            continue;
        }
        EXPECT_TRUE(failed) << "failing call " << n << " was not made";
        EXPECT_EQ(answer, -1) << "failing call " << n;
        EXPECT_TRUE(fmxhost::registered_functions().empty()) << "failing call " << n;
        std::set<int> unregistered;
        for (const auto& [plugin, id] : fmxhost::unregistrations())
            if (plugin == "Quen")
                unregistered.insert(id);
        // All ids are expected however early the failure came, so the plug-in also unregisters
        // functions it had not yet registered.
        EXPECT_EQ(unregistered, kOffered) << "failing call " << n;
    }
}

TEST_F(PluginModule, AFailingHostDuringACallIsAnErrorCode)
{
    ASSERT_EQ(module_->init(50), 50);
    const auto* f = fmxhost::find_function(u"Quen_Code128");
    ASSERT_NE(f, nullptr);
    // Armed after init, so the count starts with the function call itself: its third SDK call
    // fails, and below its first, with the other code. f stays usable because the registrations
    // are not cleared in between.
    fmxhost::fail_call(3, 1);
    auto r = fmxhost::call_function(*f, u"ABC");
    EXPECT_FALSE(r.threw);
    EXPECT_NE(r.error, 0);
    fmxhost::fail_call(1, 2);
    r = fmxhost::call_function(*f, u"ABC");
    EXPECT_FALSE(r.threw);
    EXPECT_NE(r.error, 0);
}
