// The host's side of the Windows stand-ins, for the host simulator and the
// tests: where the registry file is, a look into it, the user's actions for
// the next dialog, and a log of what the plug-ins showed.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "windows_standin.h"

namespace winstandin {

// The current user's hive: the file QUEN_REGISTRY names when it is set,
// otherwise $XDG_CONFIG_HOME/quenlix/registry or ~/.config/quenlix/registry.
// Read anew at every registry call. Empty when no location can be found.
WINDOWS_STANDIN_API std::string registry_file();

struct RegistryValue {
    DWORD type = 0;
    std::vector<std::uint8_t> bytes;
};

// Key paths are below the current user's hive, parts separated by "\", in
// UTF-8, compared without regard to ASCII case.
WINDOWS_STANDIN_API bool registry_key_exists(const std::string& key);
WINDOWS_STANDIN_API std::optional<RegistryValue> registry_value(const std::string& key, const std::string& name);
// Creates the key when needed and stores the value; false when the file cannot
// be read or written.
WINDOWS_STANDIN_API bool set_registry_value(const std::string& key, const std::string& name,
                                            const RegistryValue& value);
// Calls of the Reg* functions so far.
WINDOWS_STANDIN_API std::uint64_t registry_calls();

// What the user does in the next dialog, in order. Enter replaces the text of
// the control that has the keyboard focus (and the control tells the dialog
// of the change); Ok and Cancel click those buttons; Close closes the window
// from its system menu.
struct DialogStep {
    enum class Action { Enter, Ok, Cancel, Close };
    Action action;
    std::u16string text;  // Enter only
};
// The script is used by the next DialogBoxParamW and then forgotten.
WINDOWS_STANDIN_API void script_dialog(const std::vector<DialogStep>& steps);

struct DialogReport {
    UINT templateId = 0;
    HWND owner = nullptr;
    INT_PTR result = 0;
    std::u16string editTextAfterInit;  // text of the focused control after WM_INITDIALOG
    int focusAfterInit = 0;            // id of the control with the focus then (0: none)
    std::u16string focusedTextAtEnd;   // text of the focused control when the dialog ended
    int focusAtEnd = 0;
    bool abandoned = false;            // the script ended with the dialog still open
};
struct MessageBoxReport {
    HWND owner = nullptr;
    std::u16string text;
    std::u16string caption;
    UINT type = 0;
};

WINDOWS_STANDIN_API std::vector<DialogReport> dialogs();
WINDOWS_STANDIN_API std::vector<MessageBoxReport> message_boxes();
WINDOWS_STANDIN_API std::vector<UINT> beeps();
// Forgets the log, the dialog script and the registry call count.
WINDOWS_STANDIN_API void reset_log();

}  // namespace winstandin
