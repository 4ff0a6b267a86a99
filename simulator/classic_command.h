// quen's commands for the classic plug-in: call one of its functions, or open
// its preferences dialog with a script of the user's actions.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "windows_standin_host.h"

namespace quensim {

struct ClassicFunctionRequest {
    std::string module;
    std::string function;    // a "Quen-" name
    std::u16string parameter;  // the host's text; handed over as native bytes
    bool codes = false;
    unsigned failMemory = 0;   // the nth memoryError call fails; 0: none
};

// Starts the module, calls the function and prints the result handle's bytes;
// answers the exit status.
int run_classic_function(const ClassicFunctionRequest& request);

// Starts the module and sends the preferences message, the dialog following
// steps; answers the exit status.
int run_classic_preferences(const std::string& module, const std::vector<winstandin::DialogStep>& steps);

}  // namespace quensim
