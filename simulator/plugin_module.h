// The host's side of a plug-in module: loads it, finds its one exported entry
// point and sends it messages through a call block, as the host application
// does.
#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include "fmx/extern_call.h"

namespace quensim {

class PluginModule {
public:
    // Loads the module at path; null with a message in error when it cannot.
    static std::unique_ptr<PluginModule> load(const std::string& path, std::string& error);
    ~PluginModule();
    PluginModule(const PluginModule&) = delete;
    PluginModule& operator=(const PluginModule&) = delete;

    std::int32_t init(std::int16_t interfaceVersion);
    void idle();
    void shutdown();
    // Message 7: the string's text, or an empty one.
    std::u16string get_string(std::uint8_t number, std::int32_t capacity = 1024);
    // Any message with an otherwise empty call block; answers the result field.
    std::intptr_t send(std::uint8_t message, std::uint8_t parm1 = 0);
    // String id of the module's string table, read as the system reads it,
    // without a message to the plug-in.
    std::u16string string(unsigned id) const;

private:
    PluginModule(void* handle, fmx::ExternCallProc entry) : handle_(handle), entry_(entry) {}
    fmx::ExternCallBlock block(std::uint8_t message) const;

    void* handle_;
    fmx::ExternCallProc entry_;
};

// Where the current plug-in module was built, unless QUEN_MODULE says otherwise.
std::string default_module_path();
// Where the current plug-in module was built.
std::string built_module_path();

}  // namespace quensim
