// Loading a plug-in module as the host's system does: dlopen elsewhere,
// LoadLibraryW on Windows. A module handle is the system's own (HMODULE on
// Windows), so the plug-in can find its resources through it.
#pragma once

#include <string>

namespace quensim {

// The module at path (UTF-8); null, with a message in error, when it cannot
// be loaded.
void* load_module(const std::string& path, std::string& error);
// The exported symbol name of the module; null when there is none.
void* module_symbol(void* module, const char* name);
void unload_module(void* module);
// String id of the module's string table, read as the host reads it.
std::u16string module_string(void* module, unsigned id);

// A module path built in: as it is when absolute, otherwise taken from the
// directory of the running program.
std::string built_in_path(const std::string& path);

}  // namespace quensim
