// What the timed benchmark and the instruction counts share, so that both
// measure the same calls: the data of every case and the plug-in.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>

#include "fmx/host.h"

namespace quenbench {

// A mixed text of letters, digit runs and punctuation, n characters long.
std::string sample_text(std::size_t n);
// The same in capitals, as Code 39 and Code 128 set A take it.
std::string upper_text(std::size_t n);
// n digits.
std::string digit_text(std::size_t n);
// Codabar data, n characters: "12-34$56:78/90.+" (the digits and the six
// other characters Codabar has, kCodabarDataSize of them) repeated.
inline constexpr std::size_t kCodabarDataSize = 16;
std::string codabar_text(std::size_t n);

// The result buffer the plug-in's handlers give the dedicated-font encoders.
inline constexpr std::size_t kDedicatedBuffer = 1024 + 1;

// The plug-in's registered function, from a module loaded and started once.
const fmxhost::RegisteredFunction& plugin_function(const char* name);

// A function of the benchmark's own, registered nowhere, to call through the
// host's call path.
fmxhost::RegisteredFunction own_function(std::u16string name, fmx::ExtPluginType handler);

// The host library stand-in's share of a whole call of a plug-in function,
// which a real host replaces: the same call to a handler of the benchmark's
// own that makes only the host library calls every handler makes (it reads
// the parameter's units and hands back, as native text, the plug-in's result
// for the same parameter) and nothing of the plug-in's own work.
class HostShare {
public:
    // Calls the function once for its result.
    HostShare(const char* function, std::u16string parameter);
    fmxhost::CallResult call() const;

private:
    std::u16string parameter_;
    std::string result_;  // the plug-in's answer, as native bytes
};

}  // namespace quenbench
