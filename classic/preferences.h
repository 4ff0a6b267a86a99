// The classic plug-in's one setting, the format string: loaded from the
// current user's registry at start-up, edited in the preferences dialog and
// written back when the dialog ends with OK. No function uses it.
#pragma once

#include <array>
#include <cstdint>
#include <string_view>

#include "win_api.h"

namespace quen::classic {

// A length byte, up to 32 characters and a zero after them.
struct FormatStringRecord {
    std::uint8_t length = 0;
    std::array<char, 33> characters{};

    std::string_view text() const { return {characters.data(), length}; }
};

inline constexpr std::string_view kDefaultFormatString = "1 (###) ###-####";
// The dialog accepts 1 to 31 characters with at least one "#".
inline constexpr std::size_t kLongestEntry = 31;
// The registry value: the length byte and the characters, at most 32 bytes.
inline constexpr std::size_t kLargestStoredValue = 32;

inline constexpr const WCHAR* kPreferencesKey = QUEN_W("Software\\FileMaker\\Quenlix\\5.5\\PlugIns\\Quenlix\\2.0v1");
inline constexpr const WCHAR* kFormatStringValue = QUEN_W("format_string");

}  // namespace quen::classic

extern quen::classic::FormatStringRecord FormatString;

void ClassicLoadPreferences();
void ClassicSavePreferences();
// Shows dialog 22000 modally, owned by the active window; saves the format
// string when the dialog ends with OK.
void ClassicPreferences();
INT_PTR CALLBACK ClassicPreferencesDialogProc(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam);
// A task-modal message box: caption string number, text formatted from the
// string after it with code.
void ClassicErrorBox(UINT number, LONG code);
