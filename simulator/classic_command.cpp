/*
 * Runs three commands against a classic plug-in module and turns each outcome into an exit status.
 * Calling a function and opening the preferences both go through start(), which loads the module
 * and accepts it only if it answers the startup message with the expected version; printing a
 * string only loads it. Results go to stdout and error messages to stderr.
 */
#include "classic_command.h"

#include <iostream>
#include <memory>

#include "classic_host.h"
#include "explanations.h"
#include "fmx/host.h"
#include "plugin_module.h"
#include "plugin_output.h"
#include "unicode.h"

namespace quensim {
namespace {

constexpr int kExitOk = 0;
constexpr int kExitFailed = 1;
constexpr int kExitUsage = 2;
constexpr std::int16_t kClassicInterfaceVersion = 4;

// Loads and starts the module; null, with a message on stderr, when it cannot.
std::unique_ptr<ClassicModule> start(const std::string& path)
{
    std::string error;
    auto module = ClassicModule::load(path, error);
    if (!module) {
        std::cerr << "quen: cannot load the classic plug-in: " << error << "\n";
        return nullptr;
    }
    // The lambda ends output's lifetime with the startup call, so it is destroyed before any
    // message below is printed.
    const auto answer = [&] {
        const PlugInOutput output;
        return module->startup(kClassicInterfaceVersion);
    }();
    // The plug-in accepts by echoing the version, here 4. Any other answer returns null, and the
    // unique_ptr unloads the module on the way out.
    if (answer != kClassicInterfaceVersion) {
        if (const auto found = module_interface(*module); found == Interface::Current)
            std::cerr << "quen: " << other_interface_reason(path, found) << "\n";
        else
            std::cerr << "quen: the classic plug-in refused to start (answer " << answer << ")\n";
        return nullptr;
    }
    return module;
}

void print_bytes(const std::string& bytes, bool codes)
{
    if (!codes) {
        std::cout << utf16_to_utf8(fmxhost::decode_native(bytes)) << "\n";
        return;
    }
    std::string line;
    for (const char c : bytes) {
        if (!line.empty())
            line += ' ';
        // The cast keeps bytes above 127 positive where char is signed: the bytes 0x41 0xE9 print
        // as "65 233", not "65 -23".
        line += std::to_string(static_cast<unsigned char>(c));
    }
    std::cout << line << "\n";
}

// A name that is not registered: the nearest names of both plug-ins.
void suggest_names(const ClassicModule& module, const std::string& typed)
{
    std::vector<std::string> names;
    for (std::uint32_t n = 0; n < quen::classic::kFunctionCount; ++n)
        names.push_back(utf16_to_utf8(module.string(quen::classic::kFirstFunctionNameString + n)));
    for (auto& name : current_function_names(default_module_path()))
        names.push_back(std::move(name));
    if (const auto hint = suggestion(typed, names); !hint.empty())
        std::cerr << "quen: " << hint << "\n";
}

}  // namespace

int run_classic_function(const ClassicFunctionRequest& request)
{
    // Declared before the module, so it is in place during startup and is destroyed only after the
    // module has been unloaded.
    const WindowDriver user;
    auto module = start(request.module);
    if (!module)
        return kExitFailed;
    const int number = module->function_number(utf8_to_utf16(request.function));
    if (number < 0) {
        std::cerr << "quen: " << request.function << " is not a function of the classic plug-in\n";
        suggest_names(*module, request.function);
        return kExitUsage;
    }
    std::string parameter;
    fmxhost::encode_native(request.parameter, parameter);
    print_notes(classic_parameter_notes(request.function, request.parameter));
    // Armed after startup and the name lookup, so only memoryError calls made from here on count
    // towards the nth.
    fail_memory_at(request.failMemory);
    const std::string result = [&] {
        const PlugInOutput output;
        return module->call(static_cast<std::uint32_t>(number), parameter);
    }();
    // Disarms a failure that the function never reached, so it cannot hit a later call.
    fail_memory_at(0);
    print_bytes(result, request.codes);
    return kExitOk;
}

int run_classic_preferences(const std::string& path, const std::vector<DialogStep>& steps, bool listControls)
{
    const WindowDriver user(steps, listControls);
    auto module = start(path);
    if (!module)
        return kExitFailed;
    module->preferences();
    return kExitOk;
}

int run_classic_string(const std::string& path, unsigned id)
{
    std::string error;
    const auto module = ClassicModule::load(path, error);
    if (!module) {
        std::cerr << "quen: cannot load the classic plug-in: " << error << "\n";
        return kExitFailed;
    }
    // The string is read from the loaded module without sending it any message.
    std::cout << utf16_to_utf8(module->string(id)) << "\n";
    return kExitOk;
}

}  // namespace quensim
