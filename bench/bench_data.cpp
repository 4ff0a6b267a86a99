/*
 * Builds repeatable test texts from fixed patterns and finds plug-in functions by name, loading
 * the module at the first lookup. A HostShare asks the real function for its answer once and keeps
 * that as native bytes. Its call() then replays the answer through host_calls_only, which gets the
 * bytes through a thread-local pointer set just before the call.
 */
#include "bench_data.h"

#include <algorithm>
#include <array>
#include <memory>
#include <stdexcept>
#include <string_view>
#include <utility>

#include "fmx/fmx.h"
#include "plugin_module.h"

namespace quenbench {

namespace {

// The text the next call of host_calls_only on this thread hands back.
thread_local const std::string* handedBack = nullptr;

// The handler signature has no room for context, so handedBack must point to a live string on the
// calling thread before this runs.
fmx::errcode host_calls_only(fmx::int16, const fmx::ExprEnv&, const fmx::DataVect& parms, fmx::Data& result)
{
    fmx::TextAutoPtr out;
    const fmx::Text& parameter = parms.AtAsText(0);
    std::array<fmx::unichar16, 2048> units;
    // Reads at most 2048 units; of a longer parameter the rest stays unread.
    const fmx::uint32 size = std::min<fmx::uint32>(parameter.GetSize(), units.size());
    parameter.GetUnicode(units.data(), 0, size);
    // Without this the compiler could drop the copy into units, since nothing else uses it.
    asm volatile("" : : "r"(units.data()) : "memory");  // the units count as read
    out->AssignWithLength(handedBack->data(), static_cast<fmx::uint32>(handedBack->size()), fmx::kEncodingNative);
    result.SetAsText(*out, parms.At(0).GetLocale(), fmx::kDTText);
    return 0;
}

const fmxhost::RegisteredFunction& host_calls_function()
{
    static const fmxhost::RegisteredFunction function = own_function(u"host calls only", host_calls_only);
    return function;
}

}  // namespace

std::string sample_text(std::size_t n)
{
    static const std::string pattern = "Quenlix 4711-0815 Code128 ab12cd 90210 #x; ";
    std::string s;
    while (s.size() < n)
        s += pattern;
    // Whole patterns overshoot, so the end is cut: for n = 50, two copies of 43 characters make
    // 86, trimmed to 50.
    s.resize(n);
    return s;
}

std::string upper_text(std::size_t n)
{
    std::string s = sample_text(n);
    for (char& c : s) {
        if (c >= 'a' && c <= 'z')
            c = static_cast<char>(c - 32);
        // Code 39 has neither character, but it has the full stop.
        if (c == '#' || c == ';')
            c = '.';
    }
    return s;
}

std::string digit_text(std::size_t n)
{
    std::string s;
    // 7 and 10 share no factor, so each ten digits hold every digit once: 3074185296, then again.
    for (std::size_t i = 0; i < n; ++i)
        s += static_cast<char>('0' + (i * 7 + 3) % 10);
    return s;
}

std::string codabar_text(std::size_t n)
{
    constexpr std::string_view pattern = "12-34$56:78/90.+";
    static_assert(pattern.size() == kCodabarDataSize);
    std::string s;
    while (s.size() < n)
        s += pattern;
    s.resize(n);
    return s;
}

const fmxhost::RegisteredFunction& plugin_function(const char* name)
{
    // Initialised by the first call; if that throws, the next call tries again.
    static std::unique_ptr<quensim::PluginModule> module = [] {
        std::string error;
        auto m = quensim::PluginModule::load(QUEN_BENCH_MODULE, error);
        if (!m || m->init(50) != 50)
            throw std::runtime_error("cannot start the plug-in: " + error);
        return m;
    }();
    const std::string n = name;
    const auto* f = fmxhost::find_function(std::u16string(n.begin(), n.end()));
    if (f == nullptr)
        throw std::runtime_error(n + " is not registered");
    return *f;
}

fmxhost::RegisteredFunction own_function(std::u16string name, fmx::ExtPluginType handler)
{
    fmxhost::RegisteredFunction f;
    f.name = std::move(name);
    f.handler = handler;
    return f;
}

HostShare::HostShare(const char* function, std::u16string parameter) : parameter_(std::move(parameter))
{
    const fmxhost::CallResult answer = fmxhost::call_function(plugin_function(function), parameter_);
    if (!fmxhost::encode_native(answer.text, result_))
        throw std::runtime_error(std::string(function) + " answered a text with no native bytes");
}

fmxhost::CallResult HostShare::call() const
{
    // Set anew on each call, because another HostShare on this thread may have left its own result
    // here.
    handedBack = &result_;
    return fmxhost::call_function(host_calls_function(), parameter_);
}

}  // namespace quenbench
