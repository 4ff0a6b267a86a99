// The current user's hive as a file: the keys and values below
// HKEY_CURRENT_USER, one a line, read whole and written atomically (a
// temporary file is written, flushed to disk and renamed over the old one), so
// that a crash leaves either the old store or the new one, never a torn value.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "windows_standin.h"

namespace winstandin {

struct StoredValue {
    std::string key;   // UTF-8 path below the hive, parts separated by "\"
    std::string name;  // UTF-8
    DWORD type = 0;
    std::vector<std::uint8_t> bytes;
};

class RegistryStore {
public:
    // Reads the store; a missing file is an empty store. ERROR_SUCCESS or the
    // code a registry call answers for the failure.
    LONG load();
    LONG save() const;

    bool has_key(const std::string& key) const;
    // Adds the key and its missing parents.
    void add_key(const std::string& key);
    const StoredValue* find(const std::string& key, const std::string& name) const;
    void set(const StoredValue& value);

private:
    std::string path_;
    std::vector<std::string> keys_;
    std::vector<StoredValue> values_;
};

// A key path made canonical: parts joined by single "\"; empty when a part is
// empty or holds a tab or line break (names this store cannot keep).
std::string canonical_key(const std::string& path);
bool is_storable_name(const std::string& name);

}  // namespace winstandin
