/*
 * Loads a plug-in module, looks up FMExternCallProc in it and from then on talks to it through
 * that one function. Each message starts from a fresh block with the message number and module
 * handle filled in, and any answer comes back in its result field. The object made by load owns
 * the handle until its destructor unloads the module.
 */
#include "plugin_module.h"

#include <cstdlib>
#include <vector>

#include "module_loader.h"

namespace quensim {

std::unique_ptr<PluginModule> PluginModule::load(const std::string& path, std::string& error)
{
    void* handle = load_module(path, error);
    if (handle == nullptr)
        return nullptr;
    auto entry = reinterpret_cast<fmx::ExternCallProc>(module_symbol(handle, "FMExternCallProc"));
    if (entry == nullptr) {
        error = path + " has no entry point FMExternCallProc";
        // No object owns the handle yet, so it has to be given back here.
        unload_module(handle);
        return nullptr;
    }
    return std::unique_ptr<PluginModule>(new PluginModule(handle, entry));
}

PluginModule::~PluginModule() { unload_module(handle_); }

fmx::ExternCallBlock PluginModule::block(std::uint8_t message) const
{
    fmx::ExternCallBlock b{};
    b.whichCall = message;
    b.instanceID = handle_;
    return b;
}

std::int32_t PluginModule::init(std::int16_t interfaceVersion)
{
    auto b = block(fmx::kMsgInit);
    b.extnVersion = interfaceVersion;
    entry_(&b);
    return static_cast<std::int32_t>(b.result);
}

void PluginModule::idle() { send(fmx::kMsgIdle); }

void PluginModule::shutdown() { send(fmx::kMsgShutdown); }

std::u16string PluginModule::get_string(std::uint8_t number, std::int32_t capacity)
{
    // One unit more than capacity, all zero: a module that writes nothing, or fills exactly
    // capacity units, still leaves a terminated text for the return below.
    std::vector<char16_t> buffer(static_cast<std::size_t>(capacity > 0 ? capacity : 0) + 1, u'\0');
    auto b = block(fmx::kMsgGetString);
    b.parm1 = number;
    b.parm3 = capacity;
    b.result = reinterpret_cast<std::intptr_t>(buffer.data());
    entry_(&b);
    return std::u16string(buffer.data());
}

std::intptr_t PluginModule::send(std::uint8_t message, std::uint8_t parm1)
{
    auto b = block(message);
    b.parm1 = parm1;
    entry_(&b);
    return b.result;
}

std::u16string PluginModule::string(unsigned id) const { return module_string(handle_, id); }

std::string default_module_path()
{
    if (const char* path = std::getenv("QUEN_MODULE"); path != nullptr && *path != '\0')
        return path;
    return built_module_path();
}

std::string built_module_path() { return built_in_path(QUEN_DEFAULT_MODULE); }

}  // namespace quensim
