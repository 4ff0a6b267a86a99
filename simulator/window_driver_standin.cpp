// Outside Windows: the stand-in library plays the dialog from the script.

#include "window_driver.h"

#include "windows_standin_host.h"

namespace quensim {

struct WindowDriver::State {};

namespace {

std::vector<winstandin::DialogStep> standin_steps(const std::vector<DialogStep>& steps)
{
    std::vector<winstandin::DialogStep> out;
    for (const auto& step : steps) {
        switch (step.action) {
        case DialogStep::Action::Enter:
            out.push_back({winstandin::DialogStep::Action::Enter, step.text});
            break;
        case DialogStep::Action::Ok:
            out.push_back({winstandin::DialogStep::Action::Ok, {}});
            break;
        case DialogStep::Action::Cancel:
            out.push_back({winstandin::DialogStep::Action::Cancel, {}});
            break;
        case DialogStep::Action::Close:
            out.push_back({winstandin::DialogStep::Action::Close, {}});
            break;
        // Dropped, so the steps around it follow each other directly.
        case DialogStep::Action::Wait:
            break;
        }
    }
    return out;
}

}  // namespace

bool can_list_controls() { return false; }

WindowDriver::WindowDriver(std::vector<DialogStep> steps, bool /*listControls*/)
{
    winstandin::script_dialog(standin_steps(steps));
}

// Defined here because unique_ptr needs the complete State to delete it.
WindowDriver::~WindowDriver() = default;

}  // namespace quensim
