// The host-side library behind the fmx classes: host objects, registration,
// function calls and the error record, as the host application provides them.
//
// Like a database server's, it takes calls from any number of threads at
// once: each thread counts its calls in a counter of its own, failure
// injection is atomic, and the list of registered functions is guarded by a
// spin lock (it changes only while plug-ins start and stop, never during a
// calculation, so nobody waits long). A call's objects are its own, made for
// it and freed after it; only a freed text is kept for the thread's next one.

#include <algorithm>
#include <array>
#include <atomic>
#include <cstring>
#include <memory>
#include <string>
#include <vector>

#include "fmx/fmx.h"
#include "fmx/host.h"

namespace {

struct HostQuadChar {
    std::array<char, 4> chars{};
};
struct HostText {
    std::u16string units;
};
struct HostLocale {};
struct HostFixPt {
    std::int64_t value = 0;
    fmx::int32 precision = 16;
};
struct HostData {
    HostLocale locale;
    HostText text;  // a parameter's text, or a text result
    fmxhost::CallResult::Kind kind = fmxhost::CallResult::Kind::None;
    std::int64_t number = 0;
    fmx::int32 dataType = 0;
};
struct HostDataVect {
    std::array<HostData, 1> items;  // our calls pass one parameter
};

template <typename Host, typename Fmx>
Host* host(Fmx* p)
{
    return reinterpret_cast<Host*>(p);
}
template <typename Host, typename Fmx>
const Host* host(const Fmx* p)
{
    return reinterpret_cast<const Host*>(p);
}
template <typename Fmx, typename Host>
Fmx* plugin(Host* p)
{
    return reinterpret_cast<Fmx*>(p);
}

// Counted calls. Each thread counts in a slot of its own, a cache line apart
// from the others, so threads calling at once never contend for one counter;
// calls_made adds the slots up. (Past kCallSlots threads, slots are shared,
// still counted exactly.)
struct alignas(64) CallSlot {
    std::atomic<std::uint64_t> calls{0};
};
constexpr std::size_t kCallSlots = 64;
std::array<CallSlot, kCallSlots> g_callSlots;
std::atomic<std::size_t> g_slotsTaken{0};
thread_local CallSlot* g_ownSlot = nullptr;

CallSlot& own_slot()
{
    if (g_ownSlot == nullptr)
        g_ownSlot = &g_callSlots[g_slotsTaken.fetch_add(1, std::memory_order_relaxed) % kCallSlots];
    return *g_ownSlot;
}

// Injected failures. While one is pending, every SDK call takes the next
// number of g_pendingCalls; the call whose number is g_failAt fails, exactly
// once, whichever thread makes it. Without one, a call only reads g_failAt.
std::atomic<std::uint64_t> g_failAt{0};  // 0: none pending
std::atomic<std::uint64_t> g_pendingCalls{0};
std::atomic<fmx::int32> g_failCode{0};
std::atomic<std::uint64_t> g_failures{0};  // made so far

// One SDK call: false when this one is to fail (the error record is then set).
bool proceed(fmx::_fmxcpt& x)
{
    x.m_code = fmx::_fmxcpt::kNoErr;
    own_slot().calls.fetch_add(1, std::memory_order_relaxed);
    std::uint64_t failAt = g_failAt.load(std::memory_order_acquire);
    if (failAt == 0)
        return true;
    const std::uint64_t call = g_pendingCalls.fetch_add(1, std::memory_order_relaxed) + 1;
    if (call != failAt || !g_failAt.compare_exchange_strong(failAt, 0, std::memory_order_acq_rel))
        return true;
    x.m_code = g_failCode.load(std::memory_order_relaxed);
    g_failures.fetch_add(1, std::memory_order_relaxed);
    return false;
}

bool fail(fmx::_fmxcpt& x)
{
    x.m_code = fmx::_fmxcpt::kUnknown;
    return false;
}

// A lock for the registrations, held for microseconds. (The runtime of the
// Windows build has no std::mutex.)
class SpinLock {
public:
    void lock()
    {
        while (flag_.test_and_set(std::memory_order_acquire)) {
        }
    }
    void unlock() { flag_.clear(std::memory_order_release); }

private:
    std::atomic_flag flag_ = ATOMIC_FLAG_INIT;
};

class Locked {
public:
    explicit Locked(SpinLock& lock) : lock_(lock) { lock_.lock(); }
    ~Locked() { lock_.unlock(); }
    Locked(const Locked&) = delete;
    Locked& operator=(const Locked&) = delete;

private:
    SpinLock& lock_;
};

SpinLock g_registrationLock;  // over the two lists below
std::vector<fmxhost::RegisteredFunction> g_functions;
std::vector<std::pair<std::string, fmx::int16>> g_unregistrations;

// Windows-1252 codes 0x80 to 0x9F; the undefined ones keep their own value.
constexpr std::array<char16_t, 32> kWindows1252High = {
    0x20AC, 0x0081, 0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021, 0x02C6, 0x2030, 0x0160, 0x2039, 0x0152, 0x008D, 0x017D, 0x008F,
    0x0090, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022, 0x2013, 0x2014, 0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0x009D, 0x017E, 0x0178,
};

// The UTF-16 unit of every native byte.
constexpr auto kNativeUnits = [] {
    std::array<char16_t, 256> units{};
    for (int byte = 0; byte < 256; ++byte)
        units[static_cast<std::size_t>(byte)] =
            (byte >= 0x80 && byte < 0xA0) ? kWindows1252High[static_cast<std::size_t>(byte - 0x80)]
                                          : static_cast<char16_t>(byte);
    return units;
}();

char16_t native_to_unit(unsigned char byte) { return kNativeUnits[byte]; }

// Replaces units by the native text bytes, reusing their storage.
void assign_native(std::u16string& units, std::string_view bytes)
{
    units.resize(bytes.size());
    char16_t* out = units.data();
    for (const char byte : bytes)
        *out++ = native_to_unit(static_cast<unsigned char>(byte));
}

// A plug-in makes a text for every result and frees it after the call. Each
// thread keeps the last text it freed, storage and all, for the next text it
// makes: that saves two allocations per call, about 250 instructions, an
// eighth of a short dedicated-font call, and no thread waits for another.
thread_local std::unique_ptr<HostText> g_spareText;

HostText* new_text()
{
    if (!g_spareText)
        return new HostText;
    HostText* t = g_spareText.release();
    t->units.clear();
    return t;
}

void free_text(HostText* t)
{
    if (g_spareText)
        delete t;
    else
        g_spareText.reset(t);
}

}  // namespace

namespace fmxhost {

std::u16string decode_native(std::string_view bytes)
{
    std::u16string units;
    assign_native(units, bytes);
    return units;
}

bool encode_native(std::u16string_view units, std::string& bytes)
{
    bool exact = true;
    bytes.clear();
    for (const char16_t u : units) {
        if (u < 0x80 || (u >= 0xA0 && u <= 0xFF)) {
            bytes.push_back(static_cast<char>(u));
            continue;
        }
        const auto it = std::find(kWindows1252High.begin(), kWindows1252High.end(), u);
        if (it == kWindows1252High.end()) {
            exact = false;
            bytes.push_back('?');
        } else {
            bytes.push_back(static_cast<char>(0x80 + (it - kWindows1252High.begin())));
        }
    }
    return exact;
}

std::vector<RegisteredFunction> registered_functions()
{
    const Locked locked(g_registrationLock);
    return g_functions;
}

const RegisteredFunction* find_function(std::u16string_view name)
{
    const Locked locked(g_registrationLock);
    for (const auto& f : g_functions)
        if (f.name == name)
            return &f;
    return nullptr;
}

std::vector<std::pair<std::string, fmx::int16>> unregistrations()
{
    const Locked locked(g_registrationLock);
    return g_unregistrations;
}

void forget_functions()
{
    const Locked locked(g_registrationLock);
    g_functions.clear();
    g_unregistrations.clear();
}

void fail_call(unsigned n, fmx::int32 code)
{
    g_failAt.store(0, std::memory_order_relaxed);
    g_failCode.store(code, std::memory_order_relaxed);
    g_pendingCalls.store(0, std::memory_order_relaxed);
    g_failAt.store(n, std::memory_order_release);
}

std::uint64_t calls_made()
{
    std::uint64_t calls = 0;
    for (const CallSlot& slot : g_callSlots)
        calls += slot.calls.load(std::memory_order_relaxed);
    return calls;
}

std::uint64_t failures_made() { return g_failures.load(std::memory_order_relaxed); }

CallResult call_function(const RegisteredFunction& function, std::u16string_view parameter)
{
    HostDataVect parms;
    parms.items[0].text.units.assign(parameter);
    parms.items[0].kind = CallResult::Kind::Text;
    HostData result;
    alignas(8) char environment[8] = {};  // no handler of ours looks at it

    CallResult answer;
    try {
        answer.error = function.handler(function.functionId, *reinterpret_cast<const fmx::ExprEnv*>(environment),
                                        *plugin<const fmx::DataVect>(&parms), *plugin<fmx::Data>(&result));
    } catch (...) {
        answer.threw = true;  // in the real host this ends the application
    }
    answer.kind = result.kind;
    answer.text = std::move(result.text.units);
    answer.number = result.number;
    answer.dataType = result.dataType;
    return answer;
}

}  // namespace fmxhost

using fmx::_fmxcpt;

extern "C" {

FMWRAPPER_API fmx::QuadChar* FMX_QuadCharCreate(char c0, char c1, char c2, char c3, _fmxcpt& x)
{
    if (!proceed(x))
        return nullptr;
    return plugin<fmx::QuadChar>(new HostQuadChar{{c0, c1, c2, c3}});
}

FMWRAPPER_API void FMX_QuadCharDelete(fmx::QuadChar* q, _fmxcpt& x)
{
    x.m_code = 0;
    delete host<HostQuadChar>(q);
}

FMWRAPPER_API fmx::Text* FMX_TextCreate(_fmxcpt& x)
{
    if (!proceed(x))
        return nullptr;
    return plugin<fmx::Text>(new_text());
}

FMWRAPPER_API void FMX_TextDelete(fmx::Text* t, _fmxcpt& x)
{
    x.m_code = 0;
    free_text(host<HostText>(t));
}

FMWRAPPER_API void FMX_TextAssign(fmx::Text* t, const char* s, fmx::int32 encoding, _fmxcpt& x)
{
    if (!proceed(x))
        return;
    if (s == nullptr || encoding != fmx::kEncodingNative) {
        fail(x);
        return;
    }
    assign_native(host<HostText>(t)->units, s);
}

FMWRAPPER_API void FMX_TextAssignWithLength(fmx::Text* t, const char* s, fmx::uint32 length, fmx::int32 encoding,
                                            _fmxcpt& x)
{
    if (!proceed(x))
        return;
    if ((s == nullptr && length != 0) || encoding != fmx::kEncodingNative) {
        fail(x);
        return;
    }
    assign_native(host<HostText>(t)->units, {s, length});
}

FMWRAPPER_API void FMX_TextAssignUnicode(fmx::Text* t, const fmx::unichar16* s, _fmxcpt& x)
{
    if (!proceed(x))
        return;
    if (s == nullptr) {
        fail(x);
        return;
    }
    host<HostText>(t)->units = s;
}

FMWRAPPER_API void FMX_TextSetText(fmx::Text* t, const fmx::Text* other, fmx::uint32 position, fmx::uint32 size,
                                   _fmxcpt& x)
{
    if (!proceed(x))
        return;
    const std::u16string& source = host<HostText>(other)->units;
    std::u16string& units = host<HostText>(t)->units;
    if (position <= source.size())
        units.assign(source, position, size);
    else
        units.clear();
}

FMWRAPPER_API fmx::uint32 FMX_TextGetSize(const fmx::Text* t, _fmxcpt& x)
{
    if (!proceed(x))
        return 0;
    return static_cast<fmx::uint32>(host<HostText>(t)->units.size());
}

FMWRAPPER_API void FMX_TextGetUnicode(const fmx::Text* t, fmx::unichar16* buffer, fmx::uint32 position,
                                      fmx::uint32 size, _fmxcpt& x)
{
    if (!proceed(x))
        return;
    const std::u16string& units = host<HostText>(t)->units;
    if (position > units.size()) {
        fail(x);
        return;
    }
    const std::size_t n = std::min<std::size_t>(size, units.size() - position);
    std::copy_n(units.data() + position, n, buffer);
}

FMWRAPPER_API fmx::uint32 FMX_TextFind(const fmx::Text* t, const fmx::Text* other, fmx::uint32 position,
                                       _fmxcpt& x)
{
    if (!proceed(x))
        return fmx::kNotFound;
    const std::size_t found = host<HostText>(t)->units.find(host<HostText>(other)->units, position);
    return found == std::u16string::npos ? fmx::kNotFound : static_cast<fmx::uint32>(found);
}

FMWRAPPER_API void FMX_TextDeleteText(fmx::Text* t, fmx::uint32 position, fmx::uint32 count, _fmxcpt& x)
{
    if (!proceed(x))
        return;
    std::u16string& units = host<HostText>(t)->units;
    if (position <= units.size())
        units.erase(position, count);
}

FMWRAPPER_API fmx::FixPt* FMX_FixPtCreate(fmx::int32 value, fmx::int32 precision, _fmxcpt& x)
{
    if (!proceed(x))
        return nullptr;
    return plugin<fmx::FixPt>(new HostFixPt{value, precision});
}

FMWRAPPER_API void FMX_FixPtDelete(fmx::FixPt* f, _fmxcpt& x)
{
    x.m_code = 0;
    delete host<HostFixPt>(f);
}

FMWRAPPER_API void FMX_FixPtAssignInt(fmx::FixPt* f, fmx::int32 value, _fmxcpt& x)
{
    if (!proceed(x))
        return;
    host<HostFixPt>(f)->value = value;
}

FMWRAPPER_API const fmx::Text* FMX_DataVectAtAsText(const fmx::DataVect* v, fmx::uint32 index, _fmxcpt& x)
{
    if (!proceed(x))
        return nullptr;
    const auto& items = host<HostDataVect>(v)->items;
    if (index >= items.size()) {
        fail(x);
        return nullptr;
    }
    return plugin<const fmx::Text>(&items[index].text);
}

FMWRAPPER_API const fmx::Data* FMX_DataVectAt(const fmx::DataVect* v, fmx::uint32 index, _fmxcpt& x)
{
    if (!proceed(x))
        return nullptr;
    const auto& items = host<HostDataVect>(v)->items;
    if (index >= items.size()) {
        fail(x);
        return nullptr;
    }
    return plugin<const fmx::Data>(&items[index]);
}

FMWRAPPER_API const fmx::Locale* FMX_DataGetLocale(const fmx::Data* d, _fmxcpt& x)
{
    if (!proceed(x))
        return nullptr;
    return plugin<const fmx::Locale>(&host<HostData>(d)->locale);
}

FMWRAPPER_API fmx::errcode FMX_DataSetAsText(fmx::Data* d, const fmx::Text* t, const fmx::Locale*,
                                             fmx::int32 dataType, _fmxcpt& x)
{
    if (!proceed(x))
        return 0;
    HostData& data = *host<HostData>(d);
    data.kind = fmxhost::CallResult::Kind::Text;
    data.text.units.assign(host<HostText>(t)->units);
    data.dataType = dataType;
    return 0;
}

FMWRAPPER_API fmx::errcode FMX_DataSetAsNumber(fmx::Data* d, const fmx::FixPt* f, fmx::int32 dataType, _fmxcpt& x)
{
    if (!proceed(x))
        return 0;
    HostData& data = *host<HostData>(d);
    data.kind = fmxhost::CallResult::Kind::Number;
    data.number = host<HostFixPt>(f)->value;
    data.dataType = dataType;
    return 0;
}

FMWRAPPER_API fmx::errcode FMX_ExprEnvRegisterExternalFunction(const fmx::QuadChar* pluginId, fmx::int16 functionId,
                                                               const fmx::Text* name, const fmx::Text* prototype,
                                                               fmx::int16 minArgs, fmx::int16 maxArgs,
                                                               fmx::uint32 flags, fmx::ExtPluginType handler,
                                                               _fmxcpt& x)
{
    if (!proceed(x))
        return 0;
    const auto& id = host<HostQuadChar>(pluginId)->chars;
    fmxhost::RegisteredFunction f{std::string(id.begin(), id.end()), functionId, host<HostText>(name)->units,
                                  host<HostText>(prototype)->units, minArgs, maxArgs, flags, handler};
    const auto same = [&](const fmxhost::RegisteredFunction& g) {
        return g.pluginId == f.pluginId && g.functionId == functionId;
    };
    const Locked locked(g_registrationLock);
    std::erase_if(g_functions, same);
    g_functions.push_back(std::move(f));
    return 0;
}

FMWRAPPER_API fmx::errcode FMX_ExprEnvUnRegisterExternalFunction(const fmx::QuadChar* pluginId,
                                                                 fmx::int16 functionId, _fmxcpt& x)
{
    if (!proceed(x))
        return 0;
    const auto& id = host<HostQuadChar>(pluginId)->chars;
    const std::string plugin(id.begin(), id.end());
    const Locked locked(g_registrationLock);
    g_unregistrations.emplace_back(plugin, functionId);
    std::erase_if(g_functions, [&](const fmxhost::RegisteredFunction& g) {
        return g.pluginId == plugin && g.functionId == functionId;
    });
    return 0;
}

}  // extern "C"
