// Stand-ins for the few Windows calls the plug-ins make, for builds on other
// systems. Same names, same arguments, same answers.
//
// String resources: on Windows they are compiled into the module from its
// resource script. Here a module carries them as a table exported under the
// name kStringTableSymbol, and LoadStringW finds it through the module handle.
#pragma once

#include <cstdint>

using WCHAR = char16_t;
using LPWSTR = WCHAR*;
using UINT = unsigned int;
using HINSTANCE = void*;

struct StandInStringResource {
    UINT id;
    const WCHAR* text;  // zero-terminated; the table ends with a null text
};

inline constexpr const char* kStringTableSymbol = "QuenStringResources";

// Copies string id of the module into buffer (at most capacity - 1 units and a
// terminator) and answers the number of units copied; 0 when the module has no
// such string. A capacity of 0 answers 0.
int LoadStringW(HINSTANCE module, UINT id, LPWSTR buffer, int capacity);
