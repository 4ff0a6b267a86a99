// The user at the screen, for the host simulator: while a WindowDriver lives,
// the next dialog the plug-in opens follows a script of the user's actions, and
// every message box is reported on stderr and answered with OK.
//
// On Windows the driver is a thread that finds the real windows and sends
// them window messages; elsewhere the stand-in library plays the dialog from
// the script itself (and reports message boxes on its own).
#pragma once

#include <memory>
#include <string>
#include <vector>

namespace quensim {

struct DialogStep {
    // Enter replaces the text of the control that has the keyboard focus; Ok
    // and Cancel click those buttons; Close closes the window from its system
    // menu; Wait lets the dialog stand for a while (Windows only: elsewhere
    // there is nothing to look at).
    enum class Action { Enter, Ok, Cancel, Close, Wait };
    Action action;
    std::u16string text;        // Enter
    unsigned milliseconds = 0;  // Wait
};

// Whether the driver can list a dialog's controls (the Windows build only).
bool can_list_controls();

class WindowDriver {
public:
    // listControls: print the next dialog's caption and controls on stdout
    // before the first step.
    explicit WindowDriver(std::vector<DialogStep> steps = {}, bool listControls = false);
    ~WindowDriver();
    WindowDriver(const WindowDriver&) = delete;
    WindowDriver& operator=(const WindowDriver&) = delete;

    struct State;

private:
    std::unique_ptr<State> state_;
};

}  // namespace quensim
