// The plug-in's entry point: the host calls FMExternCallProc with its call
// block, one message at a time, to initialise the plug-in, give it idle time,
// ask for its strings and shut it down. Nothing of a message is kept after
// it: the module handle travels with the call block, so the entry point and
// the calculation functions share no state.

#include <array>
#include <cstdint>

#include "fmx/extern_call.h"
#include "fmx/fmx.h"
#include "function_table.h"
#include "handlers.h"
#include "win_api.h"

#if defined(_WIN32)
#  define QUEN_EXPORT __declspec(dllexport)
#else
#  define QUEN_EXPORT __attribute__((visibility("default")))
#endif

namespace {

// The host interface versions the plug-in works with, and its answers to
// the initialise message.
constexpr std::int16_t kLowestInterface = 50;
constexpr std::int16_t kHighestInterface = 255;
constexpr std::int32_t kInitAnswer = 50;
constexpr std::int32_t kRefused = -1;

// The string number under which the host asks for the options string.
constexpr unsigned kOptionsRequest = 131;
// Room for any string of our table, in UTF-16 units.
constexpr int kStringCapacity = 1024;

// Every function is registered with these flags and takes exactly one parameter.
constexpr fmx::uint32 kFunctionFlags = 0xFF01;
constexpr fmx::int16 kParameterCount = 1;

// The plug-in's four-letter identifier, "Quen".
fmx::QuadCharAutoPtr plugin_id() { return fmx::QuadCharAutoPtr('Q', 'u', 'e', 'n'); }

// Loads a string of our table (in module) into the host's buffer.
void Do_GetString(HINSTANCE module, unsigned number, std::int32_t /*language*/, std::int32_t capacity,
                  fmx::unichar16* buffer)
{
    const unsigned id = number == kOptionsRequest ? quen::kOptionsString : number;
    LoadStringW(module, id, reinterpret_cast<LPWSTR>(buffer), capacity);
}

// Loads a string of our table into a text; with cut set, the text ends before
// its first "(".
void Do_GetString(HINSTANCE module, unsigned number, fmx::TextAutoPtr& text, bool cut)
{
    std::array<WCHAR, kStringCapacity> buffer{};
    LoadStringW(module, number, buffer.data(), kStringCapacity);
    text->AssignUnicode(reinterpret_cast<const fmx::unichar16*>(buffer.data()));
    if (!cut)
        return;
    fmx::TextAutoPtr parenthesis;
    parenthesis->Assign("(", fmx::kEncodingNative);
    const fmx::uint32 position = text->Find(*parenthesis, 0);
    if (position != fmx::kNotFound)
        text->DeleteText(position, text->GetSize() - position);
}

void UnregisterFunctions() noexcept
{
    try {
        const auto id = plugin_id();
        for (int k = 0; k < quen::kFunctionCount; ++k) {
            try {
                fmx::ExprEnv::UnRegisterExternalFunction(*id, static_cast<fmx::int16>(k));
            } catch (...) {
                // a refused unregistration is not ours to mend
            }
        }
    } catch (...) {
    }
}

// Registers function id k under its prototype, string 50 + k of our table,
// and the name that is the prototype up to its "(".
void RegisterFunctions(HINSTANCE module)
{
    const auto id = plugin_id();
    fmx::TextAutoPtr name;
    fmx::TextAutoPtr prototype;
    for (int k = 0; k < quen::kFunctionCount; ++k) {
        const auto string = quen::kFirstPrototypeString + static_cast<unsigned>(k);
        Do_GetString(module, string, name, true);
        Do_GetString(module, string, prototype, false);
        fmx::ExprEnv::RegisterExternalFunction(*id, static_cast<fmx::int16>(k), *name, *prototype, kParameterCount,
                                               kParameterCount, kFunctionFlags,
                                               quen::kFunctionHandlers[static_cast<std::size_t>(k)]);
    }
}

std::int32_t Do_PluginInit(HINSTANCE module, std::int16_t version)
{
    if (version < kLowestInterface || version > kHighestInterface)
        return kRefused;
    try {
        RegisterFunctions(module);
    } catch (...) {
        // The host could not take our functions: offer none rather than a part.
        UnregisterFunctions();
        return kRefused;
    }
    return kInitAnswer;
}

void Do_PluginIdle(std::uint8_t /*idleLevel*/) {}

}  // namespace

extern "C" QUEN_EXPORT void FMExternCallProc(fmx::ExternCallBlock* block)
{
    if (block == nullptr)
        return;
    const auto module = static_cast<HINSTANCE>(block->instanceID);
    switch (block->whichCall) {
    case fmx::kMsgInit:
        block->result = Do_PluginInit(module, block->extnVersion);
        break;
    case fmx::kMsgIdle:
        Do_PluginIdle(block->parm1);
        break;
    case fmx::kMsgShutdown:
        UnregisterFunctions();
        break;
    case fmx::kMsgGetString:
        Do_GetString(module, block->parm1, block->parm2, block->parm3,
                     reinterpret_cast<fmx::unichar16*>(block->result));
        break;
    default:
        break;
    }
}
