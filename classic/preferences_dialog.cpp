// The preferences dialog (resource 22000): one edit box for the format string.

#include <algorithm>

#include "call_block.h"
#include "preferences.h"
#include "resource_ids.h"

using namespace quen::classic;

namespace {

// The edit box gets one more unit than an entry may have, so that a longer
// text is seen as too long.
constexpr int kEditCapacity = 32 + 1;

// Shows the characters of FormatString in the edit box, each byte as the
// character of the same number.
void show_format_string(HWND dialog)
{
    std::array<WCHAR, kEditCapacity> wide{};
    std::transform(FormatString.characters.begin(), FormatString.characters.begin() + FormatString.length,
                   wide.begin(), [](char c) { return static_cast<WCHAR>(static_cast<unsigned char>(c)); });
    SetDlgItemTextW(dialog, QUEN_FORMAT_EDIT, wide.data());
}

void focus_edit_box(HWND dialog) { SetFocus(GetDlgItem(dialog, QUEN_FORMAT_EDIT)); }

// 1 to 31 characters, one "#" at least, each one a byte can hold.
bool is_acceptable(const WCHAR* entry, std::size_t length)
{
    const WCHAR* end = entry + length;
    return length >= 1 && length <= kLongestEntry && std::find(entry, end, WCHAR{'#'}) != end &&
           std::all_of(entry, end, [](WCHAR c) { return static_cast<unsigned>(c) <= 0xFF; });
}

void take_entry(HWND dialog)
{
    std::array<WCHAR, kEditCapacity> entry{};
    const auto length = static_cast<std::size_t>(GetDlgItemTextW(dialog, QUEN_FORMAT_EDIT, entry.data(), kEditCapacity));
    if (!is_acceptable(entry.data(), length)) {
        MessageBeep(MB_OK);
        show_format_string(dialog);
        focus_edit_box(dialog);
        return;
    }
    FormatString = {};
    FormatString.length = static_cast<std::uint8_t>(length);
    std::transform(entry.begin(), entry.begin() + static_cast<std::ptrdiff_t>(length), FormatString.characters.begin(),
                   [](WCHAR c) { return static_cast<char>(c); });
    EndDialog(dialog, IDOK);
}

}  // namespace

INT_PTR CALLBACK ClassicPreferencesDialogProc(HWND dialog, UINT message, WPARAM wParam, LPARAM /*lParam*/)
{
    switch (message) {
    case WM_INITDIALOG:
        focus_edit_box(dialog);
        show_format_string(dialog);
        break;
    case WM_COMMAND:
        if (wParam == static_cast<WPARAM>(IDOK))
            take_entry(dialog);
        else if (wParam == static_cast<WPARAM>(IDCANCEL))
            EndDialog(dialog, 0);
        break;
    case WM_CLOSE:
        PostMessageW(dialog, WM_COMMAND, static_cast<WPARAM>(IDCANCEL), 0);
        break;
    default:
        break;
    }
    return 0;
}

void ClassicPreferences()
{
    const auto module = static_cast<HINSTANCE>(call_block().instance);
    const INT_PTR answer = DialogBoxParamW(module, MAKEINTRESOURCEW(QUEN_PREFERENCES_DIALOG), GetActiveWindow(),
                                           ClassicPreferencesDialogProc, 0);
    if (answer == IDOK)
        ClassicSavePreferences();
}
