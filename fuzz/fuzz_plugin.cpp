// Fuzzes the whole road of a calculation function: the plug-in module is
// loaded and started once, then every input calls one registered function
// through the host library, sometimes with a failing SDK call.
//
// Input: byte 0 picks the function, byte 1 asks for a host failure (bit 7 on:
// the call numbered by the low bits fails, code 1 or 2 by bit 6), the rest is
// the parameter as little-endian UTF-16 code units.

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

#include "fmx/host.h"
#include "plugin_module.h"

namespace {

void check(bool condition)
{
    if (!condition)
        std::abort();
}

const std::vector<fmxhost::RegisteredFunction>& functions()
{
    static std::unique_ptr<quensim::PluginModule> module;
    static std::vector<fmxhost::RegisteredFunction> registered;
    if (!module) {
        std::string error;
        module = quensim::PluginModule::load(QUEN_FUZZ_MODULE, error);
        check(module && module->init(50) == 50);
        registered = fmxhost::registered_functions();
        check(!registered.empty());
    }
    return registered;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    if (size < 2)
        return 0;
    const auto& all = functions();
    const auto& function = all[data[0] % all.size()];
    std::u16string parameter;
    for (std::size_t i = 2; i + 1 < size; i += 2)
        parameter.push_back(static_cast<char16_t>(data[i] | (data[i + 1] << 8)));

    const bool failing = (data[1] & 0x80) != 0;
    if (failing)
        fmxhost::fail_call(1 + (data[1] & 0x1F), (data[1] & 0x40) ? 2 : 1);
    const auto before = fmxhost::calls_made();
    const auto& result = fmxhost::call_function(function, parameter);
    const bool failed = failing && fmxhost::calls_made() - before > (data[1] & 0x1Fu);
    fmxhost::fail_call(0, 0);

    check(!result.threw);
    check(failed ? result.error != 0 : result.error == 0);
    if (!failed && function.name == u"Quen_Code128") {
        const std::u16string& t = result.text;
        check(t.empty() || (t.size() >= 4 && t.back() == u' '));
    }
    return 0;
}
