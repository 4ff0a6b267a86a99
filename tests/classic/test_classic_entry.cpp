// The entry point, the start-up answer, the dispatch and the handler's steps
// with the host's handles and callbacks.

#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "classic_fixture.h"

using quen::classic::ClassicCallBlock;
using quensim::OwnedHandle;

namespace {

constexpr std::uint32_t kVersion = 0;
constexpr std::uint32_t kCode39 = 8;
constexpr std::uint32_t kEan8 = 11;
const std::string kVersionText = "Quenlixcorp Barcode Plug-in 2.0v1";

class ClassicEntry : public quen::test::ClassicModuleTest {};

TEST_F(ClassicEntry, StartupChecksTheInterfaceVersion)
{
    struct Case {
        std::int16_t version;
        std::int32_t answer;
    };
    const Case cases[] = {
        {3, -1},    // below the lowest
        {4, 4},     // lowest
        {255, 4},   // highest
        {256, -1},  // above the highest
        {-4, -1},   // negative as a signed number
    };
    for (const auto& c : cases)
        EXPECT_EQ(module_->startup(c.version), c.answer) << c.version;
}

TEST_F(ClassicEntry, RefusedStartupTouchesNoRegistry)
{
    for (const std::int16_t version : {3, 256}) {
        auto b = module_->block(quen::classic::kMsgStartup);
        b.version = version;
        b.result = 0x1234567;
        EXPECT_EQ(module_->send(b).result, std::intptr_t{-1}) << version;  // every bit of the field
    }
    EXPECT_EQ(winstandin::registry_calls(), 0u);
    EXPECT_FALSE(std::filesystem::exists(registry_));
    EXPECT_TRUE(winstandin::message_boxes().empty());
}

TEST_F(ClassicEntry, OtherMessagesLeaveTheCallBlockAlone)
{
    for (const std::uint8_t message : {1, 2, 4, 6, 7, 255}) {
        auto b = module_->block(message);
        b.version = 4;
        b.function = kVersion;
        b.result = 77;
        const auto after = module_->send(b);
        EXPECT_EQ(after.result, 77) << int{message};
        EXPECT_EQ(after.version, 4) << int{message};
    }
    EXPECT_EQ(winstandin::registry_calls(), 0u);
    EXPECT_TRUE(winstandin::dialogs().empty());
}

TEST_F(ClassicEntry, StringsTheHostReads)
{
    struct Case {
        unsigned id;
        std::u16string text;
    };
    const Case cases[] = {
        {128, u"Quenlixcorp Barcode"},
        {129, u"Quenlixcorp Barcode Font Plug-in for FileMaker."},
        {131, u"Quel1NYYYnY"},
        {144, u"Quen-PluginVersion"},
        {145, u"Quen-Code128"},
        {149, u"Quen-Postnet"},
        {152, u"Quen-Code39"},
        {155, u"Quen-EAN8"},
        {159, u"Quen-Code128HR"},
        {22005, u"FMExample Plugin Error"},
        {22006, u"error %li"},
        {160, u""},  // no seventeenth function
    };
    for (const auto& c : cases)
        EXPECT_EQ(module_->string(c.id), c.text) << c.id;
}

class ClassicHandler : public quen::test::ClassicModuleTest {
protected:
    void SetUp() override
    {
        ClassicModuleTest::SetUp();
        ASSERT_EQ(module_->startup(4), 4);
    }

    // Calls function with handles the test keeps.
    void call(std::uint32_t function, OwnedHandle& parameter, OwnedHandle& result)
    {
        auto b = module_->block(quen::classic::kMsgCalculation);
        b.function = function;
        b.parameter = parameter.handle();
        b.result = reinterpret_cast<std::intptr_t>(result.handle());
        module_->send(b);
    }
};

TEST_F(ClassicHandler, UnknownFunctionNumbersChangeNothing)
{
    for (const std::uint32_t function : {16u, 0x80000000u, 0xFFFFFFFFu}) {
        OwnedHandle parameter("abc");
        OwnedHandle result("kept");
        call(function, parameter, result);
        EXPECT_EQ(result.bytes(), "kept") << function;
        EXPECT_FALSE(parameter.locked()) << function;
    }
}

TEST_F(ClassicHandler, EmptyParameterLeavesTheResultAsTheHostPassedIt)
{
    OwnedHandle parameter("");
    OwnedHandle result("kept");
    call(kCode39, parameter, result);
    EXPECT_EQ(result.bytes(), "kept");
    // The version needs no parameter.
    call(kVersion, parameter, result);
    EXPECT_EQ(result.bytes(), kVersionText);
}

TEST_F(ClassicHandler, ParameterBytesReachTheEncoderUnchanged)
{
    struct Case {
        std::string parameter;
        std::string result;
    };
    const Case cases[] = {
        {"\xE9t\xE9", "!\xE9T\xE9!"},  // bytes above 127 untouched; only a to z are upper-cased
        {std::string(255, 'k'), "!" + std::string(255, 'K') + "!"},  // 255 bytes reach it whole
        {"a b", "!A=B!"},
    };
    for (const auto& c : cases) {
        OwnedHandle parameter(c.parameter);
        OwnedHandle result("an older and longer result");
        call(kCode39, parameter, result);
        EXPECT_EQ(result.bytes(), c.result);  // its size is the text's length, no zero added
        EXPECT_TRUE(parameter.locked());
        EXPECT_EQ(parameter.bytes(), c.parameter);
    }
}

TEST_F(ClassicHandler, ParameterOver255BytesGivesTheEmptyResult)
{
    OwnedHandle parameter(std::string(256, 'k'));
    OwnedHandle result("kept");
    call(kCode39, parameter, result);
    EXPECT_EQ(result.bytes(), "");
}

TEST_F(ClassicHandler, Ean8RefusalGivesTheEmptyResult)
{
    OwnedHandle parameter("123");
    OwnedHandle result("kept");
    testing::internal::CaptureStdout();
    call(kEan8, parameter, result);
    testing::internal::GetCapturedStdout();
    EXPECT_EQ(result.bytes(), "");
}

// memoryError is asked after the lock, after the resize to 255, after the
// copy and after the resize to the text's length; a failure ends the call.
TEST_F(ClassicHandler, MemoryErrorEndsTheCallWhereItComes)
{
    struct Case {
        unsigned failingCall;
        std::size_t size;
        std::string start;
    };
    const std::string old = "old";
    const Case cases[] = {
        {1, 3, "old"},    // after the lock: untouched
        {2, 255, "old"},  // after the resize to 255: that size, no new content
        {3, 255, "old"},  // after the copy: the same
        {4, 5, "old"},    // after the resize to the text's length: no text in it
        {5, 5, "!ABC!"},  // no fifth question: the call succeeds
    };
    for (const auto& c : cases) {
        OwnedHandle parameter("abc");
        OwnedHandle result(old);
        quensim::fail_memory_at(c.failingCall);
        call(kCode39, parameter, result);
        quensim::fail_memory_at(0);
        const std::string bytes = result.bytes();
        EXPECT_EQ(bytes.size(), c.size) << c.failingCall;
        EXPECT_EQ(bytes.substr(0, c.start.size()), c.start) << c.failingCall;
        if (c.failingCall < 5) {
            EXPECT_EQ(bytes.find("!ABC!"), std::string::npos) << c.failingCall;
        }
    }
}

TEST_F(ClassicHandler, MemoryErrorInTheVersionLeavesTheTextOut)
{
    OwnedHandle parameter("");
    OwnedHandle result("old");
    quensim::fail_memory_at(1);
    call(kVersion, parameter, result);
    quensim::fail_memory_at(0);
    EXPECT_EQ(result.bytes().size(), kVersionText.size());
    EXPECT_NE(result.bytes(), kVersionText);
    EXPECT_EQ(result.bytes().substr(0, 3), "old");
}

}  // namespace
