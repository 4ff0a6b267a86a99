// quen: the host simulator. Loads a plug-in module through its entry point,
// initialises it, calls one of its functions with a parameter and prints the
// result, then shuts it down. "Quen-" names go to the classic plug-in, which
// is started and called through its call block; --preferences opens its
// preferences dialog with the user's actions given on the command line.
// --string and --classic-string print a string of a plug-in's string table as
// the host asks for it. --stress calls every function of the current plug-in
// from many threads at once and compares each result with the one-thread one.

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <iomanip>
#include <iostream>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

#include "classic_command.h"
#include "classic_host.h"
#include "console.h"
#include "explanations.h"
#include "fmx/host.h"
#include "pictures.h"
#include "quenlix/classic_call_block.h"
#include "plugin_module.h"
#include "plugin_output.h"
#include "stress.h"
#include "unicode.h"
#include "window_driver.h"

#if !defined(_WIN32)
#  include "windows_standin_host.h"
#endif

namespace {

constexpr int kExitOk = 0;
constexpr int kExitFailed = 1;
constexpr int kExitUsage = 2;
// Sent with the init message; run goes on only when the module answers this same number.
constexpr std::int16_t kInterfaceVersion = 50;

constexpr const char* kUsage =
    "usage: quen FUNCTION [PARAMETER] [--codes] [--units \"N N ...\"] [--module PATH]\n"
    "                 [--svg FILE] [--png FILE] [--preview] [--font-png FILE [--font-size PX] [--font-file PATH]]\n"
    "       quen Quen-FUNCTION [PARAMETER] [--codes] [--units \"N N ...\"] [--module PATH] [--fail-memory N]\n"
    "       quen --preferences [--controls] [--enter TEXT] [--wait MS] (--ok | --cancel | --close) ... [--module PATH]\n"
    "       quen --list [--module PATH]\n"
    "       quen --string N [--module PATH]\n"
    "       quen --classic-string N [--module PATH]\n"
    "       quen --stress THREADS CALLS [--seed N] [--module PATH]\n"
    "       quen --help";

constexpr const char* kOptions =
    "Calls FUNCTION of the current plug-in (Quen_ names) or of the classic plug-in\n"
    "(Quen- names) with PARAMETER through its entry point, as the host does, and\n"
    "prints the result on standard output. What the plug-in writes there by itself\n"
    "goes to standard error, marked \"plug-in: \"; notes on what the plug-in does\n"
    "with the parameter (\"note: \") go there too.\n"
    "\n"
    "  --codes              print the result as decimal codes (the 8-bit codes handed over)\n"
    "  --units \"N N ...\"    give the parameter as decimal UTF-16 code units\n"
    "  --module PATH        use another build of the plug-in module (the classic one for\n"
    "                       Quen- functions, --preferences and --classic-string)\n"
    "  --svg FILE           draw the barcode the result makes in its font, as SVG\n"
    "  --png FILE           the same as a PNG picture, 3 pixels a module\n"
    "  --preview            the same in the terminal\n"
    "  --font-png FILE      set the result in our font file with FreeType and write a PNG\n"
    "                       (3 pixels a module, the function's font from the built fonts)\n"
    "  --font-size PX       with --font-png: pixels per em (16 pixels per em is 1 pixel a module)\n"
    "  --font-file PATH     with --font-png: set the result in this .ttf file instead\n"
    "  --list               the functions of both plug-ins: the current plug-in's ids and\n"
    "                       prototypes, the classic plug-in's numbers and names\n"
    "  --string N           string N of the plug-in, as the host asks for it\n"
    "  --classic-string N   string N of the classic plug-in's string table\n"
    "  --fail-memory N      classic plug-in: the Nth memory request from now fails\n"
    "  --preferences        open the classic plug-in's preferences dialog and work it with:\n"
    "  --enter TEXT           type TEXT into its field\n"
    "  --wait MS              let it stand for MS milliseconds\n"
    "  --ok                   press OK\n"
    "  --cancel               press Cancel\n"
    "  --close                close its window\n"
    "  --controls             list its controls with classes, texts and positions (Windows only)\n"
    "  --stress THREADS CALLS  call every function from THREADS threads at once, CALLS calls\n"
    "                       each, and compare each result with the same call on one thread\n"
    "  --seed N             with --stress: the seed of the parameters\n"
    "  --                   what follows is the function and its parameter, even when it\n"
    "                       starts with \"-\"\n"
    "  --help               print this help\n"
    "  -h                   the same, in the function's place (as the parameter it is text)\n"
    "\n"
    "Exit status: 0 the function was called (whatever its result), 1 the module could not\n"
    "be loaded or started, the function answered an error or a picture failed, 2 bad usage\n"
    "or a function that is not registered.";

// Keeps the number within the one byte that get_string takes, so the cast in run loses nothing.
constexpr unsigned kLargestStringRequest = 255;
constexpr unsigned kLargestStringId = 65535;
constexpr unsigned kLongestWait = 60000;
constexpr unsigned kLargestFontSize = 4096;
// At both limits a run makes 256 * 100000000 = 25600000000 calls, more than 32 bits hold; totals
// over the threads need 64-bit counters.
constexpr unsigned kMostStressThreads = 256;
constexpr unsigned kMostStressCalls = 100000000;  // a thread

// The command line as parse leaves it, with the combinations it checks already refused. The
// optional members tell an option not given from one given as 0 or as empty text.
struct Options {
    std::string function;
    // At most one of parameter and units is set for a function call; with neither, the function
    // gets the empty text.
    std::optional<std::string> parameter;
    std::optional<std::u16string> units;
    std::string module;
    bool moduleGiven = false;
    bool codes = false;
    bool list = false;
    quensim::PictureRequest pictures;
    // The classic plug-in
    bool preferences = false;
    std::vector<quensim::DialogStep> dialogSteps;
    bool listControls = false;
    // 0 means that no failure was asked for.
    unsigned failMemory = 0;
    // String requests
    std::optional<unsigned> string;
    std::optional<unsigned> classicString;
    // Many threads at once
    std::optional<quensim::StressOptions> stress;
    // Kept apart from stress because --seed may come before --stress on the command line; parse
    // joins them once all arguments are read.
    std::optional<std::uint32_t> seed;
};

// Searching backwards from position 0 can match only at the start, so this is a prefix test.
bool is_classic_name(const std::string& function) { return function.rfind("Quen-", 0) == 0; }

// Ends the process with status 2, so the checks that call it need no return of their own and the
// code after them can rely on what they tested.
[[noreturn]] void usage_error(const std::string& message)
{
    std::cerr << "quen: " << message << "\n" << kUsage << "\n";
    std::exit(kExitUsage);
}

// The environment variables, with what they now stand for.
std::string environment()
{
    // An empty variable counts as not set, the same rule default_module_path follows for
    // QUEN_MODULE.
    const auto now = [](const char* name) {
        const char* value = std::getenv(name);
        return value != nullptr && *value != '\0' ? std::string(" (now ") + value + ")" : std::string(" (not set)");
    };
    std::string out = "Environment:\n";
    out += "  QUEN_MODULE          the current plug-in's module when --module is not given" + now("QUEN_MODULE") +
           ";\n                       otherwise " + quensim::built_module_path() + "\n";
    out += "  QUEN_CLASSIC_MODULE  the classic plug-in's module when --module is not given" +
           now("QUEN_CLASSIC_MODULE") + ";\n                       otherwise " +
           quensim::built_classic_module_path() + "\n";
#if defined(_WIN32)
    out += "  (the classic plug-in keeps its preferences in the Windows registry, HKEY_CURRENT_USER)\n";
#else
    out += "  QUEN_REGISTRY        the file that stands for the Windows registry, where the classic\n"
           "                       plug-in keeps its preferences" + now("QUEN_REGISTRY") + ";\n"
           "                       otherwise $XDG_CONFIG_HOME/quenlix/registry, or\n"
           "                       ~/.config/quenlix/registry in the home folder; now " +
           winstandin::registry_file() + "\n";
#endif
    return out;
}

// Runs as soon as parse meets the option: arguments after it are not looked at, while an error in
// an earlier one has already ended the program.
[[noreturn]] void help()
{
    std::cout << kUsage << "\n\n" << kOptions << "\n\n" << environment();
    std::exit(kExitOk);
}

// Accepts decimal text from 0 to largest and ends the program on anything else.
unsigned parse_number(const std::string& option, const std::string& text, unsigned largest)
{
    char* end = nullptr;
    const unsigned long value = std::strtoul(text.c_str(), &end, 10);
    // strtoul stops at the first character it cannot use, so "12x" leaves end on the x. It would
    // also take "-1" and wrap it to a huge value, hence the test of the sign. A number too large
    // for unsigned long comes back as the largest one, which is above every limit used here.
    if (text.empty() || *end != '\0' || text[0] == '-' || value > largest)
        usage_error(option + " takes a number from 0 to " + std::to_string(largest) + ", not \"" + text + "\"");
    return static_cast<unsigned>(value);
}

// Splits at white space, so "72 105" gives the two units of "Hi". Blank text gives an empty
// string, which still counts as a parameter given with --units. Units are taken one by one: 0 and
// single surrogates pass.
std::u16string parse_units(const std::string& text)
{
    std::u16string units;
    std::istringstream in(text);
    std::string word;
    while (in >> word) {
        char* end = nullptr;
        const unsigned long value = std::strtoul(word.c_str(), &end, 10);
        if (*end != '\0' || word[0] == '-' || value > 0xFFFF)
            usage_error("--units takes decimal UTF-16 code units from 0 to 65535, not \"" + word + "\"");
        units.push_back(static_cast<char16_t>(value));
    }
    return units;
}

using Step = quensim::DialogStep;

// The checks of the string requests; they take only --module.
void check_string_request(const Options& o, bool positional)
{
    // Two separate modes: one sends a message to the current plug-in, the other goes to the
    // classic module, so one run cannot serve both.
    if (o.string && o.classicString)
        usage_error("ask for either --string or --classic-string");
    if (positional || o.list || o.codes || o.units || o.pictures.any() || o.failMemory != 0 || o.preferences ||
        !o.dialogSteps.empty() || o.listControls)
        usage_error("--string and --classic-string take only --module");
}

// Works in two passes: the loop only collects options and positional arguments, and the checks
// after it judge the combination, so options may come in any order. Each mode (strings, stress,
// preferences, list) returns once its own checks pass; what is left at the end is a plain function
// call.
Options parse(const std::vector<std::string>& args)
{
    Options o;
    o.module = quensim::default_module_path();
    std::vector<std::string> positional;
    bool optionsEnded = false;
    for (std::size_t i = 0; i < args.size(); ++i) {
        const std::string& arg = args[i];
        // Takes the next argument whatever it looks like, so "--enter --ok" types the text "--ok".
        // It moves i on, which keeps the loop from reading the value as an option; arg still
        // refers to the option itself, so the messages name the right one.
        const auto value = [&]() -> std::string {
            if (i + 1 >= args.size())
                usage_error(arg + " needs a value");
            return args[++i];
        };
        // The order of these tests matters. After "--" everything is positional, even "--help".
        // Only a leading "--" makes an option, so "-5" or a lone "-" can be a parameter, and "-h"
        // asks for help only while no function has been named.
        if (!optionsEnded && (arg == "--help" || (arg == "-h" && positional.empty())))
            help();
        else if (optionsEnded || arg.size() < 2 || arg.rfind("--", 0) != 0)
            positional.push_back(arg);
        else if (arg == "--")
            optionsEnded = true;
        else if (arg == "--codes")
            o.codes = true;
        else if (arg == "--list")
            o.list = true;
        else if (arg == "--units")
            o.units = parse_units(value());
        else if (arg == "--module") {
            // moduleGiven is recorded as well because the path alone cannot show whether it was
            // chosen by the user or is the default set above.
            o.module = value();
            o.moduleGiven = true;
        } else if (arg == "--preferences")
            o.preferences = true;
        else if (arg == "--enter")
            o.dialogSteps.push_back({Step::Action::Enter, quensim::utf8_to_utf16(value())});
        else if (arg == "--ok")
            o.dialogSteps.push_back({Step::Action::Ok, {}});
        else if (arg == "--cancel")
            o.dialogSteps.push_back({Step::Action::Cancel, {}});
        else if (arg == "--close")
            o.dialogSteps.push_back({Step::Action::Close, {}});
        else if (arg == "--wait")
            o.dialogSteps.push_back({Step::Action::Wait, {}, parse_number(arg, value(), kLongestWait)});
        else if (arg == "--controls")
            o.listControls = true;
        else if (arg == "--fail-memory")
            o.failMemory = parse_number(arg, value(), 1000000);
        else if (arg == "--string")
            o.string = parse_number(arg, value(), kLargestStringRequest);
        else if (arg == "--classic-string")
            o.classicString = parse_number(arg, value(), kLargestStringId);
        else if (arg == "--stress") {
            quensim::StressOptions stress;
            // The two numbers are read in separate statements because each call of value() takes
            // the next argument; THREADS has to be taken first.
            stress.threads = parse_number(arg + " THREADS", value(), kMostStressThreads);
            stress.callsPerThread = parse_number(arg + " CALLS", value(), kMostStressCalls);
            // parse_number lets 0 through, so it is refused here.
            if (stress.threads == 0 || stress.callsPerThread == 0)
                usage_error("--stress takes at least one thread and one call");
            o.stress = stress;
        } else if (arg == "--seed")
            o.seed = parse_number(arg, value(), 2147483647);
        else if (arg == "--svg")
            o.pictures.svg = value();
        else if (arg == "--png")
            o.pictures.png = value();
        else if (arg == "--preview")
            o.pictures.preview = true;
        else if (arg == "--font-png")
            o.pictures.fontPng = value();
        else if (arg == "--font-size")
            o.pictures.fontSize = static_cast<int>(parse_number(arg, value(), kLargestFontSize));
        else if (arg == "--font-file")
            o.pictures.fontFile = value();
        else
            usage_error("unknown option " + arg);
    }
    // Known only after the loop, since --module, --preferences and the function name may come in
    // any order.
    const bool classic = o.preferences || o.classicString || (!positional.empty() && is_classic_name(positional[0]));
    // Replaces the default set at the start, but never a path the user gave.
    if (!o.moduleGiven && classic)
        o.module = quensim::default_classic_module_path();
    // Placed before the modes return, so that a build without drawing refuses the picture options
    // in each of them.
    if (o.pictures.any() && !quensim::can_draw_pictures())
        usage_error("this build draws no pictures (--svg, --png, --preview and --font-png)");
    if ((o.pictures.fontSize || o.pictures.fontFile) && !o.pictures.fontPng)
        usage_error("--font-size and --font-file go with --font-png");
    // An option that was not given does not compare equal to 0, so only an explicit "--font-size
    // 0" ends up here.
    if (o.pictures.fontSize == 0)
        usage_error("--font-size takes at least 1 pixel per em");
    // Returns before the checks below that ask for a function name.
    if (o.string || o.classicString) {
        check_string_request(o, !positional.empty());
        return o;
    }
    if (o.seed && !o.stress)
        usage_error("--seed goes with --stress");
    if (o.stress) {
        if (!positional.empty() || o.list || o.codes || o.units || o.pictures.any() || o.failMemory != 0 ||
            o.preferences || !o.dialogSteps.empty() || o.listControls)
            usage_error("--stress takes only --seed and --module");
        // Without --seed, the default seed of StressOptions stays.
        if (o.seed)
            o.stress->seed = *o.seed;
        return o;
    }
    if (o.preferences) {
        if (!positional.empty() || o.list || o.codes || o.units || o.pictures.any() || o.failMemory != 0)
            usage_error("--preferences takes only --controls, --enter, --wait, --ok, --cancel, --close and --module");
        // Looks from the end for the last step that is not a wait. "--enter 5 --ok --wait 100"
        // finds the OK and passes; "--ok --enter 5" finds the text and is refused, as are waits
        // alone or no steps at all, because nothing would then close the dialog after the last
        // entry.
        const auto last = std::find_if(o.dialogSteps.rbegin(), o.dialogSteps.rend(),
                                       [](const Step& s) { return s.action != Step::Action::Wait; });
        if (last == o.dialogSteps.rend() || last->action == Step::Action::Enter)
            usage_error("--preferences needs --ok, --cancel or --close after what is entered");
        if (o.listControls && !quensim::can_list_controls())
            usage_error("--controls needs the Windows build, where the dialog is a real window");
        return o;
    }
    // Only reached without --preferences, so any dialog option left here has no dialog to act on.
    if (!o.dialogSteps.empty() || o.listControls)
        usage_error("--controls, --enter, --wait, --ok, --cancel and --close go with --preferences");
    if (o.list) {
        if (!positional.empty() || o.pictures.any())
            usage_error("--list takes no function and draws nothing");
        return o;
    }
    // From here on the request is a function call: one name and at most one parameter.
    if (positional.empty())
        usage_error("no function named");
    if (positional.size() > 2)
        usage_error("too many arguments");
    o.function = positional[0];
    // The prefix of the name alone decides which plug-in is meant; whether the function exists is
    // found out only when it is called.
    if (is_classic_name(o.function) && o.pictures.any())
        usage_error("pictures are drawn for the functions of the current plug-in only");
    if (!is_classic_name(o.function) && o.failMemory != 0)
        usage_error("--fail-memory goes with the functions of the classic plug-in");
    // A parameter given as "" is still a second argument, so together with --units it is refused
    // too.
    if (positional.size() == 2) {
        if (o.units)
            usage_error("give the parameter either as text or with --units, not both");
        o.parameter = positional[1];
    }
    return o;
}

// A number is printed the same way with or without codes; only text has codes to show.
void print_result(const fmxhost::CallResult& r, bool codes)
{
    if (r.kind == fmxhost::CallResult::Kind::Number) {
        std::cout << r.number << "\n";
        return;
    }
    if (!codes) {
        std::cout << quensim::utf16_to_utf8(r.text) << "\n";
        return;
    }
    std::string bytes;
    // The codes are those of the 8-bit form, not the UTF-16 units of the result.
    fmxhost::encode_native(r.text, bytes);
    std::string line;
    for (const char c : bytes) {
        if (!line.empty())
            line += ' ';
        // Without the cast, a platform with signed char would print the byte 202 as -54.
        line += std::to_string(static_cast<unsigned char>(c));
    }
    std::cout << line << "\n";
}

// The classic plug-in's functions by number, for --list; false, with a
// message on stderr, when its module cannot be loaded.
bool list_classic_functions()
{
    // Uses the default classic path even when --module was given, because with --list that option
    // names the current plug-in's module.
    const std::string path = quensim::default_classic_module_path();
    std::string error;
    const auto module = quensim::ClassicModule::load(path, error);
    if (!module) {
        std::cerr << "quen: cannot load the classic plug-in: " << error << "\n";
        return false;
    }
    std::cout << "\nClassic plug-in (number, name):\n";
    // The names lie in the string table one after another, so function n is string
    // kFirstFunctionNameString + n. They are read from the table without starting the plug-in.
    for (unsigned n = 0; n < quen::classic::kFunctionCount; ++n)
        std::cout << std::setw(4) << n << "  "
                  << quensim::utf16_to_utf8(module->string(quen::classic::kFirstFunctionNameString + n)) << "\n";
    return true;
}

void list_current_functions()
{
    std::cout << "Current plug-in (id, prototype):\n";
    // The width holds for the next output only, so it is set again for each id.
    for (const auto& f : fmxhost::registered_functions())
        std::cout << std::setw(4) << f.functionId << "  " << quensim::utf16_to_utf8(f.prototype) << "\n";
}

// A name that is not registered: the nearest names of both plug-ins.
void suggest_names(const std::string& typed)
{
    // Names of both plug-ins go into one list, so a current name typed with the wrong prefix can
    // still lead to the classic one, and the other way round.
    std::vector<std::string> names;
    for (const auto& f : fmxhost::registered_functions())
        names.push_back(quensim::utf16_to_utf8(f.name));
    for (auto& name : quensim::classic_function_names(quensim::default_classic_module_path()))
        names.push_back(std::move(name));
    // An empty hint means that nothing is suggested, and then only the caller's message appears.
    if (const auto hint = quensim::suggestion(typed, names); !hint.empty())
        std::cerr << "quen: " << hint << "\n";
}

// Calls one function of the current plug-in and turns the outcome into an exit status. The module
// must have been started, and f must come from the host's registered functions.
int call(const Options& o, const fmxhost::RegisteredFunction& f)
{
    const std::u16string parameter = o.units ? *o.units : quensim::utf8_to_utf16(o.parameter.value_or(""));
    quensim::print_notes(quensim::current_parameter_notes(o.function, parameter));
    // The inner function limits the time that standard output is redirected: output is destroyed
    // on return, so what the plug-in wrote goes to standard error before anything below prints. In
    // a wider scope the result itself would be caught and marked as the plug-in's.
    const auto result = [&] {
        const quensim::PlugInOutput output;
        return fmxhost::call_function(f, parameter);
    }();
    // Tested first, since after an exception there is no result to print.
    if (result.threw) {
        std::cerr << "quen: " << o.function << " let an exception escape into the host\n";
        return kExitFailed;
    }
    if (result.error != 0) {
        std::cerr << "quen: " << o.function << " answered error " << result.error << "\n";
        return kExitFailed;
    }
    print_result(result, o.codes);
    // These notes look at the text of the result, which a number does not have.
    if (result.kind == fmxhost::CallResult::Kind::Text)
        quensim::print_notes(quensim::result_notes(o.function, parameter, result.text));
    // The result is already printed by now; a failed picture changes only the exit status.
    if (o.pictures.any() && !quensim::draw_result(o.function, result, o.pictures))
        return kExitFailed;
    return kExitOk;
}

// Picks the mode and returns the exit status. The classic modes come first and return early,
// because o.module then names the classic module, which must not be loaded as a current one. The
// rest share one path: load, init, do the work, shutdown.
int run(const Options& o)
{
    if (o.classicString)
        return quensim::run_classic_string(o.module, *o.classicString);
    if (o.preferences)
        return quensim::run_classic_preferences(o.module, o.dialogSteps, o.listControls);
    if (is_classic_name(o.function)) {
        const std::u16string parameter = o.units ? *o.units : quensim::utf8_to_utf16(o.parameter.value_or(""));
        return quensim::run_classic_function({o.module, o.function, parameter, o.codes, o.failMemory});
    }
    std::string error;
    // Lives to the end of the function, so the module stays loaded while its functions are called
    // and is unloaded only after shutdown.
    auto module = quensim::PluginModule::load(o.module, error);
    if (!module) {
        std::cerr << "quen: cannot load the plug-in: " << error << "\n";
        return kExitFailed;
    }
    // Caught in a scope of its own, so that standard output is back before the results are
    // printed.
    const auto answer = [&] {
        const quensim::PlugInOutput output;
        return module->init(kInterfaceVersion);
    }();
    if (answer != kInterfaceVersion) {
        // A wrong answer may just mean that the path names a classic module, for instance through
        // --module; that case gets its own explanation instead of the bare number.
        if (const auto found = quensim::module_interface(*module); found == quensim::Interface::Classic)
            std::cerr << "quen: " << quensim::other_interface_reason(o.module, found) << "\n";
        else
            std::cerr << "quen: the plug-in refused to start (answer " << answer << ")\n";
        return kExitFailed;
    }
    // Once init has succeeded, the branches below set a status instead of returning, so that each
    // of them still reaches the shutdown message.
    int status = kExitOk;
    if (o.stress) {
        const auto report = quensim::run_stress(fmxhost::registered_functions(), *o.stress);
        std::cout << quensim::describe(report);
        status = report.passed() ? kExitOk : kExitFailed;
    } else if (o.string) {
        // parse has limited the number to 255, so the cast keeps it whole.
        std::cout << quensim::utf16_to_utf8(module->get_string(static_cast<std::uint8_t>(*o.string))) << "\n";
    } else if (o.list) {
        list_current_functions();
        // The current plug-in's list is already printed when the classic module fails to load; the
        // run then still ends with status 1.
        status = list_classic_functions() ? kExitOk : kExitFailed;
    } else if (const auto* f = fmxhost::find_function(quensim::utf8_to_utf16(o.function)); f == nullptr) {
        std::cerr << "quen: " << o.function << " is not a function of the plug-in\n";
        suggest_names(o.function);
        // An unknown name counts as bad usage, though it can be noticed only after the module is
        // loaded and started.
        status = kExitUsage;
    } else {
        status = call(o, *f);
    }
    // Catches what the plug-in writes during shutdown. Being declared after module, it is
    // destroyed first, so standard output is restored before the module is unloaded.
    const quensim::PlugInOutput output;
    module->shutdown();
    return status;
}

}  // namespace

int main(int argc, char** argv)
{
    // Comes before parse, which may already print the help or an error and end the program.
    quensim::prepare_console();
    return run(parse(quensim::program_arguments(argc, argv)));
}
