// Message boxes and beeps: reported on stderr and logged.

#include <cstdio>
#include <string>

#include "standin_log.h"
#include "text.h"

namespace winstandin {

// Built at first use, so a caller running during static initialization still finds it ready.
Log& log()
{
    static Log instance;
    return instance;
}

void report(std::string_view line)
{
    // The length is passed along because a string_view need not end with a zero.
    std::fprintf(stderr, "[windows] %.*s\n", static_cast<int>(line.size()), line.data());
    std::fflush(stderr);
}

std::vector<DialogReport> dialogs() { return log().dialogs; }
std::vector<MessageBoxReport> message_boxes() { return log().messageBoxes; }
std::vector<UINT> beeps() { return log().beeps; }

void reset_log()
{
    // Clears only what Log holds; the call count and the script are kept elsewhere and need their
    // own resets.
    log() = Log{};
    reset_registry_calls();
    reset_dialog_script();
}

}  // namespace winstandin

using namespace winstandin;

BOOL MessageBeep(UINT type)
{
    log().beeps.push_back(type);
    report("MessageBeep(" + std::to_string(type) + ")");
    return TRUE;
}

int MessageBoxW(HWND owner, LPCWSTR text, LPCWSTR caption, UINT type)
{
    MessageBoxReport box{owner, std::u16string(terminated(text)), std::u16string(terminated(caption)), type};
    // Room for "0x", eight digits and the terminator; MB_TASKMODAL prints as 0x2000.
    char typeText[16];
    std::snprintf(typeText, sizeof typeText, "0x%X", type);
    report("MessageBoxW \"" + to_utf8(box.caption) + "\": \"" + to_utf8(box.text) + "\" (type " + typeText + ")");
    // Moved last, once the report has used its texts.
    log().messageBoxes.push_back(std::move(box));
    return IDOK;
}
