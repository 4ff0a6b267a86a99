// The function table and the texts kept as files that follow from it: the
// string table the Windows resource script includes and the README's
// function table must be what quen_function_table prints.

#include <gtest/gtest.h>

#include <fstream>
#include <optional>
#include <set>
#include <sstream>
#include <string>
#include <string_view>
#include <type_traits>
#include <variant>

#include "fmx/host.h"
#include "function_table.h"
#include "function_table_text.h"
#include "parameter_limits.h"
#include "plugin_module.h"

namespace {

std::string read_file(const std::string& path)
{
    std::ifstream in(path, std::ios::binary);
    EXPECT_TRUE(in) << path;
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

// The README's function table: from its header row up to the first line that
// is not a table row.
std::string readme_function_table(const std::string& readme)
{
    const std::size_t start = readme.find("| id | function | font | works |\n");
    if (start == std::string::npos)
        return {};
    std::size_t end = start;
    while (end < readme.size() && readme[end] == '|')
        end = readme.find('\n', end) + 1;
    return readme.substr(start, end - start);
}

}  // namespace

TEST(FunctionTable, StringTableFileIsPrintedFromTheTable)
{
    EXPECT_EQ(read_file(QUEN_SOURCE_ROOT "/host/string_table.inc"), quen::string_table_text())
        << "print it again: quen_function_table --string-table > host/string_table.inc";
}

TEST(FunctionTable, ReadmeTableIsPrintedFromTheTable)
{
    EXPECT_EQ(readme_function_table(read_file(QUEN_SOURCE_ROOT "/README.md")), quen::readme_function_table())
        << "put the output of quen_function_table --readme in the README";
}

TEST(FunctionTable, NamesAndStringNumbersAreUnique)
{
    std::set<std::string_view> names;
    for (const quen::Function& function : quen::kFunctions) {
        EXPECT_TRUE(names.insert(function.name).second) << function.name;
        EXPECT_EQ(function.name.find('('), std::string_view::npos) << "the name ends at the prototype's \"(\"";
    }
    std::set<unsigned> numbers;
    for (const quen::StringResource& string : quen::kStringTable)
        EXPECT_TRUE(numbers.insert(string.number).second) << string.number;
}

// Registration follows from the table: every row under its id, its name and
// its prototype, as the module loads them from its string resources.
TEST(FunctionTable, ModuleRegistersEveryRow)
{
    fmxhost::forget_functions();
    std::string error;
    const auto module = quensim::PluginModule::load(QUEN_TEST_MODULE, error);
    ASSERT_TRUE(module) << error;
    ASSERT_EQ(module->init(50), 50);
    const auto functions = fmxhost::registered_functions();
    ASSERT_EQ(functions.size(), quen::kFunctions.size());
    for (const auto& registered : functions) {
        const auto id = static_cast<std::size_t>(registered.functionId);
        ASSERT_LT(id, quen::kFunctions.size());
        const std::string_view name = quen::kFunctions[id].name;
        const std::string_view prototype = quen::prototype(id);
        EXPECT_EQ(registered.name, std::u16string(name.begin(), name.end()));
        EXPECT_EQ(registered.prototype, std::u16string(prototype.begin(), prototype.end()));
    }
    module->shutdown();
    fmxhost::forget_functions();
}

// The simulator notes a parameter over a function's limit from a table of its
// own (it sees the plug-in only through the entry point); it must know the
// limit of every row.
TEST(FunctionTable, SimulatorKnowsEveryLimit)
{
    for (const auto& function : quen::kFunctions) {
        const std::u16string name(function.name.begin(), function.name.end());
        const auto limit = quensim::parameter_limit(name);
        if (function.pattern == quen::Pattern::Version)
            EXPECT_FALSE(limit.has_value()) << function.name;
        else
            EXPECT_EQ(limit, std::optional<std::size_t>(function.limit)) << function.name;
    }
}

// A Universal handler clears the result buffer only as far as its row's
// glyphs a character say the encoder may write: each encoder must stay
// within that for every length of data, with every option, or the result
// would run on into what the buffer held before. The data are the heaviest
// each symbology knows: characters that cost a set switch each in Code 128,
// digits an odd count of which takes a leading zero and a check digit, the
// Codabar characters of four glyphs, and the like.
TEST(FunctionTable, UniversalEncodersWriteNoFurtherThanTheirRowSays)
{
    using namespace quen::handlers;
    const std::string_view fills[] = {
        "0", "9", "A", "a\x01", "\x01" "a", "1a", "a1", "12a", "1\x01", "~d001a", "$", "-1", "A1B2", "|", "\xCA" "1",
    };
    constexpr long kOptions[] = {0, 1, 2};
    for (const quen::Function& row : quen::kFunctions) {
        if (row.pattern < quen::Pattern::C)
            continue;
        for (std::size_t length = 1; length <= quen::universal::kMaxInput + 2; ++length) {
            for (const std::string_view fill : fills) {
                std::string data;
                while (data.size() < length)
                    data += fill;
                data.resize(length);
                const std::size_t reach = universal_reach(length, row.glyphs);
                for (const long option : kOptions) {
                    std::string result(quen::universal::kMaxResult + 64, '\0');
                    std::visit(
                        [&](auto encode) {
                            using Kind = decltype(encode);
                            if constexpr (std::is_same_v<Kind, StatusEncoder>)
                                encode(data.c_str(), result.data(), 0);
                            else if constexpr (std::is_same_v<Kind, LongOptionEncoder>)
                                encode(data.c_str(), option, result.data(), 0);
                            else if constexpr (std::is_same_v<Kind, RatioEncoder>)
                                encode(data.c_str(), kDefaultRatio, option, result.data(), 0);
                            else if constexpr (std::is_same_v<Kind, StartStopEncoder>)
                                encode(data.c_str(), kDefaultRatio, "A", "B", result.data(), 0);
                        },
                        row.encoder);
                    const std::size_t written = result.find_last_not_of('\0') + 1;
                    ASSERT_LE(written, reach) << row.name << " of " << length << " characters of \"" << fill
                                              << "\", option " << option;
                }
            }
        }
    }
}
