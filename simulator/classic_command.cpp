#include "classic_command.h"

#include <iostream>
#include <memory>

#include "classic_host.h"
#include "fmx/host.h"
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
    if (const auto answer = module->startup(kClassicInterfaceVersion); answer != kClassicInterfaceVersion) {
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
        line += std::to_string(static_cast<unsigned char>(c));
    }
    std::cout << line << "\n";
}

}  // namespace

int run_classic_function(const ClassicFunctionRequest& request)
{
    const WindowDriver user;
    auto module = start(request.module);
    if (!module)
        return kExitFailed;
    const int number = module->function_number(utf8_to_utf16(request.function));
    if (number < 0) {
        std::cerr << "quen: " << request.function << " is not a function of the classic plug-in\n";
        return kExitUsage;
    }
    std::string parameter;
    if (!fmxhost::encode_native(request.parameter, parameter))
        std::cerr << "quen: the parameter has characters without a native code; they are passed as \"?\"\n";
    fail_memory_at(request.failMemory);
    const std::string result = module->call(static_cast<std::uint32_t>(number), parameter);
    fail_memory_at(0);
    std::cout.flush();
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
    std::cout << utf16_to_utf8(module->string(id)) << "\n";
    return kExitOk;
}

}  // namespace quensim
