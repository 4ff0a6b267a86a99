// Seeded random parameters for every function of both plug-ins: the
// functions, the shapes of their data and options, and the drawing of one
// parameter. The same seed always draws the same parameters, so two builds of
// the plug-ins can be fed the same calls and their results compared.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <random>
#include <string>
#include <string_view>

namespace quen::sameness {

enum class Plugin { Current, Classic };

// What follows the data of a current plug-in function, separated by "|".
enum class Options {
    None,            // the whole text is the data
    Flag,            // data | whole-number flag (tilde escapes, check digit)
    RatioFlag,       // data | ratio | check flag
    RatioStartStop,  // data | ratio | start | stop
};

// The data a function is made for, which the draw favours.
enum class Data {
    Any,      // the version: its parameter is not read
    Text,     // Code 128: any text, tilde escapes, FNC1 markers
    Gs1,      // identifiers in parentheses, digits, FNC1 markers
    Digits,   // Interleaved 2 of 5, MSI, Code 128 set C
    Code39,
    Codabar,
    Postal,   // POSTNET and PLANET digit counts
    Ean8,
    Ean13,
    UpcA,
    UpcE,
    OneCode,  // a tracking code, then a routing code
};

struct Function {
    std::string_view name;
    Plugin plugin;
    Data data;
    Options options = Options::None;
};

inline constexpr std::array<Function, 46> kFunctions = {{
    {"Quen_PluginVersion", Plugin::Current, Data::Any},
    {"Quen_Code128", Plugin::Current, Data::Text},
    {"Quen_Code128HR", Plugin::Current, Data::Gs1},
    {"Quen_Code128a", Plugin::Current, Data::Text},
    {"Quen_Code128b", Plugin::Current, Data::Text},
    {"Quen_Code128c", Plugin::Current, Data::Digits},
    {"Quen_I2of5", Plugin::Current, Data::Digits},
    {"Quen_I2of5Mod10", Plugin::Current, Data::Digits},
    {"Quen_Codabar", Plugin::Current, Data::Codabar},
    {"Quen_Code39", Plugin::Current, Data::Code39},
    {"Quen_Code39Mod43", Plugin::Current, Data::Code39},
    {"Quen_Postnet", Plugin::Current, Data::Postal},
    {"Quen_EAN8", Plugin::Current, Data::Ean8},
    {"Quen_EAN13", Plugin::Current, Data::Ean13},
    {"Quen_UPCa", Plugin::Current, Data::UpcA},
    {"Quen_MSI", Plugin::Current, Data::Digits},
    {"Quen_UPCe", Plugin::Current, Data::UpcE},
    {"Quen_Uni_C128", Plugin::Current, Data::Text, Options::Flag},
    {"Quen_Uni_C128A", Plugin::Current, Data::Text},
    {"Quen_Uni_C128B", Plugin::Current, Data::Text},
    {"Quen_Uni_C128C", Plugin::Current, Data::Digits},
    {"Quen_Uni_UCC128", Plugin::Current, Data::Gs1},
    {"Quen_Uni_Postnet", Plugin::Current, Data::Postal, Options::Flag},
    {"Quen_Uni_Planet", Plugin::Current, Data::Postal, Options::Flag},
    {"Quen_Uni_C128HR", Plugin::Current, Data::Gs1, Options::Flag},
    {"Quen_Uni_C39", Plugin::Current, Data::Code39, Options::RatioFlag},
    {"Quen_Uni_I2of5", Plugin::Current, Data::Digits, Options::RatioFlag},
    {"Quen_Uni_MSI", Plugin::Current, Data::Digits, Options::RatioFlag},
    {"Quen_Uni_Codabar", Plugin::Current, Data::Codabar, Options::RatioStartStop},
    {"Quen_Uni_OneCode", Plugin::Current, Data::OneCode},
    {"Quen-PluginVersion", Plugin::Classic, Data::Any},
    {"Quen-Code128", Plugin::Classic, Data::Text},
    {"Quen-Code128a", Plugin::Classic, Data::Text},
    {"Quen-Code128b", Plugin::Classic, Data::Text},
    {"Quen-Code128c", Plugin::Classic, Data::Digits},
    {"Quen-Postnet", Plugin::Classic, Data::Postal},
    {"Quen-I2of5", Plugin::Classic, Data::Digits},
    {"Quen-I2of5Mod10", Plugin::Classic, Data::Digits},
    {"Quen-Code39", Plugin::Classic, Data::Code39},
    {"Quen-Code39Mod43", Plugin::Classic, Data::Code39},
    {"Quen-Codabar", Plugin::Classic, Data::Codabar},
    {"Quen-EAN8", Plugin::Classic, Data::Ean8},
    {"Quen-EAN13", Plugin::Classic, Data::Ean13},
    {"Quen-UPCa", Plugin::Classic, Data::UpcA},
    {"Quen-MSI", Plugin::Classic, Data::Digits},
    {"Quen-Code128HR", Plugin::Classic, Data::Gs1},
}};

// The longest parameter a function takes (UTF-16 units, or bytes for the
// classic plug-in), as the simulator knows it; the current plug-in's version
// reads none, and its parameters are drawn as long as the Universal ones.
std::size_t limit_of(const Function& function);

// Draws the parameters of one function, from the seed and the function's name
// alone: the nth parameter of a function is the same whichever functions are
// drawn before it.
class ParameterDraw {
public:
    ParameterDraw(const Function& function, std::uint64_t seed);
    // The next parameter as UTF-16 units; for the classic plug-in every unit
    // is one byte (0 to 255).
    std::u16string next();

private:
    std::size_t pick(std::size_t count) { return std::uniform_int_distribution<std::size_t>(0, count - 1)(random_); }
    bool chance(double p) { return std::bernoulli_distribution(p)(random_); }
    std::size_t length_up_to(std::size_t room);

    std::u16string data(std::size_t room);
    std::u16string usual_data();
    std::u16string mixed_text(std::size_t length);
    std::u16string segment();
    std::u16string digits(std::size_t count);
    std::u16string with_check_digit(std::u16string number);
    std::u16string ean_like(std::initializer_list<std::size_t> lengths);
    std::u16string postal();
    std::u16string one_code();
    std::u16string gs1();
    std::u16string tilde_escape();
    std::u16string options();
    std::u16string to_classic(std::u16string units);

    const Function& function_;
    std::mt19937_64 random_;
};

}  // namespace quen::sameness
