// The Reg* calls over the file store: every call reads the store anew, every
// change writes it back whole.

#include <memory>

#include "registry_store.h"
#include "text.h"
#include "windows_standin_host.h"

// What an HKEY points to. It holds a path and no stored data, so a handle can outlive its key in
// the file; open_store then answers ERROR_KEY_DELETED.
struct StandInKey {
    std::string path;  // canonical, below the hive
};

namespace winstandin {
namespace {

// Raised in full_path, open_store and RegCloseKey. The host's own functions, such as
// registry_value, leave it alone, so looking into the registry does not disturb the count.
std::uint64_t g_registryCalls = 0;

// The path of key joined with subKey; false when key is no key of ours or the
// path is not one the store can keep.
bool full_path(HKEY key, LPCWSTR subKey, std::string& path)
{
    ++g_registryCalls;
    if (key == nullptr)
        return false;
    // HKEY_CURRENT_USER is a number cast to a pointer, not an object, so it must be recognised
    // before key->path is read.
    const std::string base = key == HKEY_CURRENT_USER ? std::string() : key->path;
    const std::string sub = to_utf8(terminated(subKey));
    // An empty subKey means key itself. That works for an opened key, but the hive's root has no
    // path of its own and is refused.
    if (sub.empty()) {
        path = base;
        return key != HKEY_CURRENT_USER;
    }
    // A handle on "Software\Quen" with subKey "Tools" gives "Software\Quen\Tools" to
    // canonical_key, whose empty answer means the path is refused.
    path = canonical_key(base.empty() ? sub : base + "\\" + sub);
    return !path.empty();
}

// The caller owns the handle; RegCloseKey deletes it.
HKEY new_handle(const std::string& path) { return new StandInKey{path}; }

// Reads the store and checks that the key of an open handle still exists.
LONG open_store(HKEY key, RegistryStore& store)
{
    ++g_registryCalls;
    // Values are read and written only through an opened key, never directly at the hive's root.
    if (key == nullptr || key == HKEY_CURRENT_USER)
        return ERROR_INVALID_HANDLE;
    if (const LONG status = store.load(); status != ERROR_SUCCESS)
        return status;
    return store.has_key(key->path) ? ERROR_SUCCESS : ERROR_KEY_DELETED;
}

}  // namespace

// A store that cannot be loaded answers false, just like a missing key.
bool registry_key_exists(const std::string& key)
{
    RegistryStore store;
    return store.load() == ERROR_SUCCESS && store.has_key(canonical_key(key));
}

std::optional<RegistryValue> registry_value(const std::string& key, const std::string& name)
{
    RegistryStore store;
    if (store.load() != ERROR_SUCCESS)
        return std::nullopt;
    const StoredValue* v = store.find(canonical_key(key), name);
    if (v == nullptr)
        return std::nullopt;
    // Copies type and bytes out, since the store ends with this call.
    return RegistryValue{v->type, v->bytes};
}

bool set_registry_value(const std::string& key, const std::string& name, const RegistryValue& value)
{
    RegistryStore store;
    const std::string path = canonical_key(key);
    // Key and name are checked before the store is loaded, so a refused one leaves the file
    // untouched.
    if (path.empty() || !is_storable_name(name) || store.load() != ERROR_SUCCESS)
        return false;
    store.add_key(path);
    store.set({path, name, value.type, value.bytes});
    // Key and value go out in this one save; a failure before it writes neither.
    return store.save() == ERROR_SUCCESS;
}

std::uint64_t registry_calls() { return g_registryCalls; }

void reset_registry_calls() { g_registryCalls = 0; }

}  // namespace winstandin

using namespace winstandin;

// *result is written only on success. A path the store cannot keep gives ERROR_INVALID_PARAMETER,
// a missing key ERROR_FILE_NOT_FOUND.
LONG RegOpenKeyExW(HKEY key, LPCWSTR subKey, DWORD /*options*/, REGSAM /*access*/, HKEY* result)
{
    std::string path;
    if (result == nullptr || !full_path(key, subKey, path))
        return ERROR_INVALID_PARAMETER;
    RegistryStore store;
    if (const LONG status = store.load(); status != ERROR_SUCCESS)
        return status;
    if (!store.has_key(path))
        return ERROR_FILE_NOT_FOUND;
    *result = new_handle(path);
    return ERROR_SUCCESS;
}

LONG RegCreateKeyExW(HKEY key, LPCWSTR subKey, DWORD /*reserved*/, LPWSTR /*keyClass*/, DWORD /*options*/,
                     REGSAM /*access*/, LPSECURITY_ATTRIBUTES /*security*/, HKEY* result, DWORD* disposition)
{
    std::string path;
    if (result == nullptr || !full_path(key, subKey, path))
        return ERROR_INVALID_PARAMETER;
    RegistryStore store;
    if (const LONG status = store.load(); status != ERROR_SUCCESS)
        return status;
    // Noted before add_key, since the disposition depends on it. An existing key is only opened,
    // without a save.
    const bool existed = store.has_key(path);
    if (!existed) {
        store.add_key(path);
        // Leaves before disposition and result are set, so a failed save hands out no handle.
        if (const LONG status = store.save(); status != ERROR_SUCCESS)
            return status;
    }
    if (disposition != nullptr)
        *disposition = existed ? REG_OPENED_EXISTING_KEY : REG_CREATED_NEW_KEY;
    *result = new_handle(path);
    return ERROR_SUCCESS;
}

LONG RegQueryValueExW(HKEY key, LPCWSTR name, DWORD* /*reserved*/, DWORD* type, BYTE* data, DWORD* size)
{
    RegistryStore store;
    if (const LONG status = open_store(key, store); status != ERROR_SUCCESS)
        return status;
    if (data != nullptr && size == nullptr)
        return ERROR_INVALID_PARAMETER;
    const StoredValue* v = store.find(key->path, to_utf8(terminated(name)));
    if (v == nullptr)
        return ERROR_FILE_NOT_FOUND;
    // Set before the size check, so the caller learns the type even with ERROR_MORE_DATA.
    if (type != nullptr)
        *type = v->type;
    // Reached with data null as well, so this call only asks for the type or whether the value
    // exists.
    if (size == nullptr)
        return ERROR_SUCCESS;
    const auto stored = static_cast<DWORD>(v->bytes.size());
    // For a value of 10 bytes and *size 4, *size becomes 10 and data stays untouched; the caller
    // can retry with a larger buffer.
    if (data != nullptr && *size < stored) {
        *size = stored;
        return ERROR_MORE_DATA;
    }
    if (data != nullptr)
        std::copy(v->bytes.begin(), v->bytes.end(), data);
    *size = stored;
    return ERROR_SUCCESS;
}

LONG RegSetValueExW(HKEY key, LPCWSTR name, DWORD /*reserved*/, DWORD type, const BYTE* data, DWORD size)
{
    RegistryStore store;
    if (const LONG status = open_store(key, store); status != ERROR_SUCCESS)
        return status;
    const std::string valueName = to_utf8(terminated(name));
    // Null data is accepted with size 0 and stores an empty value.
    if ((data == nullptr && size != 0) || !is_storable_name(valueName))
        return ERROR_INVALID_PARAMETER;
    StoredValue v{key->path, valueName, type, {}};
    if (data != nullptr)
        v.bytes.assign(data, data + size);
    store.set(v);
    // The change so far is only in this call's copy; the answer to save decides whether the caller
    // sees success.
    return store.save();
}

LONG RegCloseKey(HKEY key)
{
    ++g_registryCalls;
    // The predefined key was never allocated by new_handle, so it must not reach delete.
    if (key == nullptr || key == HKEY_CURRENT_USER)
        return ERROR_INVALID_HANDLE;
    delete key;
    return ERROR_SUCCESS;
}
