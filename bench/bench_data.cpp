#include "bench_data.h"

#include <memory>
#include <stdexcept>

#include "plugin_module.h"

namespace quenbench {

std::string sample_text(std::size_t n)
{
    static const std::string pattern = "Quenlix 4711-0815 Code128 ab12cd 90210 #x; ";
    std::string s;
    while (s.size() < n)
        s += pattern;
    s.resize(n);
    return s;
}

std::string upper_text(std::size_t n)
{
    std::string s = sample_text(n);
    for (char& c : s) {
        if (c >= 'a' && c <= 'z')
            c = static_cast<char>(c - 32);
        if (c == '#' || c == ';')
            c = '.';
    }
    return s;
}

std::string digit_text(std::size_t n)
{
    std::string s;
    for (std::size_t i = 0; i < n; ++i)
        s += static_cast<char>('0' + (i * 7 + 3) % 10);
    return s;
}

const fmxhost::RegisteredFunction& plugin_function(const char* name)
{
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

}  // namespace quenbench
