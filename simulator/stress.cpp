#include "stress.h"

#include <algorithm>
#include <array>
#include <atomic>
#include <chrono>
#include <functional>
#include <random>
#include <set>
#include <sstream>
#include <string_view>

#include "parameter_limits.h"
#include "unicode.h"

#if defined(_WIN32)
#  include <windows.h>
#else
#  include <thread>
#endif

namespace quensim {
namespace {

// ---- The calls drawn --------------------------------------------------------

// What follows the data, separated by "|".
enum class Fields {
    None,            // the whole text is the data
    Option,          // data | whole-number option
    RatioOption,     // data | ratio | whole-number option
    RatioStartStop,  // data | ratio | start | stop
};

// How the parameters of a function are drawn: the characters of its data, the
// longest parameter it takes (in UTF-16 units; a longer one gives the empty
// text) and the numbers of digits that make complete symbols, drawn often (as
// digits only).
struct Draw {
    std::u16string_view name;
    std::u16string_view alphabet;
    std::size_t limit;
    Fields fields;
    std::array<std::uint8_t, 4> usualLengths;  // 0: none
};

// Text for Code 128: control codes, ASCII, FNC1 (202, 230), the high half and
// two units above 255 (the plug-in keeps their low bytes).
constexpr std::u16string_view kText =
    u"ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789012345678901234567890123456789"
    u" !\"#$%&'()*+,-./:;<=>?@[\\]^_`{}~\t\x01\x1F\x7F\u00CA\u00E6\u0080\u00C4\u00FF\u20AC\u0141";
// The same without the field separator, for the Universal font functions.
constexpr std::u16string_view kUniversalText =
    u"ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789012345678901234567890123456789"
    u" !\"#$%&'()*+,-./:;<=>?@[\\]^_`{}\t\x01\x1F\x7F\u00CA\u00E6\u00C4\u00FF~~~~~";
// Mostly digits, with what users type between them.
constexpr std::u16string_view kDigits = u"012345678901234567890123456789012345678901234567890123456789 -/A";
// GS1 data: digits, identifiers in parentheses, the tilde escapes.
constexpr std::u16string_view kGs1 = u"0123456789012345678901234567890123456789()~m~0~2ABC";
constexpr std::u16string_view kCode39 = u"0123456789ABCDEFGHIJKLMNOPQRSTUVWXYZ-. $/+%*abc~";
constexpr std::u16string_view kCodabar = u"0123456789$+-/.:ABCD abcd*";

constexpr std::size_t kShort = kLimitShort;
constexpr std::size_t kDedicated = kLimitDedicated;
constexpr std::size_t kUniversal = kLimitUniversal;

constexpr std::array<Draw, 30> kDraws = {{
    {u"Quen_PluginVersion", kText, kUniversal, Fields::None, {}},  // the parameter is not read
    {u"Quen_Code128", kText, kShort, Fields::None, {}},
    {u"Quen_Code128HR", kText, kShort, Fields::None, {}},
    {u"Quen_Code128a", kText, kShort, Fields::None, {}},
    {u"Quen_Code128b", kText, kShort, Fields::None, {}},
    {u"Quen_Code128c", kDigits, kShort, Fields::None, {}},
    {u"Quen_I2of5", kDigits, kShort, Fields::None, {}},
    {u"Quen_I2of5Mod10", kDigits, kShort, Fields::None, {}},
    {u"Quen_Codabar", kCodabar, kDedicated, Fields::None, {}},
    {u"Quen_Code39", kCode39, kDedicated, Fields::None, {}},
    {u"Quen_Code39Mod43", kCode39, kDedicated, Fields::None, {}},
    {u"Quen_Postnet", kDigits, kDedicated, Fields::None, {5, 9, 11}},
    {u"Quen_EAN8", kDigits, kDedicated, Fields::None, {7, 8}},
    {u"Quen_EAN13", kDigits, kDedicated, Fields::None, {12, 13, 14, 17}},  // with a 2- or 5-digit add-on
    {u"Quen_UPCa", kDigits, kDedicated, Fields::None, {11, 12, 13, 16}},
    {u"Quen_MSI", kDigits, kDedicated, Fields::None, {}},
    {u"Quen_UPCe", kDigits, kDedicated, Fields::None, {6, 7, 8, 11}},
    {u"Quen_Uni_C128", kUniversalText, kUniversal, Fields::Option, {}},
    {u"Quen_Uni_C128A", kUniversalText, kUniversal, Fields::None, {}},
    {u"Quen_Uni_C128B", kUniversalText, kUniversal, Fields::None, {}},
    {u"Quen_Uni_C128C", kDigits, kUniversal, Fields::None, {}},
    {u"Quen_Uni_UCC128", kGs1, kUniversal, Fields::None, {}},
    {u"Quen_Uni_Postnet", kDigits, kUniversal, Fields::Option, {5, 9, 11}},
    {u"Quen_Uni_Planet", kDigits, kUniversal, Fields::Option, {11, 13}},
    {u"Quen_Uni_C128HR", kGs1, kUniversal, Fields::Option, {}},
    {u"Quen_Uni_C39", kCode39, kUniversal, Fields::RatioOption, {}},
    {u"Quen_Uni_I2of5", kDigits, kUniversal, Fields::RatioOption, {}},
    {u"Quen_Uni_MSI", kDigits, kUniversal, Fields::RatioOption, {}},
    {u"Quen_Uni_Codabar", kCodabar, kUniversal, Fields::RatioStartStop, {}},
    {u"Quen_Uni_OneCode", kDigits, kUniversal, Fields::None, {20, 25, 29, 31}},
}};

// Every parameter drawn is within the function's limit, and the longest
// drawn is the limit itself.
static_assert(std::all_of(kDraws.begin() + 1, kDraws.end(),
                          [](const Draw& d) { return parameter_limit(d.name) == d.limit; }));

// For a function not in the table.
constexpr Draw kAnyFunction{u"", kText, kUniversal, Fields::None, {}};

constexpr std::array<std::u16string_view, 9> kRatios = {u"", u"2", u"2.5", u"3", u"1.5", u"2.75", u"x", u"-1", u"1e40"};
constexpr std::array<std::u16string_view, 7> kOptions = {u"", u"0", u"1", u"2", u"-1", u"abc", u"99999999999"};
constexpr std::array<std::u16string_view, 7> kStartStops = {u"", u"A", u"B", u"C", u"D", u"x", u"cd"};

const Draw& draw_of(std::u16string_view name)
{
    const auto found = std::find_if(kDraws.begin(), kDraws.end(), [&](const Draw& d) { return d.name == name; });
    return found == kDraws.end() ? kAnyFunction : *found;
}

template <typename Table>
std::u16string_view pick(std::mt19937& random, const Table& table)
{
    return table[std::uniform_int_distribution<std::size_t>(0, table.size() - 1)(random)];
}

std::u16string option_fields(std::mt19937& random, Fields fields)
{
    std::u16string out;
    const auto add = [&](std::u16string_view field) {
        out += u'|';
        out += field;
    };
    // Half of the parameters give no options at all: the defaults.
    if (fields == Fields::None || std::bernoulli_distribution(0.5)(random))
        return out;
    switch (fields) {
    case Fields::Option:
        add(pick(random, kOptions));
        break;
    case Fields::RatioOption:
        add(pick(random, kRatios));
        add(pick(random, kOptions));
        break;
    case Fields::RatioStartStop:
        add(pick(random, kRatios));
        add(pick(random, kStartStops));
        add(pick(random, kStartStops));
        break;
    case Fields::None:
        break;
    }
    return out;
}

// The data: a usual number of digits, or the function's characters in a
// short run, a run of any length up to the limit, the limit itself, or one
// past it (which the function must refuse).
std::u16string data(std::mt19937& random, const Draw& draw, std::size_t room)
{
    std::vector<std::size_t> usual;
    for (const auto length : draw.usualLengths)
        if (length != 0)
            usual.push_back(length);
    std::u16string_view alphabet = draw.alphabet;
    std::size_t length = room + 1;
    switch (std::uniform_int_distribution<int>(0, 11)(random)) {
    case 0: case 1: case 2: case 3: case 4: case 5:
        if (!usual.empty()) {
            alphabet = u"0123456789";
            length = usual[std::uniform_int_distribution<std::size_t>(0, usual.size() - 1)(random)];
            break;
        }
        [[fallthrough]];
    case 6:
        length = std::uniform_int_distribution<std::size_t>(0, 40)(random);
        break;
    case 7: case 8:
        length = std::uniform_int_distribution<std::size_t>(0, room)(random);
        break;
    case 9: case 10:
        length = room;
        break;
    default:
        break;
    }
    std::u16string out(length, u' ');
    std::uniform_int_distribution<std::size_t> character(0, alphabet.size() - 1);
    for (char16_t& unit : out)
        unit = alphabet[character(random)];
    return out;
}

std::u16string parameter(std::mt19937& random, const Draw& draw)
{
    const std::u16string options = option_fields(random, draw.fields);
    const std::size_t room = draw.limit > options.size() ? draw.limit - options.size() : 0;
    return data(random, draw, room) + options;
}

// One call of the set, with its one-thread result.
struct Case {
    std::size_t function;  // index into the functions
    std::u16string parameter;
    fmxhost::CallResult result;
    std::uint64_t hostCalls;  // SDK calls it made
};

bool same(const fmxhost::CallResult& a, const fmxhost::CallResult& b)
{
    return a.error == b.error && a.threw == b.threw && a.kind == b.kind && a.text == b.text && a.number == b.number &&
           a.dataType == b.dataType;
}

std::vector<Case> draw_cases(const std::vector<fmxhost::RegisteredFunction>& functions, const StressOptions& options)
{
    std::mt19937 random(options.seed);
    std::vector<Case> cases;
    for (std::size_t f = 0; f < functions.size(); ++f) {
        const Draw& draw = draw_of(functions[f].name);
        for (unsigned k = 0; k < options.casesPerFunction; ++k) {
            Case c{f, parameter(random, draw), {}, 0};
            const std::uint64_t before = fmxhost::calls_made();
            c.result = fmxhost::call_function(functions[f], c.parameter);
            c.hostCalls = fmxhost::calls_made() - before;
            cases.push_back(std::move(c));
        }
    }
    return cases;
}

// ---- The threads ------------------------------------------------------------

// What one thread saw; a cache line apart from the other threads' logs, so
// that keeping it costs no thread any time.
struct alignas(64) ThreadLog {
    std::uint64_t calls = 0;
    std::uint64_t differences = 0;
    std::uint64_t expectedHostCalls = 0;
    std::vector<std::uint64_t> callsByFunction;
    std::vector<StressDifference> examples;
};

constexpr std::size_t kExamplesKept = 5;

// Every thread goes through the functions in one order, a call of each in
// turn, with parameters of its own choice: threads that run at the same time
// call the same functions at about the same time with different parameters,
// which is where a shared area shows.

struct Run {
    const std::vector<fmxhost::RegisteredFunction>& functions;
    const std::vector<Case>& cases;  // casesPerFunction of each function in turn
    const StressOptions& options;
    std::vector<std::size_t> order;  // of the functions
    std::vector<ThreadLog> logs;
    std::atomic<unsigned> waiting;  // threads not yet at the start line
};

void yield_processor()
{
#if defined(_WIN32)
    SwitchToThread();
#else
    std::this_thread::yield();
#endif
}

void run_thread(Run& run, unsigned index)
{
    ThreadLog& log = run.logs[index];
    log.callsByFunction.assign(run.functions.size(), 0);
    std::mt19937 random(run.options.seed + 1 + index);
    std::uniform_int_distribution<std::size_t> pickParameter(0, run.options.casesPerFunction - 1);
    // All threads start calling together, so that their calls overlap.
    run.waiting.fetch_sub(1);
    while (run.waiting.load() != 0)
        yield_processor();
    for (unsigned k = 0; k < run.options.callsPerThread; ++k) {
        const std::size_t f = run.order[k % run.order.size()];
        const Case& c = run.cases[f * run.options.casesPerFunction + pickParameter(random)];
        const auto& function = run.functions[c.function];
        const fmxhost::CallResult& got = fmxhost::call_function(function, c.parameter);
        ++log.calls;
        ++log.callsByFunction[c.function];
        log.expectedHostCalls += c.hostCalls;
        if (same(got, c.result))
            continue;
        ++log.differences;
        if (log.examples.size() < kExamplesKept)
            log.examples.push_back({utf16_to_utf8(function.name), c.parameter, c.result, got});
    }
}

#if defined(_WIN32)
struct ThreadStart {
    Run* run;
    unsigned index;
};

DWORD WINAPI thread_body(LPVOID p)
{
    const auto* start = static_cast<const ThreadStart*>(p);
    run_thread(*start->run, start->index);
    return 0;
}

// Threads of the Win32 API itself, as a server application may start them.
void run_threads(Run& run)
{
    std::vector<ThreadStart> starts;
    for (unsigned i = 0; i < run.options.threads; ++i)
        starts.push_back({&run, i});
    std::vector<HANDLE> handles;
    for (ThreadStart& start : starts) {
        HANDLE h = CreateThread(nullptr, 0, thread_body, &start, 0, nullptr);
        if (h == nullptr) {
            run.waiting.fetch_sub(1);  // its calls are missing from the report
            continue;
        }
        handles.push_back(h);
    }
    for (HANDLE h : handles) {
        WaitForSingleObject(h, INFINITE);
        CloseHandle(h);
    }
}
#else
void run_threads(Run& run)
{
    std::vector<std::thread> threads;
    for (unsigned i = 0; i < run.options.threads; ++i)
        threads.emplace_back([&run, i] { run_thread(run, i); });
    for (auto& t : threads)
        t.join();
}
#endif

// ---- The report -------------------------------------------------------------

std::vector<FunctionFigures> figures_of(const std::vector<fmxhost::RegisteredFunction>& functions,
                                        const std::vector<Case>& cases)
{
    std::vector<FunctionFigures> figures;
    std::vector<std::set<std::u16string>> results(functions.size());
    for (const auto& f : functions)
        figures.push_back({utf16_to_utf8(f.name), 0, 0, 0, 0});
    for (const Case& c : cases) {
        FunctionFigures& f = figures[c.function];
        ++f.cases;
        const auto& r = c.result;
        if (r.kind == fmxhost::CallResult::Kind::Text && r.text.empty())
            ++f.empty;
        // One key for every kind of result: a number shows as its digits.
        results[c.function].insert(r.kind == fmxhost::CallResult::Kind::Number
                                       ? utf8_to_utf16(std::to_string(r.number))
                                       : std::u16string(1, static_cast<char16_t>(r.error)) + r.text);
    }
    for (std::size_t i = 0; i < figures.size(); ++i)
        figures[i].distinct = static_cast<unsigned>(results[i].size());
    return figures;
}

std::string shown_result(const fmxhost::CallResult& r)
{
    std::ostringstream out;
    if (r.threw)
        return "an exception";
    if (r.error != 0)
        out << "error " << r.error << " ";
    if (r.kind == fmxhost::CallResult::Kind::Number)
        out << "number " << r.number;
    else if (r.kind == fmxhost::CallResult::Kind::Text) {
        out << "text of " << r.text.size() << " units:";
        for (const char16_t u : r.text.substr(0, 24))
            out << " " << static_cast<unsigned>(u);
        if (r.text.size() > 24)
            out << " ...";
    } else {
        out << "no result";
    }
    return out.str();
}

}  // namespace

StressReport run_stress(const std::vector<fmxhost::RegisteredFunction>& functions, const StressOptions& options)
{
    StressReport report;
    report.threads = options.threads;
    report.plannedCalls = std::uint64_t{options.threads} * options.callsPerThread;
    if (functions.empty() || options.threads == 0 || options.casesPerFunction == 0)
        return report;
    const std::vector<Case> cases = draw_cases(functions, options);
    report.functions = figures_of(functions, cases);

    std::vector<std::size_t> order(functions.size());
    for (std::size_t f = 0; f < order.size(); ++f)
        order[f] = f;
    std::shuffle(order.begin(), order.end(), std::mt19937(options.seed));
    Run run{functions, cases, options, order, std::vector<ThreadLog>(options.threads), {options.threads}};
    if (options.failCall != 0)
        fmxhost::fail_call(options.failCall, options.failCode);
    const std::uint64_t hostCallsBefore = fmxhost::calls_made();
    const auto started = std::chrono::steady_clock::now();
    run_threads(run);
    report.seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - started).count();
    report.hostCalls = fmxhost::calls_made() - hostCallsBefore;
    fmxhost::fail_call(0, 0);

    for (const ThreadLog& log : run.logs) {
        report.calls += log.calls;
        report.differences += log.differences;
        report.expectedHostCalls += log.expectedHostCalls;
        for (std::size_t f = 0; f < log.callsByFunction.size(); ++f)
            report.functions[f].calls += log.callsByFunction[f];
        for (const auto& e : log.examples)
            if (report.examples.size() < kExamplesKept)
                report.examples.push_back(e);
    }
    return report;
}

std::string describe(const StressReport& report)
{
    std::ostringstream out;
    std::size_t cases = 0;
    for (const auto& f : report.functions)
        cases += f.cases;
    out << "stress: " << report.threads << " threads, " << report.calls << " calls of " << report.functions.size()
        << " functions (" << cases << " different calls), " << report.differences << " differences\n";
    out << "host: " << report.hostCalls << " SDK calls counted, " << report.expectedHostCalls << " made\n";
    out.precision(2);
    out << std::fixed << "time: " << report.seconds << " s\n";
    for (const auto& f : report.functions)
        out << "function " << f.name << ": " << f.calls << " calls, " << f.cases << " parameters, " << f.distinct
            << " different results, " << f.empty << " empty\n";
    for (const auto& e : report.examples) {
        out << "difference: " << e.function << " of";
        for (const char16_t u : std::u16string_view(e.parameter).substr(0, 24))
            out << " " << static_cast<unsigned>(u);
        if (e.parameter.size() > 24)
            out << " ... (" << e.parameter.size() << " units)";
        out << "\n  one thread: " << shown_result(e.expected) << "\n  many:       " << shown_result(e.got) << "\n";
    }
    return out.str();
}

}  // namespace quensim
