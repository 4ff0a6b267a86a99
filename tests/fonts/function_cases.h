// Results of every barcode function of both plug-ins, for setting in our font
// files: a table of parameters for each function and seeded random ones,
// called through the plug-ins' entry points as the host calls them.
#pragma once

#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace quen::test {

struct FunctionCase {
    std::string function;   // Quen_ names: the current plug-in; Quen- names: the classic one
    std::string parameter;  // as native bytes
    std::string why;
};

// Every barcode function of both plug-ins with the parameters of its table,
// then randomPerFunction seeded random parameters for each.
std::vector<FunctionCase> function_cases(int randomPerFunction);

// Both plug-in modules, loaded and started once, with a registry file of
// their own in a temporary folder.
class Plugins {
public:
    // Null, with a message in error, when a module cannot be started.
    static std::unique_ptr<Plugins> start(std::string& error);
    ~Plugins();
    Plugins(const Plugins&) = delete;
    Plugins& operator=(const Plugins&) = delete;

    // The result as the host receives it, as native bytes; nothing when the
    // call fails.
    std::optional<std::string> result(const FunctionCase& c);

    // The names of every function of both plug-ins, as they give them.
    std::vector<std::string> functions() const;

private:
    struct Modules;
    explicit Plugins(std::unique_ptr<Modules> modules);
    std::unique_ptr<Modules> modules_;
};

}  // namespace quen::test
