// The classic module loaded as the host loads it, with a registry file of its
// own in a temporary directory, never the user's.
#pragma once

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>

#include "classic_host.h"
#include "windows_standin_host.h"

namespace quen::test {

inline constexpr const char* kPreferencesKey = "Software\\FileMaker\\Quenlix\\5.5\\PlugIns\\Quenlix\\2.0v1";
inline constexpr const char* kFormatStringValue = "format_string";

// A fresh directory under the system's temporary directory, removed at the end.
class TemporaryDirectory {
public:
    TemporaryDirectory()
    {
        std::string pattern = (std::filesystem::temp_directory_path() / "quen-classic-XXXXXX").string();
        // mkdtemp fills in the X's within pattern itself. On failure path_ stays empty, which
        // SetUp checks for and the destructor skips.
        if (mkdtemp(pattern.data()) != nullptr)
            path_ = pattern;
    }
    ~TemporaryDirectory()
    {
        // The overload that takes an error code reports a failed removal there instead of
        // throwing, which inside a destructor would end the test program.
        std::error_code ignored;
        if (!path_.empty())
            std::filesystem::remove_all(path_, ignored);
    }
    const std::filesystem::path& path() const { return path_; }

private:
    std::filesystem::path path_;
};

class ClassicModuleTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_FALSE(directory_.path().empty());
        registry_ = (directory_.path() / "registry").string();
        // Set before the module is loaded, so that whatever reads the variable from then on finds
        // this test's file.
        setenv("QUEN_REGISTRY", registry_.c_str(), 1);
        winstandin::reset_log();
        std::string error;
        module_ = quensim::ClassicModule::load(QUEN_TEST_CLASSIC_MODULE, error);
        ASSERT_TRUE(module_) << error;
    }
    // GoogleTest calls this even when an assertion in SetUp failed, so nothing here may rely on
    // module_ being loaded.
    void TearDown() override
    {
        quensim::fail_memory_at(0);
        winstandin::reset_log();
        unsetenv("QUEN_REGISTRY");
    }

    // Gives the stored bytes as they are, length byte included ({2, 35, 35} for "##"), or nullopt
    // when there is no such value.
    std::optional<std::vector<std::uint8_t>> stored_format_string() const
    {
        const auto v = winstandin::registry_value(kPreferencesKey, kFormatStringValue);
        if (!v)
            return std::nullopt;
        return v->bytes;
    }

    void store_format_string(const std::vector<std::uint8_t>& bytes) const
    {
        // A failed ASSERT only leaves this helper; the calling test carries on unless it checks
        // for the failure itself.
        ASSERT_TRUE(winstandin::set_registry_value(kPreferencesKey, kFormatStringValue, {REG_SZ, bytes}));
    }

    // Members are destroyed in reverse order, so module_ goes first and the directory with the
    // registry file is removed last.
    TemporaryDirectory directory_;
    std::string registry_;
    std::unique_ptr<quensim::ClassicModule> module_;
};

// The bytes of a length byte and its characters.
inline std::vector<std::uint8_t> length_and(std::string_view characters)
{
    std::vector<std::uint8_t> bytes(characters.size() + 1);
    // One byte holds the length, so characters may number at most 255; 256 would be stored as 0.
    bytes[0] = static_cast<std::uint8_t>(characters.size());
    std::copy(characters.begin(), characters.end(), bytes.begin() + 1);
    return bytes;
}

}  // namespace quen::test
