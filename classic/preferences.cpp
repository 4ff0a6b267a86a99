// Loading and saving the format string.

#include "preferences.h"

#include <algorithm>

#include "resource_ids.h"

using namespace quen::classic;

quen::classic::FormatStringRecord FormatString;

namespace {

// Code shown when a stored value is refused for its size or its length byte.
constexpr LONG kRefusedValue = 0;

void put_default()
{
    FormatString = {};
    FormatString.length = static_cast<std::uint8_t>(kDefaultFormatString.size());
    std::copy(kDefaultFormatString.begin(), kDefaultFormatString.end(), FormatString.characters.begin());
}

// Opens the key, creating it when it does not exist.
LONG open_key(HKEY& key, bool& created)
{
    created = false;
    LONG status = RegOpenKeyExW(HKEY_CURRENT_USER, kPreferencesKey, 0, KEY_ALL_ACCESS, &key);
    if (status != ERROR_FILE_NOT_FOUND)
        return status;
    DWORD disposition = 0;
    status = RegCreateKeyExW(HKEY_CURRENT_USER, kPreferencesKey, 0, nullptr, REG_OPTION_NON_VOLATILE, KEY_ALL_ACCESS,
                             nullptr, &key, &disposition);
    created = status == ERROR_SUCCESS && disposition == REG_CREATED_NEW_KEY;
    return status;
}

LONG write_value(HKEY key)
{
    std::array<BYTE, kLargestStoredValue + 1> bytes{};
    bytes[0] = FormatString.length;
    std::copy_n(FormatString.characters.begin(), FormatString.length, bytes.begin() + 1);
    return RegSetValueExW(key, kFormatStringValue, 0, REG_SZ, bytes.data(), DWORD{FormatString.length} + 1u);
}

// Reads the stored value into FormatString; false, with the code for the
// error box, when it cannot be read or is refused.
bool read_value(HKEY key, LONG& code)
{
    DWORD size = 0;
    code = RegQueryValueExW(key, kFormatStringValue, nullptr, nullptr, nullptr, &size);
    if (code != ERROR_SUCCESS)
        return false;
    code = kRefusedValue;
    if (size > kLargestStoredValue)
        return false;
    std::array<BYTE, kLargestStoredValue> stored{};
    code = RegQueryValueExW(key, kFormatStringValue, nullptr, nullptr, stored.data(), &size);
    if (code != ERROR_SUCCESS)
        return false;
    // A length byte past the characters read would show bytes never stored.
    code = kRefusedValue;
    if (size == 0 || stored[0] > size - 1)
        return false;
    FormatString = {};
    FormatString.length = stored[0];
    std::copy_n(stored.begin() + 1, FormatString.length, FormatString.characters.begin());
    return true;
}

}  // namespace

void ClassicLoadPreferences()
{
    put_default();
    HKEY key = nullptr;
    bool created = false;
    if (const LONG status = open_key(key, created); status != ERROR_SUCCESS) {
        ClassicErrorBox(QUEN_ERROR_CAPTION, status);
        return;
    }
    if (created) {
        if (const LONG status = write_value(key); status != ERROR_SUCCESS)
            ClassicErrorBox(QUEN_ERROR_CAPTION, status);
    } else if (LONG code = ERROR_SUCCESS; !read_value(key, code)) {
        put_default();
        ClassicErrorBox(QUEN_ERROR_CAPTION, code);
    }
    RegCloseKey(key);
}

void ClassicSavePreferences()
{
    HKEY key = nullptr;
    bool created = false;
    if (const LONG status = open_key(key, created); status != ERROR_SUCCESS) {
        ClassicErrorBox(QUEN_ERROR_CAPTION, status);
        return;
    }
    if (const LONG status = write_value(key); status != ERROR_SUCCESS)
        ClassicErrorBox(QUEN_ERROR_CAPTION, status);
    RegCloseKey(key);
}
