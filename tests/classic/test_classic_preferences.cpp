// The format string: loaded at start-up, edited in dialog 22000, saved on OK,
// and the error box for what goes wrong.

#include <gtest/gtest.h>

#include <fstream>
#include <string>

#include "classic_fixture.h"

using quen::test::length_and;
using Step = winstandin::DialogStep;
using Action = winstandin::DialogStep::Action;

namespace {

const std::string kDefault = "1 (###) ###-####";
const std::u16string kDefaultText = u"1 (###) ###-####";
constexpr int kEditBox = 22002;
constexpr UINT kTaskModalOk = 0x2000;

Step enter(std::u16string text) { return {Action::Enter, std::move(text)}; }
const Step kOk{Action::Ok, {}};
const Step kCancel{Action::Cancel, {}};
const Step kClose{Action::Close, {}};

// Each byte as the character of the same number.
std::u16string u16(std::string_view s)
{
    std::u16string out;
    for (const char c : s)
        out.push_back(static_cast<unsigned char>(c));
    return out;
}

class ClassicPreferences : public quen::test::ClassicModuleTest {
protected:
    // Runs the dialog with the user's steps and answers its report.
    winstandin::DialogReport dialog(const std::vector<Step>& steps)
    {
        winstandin::script_dialog(steps);
        module_->preferences();
        const auto reports = winstandin::dialogs();
        EXPECT_FALSE(reports.empty());
        return reports.empty() ? winstandin::DialogReport{} : reports.back();
    }

    // The format string as the dialog shows it when it opens.
    std::u16string shown() { return dialog({kCancel}).editTextAfterInit; }

    // The one error box shown so far, as its caption and text.
    void expect_one_error_box(const std::u16string& text)
    {
        const auto boxes = winstandin::message_boxes();
        ASSERT_EQ(boxes.size(), 1u);
        EXPECT_EQ(boxes[0].caption, u"FMExample Plugin Error");
        EXPECT_EQ(boxes[0].text, text);
        EXPECT_EQ(boxes[0].type, kTaskModalOk);  // OK button, no icon
        EXPECT_EQ(boxes[0].owner, nullptr);
    }
};

TEST_F(ClassicPreferences, FirstStartupWritesTheDefault)
{
    ASSERT_EQ(module_->startup(4), 4);
    EXPECT_EQ(stored_format_string(), length_and(kDefault));  // 17 bytes, the first 16
    EXPECT_EQ(winstandin::registry_value(quen::test::kPreferencesKey, "format_string")->type, REG_SZ);
    EXPECT_TRUE(winstandin::message_boxes().empty());
}

TEST_F(ClassicPreferences, DialogShowsTheFormatStringInTheFocusedEditBox)
{
    ASSERT_EQ(module_->startup(4), 4);
    const auto r = dialog({kCancel});
    EXPECT_EQ(r.templateId, 22000u);
    EXPECT_EQ(r.focusAfterInit, kEditBox);
    EXPECT_EQ(r.editTextAfterInit, kDefaultText);
}

TEST_F(ClassicPreferences, AcceptedEntriesAreSaved)
{
    struct Case {
        std::string entry;
    };
    const Case cases[] = {
        {"##"},                    // stored as 2 35 35
        {"#"},                     // shortest
        {std::string(31, '#')},    // longest
        {"\xA3 ###.##"},           // a byte above 127 (pound sign)
    };
    for (const auto& c : cases) {
        ASSERT_EQ(module_->startup(4), 4);
        const auto r = dialog({enter(u16(c.entry)), kOk});
        EXPECT_EQ(r.result, 1) << c.entry;
        EXPECT_EQ(stored_format_string(), length_and(c.entry)) << c.entry;
        EXPECT_EQ(shown(), u16(c.entry)) << c.entry;
    }
    EXPECT_TRUE(winstandin::message_boxes().empty());
    EXPECT_TRUE(winstandin::beeps().empty());
}

TEST_F(ClassicPreferences, TheTwoHashesAreStoredAsLengthAndCharacters)
{
    ASSERT_EQ(module_->startup(4), 4);
    dialog({enter(u"##"), kOk});
    EXPECT_EQ(stored_format_string(), (std::vector<std::uint8_t>{2, 35, 35}));
}

TEST_F(ClassicPreferences, RefusedEntriesBeepAndShowThePreviousText)
{
    const std::u16string refused[] = {
        u"12345",                      // no "#"
        u"",                           // empty
        std::u16string(32, u'#'),      // 32 characters
        std::u16string(40, u'#'),      // more than the edit box is read for
        u"#\u20AC",                    // a character no byte holds
    };
    ASSERT_EQ(module_->startup(4), 4);
    for (const auto& entry : refused) {
        winstandin::reset_log();
        const auto r = dialog({enter(entry), kOk});
        EXPECT_EQ(winstandin::beeps(), std::vector<UINT>{0});  // the default beep
        EXPECT_TRUE(r.abandoned);                              // still open
        EXPECT_EQ(r.focusAtEnd, kEditBox);
        EXPECT_EQ(r.focusedTextAtEnd, kDefaultText);
        EXPECT_EQ(stored_format_string(), length_and(kDefault));
    }
    EXPECT_EQ(shown(), kDefaultText);
}

TEST_F(ClassicPreferences, ARefusedEntryCanBeMended)
{
    ASSERT_EQ(module_->startup(4), 4);
    const auto r = dialog({enter(u"12345"), kOk, enter(u"#-#"), kOk});
    EXPECT_EQ(r.result, 1);
    EXPECT_EQ(stored_format_string(), length_and("#-#"));
}

TEST_F(ClassicPreferences, CancelAndCloseChangeNothing)
{
    ASSERT_EQ(module_->startup(4), 4);
    dialog({enter(u"##"), kOk});
    for (const Step& end : {kCancel, kClose}) {
        const auto r = dialog({enter(u"#####"), end});
        EXPECT_EQ(r.result, 0);
        EXPECT_FALSE(r.abandoned);  // closing ends the dialog as Cancel does
        EXPECT_EQ(stored_format_string(), length_and("##"));
        EXPECT_EQ(shown(), u"##");
    }
}

TEST_F(ClassicPreferences, StoredValuesLoadedAtStartup)
{
    struct Case {
        std::vector<std::uint8_t> stored;
        std::u16string shown;
    };
    const Case cases[] = {
        {length_and("(##)"), u"(##)"},
        {length_and(std::string(30, '#')), std::u16string(30, u'#')},  // 31 bytes
        {length_and(std::string(31, '#')), std::u16string(31, u'#')},  // 32 bytes: what the dialog saves
        {{2, '#', '#', 'x', 'y'}, u"##"},                              // the length byte counts
    };
    for (const auto& c : cases) {
        store_format_string(c.stored);
        ASSERT_EQ(module_->startup(4), 4);
        EXPECT_EQ(shown(), c.shown);
        EXPECT_EQ(stored_format_string(), c.stored);  // loading writes nothing
    }
    EXPECT_TRUE(winstandin::message_boxes().empty());
}

TEST_F(ClassicPreferences, RefusedStoredValuesShowErrorZeroAndKeepTheDefault)
{
    const std::vector<std::uint8_t> refused[] = {
        length_and(std::string(32, '#')),  // 33 bytes
        {20, '#', '#'},                    // length byte past the characters
        {},                                // not even a length byte
    };
    for (const auto& stored : refused) {
        winstandin::reset_log();
        store_format_string(stored);
        ASSERT_EQ(module_->startup(4), 4);
        expect_one_error_box(u"error 0");
        EXPECT_EQ(shown(), kDefaultText);
        EXPECT_EQ(stored_format_string(), stored);
    }
}

TEST_F(ClassicPreferences, MissingValueUnderAnExistingKey)
{
    ASSERT_TRUE(winstandin::set_registry_value(quen::test::kPreferencesKey, "other", {REG_SZ, {1, '#'}}));
    ASSERT_EQ(module_->startup(4), 4);
    expect_one_error_box(u"error 2");  // the registry's "file not found"
    EXPECT_EQ(shown(), kDefaultText);
    EXPECT_FALSE(stored_format_string().has_value());
}

TEST_F(ClassicPreferences, UnreadableRegistryShowsItsCode)
{
    std::ofstream(registry_) << "this is no registry\n";
    ASSERT_EQ(module_->startup(4), 4);
    expect_one_error_box(u"error 1009");  // the registry's "database corrupt"
    EXPECT_EQ(shown(), kDefaultText);
}

TEST_F(ClassicPreferences, FailedSaveKeepsTheNewTextWhileLoaded)
{
    ASSERT_EQ(module_->startup(4), 4);
    // The registry moves where nothing can be written: under a plain file.
    const std::string blocked = registry_ + "/registry";
    setenv("QUEN_REGISTRY", blocked.c_str(), 1);
    const auto r = dialog({enter(u"##"), kOk});
    EXPECT_EQ(r.result, 1);
    expect_one_error_box(u"error 29");  // the registry's "write fault"
    EXPECT_EQ(shown(), u"##");
    setenv("QUEN_REGISTRY", registry_.c_str(), 1);
    EXPECT_EQ(stored_format_string(), length_and(kDefault));
}

}  // namespace
