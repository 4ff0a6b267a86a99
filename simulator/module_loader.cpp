#include "module_loader.h"

#include <array>

#if defined(_WIN32)
#  include <windows.h>

#  include "unicode.h"
#else
#  include <dlfcn.h>

#  include <filesystem>
#  include <fstream>
#  include <iterator>
#  include <string_view>

#  include "windows_standin.h"
#endif

namespace quensim {
namespace {

constexpr int kStringCapacity = 256;

}  // namespace

#if defined(_WIN32)

namespace {

std::wstring wide(const std::string& utf8)
{
    const std::u16string units = utf8_to_utf16(utf8);
    return {units.begin(), units.end()};
}

std::string system_message(DWORD code)
{
    std::array<wchar_t, 512> text{};
    const DWORD n = FormatMessageW(FORMAT_MESSAGE_FROM_SYSTEM | FORMAT_MESSAGE_IGNORE_INSERTS, nullptr, code, 0,
                                   text.data(), static_cast<DWORD>(text.size()), nullptr);
    std::u16string units(text.begin(), text.begin() + n);
    while (!units.empty() && (units.back() == u'\r' || units.back() == u'\n' || units.back() == u' '))
        units.pop_back();
    return "error " + std::to_string(code) + (units.empty() ? "" : " (" + utf16_to_utf8(units) + ")");
}

}  // namespace

void* load_module(const std::string& path, std::string& error)
{
    HMODULE module = LoadLibraryW(wide(path).c_str());
    if (module == nullptr)
        error = path + ": " + system_message(GetLastError());
    return module;
}

void* module_symbol(void* module, const char* name)
{
    return reinterpret_cast<void*>(GetProcAddress(static_cast<HMODULE>(module), name));
}

void unload_module(void* module) { FreeLibrary(static_cast<HMODULE>(module)); }

std::u16string module_string(void* module, unsigned id)
{
    std::array<wchar_t, kStringCapacity> text{};
    const int n = LoadStringW(static_cast<HMODULE>(module), id, text.data(), kStringCapacity);
    return {text.begin(), text.begin() + (n > 0 ? n : 0)};
}

std::string built_in_path(const std::string& path)
{
    if (path.size() > 1 && (path[1] == ':' || path.rfind("\\\\", 0) == 0))
        return path;
    std::array<wchar_t, MAX_PATH> program{};
    const DWORD n = GetModuleFileNameW(nullptr, program.data(), MAX_PATH);
    std::u16string directory(program.begin(), program.begin() + n);
    directory.erase(directory.find_last_of(u"\\/") + 1);
    return utf16_to_utf8(directory) + path;
}

#else

namespace {

// A sanitizer a module may be built with, by a symbol every module built with
// it refers to, and whether this program was built with it too.
struct Sanitizer {
    std::string_view name;
    std::string_view symbol;
    std::string_view preset;
    bool here;
};

// GCC says which sanitizer it builds with by a macro of its own, clang by
// __has_feature, which GCC before 14 lacks.
#if defined(__has_feature)
#  define QUEN_HAS_FEATURE(feature) __has_feature(feature)
#else
#  define QUEN_HAS_FEATURE(feature) 0
#endif

#if defined(__SANITIZE_ADDRESS__) || QUEN_HAS_FEATURE(address_sanitizer)
constexpr bool kAddressSanitizer = true;
#else
constexpr bool kAddressSanitizer = false;
#endif

#if defined(__SANITIZE_THREAD__) || QUEN_HAS_FEATURE(thread_sanitizer)
constexpr bool kThreadSanitizer = true;
#else
constexpr bool kThreadSanitizer = false;
#endif

constexpr std::array<Sanitizer, 2> kSanitizers = {{
    {"AddressSanitizer", "__asan_init", "dev", kAddressSanitizer},
    {"ThreadSanitizer", "__tsan_init", "tsan", kThreadSanitizer},
}};

// The simulator built beside the module (<build>/simulator/quen for
// <build>/host/Quenlix.so), or the one of the preset's build folder.
std::string matching_simulator(const std::string& path, std::string_view preset)
{
    std::error_code error;
    const auto build = std::filesystem::absolute(path, error).parent_path().parent_path();
    const auto beside = build / "simulator" / "quen";
    if (!error && std::filesystem::is_regular_file(beside, error))
        return beside.string();
    return "build/" + std::string(preset) + "/simulator/quen";
}

// Why the module cannot be loaded into this program: it needs the runtime of
// a sanitizer this program was built without, which would end the process
// from within dlopen. The empty text when nothing stands in the way.
std::string sanitizer_mismatch(const std::string& path)
{
    std::ifstream file(path, std::ios::binary);
    const std::string content{std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>()};
    for (const auto& s : kSanitizers)
        if (!s.here && content.find(s.symbol) != std::string::npos)
            return path + " was built with " + std::string(s.name) + " (the " + std::string(s.preset) +
                   " preset) and needs its runtime, which this quen lacks: call it with the quen of its own build, " +
                   matching_simulator(path, s.preset);
    return {};
}

}  // namespace

void* load_module(const std::string& path, std::string& error)
{
    if (error = sanitizer_mismatch(path); !error.empty())
        return nullptr;
    void* module = dlopen(path.c_str(), RTLD_NOW | RTLD_LOCAL);
    if (module == nullptr)
        error = dlerror();
    return module;
}

void* module_symbol(void* module, const char* name) { return dlsym(module, name); }

void unload_module(void* module) { dlclose(module); }

std::u16string module_string(void* module, unsigned id)
{
    std::array<WCHAR, kStringCapacity> text{};
    LoadStringW(module, id, text.data(), kStringCapacity);
    return text.data();
}

std::string built_in_path(const std::string& path) { return path; }

#endif

}  // namespace quensim
