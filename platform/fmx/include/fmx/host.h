// The host side of the SDK stand-in, for the host simulator and the tests:
// what the host knows of registered functions, how it calls one, how it turns
// native 8-bit text into UTF-16 and back, and a switch to make an SDK call fail.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "fmx/fmx.h"

namespace fmxhost {

struct RegisteredFunction {
    std::string pluginId;  // four characters
    fmx::int16 functionId = 0;
    std::u16string name;
    std::u16string prototype;
    fmx::int16 minArgs = 0;
    fmx::int16 maxArgs = 0;
    fmx::uint32 flags = 0;
    fmx::ExtPluginType handler = nullptr;
};

// Functions registered and not unregistered, in registration order.
FMWRAPPER_API std::vector<RegisteredFunction> registered_functions();
// The entry stays valid until the next registration, unregistration or
// forget_functions; a host that calls from many threads looks its functions
// up first (or copies them from registered_functions).
FMWRAPPER_API const RegisteredFunction* find_function(std::u16string_view name);
// Every unregistration received, in order, as (plug-in id, function id).
FMWRAPPER_API std::vector<std::pair<std::string, fmx::int16>> unregistrations();
FMWRAPPER_API void forget_functions();

struct CallResult {
    enum class Kind { None, Text, Number };
    fmx::errcode error = 0;       // the handler's answer
    bool threw = false;           // an exception left the handler
    Kind kind = Kind::None;
    std::u16string text;          // Kind::Text
    std::int64_t number = 0;      // Kind::Number
    fmx::int32 dataType = 0;      // as the plug-in set it
};

// Calls a registered function with one text parameter. Any number of threads
// may call functions at once.
FMWRAPPER_API CallResult call_function(const RegisteredFunction& function, std::u16string_view parameter);

// Makes the nth SDK call from now (1 = the next one, on whichever thread)
// fail with code 1 or 2, exactly once; n = 0 switches failures off. Deleting
// an object never fails and is not counted.
FMWRAPPER_API void fail_call(unsigned n, fmx::int32 code);
// How many SDK calls have been made, on all threads together.
FMWRAPPER_API std::uint64_t calls_made();
// How many SDK calls have failed as fail_call asked.
FMWRAPPER_API std::uint64_t failures_made();

// Native text (encoding 0) is Windows-1252; its five undefined codes stand for
// U+0081, U+008D, U+008F, U+0090 and U+009D, so every byte round-trips.
FMWRAPPER_API std::u16string decode_native(std::string_view bytes);
// false when a unit has no native byte (then '?' is written for it).
FMWRAPPER_API bool encode_native(std::u16string_view units, std::string& bytes);

}  // namespace fmxhost
