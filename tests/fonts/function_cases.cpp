/*
 * Lists calls to the barcode functions and runs them through two loaded plug-in modules.
 * function_cases copies the fixed table and then adds generated parameters from one seeded
 * generator. Plugins::start has to succeed before any call: it makes the temporary folder, loads
 * and starts both modules and hands them to the Plugins object, which owns them until it is
 * destroyed. Plugins::result takes one case, chooses the module by the prefix of the function name
 * and gives native bytes from either, so callers need not know which module answered.
 */
#include "function_cases.h"

#include <stdlib.h>

#include <array>
#include <filesystem>
#include <random>
#include <string_view>

#include "classic_host.h"
#include "fmx/host.h"
#include "plugin_module.h"
#include "../random_text.h"

namespace quen::test {
namespace {

constexpr std::string_view kDigits = "0123456789";
// The 43 data characters of Code 39. The asterisk is missing because it is the start and stop
// character.
constexpr std::string_view kCode39 = "0123456789ABCDEFGHIJKLMNOPQRSTUVWXYZ-. $/+%";
// The 16 data signs of Codabar. The letters A to D are its start and stop signs and so are not
// data.
constexpr std::string_view kCodabar = "0123456789-$:/.+";

// The views point at string literals, so they stay valid for the whole run. Rows of one function
// must stand together, because function_cases compares a name only with the last one it noted.
struct Row {
    std::string_view function;
    std::string_view parameter;
    std::string_view why;
};

// Parameters of every barcode function of both plug-ins.
constexpr std::array kRows = std::to_array<Row>({
    {"Quen_Code128", "Hello, World! ABC xyz", "set B"},
    {"Quen_Code128", "0123456789", "set C throughout"},
    {"Quen_Code128", "\x01" "ab\tX 1234", "sets A, B and C"},
    {"Quen_Code128a", "HELLO, WORLD", "set A"},
    {"Quen_Code128b", " a b {|}~", "set B signs and spaces"},
    {"Quen_Code128c", "12345", "set C, odd count"},
    {"Quen_Code128c", "0099959400", "pairs whose codes are above 0x80"},
    {"Quen_I2of5", "1234567890", "five pairs"},
    {"Quen_I2of5", "99999400", "pairs above the filter"},
    {"Quen_I2of5Mod10", "1234567", "with check digit"},
    {"Quen_Codabar", "12-34.5$+:/", "every sign"},
    {"Quen_Code39", "CODE 39-. $/+%", "every sign"},
    {"Quen_Code39Mod43", "CODE39", "check character W"},
    {"Quen_Code39Mod43", "SA", "the check is the space symbol"},
    {"Quen_MSI", "1234567890", "every digit"},
    {"Quen_Postnet", "12345", "ZIP"},
    {"Quen_Postnet", "12345-6789", "ZIP+4"},
    {"Quen_Postnet", "12345678901", "delivery point"},
    {"Quen_EAN8", "1234567", "EAN-8"},
    {"Quen_EAN13", "5901234123457", "EAN-13"},
    {"Quen_EAN13", "590123412345712", "2-digit add-on"},
    {"Quen_EAN13", "12345678901252495", "5-digit add-on"},
    {"Quen_UPCa", "03600029145", "UPC-A"},
    {"Quen_UPCa", "03600029145252495", "UPC-A, 5-digit add-on"},
    {"Quen_UPCe", "123456", "UPC-E"},
    {"Quen_UPCe", "04210000526412", "UPC-E, 2-digit add-on"},
    {"Quen_UPCe", "12345678901", "no UPC-E form: a UPC-A symbol"},
    {"Quen_Uni_C128", "Hello, World!", "automatic sets"},
    {"Quen_Uni_C128", "~2020112345678901231", "FNC1 by escape: GS1"},
    {"Quen_Uni_C128A", "ABC", "set A"},
    {"Quen_Uni_C128B", "hello 123456", "set B"},
    {"Quen_Uni_C128C", "12345", "set C, odd count"},
    {"Quen_Uni_UCC128", "0112345678901231", "GS1-128"},
    {"Quen_Uni_C39", "CODE 39", "ratio 2"},
    {"Quen_Uni_C39", "CODE39|2.5|1", "ratio 2.5 in half modules, check character"},
    {"Quen_Uni_C39", "12345|3|0", "ratio 3"},
    {"Quen_Uni_I2of5", "123456", "ratio 2"},
    {"Quen_Uni_I2of5", "12345|2.5|1", "ratio 2.5, check digit"},
    {"Quen_Uni_I2of5", "1234567890|3", "ratio 3"},
    {"Quen_Uni_MSI", "1234", "ratio 2"},
    {"Quen_Uni_MSI", "80523|2.5|1", "ratio 2.5"},
    {"Quen_Uni_MSI", "80523|3|1", "ratio 3"},
    {"Quen_Uni_Codabar", "123456", "start A, stop B"},
    {"Quen_Uni_Codabar", "123456|3|C|D", "start C, stop D, ratio 3"},
    {"Quen_Uni_Codabar", "12-34|2.5", "ratio 2.5"},
    {"Quen_Uni_Postnet", "12345", "ZIP"},
    {"Quen_Uni_Postnet", "123456789", "ZIP+4"},
    {"Quen_Uni_Planet", "12345678901", "11 digits"},
    {"Quen_Uni_Planet", "1234567890123", "13 digits"},
    {"Quen_Uni_OneCode", "01234567094987654321", "tracking code only"},
    {"Quen_Uni_OneCode", "01234567094987654321-01234567891", "with an 11-digit routing code"},
    {"Quen-Code128", "Hello", "classic, unfiltered"},
    {"Quen-Code128a", "ABC", "classic set A"},
    {"Quen-Code128b", "abc", "classic set B"},
    {"Quen-Code128c", "009500", "classic pair codes above 0x80"},
    {"Quen-Postnet", "12345", "classic POSTNET"},
    {"Quen-I2of5", "99999400", "classic pairs above 0x80"},
    {"Quen-I2of5Mod10", "1234567", "classic with check digit"},
    {"Quen-Code39", " code 39 ", "classic start and stop \"!\""},
    {"Quen-Code39Mod43", "CODE39", "classic with check character"},
    {"Quen-Codabar", "12-34", "classic Codabar"},
    {"Quen-EAN8", "1234567", "classic EAN-8"},
    {"Quen-EAN13", "590123412345712", "classic EAN-13, add-on"},
    {"Quen-UPCa", "03600029145252495", "classic UPC-A, add-on"},
    {"Quen-MSI", "1234", "classic MSI"},
});

// Both ends are included. The end must be below the largest char value, or the loop could not
// finish: with '~' (126) the counter stops at 127.
std::string printable(char from, char to, std::string_view without = "")
{
    std::string text;
    for (char c = from; c <= to; ++c)
        if (without.find(c) == std::string_view::npos)
            text += c;
    return text;
}

// The distribution includes its upper bound, hence size() - 1. The list must not be empty, or that
// bound would wrap round to a huge index.
std::string pick(std::mt19937& random, std::initializer_list<std::string_view> choices)
{
    return std::string(*(choices.begin() + std::uniform_int_distribution<std::size_t>(0, choices.size() - 1)(random)));
}

// A random parameter the function takes as data (no "|" or "~" for the
// Universal functions, which read them as options and escapes); ZXing reads
// no Interleaved 2 of 5 under six digits.
std::string random_parameter(std::mt19937& random, std::string_view function)
{
    // Cuts off the first five characters, "Quen_" or "Quen-", so one branch serves both plug-ins:
    // "Quen_Code39" and "Quen-Code39" both become "Code39".
    const auto is = [&](std::string_view name) { return function.substr(5) == name; };
    const auto digits = [&](int minLength, int maxLength) { return random_text(random, kDigits, minLength, maxLength); };
    if (is("Code128") || is("Code128b") || is("Uni_C128") || is("Uni_C128B"))
        return random_text(random, printable(' ', '~', "|~"), 1, 20);
    // Set A has no lower-case letters, so the range ends at '_' (0x5F).
    if (is("Code128a") || is("Uni_C128A"))
        return random_text(random, printable('!', '_', "|~"), 1, 16);
    if (is("Code128c") || is("Uni_C128C"))
        return digits(1, 24);
    if (is("Uni_UCC128"))
        return random_text(random, "0123456789ABCXYZ", 1, 20);
    // Only the Universal function gets an option suffix: none, ratio 2.5 with check digit, or
    // ratio 3 without. The plain functions would take such a suffix as data.
    if (is("I2of5") || is("I2of5Mod10") || is("Uni_I2of5"))
        return digits(6, 20) + (is("Uni_I2of5") ? pick(random, {"", "|2.5|1", "|3|0"}) : "");
    if (is("Codabar"))
        return random_text(random, kCodabar, 2, 16);  // ZXing reads no shorter Codabar
    // The fields after the data are ratio, start sign and stop sign.
    if (is("Uni_Codabar"))
        return random_text(random, kCodabar, 2, 16) + pick(random, {"", "|2.5|C|D", "|3|B|A"});
    if (is("Code39") || is("Code39Mod43"))
        return random_text(random, kCode39, 1, 16);
    if (is("Uni_C39"))
        return random_text(random, kCode39, 1, 16) + pick(random, {"", "|2.5|1", "|3|0"});
    if (is("MSI"))
        return digits(1, 12);
    if (is("Uni_MSI"))
        return digits(1, 12) + pick(random, {"", "|2.5|1", "|3|0"});
    // Chooses one of the listed lengths and passes it as both minimum and maximum, so lengths in
    // between, such as 6 digits for POSTNET, do not occur.
    const auto one_of = [&](std::initializer_list<int> lengths) {
        const int n = *(lengths.begin() + std::uniform_int_distribution<std::size_t>(0, lengths.size() - 1)(random));
        return digits(n, n);
    };
    if (is("Postnet") || is("Uni_Postnet"))
        return one_of({5, 9, 11});
    if (is("Uni_Planet"))
        return one_of({11, 13});
    if (is("Uni_OneCode")) {
        // Barcode identifier (second digit 0 to 4), service, mailer and serial;
        // a routing code of 0, 5, 9 or 11 digits.
        const std::string tracking = digits(1, 1) + random_text(random, "01234", 1, 1) + digits(18, 18);
        const std::string routing = one_of({0, 5, 9, 11});
        // The hyphen is added only before a routing code, so length 0 gives the tracking code
        // alone.
        return routing.empty() ? tracking : tracking + "-" + routing;
    }
    if (is("EAN8"))
        return digits(7, 7);
    // Twelve digits leave the check digit to the function. With the add-on the lengths are 12, 14
    // or 17.
    if (is("EAN13"))
        return digits(12, 12) + pick(random, {"", "12", "52495"});
    if (is("UPCa"))
        return digits(11, 11) + pick(random, {"", "07", "90000"});
    if (is("UPCe"))
        return "0" + digits(6, 6);
    // A function without a branch above gets empty parameters, so a new function in the table
    // needs a branch here too.
    return {};
}

// Widens each byte to one UTF-16 unit of the same value. The cast through unsigned char matters
// where char is signed: 0xC8 would otherwise become 0xFFC8.
std::u16string units(std::string_view bytes)
{
    std::u16string out;
    for (const char c : bytes)
        out += static_cast<char16_t>(static_cast<unsigned char>(c));
    return out;
}

// rfind from position 0 can match only at the start, so this is a prefix test. The hyphen tells
// the classic names from the "Quen_" ones.
bool classic(std::string_view function)
{
    return function.rfind("Quen-", 0) == 0;
}

}  // namespace

std::vector<FunctionCase> function_cases(int randomPerFunction)
{
    std::vector<FunctionCase> cases;
    std::vector<std::string_view> functions;
    for (const Row& row : kRows) {
        cases.push_back({std::string(row.function), std::string(row.parameter), std::string(row.why)});
        // Notes each function once, at the first of its neighbouring rows, so that it gets one set
        // of random cases.
        if (functions.empty() || functions.back() != row.function)
            functions.push_back(row.function);
    }
    // The fixed seed repeats the same cases from run to run with the same build. One generator
    // serves all functions in turn, so a new function or another count changes the random cases of
    // those after it.
    std::mt19937 random(20260115);
    for (const std::string_view function : functions)
        for (int n = 0; n < randomPerFunction; ++n)
            cases.push_back({std::string(function), random_parameter(random, function), "random " + std::to_string(n)});
    return cases;
}

// Owns all that start sets up. The destructor body runs before the members are destroyed, so both
// modules are still held during the shutdown below.
struct Plugins::Modules {
    std::filesystem::path folder;
    std::unique_ptr<quensim::PluginModule> current;
    std::unique_ptr<quensim::ClassicModule> classic;

    // Also runs when start gives up halfway, so it allows for a module not loaded and a folder not
    // made. The error code keeps remove_all from reporting a failure by an exception, which must
    // not leave a destructor.
    ~Modules()
    {
        if (current)
            current->shutdown();
        fmxhost::forget_functions();
        std::error_code ignored;
        if (!folder.empty())
            std::filesystem::remove_all(folder, ignored);
    }
};

Plugins::Plugins(std::unique_ptr<Modules> modules) : modules_(std::move(modules)) {}
// Defaulted here because unique_ptr needs the complete Modules type to delete it, and the header
// only declares that type.
Plugins::~Plugins() = default;

std::unique_ptr<Plugins> Plugins::start(std::string& error)
{
    auto modules = std::make_unique<Modules>();
    std::string pattern = (std::filesystem::temp_directory_path() / "quen-fonts-XXXXXX").string();
    // mkdtemp replaces the six X's in place, so it needs a writable buffer, and afterwards pattern
    // holds the real folder name.
    if (mkdtemp(pattern.data()) == nullptr) {
        error = "cannot make a temporary folder";
        return nullptr;
    }
    modules->folder = pattern;
    // Set before either module is loaded, so the path is in place when they start. It holds for
    // the whole process and replaces an earlier value.
    setenv("QUEN_REGISTRY", (modules->folder / "registry").c_str(), 1);

    // The list of registered functions lives outside this class, so entries from before are
    // dropped before the module registers its own.
    fmxhost::forget_functions();
    modules->current = quensim::PluginModule::load(QUEN_TEST_MODULE, error);
    if (!modules->current)
        return nullptr;
    // A module accepts by returning the number it was given; any other answer counts as a refusal.
    // The classic module is tested in the same way.
    if (modules->current->init(50) != 50) {
        error = "the plug-in refused to start";
        return nullptr;
    }
    modules->classic = quensim::ClassicModule::load(QUEN_TEST_CLASSIC_MODULE, error);
    if (!modules->classic)
        return nullptr;
    if (modules->classic->startup(4) != 4) {
        error = "the classic plug-in refused to start";
        return nullptr;
    }
    // The constructor is private, so make_unique cannot call it.
    return std::unique_ptr<Plugins>(new Plugins(std::move(modules)));
}

std::optional<std::string> Plugins::result(const FunctionCase& c)
{
    // The classic module is called by number with the bytes as they are. The current one is found
    // by name and takes UTF-16, so its parameter is widened and its result encoded back.
    if (classic(c.function)) {
        const int number = modules_->classic->function_number(units(c.function));
        if (number < 0)
            return std::nullopt;
        return modules_->classic->call(static_cast<std::uint32_t>(number), c.parameter);
    }
    const auto* function = fmxhost::find_function(units(c.function));
    if (function == nullptr)
        return std::nullopt;
    const auto& r = fmxhost::call_function(*function, units(c.parameter));
    std::string bytes;
    // Only a text result without error or exception that can be written in native bytes counts;
    // anything else gives nothing, just as an unknown function does.
    if (r.error != 0 || r.threw || r.kind != fmxhost::CallResult::Kind::Text || !fmxhost::encode_native(r.text, bytes))
        return std::nullopt;
    return bytes;
}

}  // namespace quen::test

namespace quen::test {

std::vector<std::string> Plugins::functions() const
{
    // Makes one byte of each unit, which is right for names in plain ASCII.
    const auto utf8 = [](std::u16string_view name) { return std::string(name.begin(), name.end()); };
    std::vector<std::string> names;
    for (const auto& f : fmxhost::registered_functions())
        names.push_back(utf8(f.name));
    // The classic names are consecutive strings of the module, starting at
    // kFirstFunctionNameString. They follow the current plug-in's names in the list.
    for (std::uint32_t n = 0; n < classic::kFunctionCount; ++n)
        names.push_back(utf8(modules_->classic->string(classic::kFirstFunctionNameString + n)));
    return names;
}

}  // namespace quen::test
