/*
 * Keeps registry keys and values in two lists in memory and converts them to and from a text file
 * of tab-separated lines. load chooses the path and fills the lists; lookups and changes then
 * touch only the lists, and save rewrites the whole file at the path load chose, so load must run
 * first. A K line names a key; a V line holds key, name, decimal type and bytes in hex.
 */
#include "registry_store.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdlib>
#include <fstream>
#include <sstream>

#include "windows_standin_host.h"

namespace winstandin {
namespace {

// load skips lines starting with "#", so this line is never parsed; save writes no other such
// line, so hand-added ones are lost.
constexpr char kHeader[] = "# Windows registry stand-in: current user's hive";
constexpr std::string_view kHexDigits = "0123456789abcdef";

// Folds only A to Z, so other UTF-8 bytes must match exactly; texts of different length are
// unequal.
bool same_text(const std::string& a, const std::string& b)
{
    return std::equal(a.begin(), a.end(), b.begin(), b.end(), [](char x, char y) {
        const auto lower = [](char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c; };
        return lower(x) == lower(y);
    });
}

std::string hex(const std::vector<std::uint8_t>& bytes)
{
    std::string out;
    for (const std::uint8_t b : bytes) {
        out.push_back(kHexDigits[b >> 4]);
        out.push_back(kHexDigits[b & 0xF]);
    }
    return out;
}

// Accepts only the lowercase digits hex writes: "2f" gives 2 * 16 + 15 = 47. Empty text is valid
// and gives no bytes; after a failure bytes may hold a partial result.
bool unhex(const std::string& text, std::vector<std::uint8_t>& bytes)
{
    if (text.size() % 2 != 0)
        return false;
    bytes.clear();
    for (std::size_t i = 0; i < text.size(); i += 2) {
        const auto high = kHexDigits.find(text[i]);
        const auto low = kHexDigits.find(text[i + 1]);
        if (high == std::string_view::npos || low == std::string_view::npos)
            return false;
        bytes.push_back(static_cast<std::uint8_t>(high * 16 + low));
    }
    return true;
}

std::vector<std::string> split(const std::string& line, char separator)
{
    std::vector<std::string> parts;
    std::string part;
    std::istringstream in(line);
    while (std::getline(in, part, separator))
        parts.push_back(part);
    // getline yields no empty part after a final separator. Without this, a V line for a value
    // with no bytes would split into 4 fields instead of 5 and be rejected.
    if (!line.empty() && line.back() == separator)
        parts.emplace_back();
    return parts;
}

// Reads errno, so no other call that may change it can come between the failure and this one.
LONG write_failure()
{
    return errno == EACCES || errno == EPERM || errno == EROFS ? ERROR_ACCESS_DENIED : ERROR_WRITE_FAULT;
}

// Creates the directories of path (not its last part) that do not exist.
bool make_parents(const std::string& path)
{
    // Searching from index 1 skips the root's slash: "/a/b/store" creates "/a", then "/a/b".
    for (std::size_t at = path.find('/', 1); at != std::string::npos; at = path.find('/', at + 1)) {
        const std::string dir = path.substr(0, at);
        if (mkdir(dir.c_str(), 0700) != 0 && errno != EEXIST)
            return false;
    }
    return true;
}

bool write_all(int fd, const std::string& text)
{
    std::size_t done = 0;
    while (done < text.size()) {
        // write may take only part of the text, so the loop resumes at the first byte not yet
        // written.
        const ssize_t n = write(fd, text.data() + done, text.size() - done);
        if (n < 0 && errno == EINTR)
            continue;
        if (n <= 0)
            return false;
        done += static_cast<std::size_t>(n);
    }
    return true;
}

// Flushes the directory entry that rename changed. The new file is already in place, so failures
// here are not reported.
void sync_directory(const std::string& path)
{
    const auto slash = path.rfind('/');
    const std::string dir = slash == std::string::npos ? "." : slash == 0 ? "/" : path.substr(0, slash);
    const int fd = open(dir.c_str(), O_RDONLY | O_DIRECTORY);
    if (fd >= 0) {
        fsync(fd);
        close(fd);
    }
}

}  // namespace

std::string registry_file()
{
    if (const char* path = std::getenv("QUEN_REGISTRY"); path != nullptr && *path != '\0')
        return path;
    // A relative XDG_CONFIG_HOME is ignored and HOME is tried next.
    if (const char* config = std::getenv("XDG_CONFIG_HOME"); config != nullptr && config[0] == '/')
        return std::string(config) + "/quenlix/registry";
    if (const char* home = std::getenv("HOME"); home != nullptr && *home != '\0')
        return std::string(home) + "/.config/quenlix/registry";
    return {};
}

std::string canonical_key(const std::string& path)
{
    std::string out;
    for (const auto& part : split(path, '\\')) {
        // A leading, doubled or trailing separator gives an empty part, so "Software\" is refused,
        // not trimmed.
        if (part.empty() || !is_storable_name(part))
            return {};
        out += (out.empty() ? "" : "\\") + part;
    }
    return out;
}

bool is_storable_name(const std::string& name)
{
    // Names are written unescaped, and these characters delimit fields and lines. An empty name
    // passes.
    return name.find_first_of("\t\r\n") == std::string::npos;
}

// After ERROR_BADDB the lists hold only the entries before the bad line, so saving then would drop
// the rest.
LONG RegistryStore::load()
{
    path_ = registry_file();
    keys_.clear();
    values_.clear();
    if (path_.empty())
        return ERROR_PATH_NOT_FOUND;
    std::ifstream in(path_, std::ios::binary);
    if (!in)
        return access(path_.c_str(), F_OK) == 0 ? ERROR_ACCESS_DENIED : ERROR_SUCCESS;
    std::string line;
    while (std::getline(in, line)) {
        if (line.empty() || line[0] == '#')
            continue;
        const auto fields = split(line, '\t');
        if (fields.size() == 2 && fields[0] == "K" && !canonical_key(fields[1]).empty()) {
            add_key(fields[1]);
            continue;
        }
        StoredValue v;
        char* end = nullptr;
        // An empty type must be refused here: strtoul would stop at its terminator and the check
        // below would take it for 0.
        if (fields.size() != 5 || fields[0] != "V" || canonical_key(fields[1]).empty() || fields[3].empty())
            return ERROR_BADDB;
        const unsigned long type = std::strtoul(fields[3].c_str(), &end, 10);
        if (*end != '\0' || type > 0xFFFFFFFFul || !unhex(fields[4], v.bytes))
            return ERROR_BADDB;
        v.key = fields[1];
        v.name = fields[2];
        v.type = static_cast<DWORD>(type);
        // A value's key exists even when no K line names it.
        add_key(v.key);
        set(v);
    }
    return ERROR_SUCCESS;
}

LONG RegistryStore::save() const
{
    std::string text = std::string(kHeader) + "\n";
    for (const auto& key : keys_)
        text += "K\t" + key + "\n";
    for (const auto& v : values_)
        text += "V\t" + v.key + "\t" + v.name + "\t" + std::to_string(v.type) + "\t" + hex(v.bytes) + "\n";

    if (path_.empty())
        return ERROR_PATH_NOT_FOUND;
    if (!make_parents(path_))
        return write_failure();
    // The temporary file sits beside the store because rename cannot cross file systems; the
    // process id keeps processes from sharing one.
    const std::string temporary = path_ + ".tmp." + std::to_string(getpid());
    const int fd = open(temporary.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0600);
    if (fd < 0)
        return write_failure();
    const bool written = write_all(fd, text) && fsync(fd) == 0;
    const int writeErrno = errno;
    if (close(fd) != 0 || !written || rename(temporary.c_str(), path_.c_str()) != 0) {
        if (written)
            errno = writeErrno;
        const LONG code = write_failure();
        unlink(temporary.c_str());
        return code;
    }
    sync_directory(path_);
    return ERROR_SUCCESS;
}

bool RegistryStore::has_key(const std::string& key) const
{
    return std::any_of(keys_.begin(), keys_.end(), [&](const std::string& k) { return same_text(k, key); });
}

void RegistryStore::add_key(const std::string& key)
{
    const std::string canonical = canonical_key(key);
    std::string prefix;
    // Parents come first: "Software\Foo" adds "Software", then "Software\Foo". A key already
    // present in another case keeps its spelling.
    for (const auto& part : split(canonical, '\\')) {
        prefix += (prefix.empty() ? "" : "\\") + part;
        if (!has_key(prefix))
            keys_.push_back(prefix);
    }
}

// The pointer refers into values_, so a later set or load may invalidate it.
const StoredValue* RegistryStore::find(const std::string& key, const std::string& name) const
{
    for (const auto& v : values_)
        if (same_text(v.key, key) && same_text(v.name, name))
            return &v;
    return nullptr;
}

// Replaces type and bytes but keeps the stored spelling of key and name. It does not add the key
// to keys_; add_key does that.
void RegistryStore::set(const StoredValue& value)
{
    for (auto& v : values_) {
        if (same_text(v.key, value.key) && same_text(v.name, value.name)) {
            v.type = value.type;
            v.bytes = value.bytes;
            return;
        }
    }
    values_.push_back(value);
}

}  // namespace winstandin
