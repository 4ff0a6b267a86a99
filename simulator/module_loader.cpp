#include "module_loader.h"

#include <array>

#if defined(_WIN32)
#  include <windows.h>

#  include "unicode.h"
#else
#  include <dlfcn.h>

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

void* load_module(const std::string& path, std::string& error)
{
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
