// On Windows: a thread that watches the windows of the host's thread, plays
// the script in the plug-in's dialog with window messages and answers message
// boxes.

#include "window_driver.h"

#include <windows.h>

#include <array>
#include <atomic>
#include <cstdio>
#include <set>
#include <string>

#include "unicode.h"

namespace quensim {

// Polls the visible dialogs of the thread that made the driver, from a thread of its own, until
// the destructor sets stop and waits for it. A message box is reported and answered; the first
// other dialog gets the script, step by step. The constructor fills in the host thread, steps and
// listControls before the thread starts, and they stay unchanged. dialogSeen and answeredBoxes
// belong to the watching thread, so only stop is shared while both run and must be atomic.
struct WindowDriver::State {
    DWORD hostThread = 0;
    std::vector<DialogStep> steps;
    bool listControls = false;
    bool dialogSeen = false;
    std::set<HWND> answeredBoxes;
    std::atomic<bool> stop{false};
    HANDLE thread = nullptr;
};

namespace {

using State = WindowDriver::State;

// The text control of a message box.
constexpr int kMessageBoxTextId = 0xFFFF;
constexpr DWORD kPollMilliseconds = 10;
// How long a close request may take to end the dialog (it goes through a
// posted command).
constexpr DWORD kEndMilliseconds = 2000;

void report(const std::string& line)
{
    std::fprintf(stderr, "[windows] %s\n", line.c_str());
    std::fflush(stderr);
}

std::string utf8(const std::wstring& text) { return utf16_to_utf8(std::u16string(text.begin(), text.end())); }

std::wstring window_text(HWND window)
{
    std::array<wchar_t, 512> text{};
    const int n = GetWindowTextW(window, text.data(), static_cast<int>(text.size()));
    return {text.data(), static_cast<std::size_t>(n > 0 ? n : 0)};
}

std::wstring class_name(HWND window)
{
    std::array<wchar_t, 256> name{};
    const int n = GetClassNameW(window, name.data(), static_cast<int>(name.size()));
    return {name.data(), static_cast<std::size_t>(n > 0 ? n : 0)};
}

// #32770 is the system's class for dialogs, message boxes included, so is_message_box has to tell
// the two apart.
bool is_dialog(HWND window) { return class_name(window) == L"#32770" && IsWindowVisible(window); }

bool is_message_box(HWND window) { return GetDlgItem(window, kMessageBoxTextId) != nullptr; }

BOOL CALLBACK collect_dialog(HWND window, LPARAM list)
{
    if (is_dialog(window))
        reinterpret_cast<std::vector<HWND>*>(list)->push_back(window);
    return TRUE;
}

std::vector<HWND> host_dialogs(DWORD thread)
{
    std::vector<HWND> found;
    EnumThreadWindows(thread, collect_dialog, reinterpret_cast<LPARAM>(&found));
    return found;
}

void answer_message_box(HWND box)
{
    std::array<wchar_t, 512> text{};
    GetDlgItemTextW(box, kMessageBoxTextId, text.data(), static_cast<int>(text.size()));
    report("MessageBoxW \"" + utf8(window_text(box)) + "\": \"" + utf8(text.data()) + "\"");
    // Sent after the texts are read, because the box may be gone once it has handled OK.
    SendMessageW(box, WM_COMMAND, MAKEWPARAM(IDOK, BN_CLICKED), 0);
}

// Pixels of the dialog's client area to dialog units, exactly as the dialog
// maps them the other way; -1 when no unit count gives px.
int to_units(int px, int base, int unitsPerBase)
{
    // MulDiv rounds to the nearest, so the guess's neighbours are tried too. With base 6 and 4
    // units per base, 8 pixels guess 5, and 5 units map to 7.5, rounded to 8: the result is 5. 7
    // pixels also guess 5, but 4, 5 and 6 units give 6, 8 and 9, so the result is -1.
    const int guess = MulDiv(px, unitsPerBase, base);
    for (int d = guess - 1; d <= guess + 1; ++d)
        if (MulDiv(d, base, unitsPerBase) == px)
            return d;
    return -1;
}

struct Units {
    int x;
    int y;
};

Units dialog_base(HWND dialog)
{
    // 4 by 8 dialog units are one base unit each way, so the mapped right and bottom are the base
    // sizes themselves.
    RECT r{0, 0, 4, 8};
    MapDialogRect(dialog, &r);
    return {r.right, r.bottom};
}

std::string units_of(const RECT& px, Units base)
{
    return std::to_string(to_units(px.left, base.x, 4)) + " " + std::to_string(to_units(px.top, base.y, 8)) + " " +
           std::to_string(to_units(px.right - px.left, base.x, 4)) + " " +
           std::to_string(to_units(px.bottom - px.top, base.y, 8));
}

std::string pixels_of(const RECT& r)
{
    return std::to_string(r.left) + " " + std::to_string(r.top) + " " + std::to_string(r.right - r.left) + " " +
           std::to_string(r.bottom - r.top);
}

// A control's text; a resource reference (an icon control's) as #number.
std::string control_text(HWND control)
{
    const std::wstring text = window_text(control);
    // A reference is 0xFFFF followed by the number: 0xFFFF, 101 becomes #101.
    if (text.size() < 2 || text[0] != 0xFFFF)
        return utf8(text);
    std::string reference(1, '#');
    reference += std::to_string(static_cast<unsigned>(text[1]));
    return reference;
}

std::string hex(LONG_PTR value)
{
    std::array<char, 16> text{};
    std::snprintf(text.data(), text.size(), "0x%08lX", static_cast<unsigned long>(value));
    return text.data();
}

// One line per control, in the dialog's order: id, class, text, position and
// size in dialog units, on the screen in pixels, and the styles.
void list_controls(HWND dialog)
{
    const Units base = dialog_base(dialog);
    RECT client{};
    GetClientRect(dialog, &client);
    RECT frame{};
    GetWindowRect(dialog, &frame);
    // A client rectangle starts at 0 0, so substr(4) drops that pair and leaves width and height.
    std::string lines = "dialog \"" + utf8(window_text(dialog)) + "\" class " + utf8(class_name(dialog)) +
                        " size " + units_of(client, base).substr(4) + " screen " + pixels_of(frame) + " style " +
                        hex(GetWindowLongPtrW(dialog, GWL_STYLE)) + "\n";
    for (HWND c = GetWindow(dialog, GW_CHILD); c != nullptr; c = GetWindow(c, GW_HWNDNEXT)) {
        RECT screen{};
        GetWindowRect(c, &screen);
        RECT inDialog = screen;
        // Maps a copy, as the screen position is printed too; the 2 makes both corners move from
        // screen to client coordinates.
        MapWindowPoints(nullptr, dialog, reinterpret_cast<POINT*>(&inDialog), 2);
        lines += "control " + std::to_string(GetDlgCtrlID(c)) + " " + utf8(class_name(c)) + " \"" +
                 control_text(c) + "\" units " + units_of(inDialog, base) + " screen " + pixels_of(screen) +
                 " style " + hex(GetWindowLongPtrW(c, GWL_STYLE)) + " exstyle " +
                 hex(GetWindowLongPtrW(c, GWL_EXSTYLE)) + "\n";
    }
    std::fputs(lines.c_str(), stdout);
    std::fflush(stdout);
}

// A hidden dialog counts as ended even while its handle is still valid.
bool ended(HWND dialog) { return !IsWindow(dialog) || !IsWindowVisible(dialog); }

bool wait_for_end(HWND dialog)
{
    for (DWORD waited = 0; waited < kEndMilliseconds && !ended(dialog); waited += kPollMilliseconds)
        Sleep(kPollMilliseconds);
    return ended(dialog);
}

HWND focused_control(DWORD thread)
{
    GUITHREADINFO info{};
    // GetGUIThreadInfo fails unless the size is set first; a failure and no focus both give null.
    info.cbSize = sizeof info;
    return GetGUIThreadInfo(thread, &info) ? info.hwndFocus : nullptr;
}

void perform(const State& s, HWND dialog, const DialogStep& step)
{
    switch (step.action) {
    case DialogStep::Action::Enter:
        // The focus is looked up anew for each Enter, since an earlier step may have moved it. The
        // temporary string outlives the call, and SendMessageW returns only after the control has
        // handled the text.
        if (HWND focus = focused_control(s.hostThread); focus == nullptr)
            report("typing \"" + utf16_to_utf8(step.text) + "\" with no control focused: nothing is entered");
        else
            SendMessageW(focus, WM_SETTEXT, 0, reinterpret_cast<LPARAM>(std::wstring(step.text.begin(), step.text.end()).c_str()));
        return;
    case DialogStep::Action::Ok:
        SendMessageW(GetDlgItem(dialog, IDOK), BM_CLICK, 0, 0);
        return;
    case DialogStep::Action::Cancel:
        SendMessageW(GetDlgItem(dialog, IDCANCEL), BM_CLICK, 0, 0);
        return;
    case DialogStep::Action::Close:
        SendMessageW(dialog, WM_SYSCOMMAND, SC_CLOSE, 0);
        wait_for_end(dialog);
        return;
    case DialogStep::Action::Wait:
        Sleep(step.milliseconds);
        return;
    }
}

void drive(const State& s, HWND dialog)
{
    SendMessageW(dialog, WM_NULL, 0, 0);  // returns once the dialog runs its loop
    if (s.listControls)
        list_controls(dialog);
    for (const auto& step : s.steps) {
        // An earlier step may have ended the dialog; the remaining steps are then dropped.
        if (ended(dialog))
            return;
        perform(s, dialog, step);
    }
    if (!ended(dialog)) {
        report("dialog still open when the script ended; closed");
        SendMessageW(dialog, WM_SYSCOMMAND, SC_CLOSE, 0);
        wait_for_end(dialog);
    }
}

void watch(State& s)
{
    while (!s.stop) {
        for (HWND window : host_dialogs(s.hostThread)) {
            if (is_message_box(window)) {
                // A box can still be listed on the next pass, so its handle is remembered and
                // answered only once.
                if (s.answeredBoxes.insert(window).second)
                    answer_message_box(window);
            } else if (!s.dialogSeen) {
                s.dialogSeen = true;
                drive(s, window);
            }
        }
        Sleep(kPollMilliseconds);
    }
}

DWORD WINAPI watch_thread(LPVOID state)
{
    watch(*static_cast<WindowDriver::State*>(state));
    return 0;
}

}  // namespace

bool can_list_controls() { return true; }

WindowDriver::WindowDriver(std::vector<DialogStep> steps, bool listControls) : state_(std::make_unique<State>())
{
    // Only this thread's windows are watched, so the driver must be made on the thread that will
    // open the dialog.
    state_->hostThread = GetCurrentThreadId();
    state_->steps = std::move(steps);
    state_->listControls = listControls;
    // Comes last, since the thread may read the fields at once. It borrows the State without
    // owning it. If creation fails, thread stays null and nothing is watched.
    state_->thread = CreateThread(nullptr, 0, watch_thread, state_.get(), 0, nullptr);
}

WindowDriver::~WindowDriver()
{
    // The watching loop checks stop between passes, so the wait can last until a script under way
    // is finished. state_ may be freed only after that, as the thread still uses it.
    state_->stop = true;
    if (state_->thread != nullptr) {
        WaitForSingleObject(state_->thread, INFINITE);
        CloseHandle(state_->thread);
    }
}

}  // namespace quensim
