// The stand-ins' record of what the plug-ins showed, kept for the host side.
#pragma once

#include <string_view>

#include "windows_standin_host.h"

namespace winstandin {

struct Log {
    std::vector<DialogReport> dialogs;
    std::vector<MessageBoxReport> messageBoxes;
    std::vector<UINT> beeps;
};

Log& log();
void reset_registry_calls();
void reset_dialog_script();
// One line on stderr, prefixed with the stand-ins' name.
void report(std::string_view line);

}  // namespace winstandin
