// quen's commands for the classic plug-in: call one of its functions, or open
// its preferences dialog with a script of the user's actions.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "window_driver.h"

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
// steps (its controls listed first when listControls); answers the exit status.
int run_classic_preferences(const std::string& module, const std::vector<DialogStep>& steps, bool listControls);

// Prints string id of the module's string table, as the host reads it
// without starting the plug-in;
// answers the exit status.
int run_classic_string(const std::string& module, unsigned id);

}  // namespace quensim
