// quen_results: calls every function of both plug-in modules with seeded
// random parameters through the modules' entry points, as the host does, and
// prints one digest of the results per function and one of them all. Two
// builds of the plug-ins give the same digests exactly when every result is
// the same, byte for byte; with --dump every call is written out, one line
// each, so that two runs can be diffed to find the first difference.
//
// usage: quen_results [--module PATH] [--classic-module PATH] [--seed N]
//                     [--count N] [--only NAME] [--dump FILE]
//
// What a call writes to standard output or standard error (the classic EAN-8
// explains a refusal there) counts as part of its result; the report goes to
// the original standard output.
//
// Digest lines: function, calls, results that were not empty, different
// results, and the 64-bit FNV-1a of all results in order. Dump lines:
// function, the parameter (UTF-16 units as 4 hex digits each; bytes as 2 for
// the classic plug-in) and the result (current plug-in: kind, error, data
// type, number, then the text's units in hex; classic: the bytes in hex),
// separated by tabs.

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <iostream>
#include <memory>
#include <stdexcept>
#include <string>
#include <string_view>
#include <unordered_set>

#include <sys/mman.h>
#include <unistd.h>

#include "classic_host.h"
#include "fmx/host.h"
#include "parameters.h"
#include "plugin_module.h"

using namespace quen::sameness;

namespace {

constexpr std::int16_t kInterfaceVersion = 50;
constexpr std::int16_t kClassicInterfaceVersion = 4;

struct Options {
    std::string module = quensim::default_module_path();
    std::string classicModule = quensim::default_classic_module_path();
    std::uint64_t seed = 1;
    std::size_t count = 22000;
    std::string only;
    std::string dump;
};

[[noreturn]] void usage(const std::string& problem)
{
    std::cerr << "quen_results: " << problem << "\n"
              << "usage: quen_results [--module PATH] [--classic-module PATH] [--seed N] [--count N] [--only NAME] "
                 "[--dump FILE]\n";
    std::exit(2);
}

Options parse(int argc, char** argv)
{
    Options o;
    for (int i = 1; i < argc; ++i) {
        const std::string_view arg = argv[i];
        if (i + 1 >= argc)
            usage(std::string(arg) + " needs a value");
        const std::string value = argv[++i];
        try {
            if (arg == "--module")
                o.module = value;
            else if (arg == "--classic-module")
                o.classicModule = value;
            else if (arg == "--seed")
                o.seed = std::stoull(value);
            else if (arg == "--count")
                o.count = std::stoull(value);
            else if (arg == "--only")
                o.only = value;
            else if (arg == "--dump")
                o.dump = value;
            else
                usage("unknown option " + std::string(arg));
        } catch (const std::logic_error&) {
            usage("bad number " + value);
        }
    }
    if (!o.only.empty() && std::none_of(kFunctions.begin(), kFunctions.end(),
                                        [&](const Function& f) { return f.name == o.only; }))
        usage(o.only + " is not a function of either plug-in");
    return o;
}

// 64-bit FNV-1a.
class Digest {
public:
    void add(std::string_view bytes)
    {
        for (const char c : bytes)
            value_ = (value_ ^ static_cast<unsigned char>(c)) * 1099511628211ULL;
    }
    std::uint64_t value() const { return value_; }

private:
    std::uint64_t value_ = 14695981039346656037ULL;
};

template <typename T>
void append_raw(std::string& out, T value)
{
    out.append(reinterpret_cast<const char*>(&value), sizeof value);
}

// A current plug-in result as bytes: every field the host sees, the text's
// length before its units.
std::string serialize(const fmxhost::CallResult& r)
{
    std::string out;
    append_raw(out, static_cast<std::int32_t>(r.kind));
    append_raw(out, static_cast<std::int64_t>(r.error));
    append_raw(out, static_cast<std::uint8_t>(r.threw));
    append_raw(out, static_cast<std::int64_t>(r.dataType));
    append_raw(out, r.number);
    append_raw(out, static_cast<std::uint64_t>(r.text.size()));
    for (const char16_t unit : r.text)
        append_raw(out, static_cast<std::uint16_t>(unit));
    return out;
}

void hex(std::string& out, unsigned value, int digits)
{
    static constexpr char kHex[] = "0123456789abcdef";
    for (int shift = 4 * (digits - 1); shift >= 0; shift -= 4)
        out += kHex[(value >> shift) & 0xF];
}

std::string units_hex(std::u16string_view units, int digits)
{
    std::string out;
    out.reserve(units.size() * static_cast<std::size_t>(digits));
    for (const char16_t unit : units)
        hex(out, unit, digits);
    return out;
}

std::string describe(const fmxhost::CallResult& r)
{
    return "kind=" + std::to_string(static_cast<int>(r.kind)) + " error=" + std::to_string(r.error) +
           " threw=" + std::to_string(r.threw) + " type=" + std::to_string(r.dataType) +
           " number=" + std::to_string(r.number) + " text=" + units_hex(r.text, 4);
}

// Standard output and standard error, while an object lives, go to memory
// files; take() answers what was written since the last take, both streams.
class OutputCapture {
public:
    OutputCapture()
    {
        std::fflush(stdout);
        std::fflush(stderr);
        for (int stream : {0, 1}) {
            const int fd = stream + 1;
            saved_[stream] = dup(fd);
            files_[stream] = memfd_create(stream == 0 ? "stdout" : "stderr", 0);
            if (saved_[stream] < 0 || files_[stream] < 0 || dup2(files_[stream], fd) < 0)
                throw std::runtime_error("cannot capture the standard streams");
        }
        report_ = fdopen(dup(saved_[0]), "w");
    }
    ~OutputCapture()
    {
        std::fflush(stdout);
        std::fflush(stderr);
        std::fclose(report_);
        for (int stream : {0, 1}) {
            dup2(saved_[stream], stream + 1);
            close(saved_[stream]);
            close(files_[stream]);
        }
    }
    OutputCapture(const OutputCapture&) = delete;
    OutputCapture& operator=(const OutputCapture&) = delete;

    // Where the report goes: the standard output as it was.
    FILE* report() const { return report_; }

    // "" when nothing was written; else the stream's name, length and bytes.
    std::string take()
    {
        std::cout.flush();
        std::cerr.flush();
        std::fflush(stdout);
        std::fflush(stderr);
        std::string out;
        for (int stream : {0, 1}) {
            const off_t written = lseek(files_[stream], 0, SEEK_CUR);
            if (written <= 0)
                continue;
            std::string bytes(static_cast<std::size_t>(written), '\0');
            if (pread(files_[stream], bytes.data(), bytes.size(), 0) != written || ftruncate(files_[stream], 0) != 0 ||
                lseek(files_[stream], 0, SEEK_SET) != 0)
                throw std::runtime_error("cannot read the captured streams");
            out += stream == 0 ? "[stdout " : "[stderr ";
            out += std::to_string(bytes.size()) + "]" + bytes;
        }
        return out;
    }

private:
    int saved_[2] = {-1, -1};
    int files_[2] = {-1, -1};
    FILE* report_ = nullptr;
};

// The modules, started, and a call of any function by name.
class Plugins {
public:
    explicit Plugins(const Options& o)
    {
        std::string error;
        current_ = quensim::PluginModule::load(o.module, error);
        if (!current_)
            throw std::runtime_error("cannot load " + o.module + ": " + error);
        if (current_->init(kInterfaceVersion) != kInterfaceVersion)
            throw std::runtime_error(o.module + " refused to start");
        classic_ = quensim::ClassicModule::load(o.classicModule, error);
        if (!classic_)
            throw std::runtime_error("cannot load " + o.classicModule + ": " + error);
        if (classic_->startup(kClassicInterfaceVersion) != kClassicInterfaceVersion)
            throw std::runtime_error(o.classicModule + " refused to start");
        check_function_lists();
    }
    ~Plugins() { current_->shutdown(); }
    Plugins(const Plugins&) = delete;
    Plugins& operator=(const Plugins&) = delete;

    // The result's bytes for the digest, and its line for the dump.
    struct Result {
        std::string bytes;
        std::string line;
        bool empty = false;
    };

    Result call(const Function& f, const std::u16string& parameter, bool wantLine, OutputCapture& output)
    {
        Result result;
        if (f.plugin == Plugin::Classic) {
            const std::string bytes(parameter.begin(), parameter.end());  // every unit is a byte
            result.bytes = classic_->call(classic_number(f), bytes);
            result.empty = result.bytes.empty();
            if (wantLine)
                result.line = units_hex(std::u16string(result.bytes.begin(), result.bytes.end()), 2);
        } else {
            const fmxhost::CallResult r = fmxhost::call_function(current_function(f), parameter);
            result.bytes = serialize(r);
            result.empty = r.kind == fmxhost::CallResult::Kind::Text && r.text.empty();
            if (wantLine)
                result.line = describe(r);
        }
        if (const std::string written = output.take(); !written.empty()) {
            result.bytes += written;
            if (wantLine)
                result.line += " written=" + units_hex(std::u16string(written.begin(), written.end()), 2);
        }
        return result;
    }

private:
    // Every function in the table must be there, and every function the
    // current module registers must be in the table.
    void check_function_lists() const
    {
        for (const Function& f : kFunctions) {
            const bool found = f.plugin == Plugin::Classic ? classic_->function_number(widen(f.name)) >= 0
                                                           : fmxhost::find_function(widen(f.name)) != nullptr;
            if (!found)
                throw std::runtime_error(std::string(f.name) + " is missing from its module");
        }
        for (const auto& registered : fmxhost::registered_functions())
            if (std::none_of(kFunctions.begin(), kFunctions.end(),
                             [&](const Function& f) { return widen(f.name) == registered.name; }))
                throw std::runtime_error(std::string(registered.name.begin(), registered.name.end()) +
                                         " is registered but not drawn for");
    }

    static std::u16string widen(std::string_view name) { return {name.begin(), name.end()}; }

    const fmxhost::RegisteredFunction& current_function(const Function& f)
    {
        if (cachedName_ != f.name) {
            cached_ = *fmxhost::find_function(widen(f.name));
            cachedName_ = f.name;
        }
        return cached_;
    }

    std::uint32_t classic_number(const Function& f) const
    {
        return static_cast<std::uint32_t>(classic_->function_number(widen(f.name)));
    }

    std::unique_ptr<quensim::PluginModule> current_;
    std::unique_ptr<quensim::ClassicModule> classic_;
    std::string_view cachedName_;
    fmxhost::RegisteredFunction cached_;
};

int run(const Options& o)
{
    Plugins plugins(o);
    std::fflush(stdout);
    std::ofstream dump;
    if (!o.dump.empty()) {
        dump.open(o.dump, std::ios::binary);
        if (!dump)
            throw std::runtime_error("cannot write " + o.dump);
    }
    OutputCapture output;
    FILE* report = output.report();
    Digest total;
    std::size_t totalCalls = 0;
    std::fprintf(report, "%-20s %8s %8s %8s %s\n", "function", "calls", "nonempty", "distinct", "digest");
    for (const Function& f : kFunctions) {
        if (!o.only.empty() && f.name != o.only)
            continue;
        ParameterDraw draw(f, o.seed);
        Digest digest;
        std::unordered_set<std::uint64_t> distinct;
        std::size_t nonempty = 0;
        const int unitDigits = f.plugin == Plugin::Classic ? 2 : 4;
        for (std::size_t n = 0; n < o.count; ++n) {
            const std::u16string parameter = draw.next();
            const auto result = plugins.call(f, parameter, dump.is_open(), output);
            const std::uint64_t length = result.bytes.size();
            digest.add({reinterpret_cast<const char*>(&length), sizeof length});
            digest.add(result.bytes);
            Digest one;
            one.add(result.bytes);
            distinct.insert(one.value());
            nonempty += result.empty ? 0 : 1;
            if (dump.is_open())
                dump << f.name << '\t' << units_hex(parameter, unitDigits) << '\t' << result.line << '\n';
        }
        const std::uint64_t value = digest.value();
        total.add({reinterpret_cast<const char*>(&value), sizeof value});
        totalCalls += o.count;
        std::fprintf(report, "%-20.*s %8zu %8zu %8zu %016llx\n", static_cast<int>(f.name.size()), f.name.data(), o.count,
                    nonempty, distinct.size(), static_cast<unsigned long long>(value));
        std::fflush(report);
    }
    std::fprintf(report, "%-20s %8zu %8s %8s %016llx\n", "total", totalCalls, "", "",
                static_cast<unsigned long long>(total.value()));
    return 0;
}

}  // namespace

int main(int argc, char** argv)
{
    try {
        return run(parse(argc, argv));
    } catch (const std::exception& e) {
        std::cerr << "quen_results: " << e.what() << "\n";
        return 1;
    }
}
